// The app's table of scene changes, over the screens that exist: each row's
// trigger, what it stores first, the scene it opens and how (at once or in
// the background); and the back buttons that return where they came from.
// A screen that replaces its placeholder adds its rows here.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "account/StoredUserRecord.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/LocalDate.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Dropdown.h"
#include "foundation/SwitchScenes.h"
#include "foundation/WendroConstants.h"
#include "players/lesson/LessonPlayer.h"
#include "tests/support/AppHarness.h"

using namespace std::chrono_literals;
using WC = WendroConstants;

namespace {

// Check() derives this from what it sees: if the old scene is still active once the change has
// been asked for, the load is a background one.
enum class Load { AtOnce, Background };

// Check() compares these words rather than the enum values, so a failed row prints readable text.
const char* NameOf(Load load) { return load == Load::AtOnce ? "at once" : "in the background"; }

// The context a screen hands the next one through the store.
constexpr std::string_view ContextTexts[] = {WC::SELECTED_LEVEL_ID, WC::SELECTED_UNIT_ID, WC::SELECTED_ABOUT_MENU, WC::IS_LOGGED_IN_USER};
// Check() reads each key of both lists for every row, also the ones the row doesn't mention. A key
// that a row names but neither list holds is never compared, so a new context key has to be added
// here as well as to its row.
constexpr std::string_view ContextInts[] = {WC::IS_UNIT_REVEW_EXERCISE, WC::USER_LEARNING_PATH, WC::USER_LEARNING_SPEED};

// The fixture joins GoogleTest to the app harness, which supplies the running engine, the back
// end's test server and the taps. State lives largely outside the object: the shared stores and
// the mutable WC statics such as ACCESS_TOKEN, PREVIOUS_SCENE and PARENTAL_PASS. Within one test
// they carry over from row to row, so the helpers that prepare a row set what they depend on and
// don't assume a fresh start.
class SceneNavigationTest : public ::testing::Test, public testing_support::AppHarness {
protected:
    engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Shared(); }
    std::string Scene() { return Engine().Scenes().ActiveSceneName(); }
    // Serves failure messages: when an expected scene doesn't open, the popup's text often tells
    // why. "(none)" stands for no popup at all.
    std::string Alert() { return TopPopup() ? TopPopup()->message : std::string("(none)"); }

    // An account signed in as a login and the home screen leave it: the
    // stored record, the password, a token, "IsLogIn". The demo account by
    // default; the moderator starts the course's first unit afresh.
    void SignIn(int id = 1, const std::string& email = "demo@tavunai.test", const std::string& password = "Veyari-demo-1")
    {
        (void)Prefs().SetString(WC::USERID, std::to_string(id));
        (void)Prefs().SetString(WC::USEREMAIL, email);
        (void)engine::CredentialStore::Shared().Write(WC::USERPASSWORD, password);
        WC::USER_TYPE = WC::UserType::site;
        // Has to come before the request below, whose Authorization header is built from
        // WC::ACCESS_TOKEN.
        FetchToken();
        httplib::Client client("127.0.0.1", Server().Port());
        // Fetches the record with a plain blocking client, outside the app's own request path, so
        // no frame has to run for the answer to arrive.
        auto answer = client.Get("/backend/api/users/getuser/" + std::to_string(id) + ".json", {{"Authorization", "Bearer " + WC::ACCESS_TOKEN}});
        // True for any HTTP response, whatever its status, and false when none came; the body
        // below can't be read without one. A fatal assertion leaves just this helper, which is why
        // callers wrap SignIn() in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(answer);
        ASSERT_TRUE(StoredUserRecord::Store(nlohmann::json::parse(answer->body)));
        (void)Prefs().SetString(WC::USERTYPEKEY, "site");
        (void)Prefs().SetString(WC::IS_LOGGED_IN_USER, "true");
    }
    // Nobody signed in: a store as a sign-out leaves it.
    void SignedOut()
    {
        (void)Prefs().DeleteAll();
        (void)Prefs().SetString(WC::IS_LOGGED_IN_USER, "false");
        // The token is a static and not a stored preference, so DeleteAll() doesn't reach it. Left
        // in place, it would carry the last row's sign-in into a signed-out one.
        WC::ACCESS_TOKEN.clear();
    }
    // Brings the app to rest: first the outstanding requests are answered, then the popups are
    // pressed away one by one. The order matters because an answer can raise a popup. A popup
    // without an "OK" fails the assertion and returns, so the loop can't spin on it.
    void Settle()
    {
        ASSERT_TRUE(SettleRequests()) << Scene();
        while (TopPopup())
            ASSERT_TRUE(PressPopup("OK"));
    }
    // Puts the app on a scene directly, without any button of the app. The single frame lets the
    // screen start, so that Settle() finds the requests it makes. For a screen that leaves again
    // by itself this is the wrong helper, since the change would be over before Check() looks;
    // `starting` below serves those.
    void Open(std::string_view scene)
    {
        Engine().Scenes().LoadSceneNow(scene);
        RunFrames(1);
        Settle();
    }
    // Returns the tap as a closure to be run later, because the tables are built before their
    // screens are open. The path is captured by value, so a temporary such as bar + "BackBtnL"
    // stays valid until then.
    std::function<void()> Press(std::string path)
    {
        return [this, path] { ASSERT_TRUE(Tap(path)); };
    }
    // A handler called inside a frame, as a control or an answer calls it.
    void InFrame(const std::function<void()>& handler)
    {
        // Any component on the Canvas will do as the owner of the call. With a delay of zero the
        // handler falls due in the one frame run below, so it has been called when InFrame()
        // returns.
        Find("Canvas")->GetComponent<engine::Component>()->Invoke("SceneNavigationTest", engine::Seconds(0), handler);
        RunFrames(1);
    }
    // A row of an onboarding list chosen, once the list is there.
    void Choose(const std::string& list, std::size_t row)
    {
        const std::string content = "Canvas/CommonPanel/" + list + "/Viewport/Content";
        // The list can be missing or still short while its answer is on the way, so each try
        // advances the clock a little and looks the content up again. The count must exceed the
        // row's index, which counts from zero: row 1 needs two children. Child(row) is reached
        // only after that holds.
        ASSERT_TRUE(RunUntil([&] {
            Advance(0.25s);
            engine::SceneObject* rows = Find(content);
            return rows && rows->ChildCount() > row;
        }));
        ASSERT_TRUE(Tap(*Find(content)->Child(row)->FindChild("SelectBtn")));
    }
    // Counts from zero, so UnitRow(1) is the unit stored as "2". The object is looked up on each
    // call and dereferenced at once, so the unit path screen must be open with its list filled.
    engine::SceneObject& UnitRow(std::size_t i) { return *Find("Canvas/LandscapePanel/UnitArea/UnitList/Viewport/Content")->Child(i); }

