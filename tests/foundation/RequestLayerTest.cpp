/*
 * Sends web requests through a small screen to a local scripted server and checks what happens to
 * the answer, the loading panel and the access token. The fixture builds one scene whose root
 * carries the service, the controller, the token handler and the screen side by side, because they
 * find one another with GetComponent. A test starts a request, runs the app until a condition
 * holds, then compares the controller's records, the server's recorded requests and the popup on
 * top. The access token, the user type and the two stores are shared by the whole process, so a
 * test sets or clears them before the step it checks.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <future>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/net/WebService.h"
#include "engine/store/BackgroundCredentialStore.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/MemoryCredentialStore.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/AccessTokenHandler.h"
#include "foundation/Controller.h"
#include "foundation/ServiceResponseEnvelope.h"
#include "foundation/TokenRenewalRetry.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"
#include "foundation/WendroWebService.h"
#include "tests/support/AppHarness.h"

using namespace std::chrono_literals;

namespace {

struct TestModel : WendroWebService {};

// Records every answer, then handles it as a screen's controller does: the
// envelope first (a rejected token goes to the screen's renewal), then the
// tag's handler from its table.
struct RecordingController : Controller {
    // Filled before the dispatch, so an answer that is rejected or has no handler still counts
    // here while `handled` stays as it was. The tests wait on the size of this list.
    std::vector<std::pair<std::string, std::string>> answers;
    std::vector<std::string> handled;
    // Not owned. TestScreen::Awake sets it, and ReturnResponds dereferences it for each answer, so
    // the screen must be awake before the first answer comes in.
    TokenRenewalRetry* renewal = nullptr;
    void ReturnResponds(const std::string& jsonString, const std::string& serviceName) override
    {
        answers.emplace_back(serviceName, jsonString);
        DispatchChecked(Routes, jsonString, serviceName, *renewal);
    }
    void UserDetails(const engine::Json::Value& answer)
    {
        handled.push_back(engine::Json::RequireText(ServiceResponseEnvelope::Results(answer)[0], "id"));
    }
    void Fast(const engine::Json::Value&) { handled.push_back("fast"); }
    // Defined after the struct, where RecordingController is a complete type and the addresses of
    // its handlers can be taken.
    static const AnswerRoutes<RecordingController, const engine::Json::Value&> Routes;
};
// Two tags share one handler, so a test can tell by the tag which request was answered and by
// `handled` whose record came back. "slow" and "nobodysTag" have no entry: their answers appear in
// `answers` alone.
const AnswerRoutes<RecordingController, const engine::Json::Value&> RecordingController::Routes {"RecordingController",
    {
        {"userDetails", &RecordingController::UserDetails},
        {"updatedUserDetailsAPI", &RecordingController::UserDetails},
        {"fast", &RecordingController::Fast},
    }};

// A screen with one protected request that it repeats after a renewal.
struct TestScreen : engine::Component {
    TokenRenewalRetry renewal {*this};
    // Counts the requests that passed the token check, not the calls of
    // FetchUserWithAccessTokenCheck. It stays 0 while a call is held back for want of a token.
    int sent = 0;

    void Awake() override
    {
        // Ties the tag "userDetails" to the action to repeat and to the name of its timer. The tag
        // must be the one given to WithAccessTokenCheck and to the request, and the name is what
        // the tests pass to IsInvoking.
        renewal.Repeat("userDetails", "FetchUserWithAccessTokenCheck", [this] { FetchUserWithAccessTokenCheck(); });
        GetComponent<RecordingController>()->renewal = &renewal;
    }
    // With a token set, the lambda sends the request. With an empty one the lambda is skipped, a
    // renewal starts, and this whole method runs again 2 seconds later, so the check is made
    // afresh each time.
    void FetchUserWithAccessTokenCheck()
    {
        renewal.WithAccessTokenCheck("userDetails", [this] {
            ++sent;
            // The id and the header are read inside the lambda, at the moment of sending. Built
            // before the check, a repeat would carry the old or empty token instead of the renewed
            // one.
            std::string id = engine::PreferenceStore::Shared().GetString(WendroConstants::USERID);
            GetComponent<WendroWebService>()->GetServiceMethod(WendroServiceConstants::BASE_URL + "users/getuser/" + id + ".json", "Authorization",
                std::string(WendroConstants::PRE_ACCESS_TOKEN) + WendroConstants::ACCESS_TOKEN, "userDetails");
        });
    }
};

class RequestLayerTest : public ::testing::Test, public testing_support::AppHarness {
protected:
    RequestLayerTest()
    {
        // The builder keeps plain pointers into the scene it fills. They may be used only while
        // "Screen" is loaded, so a test that ends up in "LoginScene" must not touch them
        // afterwards.
        Engine().Scenes().AddScene("Screen", [this](engine::Scene& scene) {
            engine::SceneObject& root = scene.CreateRoot("Screen");
            panel = &root.CreateChild("LoadingPanel");
            panel->SetActive(false);
            model = &root.AddComponent<TestModel>();
            // Must be set before the first request, since the service shows and hides the panel
            // through this pointer.
            model->loadingPanel = panel;
            controller = &root.AddComponent<RecordingController>();
            tokens = &root.AddComponent<AccessTokenHandler>();
            screen = &root.AddComponent<TestScreen>();
        });
        Engine().Scenes().LoadSceneNow("Screen");
        // Only the credentials are stored here. Getting a token is left to the tests, so one that
        // skips FetchToken starts with an empty token.
        StoreDemoCredentials();
    }

    std::string UserUrl() const { return WendroServiceConstants::BASE_URL + "users/getuser/" + std::to_string(Server().Demo().id) + ".json"; }
    // Built from the current token at each call: a value taken before FetchToken or before a
    // renewal no longer matches what is sent.
    std::string Bearer() const { return std::string(WendroConstants::PRE_ACCESS_TOKEN) + WendroConstants::ACCESS_TOKEN; }
    // Lets the const helper UserUrl reach the harness's server. The qualified name is needed,
    // because a plain Server() would find this function again and recurse without end.
    devserver::Devserver& Server() const { return const_cast<RequestLayerTest*>(this)->AppHarness::Server(); }

    engine::SceneObject* panel = nullptr;
    TestModel* model = nullptr;
    RecordingController* controller = nullptr;
    AccessTokenHandler* tokens = nullptr;
    TestScreen* screen = nullptr;
};

TEST_F(RequestLayerTest, AProtectedGetHandsTheAnswerAndItsServiceNameToTheController)
{
    FetchToken();
    model->GetServiceMethod(UserUrl(), "Authorization", Bearer(), "updatedUserDetailsAPI");
    // Checked before a frame has run: the panel must be up as soon as the call returns.
    EXPECT_TRUE(panel->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return !controller->answers.empty(); }));
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(controller->answers[0].first, "updatedUserDetailsAPI");
    // The quotation marks belong to the search, so that "invalid token" does not match: it
    // contains the words but not a quote right before "valid".
    EXPECT_NE(controller->answers[0].second.find("\"valid token\""), std::string::npos);
    EXPECT_EQ(controller->handled, (std::vector<std::string> {std::to_string(Server().Demo().id)}));
    auto sent = Server().Recorder().Last();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Header("Authorization"), Bearer());
    EXPECT_FALSE(TopPopup());
}

TEST_F(RequestLayerTest, AnHttpErrorShowsTheTransportAlertAndNeverRenewsTheToken)
{
    FetchToken();
    // Drops whatever FetchToken left in the recorder, so that the zero below counts only what
    // follows the failed post.
    Server().Recorder().Clear();
    // A 401 status is a failed transfer, unlike an answered envelope that rejects the token. The
    // controller gets no answer, and so nothing reaches the renewal.
    Server().Script("users/getuser/*").Status(401);
    model->PostServiceMethod(UserUrl(), {}, "Authorization", Bearer(), "updatedUserDetailsAPI");
    ASSERT_TRUE(RunUntil([&] { return TopPopup().has_value(); }));
    EXPECT_EQ(TopPopup()->message, "Something went wrong, please try again.: updatedUserDetailsAPI wwwget");
    EXPECT_TRUE(controller->answers.empty());
    EXPECT_FALSE(panel->ActiveSelf());
    // Longer than the 2 second delay of a repeat, so a renewal or repeat wrongly started by the
    // error would have been sent by now.
    Advance(3s);
    EXPECT_EQ(Server().Recorder().Count("users/token.json"), 0u);
    EXPECT_FALSE(WendroConstants::ACCESS_TOKEN.empty());
}

TEST_F(RequestLayerTest, TheFirstOfTwoAnswersHidesTheSharedLoadingPanel)
{
    FetchToken();
    // The slow answer comes from another endpoint, so the delay cannot land on the fast one.
    Server().Script("sitesetting/fetchlink.json").Delay(300ms);
    model->GetServiceMethod(WendroServiceConstants::BASE_URL + "sitesetting/fetchlink.json", "slow");
    model->GetServiceMethod(UserUrl(), "Authorization", Bearer(), "fast");
    // At this point the slow request is still open. The panel is hidden all the same, because the
    // requests that use it are not counted.
    ASSERT_TRUE(RunUntil([&] { return controller->answers.size() == 1; }));
    EXPECT_EQ(controller->answers[0].first, "fast");
    EXPECT_FALSE(panel->ActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return controller->answers.size() == 2; }));
    EXPECT_EQ(controller->answers[1].first, "slow");
}

TEST_F(RequestLayerTest, ATagMissingFromTheControllersTableIsLoggedOnce)
{
    FetchToken();
    engine::ScopedLogCapture log;
    for (int i = 0; i < 2; ++i)
        model->GetServiceMethod(UserUrl(), "Authorization", Bearer(), "nobodysTag");
    ASSERT_TRUE(RunUntil([&] { return controller->answers.size() == 2; }));
    EXPECT_TRUE(controller->handled.empty());
    const std::string warning = "RecordingController: no handler for the answers of \"nobodysTag\"";
    // The search goes on one character after the first hit, so a second warning would be found
    // wherever it stands. Both answers have arrived by now, so one hit means the second was kept
    // quiet.
    auto first = log.Text().find(warning);
    ASSERT_NE(first, std::string::npos) << log.Text();
    EXPECT_EQ(log.Text().find(warning, first + 1), std::string::npos) << log.Text();
}

struct TokenFormCase {
    WendroConstants::UserType type;
    std::vector<std::string> fields;
};

TEST_F(RequestLayerTest, TheTokenFormNamesTheUserTypeAndItsCredentialsInOrder)
{
    auto& prefs = engine::PreferenceStore::Shared();
    (void)prefs.SetString(WendroConstants::FACEBOOKID, "10002345678901");
    (void)prefs.SetString(WendroConstants::GOOGLEID, "114200987654321");
    // The type comes first and the id last in each form. Between them a site user sends e-mail and
    // password, the other two a social id and a provider token.
    const TokenFormCase cases[] = {
        {WendroConstants::UserType::site, {"type", "email", "password", "id"}},
        {WendroConstants::UserType::fb, {"type", "social_id", "provider_token", "id"}},
        {WendroConstants::UserType::google, {"type", "social_id", "provider_token", "id"}},
    };
    // Only the form matters here: any answer but a refusal (which signs out) will do.
    Server().Script("users/token.json").Json({{"success", true}, {"message", ""}, {"data", {{"token", "t0ken"}}}}).Always();
    for (const auto& c : cases) {
        Server().Recorder().Clear();
        WendroConstants::USER_TYPE = c.type;
        // Called directly, past the check for an empty token, so it asks for a token even when an
        // earlier case has already set one.
        screen->renewal.ValidAccessTokenRetrieve();
        // Wait for the answer too: a late token answer would otherwise land in the next case.
        ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count("users/token.json") == 1 && engine::WebService::Current().InFlightCount() == 0; }));
        auto sent = Server().Recorder().Last("users/token.json");
        // Comparing the whole list checks the order too, and fails on an additional field.
        EXPECT_EQ(sent->FieldNames(), c.fields);
        EXPECT_EQ(sent->Field("type"), std::string(WendroConstants::UserTypeName(c.type)));
        EXPECT_EQ(sent->Field("id"), std::to_string(Server().Demo().id));
        EXPECT_FALSE(sent->HasHeader("Authorization"));
    }
    // The site user's credentials come from the stored e-mail and the secure store.
    Server().ClearScripts();
    // With the scripts gone the server judges the form itself, so a token comes back only if the
    // stored e-mail and password are the demo user's.
    WendroConstants::USER_TYPE = WendroConstants::UserType::site;
    WendroConstants::ACCESS_TOKEN.clear();
    Server().Recorder().Clear();
    screen->renewal.ValidAccessTokenRetrieve();
    // The answer to the loop's last request may still set a token: wait for this request too.
    ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count("users/token.json") == 1 && !WendroConstants::ACCESS_TOKEN.empty(); }));
    auto sent = Server().Recorder().Last("users/token.json");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Field("email"), Server().Demo().email);
    EXPECT_EQ(sent->Field("password"), Server().Demo().password);
}

TEST_F(RequestLayerTest, TokenAnswersSetTheTokenSignOutOrChangeNothing)
{
    // This success has no "data" and therefore no token to take over.
    Server().Script("users/token.json").Json({{"success", true}, {"message", "valid token"}});
    tokens->AccessTokenRetrieve("a@b.cd", "x", "site", "");
    // The count shows only that the request arrived. Waiting for nothing in flight as well makes
    // sure its answer has been dealt with before the token is read.
    ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count("users/token.json") == 1 && engine::WebService::Current().InFlightCount() == 0; }));
    EXPECT_TRUE(WendroConstants::ACCESS_TOKEN.empty()) << "a success without its token changes nothing";
    EXPECT_FALSE(TopPopup());

    Server().Script("users/token.json").Status(500);
    tokens->AccessTokenRetrieve("a@b.cd", "x", "site", "");
    ASSERT_TRUE(RunUntil([&] { return TopPopup().has_value(); }));
    EXPECT_EQ(TopPopup()->message, "Something went wrong, please try again.: token handler");
    // The next part must start without an alert.
    PressPopup("OK");

    // A deactivated account is the answer that signs out: the scene changes, the login flag turns
    // "false" and the user's id is removed. The two answers before it left the scene alone.
    Server().Script("users/token.json").Deactivated();
    tokens->AccessTokenRetrieve("a@b.cd", "x", "site", "");
    ASSERT_TRUE(RunUntil([&] { return Engine().Scenes().ActiveSceneName() == "LoginScene"; }));
    EXPECT_EQ(engine::PreferenceStore::Shared().GetString(WendroConstants::IS_LOGGED_IN_USER), "false");
    EXPECT_FALSE(engine::PreferenceStore::Shared().HasKey(WendroConstants::USERID));
}

// The stored password no longer signs in (changed on another device): asking
// again every 2 seconds would only run into the back end's guessing limit,
// which then refuses even the right password.
TEST_F(RequestLayerTest, ARefusedRenewalSignsOutWithOneAlertAndAsksNoMore)
{
    // Only the password changes. The stored e-mail and id stay those of the demo user, so the form
    // is complete and the server is the one to refuse it.
    ASSERT_TRUE(engine::CredentialStore::Shared().Write(WendroConstants::USERPASSWORD, "changed-elsewhere"));
    screen->FetchUserWithAccessTokenCheck();
    ASSERT_TRUE(RunUntil([&] { return Engine().Scenes().ActiveSceneName() == "LoginScene"; }));
    ASSERT_TRUE(TopPopup());
    EXPECT_EQ(TopPopup()->message, "Your sign-in on this device is no longer valid. Please log in again.");
    // TopPopup shows only the uppermost alert, so the count is needed to rule out a second one
    // below it.
    EXPECT_EQ(engine::Popups::Count(), 1);
    EXPECT_EQ(engine::PreferenceStore::Shared().GetString(WendroConstants::IS_LOGGED_IN_USER), "false");
    EXPECT_EQ(engine::CredentialStore::Shared().Read(WendroConstants::USERPASSWORD).Value(), std::nullopt);
    // Ten rounds of 2 seconds give a repeat that is still pending ten chances to ask again. The
    // count of 1 below is the request that was refused.
    for (int i = 0; i < 10; ++i) {
        Advance(2s);
        RunFrames(2);
    }
    EXPECT_EQ(Server().Recorder().Count("users/token.json"), 1u);
    EXPECT_EQ(Server().Recorder().Count("users/getuser/*"), 0u);
    // One wrong password is far below the guessing limit: the right one still signs in.
    httplib::Client client("127.0.0.1", Server().Port());
    // Sent by a client of its own, since the app has signed out and its stored password is gone by
    // now.
    auto login = client.Post(
        "/backend/api/users/login.json", httplib::Params {{"type", "site"}, {"email", Server().Demo().email}, {"password", Server().Demo().password}});
    ASSERT_TRUE(login);
    EXPECT_NE(login->body.find("Login successfully."), std::string::npos) << login->body;
}

// Holds the first load of the keyring until the test lets it go, as an unlock
// prompt does; then a keyring that holds `password`.
class HeldKeyring final : public engine::CredentialStore {
public:
    HeldKeyring(std::shared_future<void> released, std::string password)
        : m_released(std::move(released))
        , m_password(std::move(password))
    {
    }
    engine::Result<std::map<std::string, std::string>> ReadAll() override
    {
        // Blocks the calling thread until the test sets its promise. The keyring therefore has to
        // sit behind BackgroundCredentialStore: read on the test's own thread, it would wait for a
        // promise that this same thread has yet to set.
        m_released.wait();
        return std::map<std::string, std::string> {{std::string(WendroConstants::USERPASSWORD), m_password}};
    }
    // A single read finds nothing and the writes are dropped, so the password can come only from
    // ReadAll.
    engine::Result<std::optional<std::string>> Read(std::string_view) override { return std::optional<std::string>(); }
    engine::Status Write(std::string_view, std::string_view) override { return {}; }
    engine::Status Delete(std::string_view) override { return {}; }
    engine::Status DeleteAll() override { return {}; }

private:
    std::shared_future<void> m_released;
    std::string m_password;
};

TEST_F(RequestLayerTest, ARenewalNeverSendsAnEmptyPasswordButWaitsForTheKeyringOrSignsInAgain)
{
    // The keyring still loads (its prompt open): nothing is sent until it answers.
    std::promise<void> unlock;
    // Replaces the store after the fixture has saved its credentials. The e-mail still comes from
    // the preferences, while the password has to come from the held keyring.
    engine::CredentialStore::SetShared(
        std::make_unique<engine::BackgroundCredentialStore>(std::make_unique<HeldKeyring>(unlock.get_future().share(), Server().Demo().password)));
    screen->FetchUserWithAccessTokenCheck();
    // Six seconds cover several repeats of the check. Each finds the keyring still loading, so
    // neither a request nor an alert may appear.
    for (int i = 0; i < 3; ++i) {
        Advance(2s);
        RunFrames(2);
    }
    EXPECT_EQ(Server().Recorder().Count("users/token.json"), 0u);
    EXPECT_FALSE(TopPopup());
    unlock.set_value();
    ASSERT_TRUE(RunUntil([&] { return !WendroConstants::ACCESS_TOKEN.empty(); }));
    EXPECT_EQ(Server().Recorder().Count("users/token.json"), 1u) << "one renewal waited, not one per check";
    EXPECT_EQ(Server().Recorder().Last("users/token.json")->Field("password"), Server().Demo().password);

    // Nothing stored (no Secret Service kept it since the last run): sign in again, asking nothing.
    engine::CredentialStore::SetShared(std::make_unique<engine::MemoryCredentialStore>());
    WendroConstants::ACCESS_TOKEN.clear();
    // The zero at the end must cover the second half alone, as the first has sent its one token
    // request.
    Server().Recorder().Clear();
    // An empty store that has answered differs from one that is still loading: there is nothing to
    // wait for, so the user is signed out at once, without a request.
    screen->FetchUserWithAccessTokenCheck();
    ASSERT_TRUE(RunUntil([&] { return Engine().Scenes().ActiveSceneName() == "LoginScene"; }));
    ASSERT_TRUE(TopPopup());
    EXPECT_EQ(TopPopup()->message, "Your sign-in on this device is no longer valid. Please log in again.");
    EXPECT_EQ(Server().Recorder().Count("users/token.json"), 0u);
}

TEST_F(RequestLayerTest, WithoutNetworkNoTokenRequestIsSent)
{
    SetNetworkDown(true);
    tokens->AccessTokenRetrieve("a@b.cd", "x", "site", "");
    // No frame has run since the call, so the alert comes from the check made before sending and
    // not from a failed transfer.
    ASSERT_TRUE(TopPopup());
    EXPECT_EQ(TopPopup()->message, "Please check your network and try again later.");
    RunFrames(5);
    EXPECT_EQ(Server().Recorder().Count("users/token.json"), 0u);
}

TEST_F(RequestLayerTest, AnEntryWithoutATokenRenewsAndRepeatsTwoSecondsLater)
{
    screen->FetchUserWithAccessTokenCheck();
    EXPECT_EQ(screen->sent, 0);
    ASSERT_TRUE(RunUntil([&] { return !WendroConstants::ACCESS_TOKEN.empty(); }));
    // The new token does not set off the repeat by itself. The timer started by the first call is
    // still running, and the request goes out when it ends.
    EXPECT_TRUE(screen->IsInvoking("FetchUserWithAccessTokenCheck"));
    Advance(2s);
    EXPECT_EQ(screen->sent, 1);
    ASSERT_TRUE(RunUntil([&] { return !controller->answers.empty(); }));
    EXPECT_EQ(controller->answers[0].first, "userDetails");
}

TEST_F(RequestLayerTest, ARejectedTokenRenewsAndRepeatsUntilAccepted)
{
    // A wrong token that is not empty passes the check before sending. The request goes out, and
    // the renewal starts from the rejected answer instead.
    WendroConstants::ACCESS_TOKEN = "stale";
    screen->FetchUserWithAccessTokenCheck();
    ASSERT_TRUE(RunUntil([&] { return controller->answers.size() == 1; }));
    // The rejected answer cleared the token; the renewal is on its way and the repeat is due in 2 s.
    EXPECT_TRUE(screen->IsInvoking("FetchUserWithAccessTokenCheck"));
    ASSERT_TRUE(RunUntil([&] { return !WendroConstants::ACCESS_TOKEN.empty(); }));
    Advance(2.1s);
    ASSERT_TRUE(RunUntil([&] { return controller->answers.size() == 2; }));
    // Index 0 is the rejected answer and index 1 the one to the repeat.
    EXPECT_NE(controller->answers[1].second.find("\"valid token\""), std::string::npos);
    EXPECT_EQ(Server().Recorder().Count("users/token.json"), 1u);
}

TEST_F(RequestLayerTest, TheRepeatEndsWithItsScene)
{
    screen->FetchUserWithAccessTokenCheck();
    // Leaves the scene at the moment when the token has been asked for and the repeat is still
    // pending.
    ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count("users/token.json") == 1; }));
    Engine().Scenes().LoadScene("LoginScene");
    // LoadScene does not switch at once as LoadSceneNow does, so a frame has to run before the
    // time is moved on.
    RunFrames(1);
    Advance(3s);
    RunFrames(5);
    EXPECT_EQ(Server().Recorder().Count("users/getuser/*"), 0u);
    // No timer is left, which shows that the repeat was taken away with its scene and did not
    // merely fire without effect.
    EXPECT_EQ(Engine().Timers().Count(), 0u);
}

} // namespace
