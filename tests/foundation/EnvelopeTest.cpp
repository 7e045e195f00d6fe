/*
 * Feeds JSON answers to the service envelope and checks what each leads to: the outcome, the
 * alert, the stored sign-in data and the active scene. The envelope looks at the outer token
 * message first and at the inner status after it. The token, preferences, credentials and popups
 * are shared state, so the tests set them to known values before they call Check.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/ServiceResponseEnvelope.h"
#include "foundation/WendroConstants.h"
#include "tests/support/Harness.h"

namespace {

using Outcome = ServiceResponseEnvelope::Outcome;
using Rule = ServiceResponseEnvelope::StatusRule;

class EnvelopeTest : public ::testing::Test, public testing_support::Harness {
protected:
    // Both scenes exist because a sign-out opens the login scene. Starting on the dashboard with a
    // token makes either loss visible.
    EnvelopeTest()
    {
        for (auto name : {WendroConstants::LOGIN_SCENE, WendroConstants::DASHBOARD_SCENE})
            Engine().Scenes().AddScene(std::string(name), [](engine::Scene& scene) { scene.CreateRoot("Canvas"); });
        Engine().Scenes().LoadSceneNow(WendroConstants::DASHBOARD_SCENE);
        WendroConstants::ACCESS_TOKEN = "tok";
    }

    Outcome Check(const std::string& json, Rule rule = Rule::AlertOrSignOut)
    {
        return ServiceResponseEnvelope::Check(ServiceResponseEnvelope::Parse(json), rule);
    }
};

// One answer and what it must lead to. An empty alert text still means that a popup opens with an
// empty message, unlike null.
struct EnvelopeCase {
    const char* answer;
    Outcome outcome;
    const char* alert; // the alert's message, or null for none
    bool tokenKept;
};

// The texts are compared exactly: "valid token" is accepted and "Valid token" is not. A JSON true
// counts like the text "True", while the text "true" fails.
TEST_F(EnvelopeTest, ChecksTheTokenThenTheStatusInTextForm)
{
    const EnvelopeCase cases[] = {
        {R"({"message":"valid token","data":{"status":true,"message":"","results":[]}})", Outcome::Passed, nullptr, true},
        {R"({"message":"valid token","data":{"status":"True","results":{}}})", Outcome::Passed, nullptr, true},
        {R"({"message":"valid token","data":{"status":"true","message":"Lower case is not True"}})", Outcome::Failed, "Lower case is not True", true},
        {R"({"message":"valid token","data":{"status":false,"message":""}})", Outcome::Failed, "", true},
        {R"({"message":"Valid token","data":{"status":true}})", Outcome::TokenRejected, nullptr, false},
        {R"({"message":"token expired"})", Outcome::TokenRejected, nullptr, false},
    };
    for (const auto& c : cases) {
        // A rejected token is cleared and an alert stays open, so both are reset or one row would
        // spoil the next.
        WendroConstants::ACCESS_TOKEN = "tok";
        engine::Popups::CloseAll();
        EXPECT_EQ(Check(c.answer), c.outcome) << c.answer;
        EXPECT_EQ(!WendroConstants::ACCESS_TOKEN.empty(), c.tokenKept) << c.answer;
        auto popup = TopPopup();
        if (c.alert) {
            ASSERT_TRUE(popup) << c.answer;
            EXPECT_EQ(popup->title, "Tavunai");
            EXPECT_EQ(popup->message, c.alert);
            EXPECT_EQ(popup->labels, std::vector<std::string> {"OK"});
        } else {
            EXPECT_FALSE(popup) << c.answer;
        }
    }
}

TEST_F(EnvelopeTest, AMissingKeyEndsTheHandlerWithoutAnAlert)
{
    EXPECT_THROW(Check(R"({"message":"valid token"})"), engine::JsonError);
    EXPECT_THROW(Check(R"({"data":{"status":true}})"), engine::JsonError);
    // The message is read when the status fails, to fill the alert. A passing answer may leave it
    // out, as the second row of the table above does.
    EXPECT_THROW(Check(R"({"message":"valid token","data":{"status":false}})"), engine::JsonError);
    EXPECT_THROW(ServiceResponseEnvelope::Parse("<html>502</html>"), engine::JsonError);
    EXPECT_FALSE(TopPopup());
}

// A false status that would otherwise raise an alert signs the user out when it comes with this
// message.
TEST_F(EnvelopeTest, ADeactivatedAccountSignsOutAndOpensTheLoginScene)
{
    auto& prefs = engine::PreferenceStore::Shared();
    (void)prefs.SetString(WendroConstants::USERID, "7");
    (void)engine::CredentialStore::Shared().Write(WendroConstants::USERPASSWORD, "secret");
    (void)engine::CredentialStore::Shared().Write(WendroConstants::USER_PARENTAL_LOCK_PASS, "1234");
    WendroConstants::PARENTAL_PASS = "1234";
    // Set to something other than site, so that the reset to site can be seen.
    WendroConstants::USER_TYPE = WendroConstants::UserType::google;

    EXPECT_EQ(Check(R"({"message":"valid token","data":{"status":false,"message":"Your account deactivated succesfully."}})"), Outcome::Failed);
    EXPECT_FALSE(TopPopup());
    EXPECT_FALSE(prefs.HasKey(WendroConstants::USERID));
    EXPECT_EQ(prefs.GetString(WendroConstants::IS_LOGGED_IN_USER), "false");
    EXPECT_FALSE(engine::CredentialStore::Shared().Read(WendroConstants::USERPASSWORD).Value());
    EXPECT_FALSE(engine::CredentialStore::Shared().Read(WendroConstants::USER_PARENTAL_LOCK_PASS).Value());
    EXPECT_TRUE(WendroConstants::PARENTAL_PASS.empty());
    EXPECT_TRUE(WendroConstants::ACCESS_TOKEN.empty());
    EXPECT_EQ(WendroConstants::USER_TYPE, WendroConstants::UserType::site);
    // The login scene becomes active with the next frame, not within Check.
    RunFrames(1);
    EXPECT_EQ(Engine().Scenes().ActiveSceneName(), "LoginScene");
}

TEST_F(EnvelopeTest, TheSilentRuleStopsWithoutAnAlertOrSignOut)
{
    EXPECT_EQ(Check(R"({"message":"valid token","data":{"status":false,"message":"Your account deactivated succesfully."}})", Rule::Silent), Outcome::Failed);
    EXPECT_FALSE(TopPopup());
    // A frame passes first, as a scene change would not show before it.
    RunFrames(1);
    EXPECT_EQ(Engine().Scenes().ActiveSceneName(), "DashBoardScene");
}

} // namespace