    // One row of the table, checked: `open` brings the app to the screen
    // `from`, `trigger` asks for the change.
    struct Change {
        // The label that SCOPED_TRACE adds to each failure of the row; without it a failure in
        // Check() wouldn't tell which of the rows it came from.
        std::string row;
        // Runs before the stored keys are read, so what it stores counts as the state before the
        // change. For the rows that use `starting` it prepares the store or the server and opens
        // no screen.
        std::function<void()> open;
        // The active scene when the change is asked for; Check() tells a background load by it.
        // Where `starting` is the trigger, the trigger itself brings the app here. It has to
        // differ from `scene`, or a change at once couldn't be told from none.
        std::string_view from;
        std::function<void()> trigger;
        std::vector<std::pair<std::string_view, std::string>> texts; // stored first
        // As with `texts`, a key left out is expected to keep the value it had before the trigger,
        // so an empty list claims that the change stores nothing among the context keys.
        std::vector<std::pair<std::string_view, int>> ints;
        std::string_view scene;
        Load load;
    };
    // Runs one row in a fixed order: open the screen, note the context keys, lay the row's own
    // values over them, trigger the change, then look at the kind of load and the store before
    // waiting for the new scene. Looking later would lose the difference between the two kinds of
    // load. The closing Settle() leaves no request or popup behind for the next row.
    void Check(const Change& c)
    {
        SCOPED_TRACE(c.row);
        ASSERT_NO_FATAL_FAILURE(c.open());
        // The expected values start as the present ones, so an unwanted write to a key the row
        // doesn't name fails as well. The default "(none)" keeps a missing key apart from one
        // stored empty: "home: village" expects "", a sign-out expects "(none)".
        std::vector<std::pair<std::string_view, std::string>> texts;
        for (std::string_view key : ContextTexts)
            texts.emplace_back(key, Prefs().GetString(key, "(none)"));
        // -99 plays the part of "(none)" for numbers: a read that gives it back means the key
        // isn't stored.
        std::vector<std::pair<std::string_view, int>> ints;
        for (std::string_view key : ContextInts)
            ints.emplace_back(key, Prefs().GetInt(key, -99));
        // Overwrites entries of the noted list and adds none. For "unit path: play" the level
        // becomes "1" and the unit "2", while the about menu and "IsLogIn" stay as they were read.
        for (const auto& stored : c.texts)
            for (auto& [key, value] : texts)
                if (key == stored.first)
                    value = stored.second;
        for (const auto& stored : c.ints)
            for (auto& [key, value] : ints)
                if (key == stored.first)
                    value = stored.second;

        // The trigger's own assertions return from its closure alone; the wrapper turns such a
        // failure into the end of this row, before anything is compared.
        ASSERT_NO_FATAL_FAILURE(c.trigger());
        // The frame that asked for it has ended: a load at once has swapped, one in the background not yet.
        ASSERT_TRUE(RunUntil([&] { return Engine().Scenes().IsLoadPending() || Scene() != c.from; })) << "nothing opened";
        // For "home: learn" the dashboard is still active with a load pending, which gives
        // Background; for "sign-up: cancel" the login scene is already there, which gives AtOnce.
        EXPECT_EQ(NameOf(Scene() == c.from ? Load::Background : Load::AtOnce), NameOf(c.load));
        // For a background load the old screen is still the active one here, so a match shows that
        // the keys were stored before the next scene could start and read them.
        for (const auto& [key, value] : texts)
            EXPECT_EQ(Prefs().GetString(key, "(none)"), value) << key;
        for (const auto& [key, value] : ints)
            EXPECT_EQ(Prefs().GetInt(key, -99), value) << key;
        // A background load needs more frames to swap. A change that ends on another scene fails
        // here, with that scene's name and any popup's text in the message.
        ASSERT_TRUE(RunUntil([&] { return Scene() == c.scene; })) << "on " << Scene() << ": " << Alert();
        Settle();
    }
};

