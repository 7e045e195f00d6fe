#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "account/StoredUserRecord.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/FakeGoogleSignIn.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/Files.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/WendroConstants.h"
#include "players/TierPictures.h"
#include "tests/support/AppHarness.h"

using namespace std::chrono_literals;
using WC = WendroConstants;
using nlohmann::json;

namespace {

constexpr const char* GLOBAL_FIRE = "UserPoints/getGlobalFire.json";
constexpr const char* REVIEWS = "Review/getReviewHaveOrNot.json";
constexpr const char* USER = "users/getuser/*";

json Envelope(json results) { return {{"message", "valid token"}, {"data", {{"status", true}, {"message", ""}, {"results", std::move(results)}}}}; }
json Reviews(int fireDays) { return {{"haveReviewExercise", "True"}, {"FireData", {{"fire_days", fireDays}}}}; }
json NoReviews() { return {{"haveReviewExercise", "False"}}; }

class DashboardScreenTest : public ::testing::Test, public testing_support::AppHarness {
protected:
    engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Shared(); }
    std::string Scene() { return Engine().Scenes().ActiveSceneName(); }
    std::string Alert() { return TopPopup() ? TopPopup()->message : std::string("(none)"); }

    // The demo user signed in as a login leaves it: the stored record, the
    // password, the user type and (unless `withToken` is false) a token.
    void SignInDemo(bool withToken = true)
    {
        StoreDemoCredentials();
        FetchToken();
        httplib::Client client("127.0.0.1", Server().Port());
        auto answer
            = client.Get("/backend/api/users/getuser/" + std::to_string(Server().Demo().id) + ".json", {{"Authorization", "Bearer " + WC::ACCESS_TOKEN}});
        ASSERT_TRUE(answer);
        ASSERT_TRUE(StoredUserRecord::Store(json::parse(answer->body)));
        (void)Prefs().SetString(WC::USERTYPEKEY, "site");
        if (!withToken)
            WC::ACCESS_TOKEN.clear();
        Server().Recorder().Clear();
    }
    // The streak check's next two answers: the first accepted, the second `availability`.
    void ScriptStreak(json availability)
    {
        Server().Script(GLOBAL_FIRE).Json(Envelope({{"fire_days", 0}}));
        Server().Script(REVIEWS).Json(Envelope(std::move(availability)));
    }
    void Open()
    {
        Engine().Scenes().LoadSceneNow(WC::DASHBOARD_SCENE);
        RunFrames(1);
    }
    // Opens the screen and waits for the refresh, the streak check and the pictures.
    void OpenAndSettle(json availability = NoReviews())
    {
        ScriptStreak(std::move(availability));
        Open();
        ASSERT_TRUE(RunUntil([&] {
            return Server().Recorder().Count(REVIEWS) == 1 && Server().Recorder().Count("/backend/img/path-everyday.png") == 1
                && !Find("Canvas/LoadingPanel")->ActiveSelf() && Engine().Scenes().IsLoadPending() == false;
        }));
        RunFrames(4);
    }

    engine::SceneObject& Landscape(std::string_view child) { return *Find("Canvas/LandscapePanel/" + std::string(child)); }
    engine::SceneObject& Portrait(std::string_view child) { return *Find("Canvas/PortraitPanel/" + std::string(child)); }
    std::string TextAt(std::string_view path) { return Find(path)->GetComponent<engine::Text>()->text; }
    std::shared_ptr<engine::Sprite> SpriteAt(engine::SceneObject& object) { return object.GetComponent<engine::Image>()->sprite; }
};

TEST_F(DashboardScreenTest, ScreenshotsOfBothShapesWithAndWithoutReviewsAndWithTheMenuOpen)
{
    SignInDemo();
    OpenAndSettle(Reviews(5));
    ASSERT_TRUE(SaveScreenshot("/tmp/home-landscape-reviews.png"));
    Tap("Canvas/LandscapePanel/TopBarL/UserSettingMenuBtnL");
    RunFrames(1);
    ASSERT_TRUE(SaveScreenshot("/tmp/home-landscape-menu.png"));
    SetScreen(720, 1280);
    Advance(1s);
    ASSERT_TRUE(SaveScreenshot("/tmp/home-portrait-menu.png"));
    Tap("Canvas/UserSettingMenuPanel");
    RunFrames(1);
    ASSERT_TRUE(SaveScreenshot("/tmp/home-portrait-reviews.png"));
}

} // namespace
