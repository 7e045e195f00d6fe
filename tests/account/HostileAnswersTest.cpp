// Answers no sound back end gives, through the request layer, the login
// screen and the token handler: each ends without a crash or a hang, leaves the
// screen as it was, and shows an alert exactly where a transport failure gives one.
#include <gtest/gtest.h>

#include <chrono>

#include "account/login/LoginScene.h"
#include "engine/core/Scene.h"
#include "engine/net/WebService.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/InputField.h"
#include "foundation/AccessTokenHandler.h"
#include "foundation/Controller.h"
#include "foundation/ServiceResponseEnvelope.h"
#include "foundation/TransportFailureAlert.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"
#include "foundation/WendroWebService.h"
#include "tests/support/AppHarness.h"
#include "tests/support/RawHttpServer.h"

using namespace std::chrono_literals;
using testing_support::RawHttpServer;
using Then = RawHttpServer::Reply::Then;
using WC = WendroConstants;

namespace {

// Adds and overrides nothing, so the request test exercises the request layer's own behaviour.
struct Model : WendroWebService {};

// A screen's controller: the envelope checks, then the results, as every screen reads them.
struct EnvelopeController : Controller {
    // Rises only when ReturnResponds reaches its end: an exception on the way would skip the
    // increment. The first test uses it to see that a sound answer is still taken in after the
    // hostile ones.
    int handled = 0;
    void ReturnResponds(const std::string& jsonString, const std::string&) override
    {
        auto answer = ServiceResponseEnvelope::Parse(jsonString);
        // The results are read only once the envelope has passed. With any other outcome the
        // answer is dropped, yet it still counts as handled.
        if (ServiceResponseEnvelope::Check(answer) == ServiceResponseEnvelope::Outcome::Passed)
            (void)engine::Json::RequireText(ServiceResponseEnvelope::Results(answer), "name");
        ++handled;
    }
};

struct Hostile {
    const char* name;
    RawHttpServer::Reply reply;
    // Decides which alert the tests expect: true for an answer that fails as a transfer, false for
    // one that arrives whole and is merely unusable, which must stay silent.
    bool transportFailure;
};

// Status 200 and a JSON content type go out even with the HTML body, so it is the parsing that has
// to cope and not a check of the status.
RawHttpServer::Reply Json(std::string body) { return RawHttpServer::Answer(200, body, "Content-Type: application/json\r\n"); }

std::vector<Hostile> HostileAnswers()
{
    RawHttpServer::Reply huge = RawHttpServer::Partial(std::uint64_t {100} << 20, "{\"success\":\"", Then::Close);
    // The opening text is 12 characters long, so with the fill the body comes to exactly 100 << 20
    // = 104,857,600 bytes. It is therefore refused for its size and not for being cut short.
    huge.fillBytes = (std::uint64_t {100} << 20) - 12;
    return {
        {"not JSON", Json("<html><body>502 Bad Gateway</body></html>"), false},
        {"wrong types", Json(R"({"success":[true],"message":{"valid token":1},"data":{"status":{"True":true},"message":7,"token":[],"results":"x"}})"), false},
        {"null", Json("null"), false},
        {"null values", Json(R"({"success":null,"message":null,"data":null})"), false},
        {"missing keys", Json("{}"), false},
        {"valid token, no results", Json(R"({"message":"valid token","data":{"status":true}})"), false},
        {"depth 100,000", Json(std::string(100000, '[') + std::string(100000, ']')), false},
        {"unclosed depth 100,000", Json(std::string(100000, '{')), false},
        {"a 100 MB body", huge, true},
        {"a body that stalls", RawHttpServer::Partial(1000, R"({"success":"True","data":{"token":")", Then::Stall), true},
        {"a connection closed mid-answer", RawHttpServer::Partial(1000, R"({"success":"True","data":{"token":"abc)", Then::Close), true},
    };
}

// The hostile server is a base before the harness: the engine's connections close first.
class HostileAnswersTest : public ::testing::Test, public RawHttpServer, public testing_support::AppHarness {
protected:
    HostileAnswersTest()
    {
        Engine().Scenes().AddScene(std::string(WC::LOGIN_SCENE), BuildLoginScene);
        // These two scenes are bare canvases: a hostile answer wrongly taken for a login would
        // show up as a changed scene name.
        for (auto name : {WC::DASHBOARD_SCENE, WC::LEARNING_PATH_SCENE})
            Engine().Scenes().AddScene(std::string(name), [](engine::Scene& scene) { scene.CreateRoot("Canvas"); });
        // The builder fills in the fixture's pointers, so they stay null until a test loads
        // "Screen". The login test does not load it and must not use them.
        Engine().Scenes().AddScene("Screen", [this](engine::Scene& scene) {
            engine::SceneObject& root = scene.CreateRoot("Screen");
            panel = &root.CreateChild("LoadingPanel");
            panel->SetActive(false);
            model = &root.AddComponent<Model>();
            model->loadingPanel = panel;
            controller = &root.AddComponent<EnvelopeController>();
            tokens = &root.AddComponent<AccessTokenHandler>();
        });
        // The back end is the hostile server; the reachability probe still asks the devserver.
        WendroServiceConstants::SetBackend(RawHttpServer::Url("/"));
    }

    // Runs frames until the answer has been taken in and handled, moving the
    // clock past the stall limit for an answer that stalls.
    void Settle(std::size_t requestsBefore, const Hostile& answer)
    {
        // The server must have the request before anything else is checked, as a count of zero in
        // flight could also mean that nothing has been sent yet. A failed assertion here leaves
        // Settle only, not the calling test.
        ASSERT_TRUE(RunUntil([&] { return Requests().size() > requestsBefore; }));
        if (answer.reply.then == Then::Stall)
            Advance(31s);
        ASSERT_TRUE(RunUntil([&] { return engine::WebService::Current().InFlightCount() == 0; }));
        // Two more frames give late work, such as a scene change or an alert, the chance to appear
        // before the caller checks that it did not.
        RunFrames(2);
    }
    // The placeholder lets one comparison cover both cases: the right alert, or none at all.
    std::string Alert() const { return TopPopup() ? TopPopup()->message : std::string("(none)"); }
    void CloseAlert()
    {
        // An alert left open would be read as the next answer's alert, so the loops close it at
        // the end of a round.
        if (TopPopup())
            PressPopup("OK");
    }

    engine::SceneObject* panel = nullptr;
    Model* model = nullptr;
    EnvelopeController* controller = nullptr;
    AccessTokenHandler* tokens = nullptr;
};

TEST_F(HostileAnswersTest, TheRequestLayerEndsEachAnswerWithTheScreenAsItWas)
{
    Engine().Scenes().LoadSceneNow("Screen");
    for (const Hostile& c : HostileAnswers()) {
        SCOPED_TRACE(c.name);
        On("/backend/api/users/getuser/7.json", c.reply);
        WC::ACCESS_TOKEN = "t0ken";
        std::size_t sent = Requests().size();
        model->GetServiceMethod(WendroServiceConstants::BASE_URL + "users/getuser/7.json", "Authorization", "Bearer t0ken", "userDetails");
        // Checked before any frame has run: the call itself has to show the panel, and the check
        // after Settle then proves that it was taken down again.
        EXPECT_TRUE(panel->ActiveSelf());
        Settle(sent, c);
        EXPECT_FALSE(panel->ActiveSelf());
        EXPECT_EQ(Engine().Scenes().ActiveSceneName(), "Screen");
        EXPECT_EQ(Alert(), c.transportFailure ? TransportFailureAlert::CommonTask("userDetails") : "(none)");
        CloseAlert();
    }
    // The answers that reached the controller ended in it without harm; a sound one still works.
    On("/backend/api/users/getuser/7.json", Json(R"({"message":"valid token","data":{"status":true,"message":"","results":{"name":"Ana"}}})"));
    // How many hostile answers got as far as the controller is left open, so the sound answer is
    // measured as one more than the count at this point.
    int handled = controller->handled;
    model->GetServiceMethod(WendroServiceConstants::BASE_URL + "users/getuser/7.json", "userDetails");
    ASSERT_TRUE(RunUntil([&] { return controller->handled == handled + 1; }));
}

TEST_F(HostileAnswersTest, TheTokenHandlerKeepsItsTokenAndAlertsOnlyOnTransportFailures)
{
    Engine().Scenes().LoadSceneNow("Screen");
    StoreDemoCredentials();
    for (const Hostile& c : HostileAnswers()) {
        SCOPED_TRACE(c.name);
        On("/backend/api/users/token.json", c.reply);
        // A known value to lose. The body closed mid-answer has already begun a token with "abc",
        // so the later check also shows that a partial token is not taken over.
        WC::ACCESS_TOKEN = "earlier";
        std::size_t sent = Requests().size();
        tokens->AccessTokenRetrieve("", "", "site", "");
        Settle(sent, c);
        EXPECT_EQ(WC::ACCESS_TOKEN, "earlier");
        EXPECT_EQ(Engine().Scenes().ActiveSceneName(), "Screen");
        EXPECT_EQ(Alert(), c.transportFailure ? TransportFailureAlert::Tagged(TransportFailureAlert::TokenHandler) : "(none)");
        CloseAlert();
    }
}

TEST_F(HostileAnswersTest, TheLoginScreenStaysAsItWasAndStoresNothing)
{
    Engine().Scenes().LoadSceneNow(WC::LOGIN_SCENE);
    RunFrames(2);
    // The logo request goes to the same server, so it has to be finished before the loop starts
    // counting requests. Otherwise it could pass for the login's.
    ASSERT_TRUE(RunUntil([&] { return engine::WebService::Current().InFlightCount() == 0; })); // the logo link: 404 here
    for (const Hostile& c : HostileAnswers()) {
        SCOPED_TRACE(c.name);
        On("/backend/api/users/login.json", c.reply);
        std::size_t sent = Requests().size();
        // The screen keeps its text after a failure, so both fields are emptied first and hold
        // just what this round types.
        for (const char* field : {"Canvas/CommonPanel/EmailInput", "Canvas/CommonPanel/PasswordInput"})
            Find(field)->GetComponent<engine::InputField>()->SetText({});
        Type("Canvas/CommonPanel/EmailInput", "ana@example.org");
        Type("Canvas/CommonPanel/PasswordInput", "p4ss");
        Tap("Canvas/CommonPanel/LoginBtn");
        Settle(sent, c);
        EXPECT_EQ(Engine().Scenes().ActiveSceneName(), WC::LOGIN_SCENE);
        EXPECT_FALSE(Find("Canvas/LoadingPanel")->ActiveSelf());
        EXPECT_EQ(Find("Canvas/CommonPanel/EmailInput")->GetComponent<engine::InputField>()->GetText(), "ana@example.org");
        EXPECT_FALSE(engine::PreferenceStore::Shared().HasKey(WC::USERID));
        // Value() is an optional secret here; empty means that no password was stored.
        EXPECT_FALSE(engine::CredentialStore::Shared().Read(WC::USERPASSWORD).Value());
        EXPECT_EQ(Alert(), c.transportFailure ? TransportFailureAlert::Tagged(TransportFailureAlert::Login) : "(none)");
        CloseAlert();
    }
}

} // namespace