TEST_F(SceneNavigationTest, TheBuildListHoldsEveryScreenOnceInTheTablesOrderLoginFirstAndSignUpSecond)
{
    // A scene's position is its build index: login 0, sign-up 1, and so on to the about scene at
    // 12. SwitchScenes::Load0 and Load1 in the table below rely on the first two, so a new scene
    // mustn't be put before them.
    const std::vector<std::string_view> order {WC::LOGIN_SCENE, WC::SIGNUP_SCENE, WC::LEARNING_PATH_SCENE, WC::LEARNING_SPEED_SCENE,
        WC::FIND_FRIENDS_SCENE, WC::DASHBOARD_SCENE, WC::LESSON_LEARNINGPATH_DETAILS, WC::LESSON_LEARNING_SCENE, WC::REVIEW_EXERCISE_SCENE,
        WC::FORUM_SCENE, WC::SETTING_SCENE, WC::PROGRESS_SCENE, WC::ABOUT_SCENE};
    const engine::SceneManager& scenes = Engine().Scenes();
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(scenes.BuildIndexOf(order[i]), static_cast<int>(i)) << order[i];
    // Together with the loop this shuts out extras: thirteen names found at thirteen different
    // indices and a count of thirteen leave no room for another scene. The cast keeps the
    // comparison between two signed values.
    EXPECT_EQ(scenes.SceneCount(), static_cast<int>(order.size())) << "the app's screens and nothing else";
    EXPECT_EQ(scenes.BuildIndexOf(WC::PROFILE_SCENE), -1) << "no scene change opens it";
}

