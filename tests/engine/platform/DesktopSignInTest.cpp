#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

#include "devserver/Devserver.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopFacebookSdk.h"
#include "engine/platform/DesktopGoogleSignIn.h"
#include "engine/store/Json.h"
#include "tests/engine/platform/ReceivedResult.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/Harness.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// Serves both as the tail of the provider URL and as the key for scripts and recorded requests, so
// the two cannot drift apart.
constexpr std::string_view Endpoint = "devprovider/signin.json";

// The desktop stand-ins against the in-process devserver's stand-in provider.
class DesktopSignInTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so the harness already exists when the server
    // starts. EXPECT is used because a fatal assertion returns from its function, which a
    // constructor does not allow.
    DesktopSignInTest() { EXPECT_TRUE(server.Start()) << "the devserver did not start"; }

    std::string ProviderUrl() const { return server.BaseUrl() + std::string(Endpoint); }

    // Logs in and runs frames until the result is in.
    ReceivedResult LogIn(DesktopFacebookSdk& sdk)
    {
        // The callback writes through a pointer to this local, so the frames must run here, before
        // the function returns.
        ReceivedResult login;
        sdk.LogInWithReadPermissions({"public_profile", "email"}, login.Callback());
        // Waits on the call count and not on the result, because a callback given null leaves the
        // result empty. The wait still ends then, and the caller's check of the result reports it.
        EXPECT_TRUE(harness.RunUntil([&] { return login.calls > 0; }));
        return login;
    }
    std::optional<bool> SignIn(DesktopGoogleSignIn& bridge)
    {
        // Empty means not called back yet, which a plain bool could not tell from a refusal. An
        // empty optional equals neither true nor false, so a missing callback fails either
        // expectation in the callers.
        std::optional<bool> loggedIn;
        bridge.SignIn([&](bool reported) { loggedIn = reported; });
        EXPECT_TRUE(harness.RunUntil([&] { return loggedIn.has_value(); }));
        return loggedIn;
    }

    // Declared before the harness: the engine's connections close first.
    devserver::Devserver server;
    testing_support::Harness harness;
};

TEST_F(DesktopSignInTest, FacebookLoginThenProfileRequestGiveTheFixtureIdentity)
{
    ScopedLogCapture log;
    DesktopFacebookSdk sdk(ProviderUrl());
    bool initialised = false;
    sdk.Init([&] { initialised = true; });
    // Init reports through a later frame, not from inside the call.
    EXPECT_FALSE(sdk.IsInitialized());
    harness.RunFrames(1);
    EXPECT_TRUE(initialised);
    EXPECT_TRUE(sdk.IsInitialized());

    ReceivedResult login = LogIn(sdk);
    ASSERT_TRUE(login.result);
    EXPECT_EQ(login.result->error, "");
    EXPECT_FALSE(login.result->cancelled);
    EXPECT_TRUE(sdk.IsLoggedIn());
    // A copy, because LogOut empties the stored token and the log check at the end still needs its
    // text.
    const std::string token = sdk.AccessToken();
    // The provider itself must accept the token for this user type and id; a merely non-empty
    // string would not pass.
    EXPECT_TRUE(server.State().provider.Verify(devserver::UserType::fb, "10002345678901", token));
    Result<Json::Value> raw = Json::Parse(login.result->rawResult);
    ASSERT_TRUE(raw) << raw.Error();
    EXPECT_EQ(Json::RequireText(raw.Value(), "access_token"), token);
    EXPECT_EQ(Json::RequireText(raw.Value(), "user_id"), "10002345678901");
    const auto asked = server.Recorder().Last(Endpoint);
    ASSERT_TRUE(asked);
    // With no account given to the constructor, the form carries the provider alone and the server
    // picks the identity.
    EXPECT_EQ(asked->form, (std::vector<std::pair<std::string, std::string>> {{"provider", "fb"}}));

    ReceivedResult graph;
    sdk.GraphRequest("/me?fields=id,name,email,picture", graph.Callback());
    // One frame is enough here, while the login has to wait for as many as the server's answer
    // takes.
    harness.RunFrames(1);
    ASSERT_TRUE(graph.result);
    EXPECT_EQ(graph.result->error, "");
    Result<Json::Value> profile = Json::Parse(graph.result->rawResult);
    ASSERT_TRUE(profile) << profile.Error();
    EXPECT_EQ(Json::RequireText(profile.Value(), "id"), "10002345678901");
    EXPECT_EQ(Json::RequireText(profile.Value(), "name"), "Kaito Arvel");
    EXPECT_FALSE(Json::Has(profile.Value(), "email")); // this identity has none
    const std::string picture = Json::RequireText(Json::Require(Json::Require(profile.Value(), "picture"), "data"), "url");
    EXPECT_EQ(picture, server.Root() + "backend/img/profile-3.png");

    sdk.LogOut();
    EXPECT_FALSE(sdk.IsLoggedIn());
    EXPECT_EQ(sdk.AccessToken(), "");
    // Checked last, so it covers the login, the profile request and the logout.
    EXPECT_FALSE(log.Contains(token));
}

