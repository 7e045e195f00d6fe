// The whole way in, as a new learner takes it: sign-up, learning path,
// learning speed, find friends, home; and a Google user without a path, who
// is sent to the same first step.
#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "engine/net/WebService.h"
#include "engine/platform/DesktopGoogleSignIn.h"
#include "engine/platform/LocalDate.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "foundation/WendroConstants.h"
#include "tests/support/AppHarness.h"

using WC = WendroConstants;

namespace {

class OnboardingRoadTest : public ::testing::Test, public testing_support::AppHarness {
protected:
    std::string Scene() { return Engine().Scenes().ActiveSceneName(); }
    // The login screen, once its logo requests are done (its loading panel covers the form meanwhile).
    void OpenLogin()
    {
        Engine().Scenes().LoadSceneNow(WC::LOGIN_SCENE);
        RunFrames(2);
        ASSERT_TRUE(
            RunUntil([&] { return Server().Recorder().Count("/backend/img/login-logo.png") == 1 && !Find("Canvas/LoadingPanel")->ActiveSelf(); }));
    }
    // Waits for a scene and its requests (and the token gate's 2-second look).
    void Reach(std::string_view scene)
    {
        ASSERT_TRUE(RunUntil([&] { return Scene() == scene; })) << "still on " << Scene() << (TopPopup() ? ": " + TopPopup()->message : std::string());
        RunFrames(2);
        (void)RunUntil([&] { return engine::WebService::Current().InFlightCount() == 0; });
    }
    // The row's select button of the list shown, once the rows are there.
    void Choose(const std::string& list, std::size_t row)
    {
        const std::string content = "Canvas/CommonPanel/" + list + "/Viewport/Content";
        ASSERT_TRUE(RunUntil([&] {
            Advance(engine::Seconds(0.25));
            engine::SceneObject* rows = Find(content);
            return rows && rows->ChildCount() > row;
        }));
        Tap(*Find(content)->Child(row)->FindChild("SelectBtn"));
    }
    engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Shared(); }
};

TEST_F(OnboardingRoadTest, ANewLearnerSignsUpChoosesAPathAndASpeedAndArrivesHome)
{
    engine::LocalDate::Fix(engine::CalendarDay {2024, 6, 15});
    ASSERT_NO_FATAL_FAILURE(OpenLogin());
    Tap("Canvas/CommonPanel/SignUpBtn");
    ASSERT_NO_FATAL_FAILURE(Reach(WC::SIGNUP_SCENE));

    Type("Canvas/CommonPanel/NameInput", "Ana Veyla");
    Type("Canvas/CommonPanel/EmailInput", "ana@mail.test");
    Type("Canvas/CommonPanel/PasswordInput", "Kala-tresi-9");
    Type("Canvas/CommonPanel/ConfirmPasswordInput", "Kala-tresi-9");
    Tap("Canvas/CommonPanel/DateOfBirthBtn");
    // May from the month drop-down's list; the year set on its drop-down.
    Tap("Canvas/AgePickerPanel/Panel/MonthDropdown");
    Tap("Canvas/Dropdown List/Viewport/Content/Item 4: May");
    Find("Canvas/AgePickerPanel/Panel/YearDropdown")->GetComponent<engine::Dropdown>()->SetValue(34);
    Tap("Canvas/AgePickerPanel/Panel/DoneBtn");
    EXPECT_FALSE(Find("Canvas/AgePickerPanel")->ActiveSelf());
    Tap("Canvas/CommonPanel/NextBtn");
    ASSERT_NO_FATAL_FAILURE(Reach(WC::LEARNING_PATH_SCENE));
    EXPECT_EQ(Server().Recorder().Last("users/signup.json")->Field("dob"), "1990-05-01");

    // No token yet: the path screen asks for one with the new account's password.
    Choose("PathList", 1);
    auto token = Server().Recorder().Last("users/token.json");
    ASSERT_TRUE(token);
    EXPECT_EQ(token->Field("type"), "site");
    EXPECT_EQ(token->Field("email"), "ana@mail.test");
    EXPECT_EQ(token->Field("password"), "Kala-tresi-9");
    Tap("Canvas/CommonPanel/NextBtn");
    ASSERT_NO_FATAL_FAILURE(Reach(WC::LEARNING_SPEED_SCENE));
    Choose("SpeedList", 0);
    Tap("Canvas/CommonPanel/NextBtn");
    ASSERT_NO_FATAL_FAILURE(Reach(WC::FIND_FRIENDS_SCENE));
    // The other users are listed; Next ends the onboarding.
    ASSERT_TRUE(RunUntil([&] { return Find("Canvas/CommonPanel/FriendList/Viewport/Content")->ChildCount() > 0; }));
    (void)RunUntil([&] { return !Find("Canvas/LoadingPanel")->ActiveSelf(); });
    Tap("Canvas/CommonPanel/NextBtn");
    ASSERT_NO_FATAL_FAILURE(Reach(WC::DASHBOARD_SCENE));

    EXPECT_EQ(Prefs().GetInt(WC::USER_LEARNING_PATH, 0), 2);
    EXPECT_EQ(Prefs().GetInt(WC::USER_LEARNING_SPEED, 0), 1);
    // The back end holds the choices too.
    httplib::Client client("127.0.0.1", Server().Port());
    auto record = client.Get("/backend/api/users/getuser/" + Prefs().GetString(WC::USERID) + ".json",
        {{"Authorization", std::string(WC::PRE_ACCESS_TOKEN) + WC::ACCESS_TOKEN}});
    ASSERT_TRUE(record);
    const auto user = nlohmann::json::parse(record->body)["data"]["results"][0];
    EXPECT_EQ(user["learningpath_id"], 2);
    EXPECT_EQ(user["learningspeed_id"], 1);
    EXPECT_EQ(user["complete_findfriend_page"], "1");
}

TEST_F(OnboardingRoadTest, AGoogleUserWithoutAPathGetsTheListWithATokenOfTheirOwn)
{
    engine::GoogleSignInBridge::SetCurrent(std::make_unique<engine::DesktopGoogleSignIn>(Server().BaseUrl() + "devprovider/signin.json", "114200987654321"));
    ASSERT_NO_FATAL_FAILURE(OpenLogin());
    Tap("Canvas/CommonPanel/GoogleBtn");
    ASSERT_NO_FATAL_FAILURE(Reach(WC::LEARNING_PATH_SCENE));
    Choose("PathList", 0);
    auto token = Server().Recorder().Last("users/token.json");
    ASSERT_TRUE(token);
    EXPECT_EQ(token->Field("type"), "google");
    EXPECT_EQ(token->Field("social_id"), "114200987654321");
    EXPECT_EQ(token->Field("id"), "4");
    auto list = Server().Recorder().Last("LearningPath/getpath.json");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Field("user_id"), "4");
    EXPECT_EQ(Find("Canvas/CommonPanel/PathList/Viewport/Content")->ChildCount(), 2u);
}

} // namespace