// One row per scene change of a screen that exists. Rows still to come, with
// their screens: the forum's back through the real screen (its placeholder's
// row stands below).
TEST_F(SceneNavigationTest, EveryChangeStoresItsKeysFirstAndOpensItsSceneAtOnceOrInTheBackground)
{
    engine::ScopedLogCapture quiet; // the login scene has no Facebook SDK here
    // Set before any row runs, so what the screens derive from today's date is the same on each
    // run, whatever the machine's clock says.
    engine::LocalDate::Fix(engine::CalendarDay {2024, 6, 15});
    // This and the helpers after it build closures for the table's `open` and `trigger` columns.
    // They do nothing until Check() calls them, one row at a time. The captured string_views refer
    // to the WC constants, which outlive the table.
    auto signedIn = [this](std::string_view scene) {
        return [this, scene] {
            ASSERT_NO_FATAL_FAILURE(SignIn());
            Open(scene);
        };
    };
    auto signedOut = [this](std::string_view scene) {
        return [this, scene] {
            SignedOut();
            Open(scene);
        };
    };
    // Signed in with `key` not stored, so that its storing shows.
    auto unstored = [this](std::string_view key, std::string_view scene) {
        return [this, key, scene] {
            // The key is deleted after the sign-in, which stores the whole user record, and before
            // the screen opens. The value expected afterwards then can't be a leftover of
            // SignIn().
            ASSERT_NO_FATAL_FAILURE(SignIn());
            (void)Prefs().DeleteKey(key);
            Open(scene);
        };
    };
    // Two taps, in this order: the top bar's button brings up the user menu, and the item is a
    // child of that menu's card.
    auto menu = [this](const char* item) {
        return [this, item] {
            ASSERT_TRUE(Tap("Canvas/LandscapePanel/TopBarL/UserSettingMenuBtnL"));
            ASSERT_TRUE(Tap(std::string("Canvas/UserSettingMenuPanel/Card/") + item));
        };
    };
    // The row is looked up inside the closure, when the trigger runs; at the time the table is
    // built no unit list exists yet.
    auto unit = [this](const char* control) { return [this, control] { ASSERT_TRUE(Tap(*UnitRow(1).FindChild(control))); }; };
    // A screen whose start, or whose first answer, makes the change.
    auto starting = [this](std::string_view scene) { return [this, scene] { Engine().Scenes().LoadSceneNow(scene); }; };
    auto deactivated = [this](const char* endpoint) {
        return [this, endpoint] {
            // The sign-in goes first because it asks for users/getuser itself. With the script
            // already set, the rows that script that very endpoint would have their preparation
            // answered as deactivated instead of the screen under test.
            ASSERT_NO_FATAL_FAILURE(SignIn());
            Server().Script(endpoint).Deactivated();
        };
    };
    // The level and unit are stored after the sign-in and before the screen opens, so the lesson
    // doesn't depend on what earlier rows chose; the unit path's rows, for instance, leave unit
    // "2" behind.
    auto lesson = [this] {
        ASSERT_NO_FATAL_FAILURE(SignIn(5, "moderator@tavunai.test", "Veyari-mod-5"));
        (void)Prefs().SetString(WC::SELECTED_LEVEL_ID, "1");
        (void)Prefs().SetString(WC::SELECTED_UNIT_ID, "1");
        Open(WC::LESSON_LEARNING_SCENE);
    };
    const std::string bar = "Canvas/LandscapePanel/TopBarL/";
    // Acts at once when called, unlike the helpers that return closures, so it is called from
    // inside a trigger. The half second lets the tab change finish before a button on its panel is
    // tapped.
    auto settingsTab = [this](const std::string& tab) {
        ASSERT_TRUE(Tap("Canvas/LandscapePanel/TabColumnL/" + tab + "BtnL"));
        Advance(0.5s);
    };
    // The code has to be in place before the settings screen opens. An empty string leaves the
    // parental gate standing, for the row that presses its cancel button; the account's code keeps
    // it away for the row that deletes the account.
    auto locked = [this](std::string unlocked) {
        return [this, unlocked] {
            ASSERT_NO_FATAL_FAILURE(SignIn(40, "locked@tavunai.test", "Veyari-lock-40"));
            WC::PARENTAL_PASS = unlocked;
            Open(WC::SETTING_SCENE);
        };
    };
    using P = std::pair<std::string_view, std::string>;
    using I = std::pair<std::string_view, int>;
    // A sign-out leaves nothing but "IsLogIn" "false".
    const std::vector<P> wiped {P {WC::SELECTED_LEVEL_ID, "(none)"}, P {WC::SELECTED_UNIT_ID, "(none)"}, P {WC::SELECTED_ABOUT_MENU, "(none)"},
        P {WC::IS_LOGGED_IN_USER, "false"}};
    // A row that signs out has to name these keys, as Check() would otherwise expect the learner's
    // values to survive. After the demo account's sign-in a learning path of 1 would be expected
    // to stay 1; with this list it must read as -99, that is, be gone.
    const std::vector<I> wipedInts {I {WC::USER_LEARNING_PATH, -99}, I {WC::USER_LEARNING_SPEED, -99}, I {WC::IS_UNIT_REVEW_EXERCISE, -99}};
    // The columns are those of Change: label, open, from, trigger, texts, ints, scene, load. The
    // whole table is built before its first row runs, and the rows then share one engine and one
    // back end in this order, so what a row changes on the server is still there for those below
    // it.
    const std::vector<Change> table {
        // The login screen.
        {"login: started with IsLogIn \"true\"", [this] { ASSERT_NO_FATAL_FAILURE(SignIn()); }, WC::LOGIN_SCENE, starting(WC::LOGIN_SCENE), {}, {},
            WC::DASHBOARD_SCENE, Load::Background},
        {"login: sign-up button", signedOut(WC::LOGIN_SCENE), WC::LOGIN_SCENE, Press("Canvas/CommonPanel/SignUpBtn"), {}, {}, WC::SIGNUP_SCENE, Load::Background},
        {"login: about button", signedOut(WC::LOGIN_SCENE), WC::LOGIN_SCENE, Press("Canvas/CommonPanel/AboutBtn"), {}, {}, WC::ABOUT_SCENE, Load::Background},
        {"login: an e-mail login accepted", signedOut(WC::LOGIN_SCENE), WC::LOGIN_SCENE,
            [this] {
                // The row opens signed out, with both learning keys wiped, so the 1 and 2 it
                // expects have to come from the login itself.
                Type("Canvas/CommonPanel/EmailInput", Server().Demo().email);
                Type("Canvas/CommonPanel/PasswordInput", Server().Demo().password);
                ASSERT_TRUE(Tap("Canvas/CommonPanel/LoginBtn"));
            },
            {}, {I {WC::USER_LEARNING_PATH, 1}, I {WC::USER_LEARNING_SPEED, 2}}, WC::DASHBOARD_SCENE, Load::AtOnce},
        // Sign-up and onboarding.
        {"sign-up: cancel", signedOut(WC::SIGNUP_SCENE), WC::SIGNUP_SCENE, Press("Canvas/CommonPanel/CancelBtn"), {}, {}, WC::LOGIN_SCENE, Load::AtOnce},
        {"sign-up: accepted", signedOut(WC::SIGNUP_SCENE), WC::SIGNUP_SCENE,
            [this] {
                Type("Canvas/CommonPanel/NameInput", "Ana Veyla");
                Type("Canvas/CommonPanel/EmailInput", "ana@mail.test");
                Type("Canvas/CommonPanel/PasswordInput", "Kala-tresi-9");
                Type("Canvas/CommonPanel/ConfirmPasswordInput", "Kala-tresi-9");
                ASSERT_TRUE(Tap("Canvas/CommonPanel/DateOfBirthBtn"));
                // The year is set on the dropdown component and not by taps. It comes between
                // opening the picker and its Done button, which has to be pressed before Next can
                // use the date.
                Find("Canvas/AgePickerPanel/Panel/YearDropdown")->GetComponent<engine::Dropdown>()->SetValue(34);
                ASSERT_TRUE(Tap("Canvas/AgePickerPanel/Panel/DoneBtn"));
                ASSERT_TRUE(Tap("Canvas/CommonPanel/NextBtn"));
            },
            {}, {}, WC::LEARNING_PATH_SCENE, Load::AtOnce},
        // The demo account's own path and speed chosen again (the back end keeps them for the rows after).
        {"learning path: the update accepted", unstored(WC::USER_LEARNING_PATH, WC::LEARNING_PATH_SCENE), WC::LEARNING_PATH_SCENE,
            [this] {
                // Rows count from zero and the stored paths from one: row 0 must store path 1.
                ASSERT_NO_FATAL_FAILURE(Choose("PathList", 0));
                ASSERT_TRUE(Tap("Canvas/CommonPanel/NextBtn"));
            },
            {}, {I {WC::USER_LEARNING_PATH, 1}}, WC::LEARNING_SPEED_SCENE, Load::AtOnce},
        {"learning path: start learning", signedIn(WC::LEARNING_PATH_SCENE), WC::LEARNING_PATH_SCENE, Press("Canvas/CommonPanel/StartLearningBtn"),
            {}, {}, WC::LESSON_LEARNINGPATH_DETAILS, Load::Background},
        {"learning speed: the update accepted", unstored(WC::USER_LEARNING_SPEED, WC::LEARNING_SPEED_SCENE), WC::LEARNING_SPEED_SCENE,
            [this] {
                // The same shift as for the paths: row 1 must store speed 2.
                ASSERT_NO_FATAL_FAILURE(Choose("SpeedList", 1));
                ASSERT_TRUE(Tap("Canvas/CommonPanel/NextBtn"));
            },
            {}, {I {WC::USER_LEARNING_SPEED, 2}}, WC::FIND_FRIENDS_SCENE, Load::AtOnce},
        {"learning speed: start learning", signedIn(WC::LEARNING_SPEED_SCENE), WC::LEARNING_SPEED_SCENE, Press("Canvas/CommonPanel/StartLearningBtn"),
            {}, {}, WC::LESSON_LEARNINGPATH_DETAILS, Load::Background},
        {"find friends: Next accepted", signedIn(WC::FIND_FRIENDS_SCENE), WC::FIND_FRIENDS_SCENE, Press("Canvas/CommonPanel/NextBtn"), {}, {},
            WC::DASHBOARD_SCENE, Load::AtOnce},
        {"find friends: start learning", signedIn(WC::FIND_FRIENDS_SCENE), WC::FIND_FRIENDS_SCENE, Press("Canvas/CommonPanel/StartLearningBtn"), {},
            {}, WC::LESSON_LEARNINGPATH_DETAILS, Load::AtOnce},
        // Home.
        {"home: learn", signedIn(WC::DASHBOARD_SCENE), WC::DASHBOARD_SCENE, Press("Canvas/LandscapePanel/learnBtnL"), {}, {},
            WC::LESSON_LEARNINGPATH_DETAILS, Load::Background},
        {"home: review", signedIn(WC::DASHBOARD_SCENE), WC::DASHBOARD_SCENE, Press("Canvas/LandscapePanel/reviewBtnL"), {},
            {I {WC::IS_UNIT_REVEW_EXERCISE, 0}}, WC::REVIEW_EXERCISE_SCENE, Load::Background},
        {"home: village", signedIn(WC::DASHBOARD_SCENE), WC::DASHBOARD_SCENE, Press("Canvas/LandscapePanel/villageBtnL"),
            {P {WC::SELECTED_LEVEL_ID, ""}, P {WC::SELECTED_UNIT_ID, ""}}, {}, WC::FORUM_SCENE, Load::Background},
        {"home: settings", signedIn(WC::DASHBOARD_SCENE), WC::DASHBOARD_SCENE, menu("SettingBtn"), {}, {}, WC::SETTING_SCENE, Load::Background},
        {"home: progress", signedIn(WC::DASHBOARD_SCENE), WC::DASHBOARD_SCENE, menu("ProgressBtn"), {}, {}, WC::PROGRESS_SCENE, Load::Background},
        {"home: about", signedIn(WC::DASHBOARD_SCENE), WC::DASHBOARD_SCENE, menu("AboutBtn"), {}, {}, WC::ABOUT_SCENE, Load::Background},
        {"home: sign-out", signedIn(WC::DASHBOARD_SCENE), WC::DASHBOARD_SCENE, menu("SignOutBtn"), wiped, wipedInts, WC::LOGIN_SCENE, Load::Background},
        // The unit path: the second unit of the first level.
        {"unit path: play", signedIn(WC::LESSON_LEARNINGPATH_DETAILS), WC::LESSON_LEARNINGPATH_DETAILS, unit("PlayButton"),
            {P {WC::SELECTED_LEVEL_ID, "1"}, P {WC::SELECTED_UNIT_ID, "2"}}, {}, WC::LESSON_LEARNING_SCENE, Load::Background},
        {"unit path: a unit's review", signedIn(WC::LESSON_LEARNINGPATH_DETAILS), WC::LESSON_LEARNINGPATH_DETAILS, unit("UnitReviewBtn"),
            {P {WC::SELECTED_LEVEL_ID, "1"}, P {WC::SELECTED_UNIT_ID, "2"}}, {I {WC::IS_UNIT_REVEW_EXERCISE, 1}}, WC::REVIEW_EXERCISE_SCENE, Load::Background},
        {"unit path: a unit's village", signedIn(WC::LESSON_LEARNINGPATH_DETAILS), WC::LESSON_LEARNINGPATH_DETAILS, unit("UnitVillageBtn"),
            {P {WC::SELECTED_LEVEL_ID, "1"}, P {WC::SELECTED_UNIT_ID, "2"}}, {}, WC::FORUM_SCENE, Load::Background},
        {"unit path: the level's village", signedIn(WC::LESSON_LEARNINGPATH_DETAILS), WC::LESSON_LEARNINGPATH_DETAILS, Press(bar + "VillageBtnL"),
            {P {WC::SELECTED_LEVEL_ID, "1"}, P {WC::SELECTED_UNIT_ID, ""}}, {}, WC::FORUM_SCENE, Load::Background},
        {"unit path: review", signedIn(WC::LESSON_LEARNINGPATH_DETAILS), WC::LESSON_LEARNINGPATH_DETAILS, Press(bar + "ReviewBtnL"), {},
            {I {WC::IS_UNIT_REVEW_EXERCISE, 0}}, WC::REVIEW_EXERCISE_SCENE, Load::Background},
        {"unit path: continue with a unit stored",
            [this] {
                // Both keys are stored before the screen opens. The row names no values of its
                // own, so Check() also proves that Continue leaves level "1" and unit "1" as they
                // are.
                ASSERT_NO_FATAL_FAILURE(SignIn());
                (void)Prefs().SetString(WC::SELECTED_LEVEL_ID, "1");
                (void)Prefs().SetString(WC::SELECTED_UNIT_ID, "1");
                Open(WC::LESSON_LEARNINGPATH_DETAILS);
            },
            WC::LESSON_LEARNINGPATH_DETAILS, Press(bar + "ContinueBtnL"), {}, {}, WC::LESSON_LEARNING_SCENE, Load::Background},
        {"unit path: back", signedIn(WC::LESSON_LEARNINGPATH_DETAILS), WC::LESSON_LEARNINGPATH_DETAILS, Press(bar + "BackBtnL"), {}, {},
            WC::DASHBOARD_SCENE, Load::Background},
        // The players.
        {"lesson: back", lesson, WC::LESSON_LEARNING_SCENE, Press("Canvas/LandscapePanel/HeaderL/BackBtnL"), {}, {}, WC::LESSON_LEARNINGPATH_DETAILS, Load::Background},
        {"lesson: the unit-complete popup's start review", lesson, WC::LESSON_LEARNING_SCENE,
            [this] { InFrame([this] { Find("Canvas")->GetComponent<LessonPlayer>()->StartReview(); }); }, {}, {I {WC::IS_UNIT_REVEW_EXERCISE, 1}},
            WC::REVIEW_EXERCISE_SCENE, Load::Background},
        {"review: back", signedIn(WC::REVIEW_EXERCISE_SCENE), WC::REVIEW_EXERCISE_SCENE, Press(bar + "BackBtnL"), {}, {}, WC::DASHBOARD_SCENE, Load::Background},
        // Progress, and the placeholders' way back.
        {"progress: back", signedIn(WC::PROGRESS_SCENE), WC::PROGRESS_SCENE, Press(bar + "BackBtnL"), {}, {}, WC::DASHBOARD_SCENE, Load::Background},
        {"forum: back", signedIn(WC::FORUM_SCENE), WC::FORUM_SCENE, Press("Canvas/LandscapePanel/TopBarL/BackBtnL"), {}, {}, WC::DASHBOARD_SCENE, Load::Background},
        {"content pages: back", signedIn(WC::ABOUT_SCENE), WC::ABOUT_SCENE, Press("Canvas/TopBar/BackBtn"), {}, {}, WC::DASHBOARD_SCENE, Load::Background},
        // Settings; the fixture's learner with the parental lock on (its code
        // unlocked for the run where the gate would stand in the way).
        {"settings: back", signedIn(WC::SETTING_SCENE), WC::SETTING_SCENE, Press(bar + "BackBtnL"), {}, {}, WC::DASHBOARD_SCENE, Load::Background},
        {"settings: the privacy policy", signedIn(WC::SETTING_SCENE), WC::SETTING_SCENE,
            [this, settingsTab] {
                ASSERT_NO_FATAL_FAILURE(settingsTab("privacy"));
                ASSERT_TRUE(Tap("Canvas/LandscapePanel/TabAreaL/privacyPanelL/PrivacyPolicyBtnL"));
            },
            {P {WC::SELECTED_ABOUT_MENU, "privacy"}}, {}, WC::ABOUT_SCENE, Load::Background},
        {"settings: the parental gate's cancel", locked(""), WC::SETTING_SCENE, Press("Canvas/parentLockPanel/Panel/CancelBtn"), {}, {},
            WC::DASHBOARD_SCENE, Load::Background},
        {"settings: the account's deletion confirmed", locked("2468"), WC::SETTING_SCENE,
            [this, settingsTab] {
                ASSERT_NO_FATAL_FAILURE(settingsTab("account"));
                ASSERT_TRUE(Tap("Canvas/LandscapePanel/TabAreaL/accountPanelL/DeleteAccountBtnL"));
                ASSERT_TRUE(PressPopup("YES"));
                // SettleRequests() and not Settle(): the answer raises a popup whose "OK" opens
                // the login scene, and Settle() would press it as part of the clearing up. Here
                // that press is the step under test, so the row makes it itself.
                ASSERT_TRUE(SettleRequests());
                ASSERT_TRUE(PressPopup("OK"));
            },
            wiped, wipedInts, WC::LOGIN_SCENE, Load::AtOnce},
        // A deactivated account, told by an answer or by the token request.
        {"home: deactivated", deactivated("users/getuser/*"), WC::DASHBOARD_SCENE, starting(WC::DASHBOARD_SCENE), wiped, wipedInts, WC::LOGIN_SCENE, Load::AtOnce},
        {"unit path: deactivated", deactivated("LearningPath/getPathDetails.json"), WC::LESSON_LEARNINGPATH_DETAILS,
            starting(WC::LESSON_LEARNINGPATH_DETAILS), wiped, wipedInts, WC::LOGIN_SCENE, Load::AtOnce},
        {"review: deactivated", deactivated("Review/getReviewExercise.json"), WC::REVIEW_EXERCISE_SCENE, starting(WC::REVIEW_EXERCISE_SCENE), wiped,
            wipedInts, WC::LOGIN_SCENE, Load::AtOnce},
        {"settings: deactivated", deactivated("users/getuser/*"), WC::SETTING_SCENE, starting(WC::SETTING_SCENE), wiped, wipedInts, WC::LOGIN_SCENE, Load::AtOnce},
        {"progress: deactivated", deactivated("UserPoints/getprogressdata.json"), WC::PROGRESS_SCENE, starting(WC::PROGRESS_SCENE), wiped, wipedInts,
            WC::LOGIN_SCENE, Load::AtOnce},
        {"progress: the token request deactivated",
            [this] {
                ASSERT_NO_FATAL_FAILURE(SignIn());
                // Without a token the screen has to ask for one, and that request meets the
                // scripted answer. SignIn() needs a working token request of its own, so both the
                // clearing and the script follow it.
                WC::ACCESS_TOKEN.clear();
                Server().Script("users/token.json").Deactivated();
            },
            WC::PROGRESS_SCENE, starting(WC::PROGRESS_SCENE), wiped, wipedInts, WC::LOGIN_SCENE, Load::AtOnce},
        // The build list's first two scenes, for a control that binds them.
        {"SwitchScenes::Load1", signedOut(WC::LOGIN_SCENE), WC::LOGIN_SCENE,
            [this] { InFrame([this] { Find("Canvas")->AddComponent<SwitchScenes>().Load1(); }); }, {}, {}, WC::SIGNUP_SCENE, Load::AtOnce},
        {"SwitchScenes::Load0", signedOut(WC::SIGNUP_SCENE), WC::SIGNUP_SCENE,
            [this] { InFrame([this] { Find("Canvas")->AddComponent<SwitchScenes>().Load0(); }); }, {}, {}, WC::LOGIN_SCENE, Load::AtOnce},
    };
    // A fatal failure ends the table, since the app may then be on any scene and the next row
    // would start from there. A mere mismatch of stored values or load kind is reported and the
    // rows go on.
    for (const Change& change : table)
        ASSERT_NO_FATAL_FAILURE(Check(change));
}

