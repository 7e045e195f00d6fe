/*
 * Pins down how the Facebook and Google sign-in fakes behave, so that tests built on them can rely
 * on it. A test scripts outcomes, makes calls, then runs frames: calls are recorded at once, while
 * results are queued and reach their callbacks on a later frame. Scripted outcomes are used up one
 * per call, in order, and an unscripted call gets a default answer. The tests also cover what
 * becomes of pending results when the fake is replaced, the caller is destroyed, a callback throws
 * or the engine ends.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/FakeFacebookSdk.h"
#include "engine/platform/FakeGoogleSignIn.h"
#include "engine/store/Json.h"
#include "tests/engine/platform/ReceivedResult.h"
#include "tests/support/ClosedPort.h"
#include "tests/support/Harness.h"

using namespace engine;
using Outcome = FakeFacebookSdk::Outcome;

namespace {

// Being a Component, it can own a request or be the target of Bind, which ties a callback to its
// lifetime.
struct Listener : Component {
    int results = 0;
    void OnResult(const FacebookResult*) { ++results; }
};

class SocialSignInFakesTest : public ::testing::Test, public testing_support::Harness {};

TEST_F(SocialSignInFakesTest, WithoutAnSdkFacebookNeverInitialisesAndGoogleNeverSignsIn)
{
    ScopedLogCapture log;
    bool initialised = false;
    FacebookSdk::Current().Init([&] { initialised = true; });
    ReceivedResult login;
    FacebookSdk::Current().LogInWithReadPermissions({"public_profile", "email"}, login.Callback());
    std::vector<bool> google;
    GoogleSignInBridge::Current().SignIn([&](bool loggedIn) { google.push_back(loggedIn); });
    // Even with no SDK set, the answer is not given inside the call; it takes a frame to arrive.
    EXPECT_EQ(login.calls, 0);
    EXPECT_TRUE(google.empty());

    RunFrames(5);
    // Init's callback never runs here, whereas login and sign-in do answer, with an error and with
    // false, so their callers are not left waiting.
    EXPECT_FALSE(initialised);
    EXPECT_FALSE(FacebookSdk::Current().IsInitialized());
    ASSERT_EQ(login.calls, 1);
    ASSERT_TRUE(login.result);
    EXPECT_FALSE(login.result->error.empty());
    EXPECT_EQ(google, std::vector<bool> {false});
    EXPECT_TRUE(log.Contains("FacebookSdk: none is set"));
    EXPECT_TRUE(log.Contains("GoogleSignInBridge: none is set"));
}

TEST_F(SocialSignInFakesTest, FacebookCallsAreRecordedInOrderWithTheirArguments)
{
    FakeFacebookSdk& fake = FakeFacebookSdk::Install();
    FacebookSdk& sdk = FacebookSdk::Current();
    // Install makes the fake the current SDK, so calls made through the interface end up in its
    // record.
    ASSERT_EQ(&sdk, &fake);
    // Empty callbacks are accepted, and no frame is run: the calls are recorded when made, not
    // when answered.
    sdk.Init({});
    sdk.ActivateApp();
    sdk.LogOut();
    sdk.LogInWithReadPermissions({"public_profile", "email", "user_friends"}, {});
    sdk.GraphRequest("/me?fields=id,name,email,picture", {});
    sdk.ShareLink("https://example.org/rec.wav", "Audio Recording by Ana", "An answer.", "https://example.org/logo.png", {});
    (void)sdk.IsLoggedIn();
    (void)sdk.AccessToken();

    // The two queries above are missing from this list because reading state is not recorded, and
    // callbacks are not listed among the arguments.
    const std::vector<RecordedCall> expected {
        {"Init", {}},
        {"ActivateApp", {}},
        {"LogOut", {}},
        {"LogInWithReadPermissions", {"public_profile", "email", "user_friends"}},
        {"GraphRequest", {"/me?fields=id,name,email,picture"}},
        {"ShareLink", {"https://example.org/rec.wav", "Audio Recording by Ana", "An answer.", "https://example.org/logo.png"}},
    };
    EXPECT_EQ(fake.Calls(), expected);
    fake.ClearCalls();
    EXPECT_TRUE(fake.CallNames().empty());
}

TEST_F(SocialSignInFakesTest, ResultsArriveOnALaterFrameNeverInsideTheCall)
{
    FakeFacebookSdk& fake = FakeFacebookSdk::Install();
    // The second argument is the token that AccessToken returns after the login; the first is the
    // raw result.
    fake.ScriptLogIn(Outcome::Success(R"({"access_token":"tok-1"})", "tok-1"));
    fake.ScriptGraph(Outcome::Success(R"({"id":"7"})"));
    ReceivedResult graph;
    std::uint64_t loginFrame = 0;
    fake.LogInWithReadPermissions({"public_profile"}, [&](const FacebookResult*) {
        loginFrame = Time::FrameCount();
        // Called from inside a result: its own result waits for the next frame too.
        fake.GraphRequest("/me?fields=id", graph.Callback());
        EXPECT_EQ(graph.calls, 0);
    });
    EXPECT_EQ(loginFrame, 0u);
    // The login state changes when the result is delivered, not when the login is asked for.
    EXPECT_FALSE(fake.IsLoggedIn());

    RunFrames(1);
    EXPECT_EQ(loginFrame, Time::FrameCount());
    EXPECT_TRUE(fake.IsLoggedIn());
    EXPECT_EQ(fake.AccessToken(), "tok-1");
    // The graph request was made while this frame's results were being delivered, and still it is
    // not answered in the same frame.
    EXPECT_EQ(graph.calls, 0);
    RunFrames(1);
    ASSERT_EQ(graph.calls, 1);
    EXPECT_EQ(graph.result->rawResult, R"({"id":"7"})");
}

TEST_F(SocialSignInFakesTest, ACallMadeDuringAnotherServicesFrameWorkIsAnsweredOnTheNextFrame)
{
    FakeFacebookSdk& fake = FakeFacebookSdk::Install();
    fake.ScriptLogIn(Outcome::Success("{}", "t"));
    Listener& owner = Engine().Scenes().PersistentScene().CreateRoot("Owner").AddComponent<Listener>();
    std::uint64_t askedIn = 0;
    std::uint64_t answeredIn = 0;
    // A request's completion runs in the web service's part of the frame, before the fake delivers.
    ScopedLogCapture quiet;
    // Nothing listens on a closed port, so the request fails without needing a network; only the
    // fact that it completes matters here.
    std::move(WebRequest::Get("http://127.0.0.1:" + std::to_string(testing_support::ClosedPort()) + "/")).Send(&owner, [&](WebRequest&) {
        askedIn = Time::FrameCount();
        fake.LogInWithReadPermissions({"public_profile"}, [&](const FacebookResult*) { answeredIn = Time::FrameCount(); });
    });
    ASSERT_TRUE(RunUntil([&] { return answeredIn != 0; }, 100));
    // The fake's own turn in the asking frame was still to come, so an answer there was possible;
    // exactly one frame later is required.
    EXPECT_EQ(answeredIn, askedIn + 1);
}

TEST_F(SocialSignInFakesTest, EachLoginOutcomeReachesTheCallerAndSetsTheLoginState)
{
    struct Case {
        const char* name;
        std::optional<Outcome> script; // none: not scripted
        bool hasResult;
        bool cancelled;
        bool loggedIn;
    };
    const Case cases[] = {
        {"success", Outcome::Success(R"({"access_token":"tok-2"})", "tok-2"), true, false, true},
        {"error", Outcome::Error("The user denied the permissions."), true, false, false},
        {"cancelled", Outcome::Cancelled(), true, true, false},
        {"no result", Outcome::NoResult(), false, false, false},
        {"not scripted", std::nullopt, true, false, false},
    };
    FakeFacebookSdk& fake = FakeFacebookSdk::Install();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedLogCapture quiet;
        // Each case starts logged in with another token, so the failing cases show that an
        // unsuccessful login clears the state, and the successful one that it replaces the token.
        fake.SetLoggedIn("earlier-token");
        if (c.script)
            fake.ScriptLogIn(*c.script);
        ReceivedResult login;
        fake.LogInWithReadPermissions({"public_profile", "email"}, login.Callback());
        RunFrames(1);
        ASSERT_EQ(login.calls, 1);
        ASSERT_EQ(login.result.has_value(), c.hasResult);
        EXPECT_EQ(fake.IsLoggedIn(), c.loggedIn);
        EXPECT_EQ(fake.AccessToken(), c.loggedIn ? "tok-2" : "");
        // The callback was given a null result, so there are no fields left to check.
        if (!c.hasResult)
            continue;
        EXPECT_EQ(login.result->cancelled, c.cancelled);
        // Cancelling is not an error: it leaves error empty but does carry a raw result. Only the
        // error and unscripted cases have error text and no raw result.
        EXPECT_EQ(login.result->error.empty(), c.loggedIn || c.cancelled);
        EXPECT_EQ(login.result->rawResult.empty(), !c.loggedIn && !c.cancelled);
    }
}

TEST_F(SocialSignInFakesTest, InitOutcomesAndScriptedAnswersAreTakenInOrder)
{
    FakeFacebookSdk& fake = FakeFacebookSdk::Install();
    fake.ScriptInit(FakeFacebookSdk::InitOutcome::NoCallback);
    fake.ScriptInit(FakeFacebookSdk::InitOutcome::NotInitialized);
    int initCalls = 0;
    // Three calls meet two scripted outcomes, so two callbacks run and only the last call leaves
    // the SDK initialised.
    for (int i = 0; i < 3; ++i)
        fake.Init([&] { ++initCalls; });
    // The first never calls back; the second calls back unready; the third (unscripted) initialises.
    RunFrames(3);
    EXPECT_EQ(initCalls, 2);
    EXPECT_TRUE(fake.IsInitialized());

    fake.ScriptShare(Outcome::Success(R"({"postId":"1"})"));
    fake.ScriptShare(Outcome::Cancelled());
    std::vector<std::string> shares;
    auto share = [&](const FacebookResult* result) {
        // Cancelled is tested first, because a cancelled result also has an empty error and would
        // otherwise be taken for a success. The pointer is used unchecked, as no share here is
        // scripted with NoResult.
        shares.push_back(result->cancelled ? "cancelled" : result->error.empty() ? result->rawResult : "error");
    };
    ScopedLogCapture log;
    for (int i = 0; i < 3; ++i)
        fake.ShareLink("https://example.org/a", "t", "d", "", share);
    // One frame delivers all three pending shares, in the order they were asked for.
    RunFrames(1);
    EXPECT_EQ(shares, (std::vector<std::string> {R"({"postId":"1"})", "cancelled", "error"}));
    EXPECT_TRUE(log.Contains("FakeFacebookSdk: ShareLink was not scripted"));
}

TEST_F(SocialSignInFakesTest, GoogleReportsTheScriptedUsersAndRecordsItsCalls)
{
    FakeGoogleSignIn& fake = FakeGoogleSignIn::Install();
    GoogleSignInBridge& bridge = GoogleSignInBridge::Current();
    ASSERT_EQ(&bridge, &fake);
    // The fields are display name, email, user id, photo address and id token, as the getters
    // below read them back.
    fake.ScriptSignIn({"Lina Iskarrow", "", "114200987654321", "", "id-token-1"});
    fake.ScriptSignInFailure();
    std::vector<bool> reports;
    auto record = [&](bool loggedIn) { reports.push_back(loggedIn); };

    bridge.SetLoggingEnabled(true);
    bridge.Configure("web-client", "web-client");
    bridge.SignIn(record);
    // Neither the report nor the user's details are available until a frame has run.
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(bridge.UserId(), "");
    RunFrames(1);
    EXPECT_EQ(reports, std::vector<bool> {true});
    EXPECT_EQ(bridge.DisplayName(), "Lina Iskarrow");
    EXPECT_EQ(bridge.Email(), "");
    EXPECT_EQ(bridge.UserId(), "114200987654321");
    EXPECT_EQ(bridge.PhotoUrl(), "");
    EXPECT_EQ(bridge.IdToken(), "id-token-1");

    bridge.SignIn(record);
    RunFrames(1);
    EXPECT_EQ(reports, (std::vector<bool> {true, false}));
    // A failed sign-in also clears the user left by the earlier success.
    EXPECT_EQ(bridge.UserId(), "");
    EXPECT_EQ(bridge.IdToken(), "");
    bridge.SignOut();

    // Reading the user's details leaves no entry, and a sign-in is recorded alike whether it
    // succeeds or fails.
    const std::vector<RecordedCall> expected {
        {"SetLoggingEnabled", {"true"}},
        {"Configure", {"web-client", "web-client"}},
        {"SignIn", {}},
        {"SignIn", {}},
        {"SignOut", {}},
    };
    EXPECT_EQ(fake.Calls(), expected);
}

TEST_F(SocialSignInFakesTest, NothingArrivesOnceTheFakeIsReplaced)
{
    FakeFacebookSdk& facebook = FakeFacebookSdk::Install();
    FakeGoogleSignIn& google = FakeGoogleSignIn::Install();
    // Both services have a success scripted, so a count of zero at the end can only mean that the
    // pending results were dropped.
    facebook.ScriptLogIn(Outcome::Success("{}", "t"));
    google.ScriptSignIn({"A", "", "1", "", "t"});
    ReceivedResult login;
    int signIns = 0;
    facebook.LogInWithReadPermissions({"public_profile"}, login.Callback());
    google.SignIn([&](bool) { ++signIns; });

    // One fake gives way to another fake, the other to none at all. The references taken above are
    // not used after this, since the replaced objects may no longer exist.
    FacebookSdk::SetCurrent(std::make_unique<FakeFacebookSdk>());
    GoogleSignInBridge::SetCurrent(nullptr);
    RunFrames(3);
    EXPECT_EQ(login.calls, 0);
    EXPECT_EQ(signIns, 0);
}

TEST_F(SocialSignInFakesTest, BindDropsTheResultOfADestroyedCaller)
{
    FakeFacebookSdk& fake = FakeFacebookSdk::Install();
    Scene& scene = Engine().Scenes().PersistentScene();
    Listener& kept = scene.CreateRoot("Kept").AddComponent<Listener>();
    SceneObject& goneObject = scene.CreateRoot("Gone");
    Listener& gone = goneObject.AddComponent<Listener>();
    fake.ScriptGraph(Outcome::Success("{}"));
    fake.ScriptGraph(Outcome::Success("{}"));
    // Both requests have an answer scripted, so the two differ only in whether their listener is
    // still there on delivery.
    fake.GraphRequest("/me", Bind(&kept, &Listener::OnResult));
    fake.GraphRequest("/me", Bind(&gone, &Listener::OnResult));
    // Destroyed while its result is pending. Its counter must not be read afterwards, so only the
    // kept listener is checked.
    SceneObject::Destroy(&goneObject);
    RunFrames(2);
    EXPECT_EQ(kept.results, 1);
}

TEST_F(SocialSignInFakesTest, AThrowingCallbackEndsOnlyItself)
{
    FakeGoogleSignIn& fake = FakeGoogleSignIn::Install();
    ScopedLogCapture log;
    bool secondRan = false;
    // Requiring "id" of an empty object throws inside the callback; the sign-in queued after it
    // must still be reported in the same frame.
    fake.SignIn([](bool) { (void)Json::Require(Json::Value::object(), "id"); });
    fake.SignIn([&](bool) { secondRan = true; });
    RunFrames(1);
    EXPECT_TRUE(secondRan);
    // The exception is logged under the name of the call whose callback threw.
    EXPECT_TRUE(log.Contains("Callback of GoogleSignInBridge::SignIn"));
}

// A plain TEST, because the fixture would keep an engine of its own alive throughout, and here the
// first must end before the second starts.
TEST(SocialSignInFakesLifetimeTest, NothingArrivesOnceTheEngineIsGone)
{
    FakeFacebookSdk fake; // not installed: it outlives both engines
    int initCalls = 0;
    {
        testing_support::Harness first;
        // The block closes with this call unanswered, so the first engine goes away while the
        // result is pending.
        fake.Init([&] { ++initCalls; });
    }
    testing_support::Harness second;
    // Frames of the second engine must not deliver what was queued under the first, nor mark the
    // fake as initialised.
    second.RunFrames(3);
    EXPECT_EQ(initCalls, 0);
    EXPECT_FALSE(fake.IsInitialized());
}

} // namespace