TEST_F(DesktopSignInTest, TheFriendsRequestListsTheIdentitysFriendsInGraphsShape)
{
    DesktopFacebookSdk sdk(ProviderUrl());
    ASSERT_TRUE(LogIn(sdk).result->error.empty());
    ReceivedResult graph;
    sdk.GraphRequest(std::string(DesktopFacebookSdk::FriendsQuery), graph.Callback());
    harness.RunFrames(1);
    ASSERT_TRUE(graph.result);
    EXPECT_EQ(graph.result->error, "");
    Result<Json::Value> raw = Json::Parse(graph.result->rawResult);
    ASSERT_TRUE(raw) << raw.Error();
    const Json::Value& friends = Json::Require(Json::Require(raw.Value(), "friends"), "data");
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(friends.size(), 2u);
    // One with an account here (fixture user 21), one without.
    EXPECT_EQ(Json::RequireText(friends[0], "id"), "10003456789012");
    EXPECT_EQ(Json::RequireText(friends[0], "name"), "Noa Pellin");
    EXPECT_EQ(Json::RequireText(Json::Require(Json::Require(friends[0], "picture"), "data"), "url"), server.Root() + "backend/img/profile-21.png");
    EXPECT_EQ(Json::RequireText(friends[1], "id"), "10008901234567");
    EXPECT_EQ(Json::RequireText(Json::Require(Json::Require(raw.Value(), "friends"), "summary"), "total_count"), "2");
}

TEST_F(DesktopSignInTest, GoogleSignInGivesTheFixtureIdentity)
{
    ScopedLogCapture log;
    DesktopGoogleSignIn bridge(ProviderUrl());
    // Logging is switched on so that the checks for the token and the name cover what the bridge
    // writes when it is at its most talkative.
    bridge.SetLoggingEnabled(true);
    bridge.Configure("web-client", "web-client");
    EXPECT_EQ(SignIn(bridge), true);
    EXPECT_EQ(bridge.UserId(), "114200987654321");
    EXPECT_EQ(bridge.DisplayName(), "Lina Iskarrow");
    EXPECT_EQ(bridge.Email(), "lina.iskarrow@tavunai.test");
    EXPECT_EQ(bridge.PhotoUrl(), server.Root() + "backend/img/profile-4.png");
    const std::string token = bridge.IdToken();
    EXPECT_FALSE(token.empty());
    EXPECT_TRUE(server.State().provider.Verify(devserver::UserType::google, "114200987654321", token));
    EXPECT_FALSE(log.Contains(token));
    EXPECT_FALSE(log.Contains("Lina"));

    bridge.SignOut();
    EXPECT_EQ(bridge.UserId(), "");
    EXPECT_EQ(bridge.IdToken(), "");
}

TEST_F(DesktopSignInTest, AnAccountSettingPicksTheIdentity)
{
    // The second argument travels as the form's account field and selects this identity in place
    // of the default one, Lina Iskarrow.
    DesktopGoogleSignIn bridge(ProviderUrl(), "114200555000111");
    EXPECT_EQ(SignIn(bridge), true);
    EXPECT_EQ(bridge.DisplayName(), "Emri Nolvat");
    const auto asked = server.Recorder().Last(Endpoint);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->form, (std::vector<std::pair<std::string, std::string>> {{"provider", "google"}, {"account", "114200555000111"}}));
}

TEST_F(DesktopSignInTest, AFailedOrRefusedSignInIsAFacebookErrorAndGoogleNotLoggedIn)
{
    // One way for a sign-in to fail: what the server is told to answer, the account asked for, and
    // whether the URL points at a port where nothing listens.
    struct Case {
        const char* name;
        std::function<void(devserver::Devserver&)> script;
        std::string account;
        bool unreachable = false;
    };
    const auto none = [](devserver::Devserver&) {};
    // Scripted answers are set for two requests because each case signs in twice, once through
    // Facebook and once through Google.
    const Case cases[] = {
        {"HTTP 500", [](devserver::Devserver& s) { s.Script(std::string(Endpoint)).Status(500).Times(2); }, ""},
        {"refused", [](devserver::Devserver& s) { s.Script(std::string(Endpoint)).Failure("Provider unavailable.").Times(2); }, ""},
        {"not JSON", [](devserver::Devserver& s) { s.Script(std::string(Endpoint)).NotJson().Times(2); }, ""},
        {"an answer for another provider",
            [](devserver::Devserver& s) {
                nlohmann::json other = {{"message", "Signed in."},
                    {"data", {{"status", true}, {"message", ""}, {"results", {{"provider", "apple"}, {"provider_token", "t"}, {"id", "1"}}}}}};
                s.Script(std::string(Endpoint)).Json(other).Times(2);
            },
            ""},
        {"unknown account", none, "999"},
        {"nothing listens", none, "", true},
    };
    ScopedLogCapture quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string url = c.unreachable ? "http://127.0.0.1:" + std::to_string(testing_support::ClosedPort()) + "/" : ProviderUrl();
        DesktopFacebookSdk facebook(url, c.account);
        DesktopGoogleSignIn google(url, c.account);
        c.script(server);

        ReceivedResult login = LogIn(facebook);
        ASSERT_TRUE(login.result);
        EXPECT_NE(login.result->error, "");
        EXPECT_EQ(login.result->rawResult, "");
        EXPECT_FALSE(facebook.IsLoggedIn());
        EXPECT_EQ(facebook.AccessToken(), "");
        EXPECT_EQ(SignIn(google), false);
        EXPECT_EQ(google.UserId(), "");
        EXPECT_EQ(google.IdToken(), "");
        // Drops whatever script remains, since the unknown account case needs the server's own
        // answer.
        server.ClearScripts();
    }
}