// Where the back buttons that follow PREVIOUS_SCENE return, by the way their
// screen was reached.
TEST_F(SceneNavigationTest, BackButtonsReturnWhereTheirScreenWasOpenedFrom)
{
    engine::ScopedLogCapture quiet;
    // One move and the scene it must end on. How the scene is loaded doesn't matter here; the
    // table test above checks that.
    struct Step {
        std::function<void()> go;
        std::string_view scene;
    };
    // A start, then steps taken in order, with each step beginning on the scene the step before it
    // reached.
    struct Journey {
        const char* what;
        std::function<void()> start;
        std::vector<Step> steps;
    };
    const std::string bar = "Canvas/LandscapePanel/TopBarL/";
    auto at = [this](std::string_view scene) {
        return [this, scene] {
            ASSERT_NO_FATAL_FAILURE(SignIn());
            Open(scene);
        };
    };
    // The screen under test is reached through the app's own controls and not by Open(), so the
    // app itself notes where it came from. The same forum button shows the difference: reached
    // from home it returns home, reached from the unit path it returns to the unit path.
    const std::vector<Journey> journeys {
        {"the forum from home", at(WC::DASHBOARD_SCENE),
            {{Press("Canvas/LandscapePanel/villageBtnL"), WC::FORUM_SCENE}, {Press("Canvas/LandscapePanel/TopBarL/BackBtnL"), WC::DASHBOARD_SCENE}}},
        {"the forum from the unit path", at(WC::LESSON_LEARNINGPATH_DETAILS),
            {{Press(bar + "VillageBtnL"), WC::FORUM_SCENE}, {Press("Canvas/LandscapePanel/TopBarL/BackBtnL"), WC::LESSON_LEARNINGPATH_DETAILS}}},
        {"the review from the lesson's unit-complete popup",
            [this] {
                ASSERT_NO_FATAL_FAILURE(SignIn(5, "moderator@tavunai.test", "Veyari-mod-5"));
                (void)Prefs().SetString(WC::SELECTED_LEVEL_ID, "1");
                (void)Prefs().SetString(WC::SELECTED_UNIT_ID, "1");
                Open(WC::LESSON_LEARNING_SCENE);
            },
            {{[this] { InFrame([this] { Find("Canvas")->GetComponent<LessonPlayer>()->StartReview(); }); }, WC::REVIEW_EXERCISE_SCENE},
                {Press(bar + "BackBtnL"), WC::LESSON_LEARNING_SCENE}}},
        {"the review from home", at(WC::DASHBOARD_SCENE),
            {{Press("Canvas/LandscapePanel/reviewBtnL"), WC::REVIEW_EXERCISE_SCENE}, {Press(bar + "BackBtnL"), WC::DASHBOARD_SCENE}}},
        {"the content pages from login",
            [this] {
                SignedOut();
                Open(WC::LOGIN_SCENE);
            },
            {{Press("Canvas/CommonPanel/AboutBtn"), WC::ABOUT_SCENE}, {Press("Canvas/TopBar/BackBtn"), WC::LOGIN_SCENE}}},
        {"the content pages from home", at(WC::DASHBOARD_SCENE),
            {{[this] {
                  ASSERT_TRUE(Tap("Canvas/LandscapePanel/TopBarL/UserSettingMenuBtnL"));
                  ASSERT_TRUE(Tap("Canvas/UserSettingMenuPanel/Card/AboutBtn"));
              },
                 WC::ABOUT_SCENE},
                {Press("Canvas/TopBar/BackBtn"), WC::DASHBOARD_SCENE}}},
        {"the content pages from settings", at(WC::SETTING_SCENE),
            {{[this] {
                  ASSERT_TRUE(Tap("Canvas/LandscapePanel/TabColumnL/privacyBtnL"));
                  Advance(0.5s);
                  ASSERT_TRUE(Tap("Canvas/LandscapePanel/TabAreaL/privacyPanelL/PrivacyPolicyBtnL"));
              },
                 WC::ABOUT_SCENE},
                {Press("Canvas/TopBar/BackBtn"), WC::SETTING_SCENE}}},
        // A restart: the first scene is the login one, PREVIOUS_SCENE empty;
        // with "IsLogIn" "true" it opens home without a login, and a back
        // pressed later still has a name to go to.
        {"a restart signed in",
            [this] {
                ASSERT_NO_FATAL_FAILURE(SignIn());
                // The static still holds a name from the journeys before; a newly started app has
                // none.
                WC::PREVIOUS_SCENE.clear();
                // No Open() here: the login scene moves on by itself, and the empty first step
                // merely waits for home to appear.
                Engine().Scenes().LoadSceneNow(WC::LOGIN_SCENE);
            },
            {{[] {}, WC::DASHBOARD_SCENE}, {Press("Canvas/LandscapePanel/villageBtnL"), WC::FORUM_SCENE},
                {Press("Canvas/LandscapePanel/TopBarL/BackBtnL"), WC::DASHBOARD_SCENE}}},
    };
    for (const Journey& journey : journeys) {
        SCOPED_TRACE(journey.what);
        // Cleared before each start, so the count of login requests below covers the last journey
        // alone.
        Server().Recorder().Clear();
        ASSERT_NO_FATAL_FAILURE(journey.start());
        for (const Step& step : journey.steps) {
            ASSERT_NO_FATAL_FAILURE(step.go());
            ASSERT_TRUE(RunUntil([&] { return Scene() == step.scene; })) << "on " << Scene() << ", not " << step.scene;
            Settle();
        }
        // Compared as a string because `what` is a plain pointer. The text has to match the
        // journey's label above word for word; if one is changed without the other, the check on
        // login requests no longer runs.
        if (std::string(journey.what) == "a restart signed in") {
            EXPECT_EQ(Server().Recorder().Count("users/login.json"), 0u) << "no login request";
        }
    }
}

// The counterpart of the table's row with a unit stored: here the unit is an empty string and the
// button must have no effect.
TEST_F(SceneNavigationTest, ContinueWithNoUnitStoredOpensNothing)
{
    ASSERT_NO_FATAL_FAILURE(SignIn());
    (void)Prefs().SetString(WC::SELECTED_UNIT_ID, "");
    Open(WC::LESSON_LEARNINGPATH_DETAILS);
    ASSERT_TRUE(Tap("Canvas/LandscapePanel/TopBarL/ContinueBtnL"));
    // There is no event to wait for when nothing should happen, so a few frames give a wrong
    // change the time to show itself.
    RunFrames(3);
    // Both checks are needed: a background load would show as pending while the old scene is still
    // active, and a load at once would show in the scene's name.
    EXPECT_FALSE(Engine().Scenes().IsLoadPending());
    EXPECT_EQ(Scene(), WC::LESSON_LEARNINGPATH_DETAILS);
}

// The back buttons that return where their screen was opened from, with
// nothing known to return to: home for a signed-in learner, else the login
// scene. One row per such button; a screen that replaces its placeholder
// changes its row's path.
TEST_F(SceneNavigationTest, ABackToNoKnownSceneGoesHomeWhenSignedInElseToLogin)
{
    // A screen and its back button's path; the three below are tried with the same set of previous
    // scenes.
    struct BackButton {
        std::string_view scene;
        const char* path;
    };
    const BackButton backs[] = {
        {WC::REVIEW_EXERCISE_SCENE, "Canvas/LandscapePanel/TopBarL/BackBtnL"},
        {WC::FORUM_SCENE, "Canvas/LandscapePanel/TopBarL/BackBtnL"},
        {WC::ABOUT_SCENE, "Canvas/TopBar/BackBtn"},
    };
    engine::ScopedLogCapture quiet; // the login scene has no Facebook SDK here
    // One sign-in serves all the cases. The loop then changes nothing but the "IsLogIn" text, so
    // the choice between home and login rests on that key.
    ASSERT_NO_FATAL_FAILURE(SignIn());
    for (const BackButton& back : backs)
        for (const std::string& previous : {std::string(), std::string("NoSuchScene"), std::string(back.scene)})
            for (const bool signedIn : {true, false}) {
                // Three screens, three previous names and two sign-in states make 18 cases. The
                // names stand for nothing recorded, a scene that isn't in the build list, and the
                // screen itself, which would be a way back to the same place.
                const std::string what = std::string(back.scene) + " after \"" + previous + "\"" + (signedIn ? ", signed in" : ", signed out");
                ASSERT_NO_FATAL_FAILURE(Open(back.scene)) << what;
                // Set after Open() and before the tap, so that opening the screen can't replace
                // the name being tried.
                WC::PREVIOUS_SCENE = previous;
                (void)Prefs().SetString(WC::IS_LOGGED_IN_USER, signedIn ? "true" : "false");
                ASSERT_TRUE(Tap(back.path)) << what;
                const std::string_view expected = signedIn ? WC::DASHBOARD_SCENE : WC::LOGIN_SCENE;
                // Not fatal, unlike the assertions around it: a wrong destination is reported and
                // the remaining cases still run, as each one opens its own screen anew.
                EXPECT_TRUE(RunUntil([&] { return Scene() == expected; }, 50)) << what << ": on " << Scene();
                // A popup raised by the scene just reached would otherwise still be up when the
                // next case taps its button.
                while (TopPopup())
                    ASSERT_TRUE(PressPopup("OK"));
            }
}

} // namespace