TEST_F(DesktopSignInTest, AFailedSignInEndsTheEarlierOne)
{
    ScopedLogCapture quiet;
    DesktopFacebookSdk facebook(ProviderUrl());
    DesktopGoogleSignIn google(ProviderUrl());
    ASSERT_TRUE(LogIn(facebook).result->error.empty());
    ASSERT_EQ(SignIn(google), true);
    // Set only after both sign-ins have succeeded, so it is the second attempt of each that fails.
    server.Script(std::string(Endpoint)).Failure("Provider unavailable.").Times(2);

    ReceivedResult login = LogIn(facebook);
    ASSERT_TRUE(login.result);
    EXPECT_EQ(login.result->error, "Facebook login failed: the sign-in provider refused: Provider unavailable.");
    EXPECT_FALSE(facebook.IsLoggedIn());
    EXPECT_EQ(facebook.AccessToken(), "");
    EXPECT_EQ(SignIn(google), false);
    EXPECT_EQ(google.UserId(), "");
}

TEST_F(DesktopSignInTest, ProfileAndShareNeedALoginAndTheShareOpensNothing)
{
    DesktopFacebookSdk sdk(ProviderUrl());
    ReceivedResult graph, share;
    sdk.GraphRequest("/me?fields=id,name,email,picture", graph.Callback());
    sdk.ShareLink("https://example.org/rec.wav", "Audio Recording by Kaito Arvel", "An answer.", "", share.Callback());
    harness.RunFrames(1);
    ASSERT_TRUE(graph.result && share.result);
    EXPECT_NE(graph.result->error, "");
    EXPECT_NE(share.result->error, "");

    ASSERT_TRUE(LogIn(sdk).result->error.empty());
    // Opened after the login, so the log checks below see only what these two requests write.
    ScopedLogCapture log;
    // Being logged in is not enough: this field list is answered with an error and no partial
    // profile.
    sdk.GraphRequest("/me?fields=id,name,friends", graph.Callback());
    sdk.ShareLink("https://user:pw@example.org/audio/rec.wav?key=k3y#part", "Audio Recording by Kaito Arvel", "An answer.",
        "https://example.org/logo.png", share.Callback());
    harness.RunFrames(1);
    EXPECT_NE(graph.result->error, "");
    EXPECT_EQ(graph.result->rawResult, "");
    EXPECT_EQ(share.result->error, "");
    EXPECT_FALSE(share.result->cancelled);
    EXPECT_NE(share.result->rawResult, "");
    EXPECT_TRUE(Device::OpenedUrls().empty());
    EXPECT_TRUE(log.Contains("https://example.org/audio/rec.wav")) << log.Text();
    for (const char* secret : {"k3y", "pw", "Kaito", "#part"})
        EXPECT_FALSE(log.Contains(secret)) << secret;
}

TEST_F(DesktopSignInTest, AStandInGoneWithARequestInFlightNeverCallsBack)
{
    server.Script(std::string(Endpoint)).Delay(50ms).Times(3);
    FacebookSdk::SetCurrent(std::make_unique<DesktopFacebookSdk>(ProviderUrl()));
    auto google = std::make_unique<DesktopGoogleSignIn>(ProviderUrl());
    DesktopGoogleSignIn control(ProviderUrl());
    ReceivedResult login;
    int googleCalls = 0;
    std::optional<bool> controlSignedIn;
    FacebookSdk::Current().LogInWithReadPermissions({"public_profile", "email"}, login.Callback());
    google->SignIn([&](bool) { ++googleCalls; });
    control.SignIn([&](bool loggedIn) { controlSignedIn = loggedIn; });
    ASSERT_TRUE(harness.RunUntil([&] { return server.Recorder().Count(Endpoint) == 3; }));

    FacebookSdk::SetCurrent(nullptr); // replaced
    google.reset();                   // destroyed
    // The control was asked last: once it has its answer, the others would have theirs.
    ASSERT_TRUE(harness.RunUntil([&] { return controlSignedIn.has_value(); }));
    // Two further frames give a late callback the chance to show itself before the counts are
    // read.
    harness.RunFrames(2);
    EXPECT_EQ(controlSignedIn, true);
    EXPECT_EQ(login.calls, 0);
    EXPECT_EQ(googleCalls, 0);
}

} // namespace
