// The learning-path and learning-speed screens through the harness, against
// the devserver: the token gate, the rows, the mark, Next and its answers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "account/onboarding/LearningPathController.h"
#include "account/onboarding/LearningPathProperty.h"
#include "account/onboarding/LearningPathUI.h"
#include "account/onboarding/LearningSpeedController.h"
#include "account/onboarding/LearningSpeedProperty.h"
#include "account/onboarding/LearningSpeedUI.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/net/WebService.h"
#include "engine/platform/Device.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldFrame.h"
#include "foundation/WendroConstants.h"
#include "tests/support/AppHarness.h"

using WC = WendroConstants;
using nlohmann::json;

namespace {

// The two screens, by what tells them apart.
struct Screen {
    std::string_view scene;
    const char* list; // the list's content object
    // Names the endpoint both for scripting its answer and for counting its requests, so one
    // string serves the `Script` and `Recorder` calls.
    const char* listEndpoint;
    const char* idKey; // the field and the answer key of the update
    // The preference that holds the choice; the tests expect it to stay absent until an update has
    // been accepted.
    std::string_view storedKey;
    std::string_view nextScene;
};
const Screen Path {WC::LEARNING_PATH_SCENE, "Canvas/CommonPanel/PathList/Viewport/Content", "LearningPath/getpath.json", "learningpath_id",
    WC::USER_LEARNING_PATH, WC::LEARNING_SPEED_SCENE};
const Screen Speed {WC::LEARNING_SPEED_SCENE, "Canvas/CommonPanel/SpeedList/Viewport/Content", "LearningSpeed/getspeed.json", "learningspeed_id",
    WC::USER_LEARNING_SPEED, WC::FIND_FRIENDS_SCENE};

// Wraps results in the envelope of an accepted answer. A test that needs another status, or
// results of another shape, writes the envelope out by hand.
json ListAnswer(json results) { return {{"message", "valid token"}, {"data", {{"status", true}, {"message", ""}, {"results", std::move(results)}}}}; }

// Builds paths whose ids differ from both their position and their label: `Paths(4)` gives ids 11
// to 14 with the labels "Path 1" to "Path 4".
json Paths(int count)
{
    // Starts as an array, since a default json is null and a count of 0 would then not come out as
    // an empty list.
    json paths = json::array();
    for (int i = 1; i <= count; ++i)
        paths.push_back({{"id", 10 + i}, {"label", "Path " + std::to_string(i)}, {"description", "About path " + std::to_string(i)}});
    return paths;
}

// The fixture is built anew for each test, so each one starts signed in. Answers scripted for a
// list must be set before its scene is loaded, because loading is what leads to the request.
class OnboardingScreenTest : public ::testing::Test, public testing_support::AppHarness {
protected:
    OnboardingScreenTest()
    {
        StoreDemoCredentials();
        FetchToken();
    }
    // Opens the screen and waits for its rows (or its list answer).
    void Open(const Screen& screen)
    {
        // A failed assertion in here ends `Open` but not the test that called it.
        Engine().Scenes().LoadSceneNow(screen.scene);
        RunFrames(1);
        // The recorder goes on counting across the scenes of a test. When a screen is opened a
        // second time the count already holds, and `Idle()` alone does the waiting.
        ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count(screen.listEndpoint) > 0 && Idle(); }));
        RunFrames(1);
    }
    // Quiet means no request in flight and no loading panel showing. A scene without that panel is
    // judged by its requests alone, so this can be polled while `Next()` changes scenes.
    bool Idle()
    {
        engine::SceneObject* loading = Find("Canvas/LoadingPanel");
        return engine::WebService::Current().InFlightCount() == 0 && !(loading && loading->ActiveSelf());
    }
    // Gives an empty vector while the content object is not there, so it can be polled before a
    // scene has its list. The pointers are good only as long as the rows live; fetch them again
    // after the list is rebuilt.
    std::vector<engine::SceneObject*> Rows(const Screen& screen)
    {
        std::vector<engine::SceneObject*> rows;
        engine::SceneObject* content = Find(screen.list);
        for (std::size_t i = 0; content && i < content->ChildCount(); ++i)
            if (!content->Child(i)->IsDestroyPending())
                rows.push_back(content->Child(i));
        return rows;
    }
    engine::SceneObject& SelectOf(engine::SceneObject& row) { return *row.FindChild("SelectBtn"); }
    // The choice is visible only as this tint: white for a row not chosen, (39, 121, 175) for the
    // chosen one.
    engine::Color MarkOf(engine::SceneObject& row) { return SelectOf(row).GetComponent<engine::Image>()->color; }
    // The wait's result is dropped on purpose: a timeout is no failure here, and the expectations
    // after the call decide. When the tap sends nothing, the screen is idle at once.
    void Next()
    {
        Tap("Canvas/CommonPanel/NextBtn");
        (void)RunUntil([&] { return Idle(); });
        RunFrames(1);
    }
    std::string Scene() { return Engine().Scenes().ActiveSceneName(); }
    // Stands in "(none)" for a missing popup, so a comparison fails with readable text and never
    // reads an empty optional.
    std::string Alert() { return TopPopup() ? TopPopup()->message : std::string("(none)"); }
    engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Shared(); }
};

TEST_F(OnboardingScreenTest, RowsArePlacedDownTheListAsTheContentGrows)
{
    struct Case {
        // A reference is enough, as `Path` and `Speed` live as long as the program.
        const Screen& screen;
        json results;
        // Distance from one row to the next; the first row sits at -40 on either screen.
        float step;
        // Height the content gains for each row, which is larger than the step between rows.
        float growth;
    };
    json speeds = json::array();
    // Minutes are five times the id, so a mix-up of the two shows: the third speed has id 3 and 15
    // minutes.
    for (int i = 1; i <= 4; ++i)
        speeds.push_back({{"id", i}, {"label", "Pace " + std::to_string(i)}, {"description", std::to_string(5 * i) + " minutes"}, {"minutes", 5 * i}});
    const Case cases[] = {{Path, Paths(4), 70, 80}, {Speed, speeds, 60, 70}};
    for (const Case& c : cases) {
        Server().Script(c.screen.listEndpoint).Json(ListAnswer(c.results));
        Open(c.screen);
        auto rows = Rows(c.screen);
        ASSERT_EQ(rows.size(), 4u) << c.screen.scene;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // With a step of 70 the four paths sit at -40, -110, -180 and -250; with 60 the speeds
            // sit at -40, -100, -160 and -220.
            EXPECT_EQ(rows[i]->Rect().LocalPosition(), (engine::Vec2 {0, -40 - c.step * static_cast<float>(i)})) << c.screen.scene << " row " << i;
            EXPECT_EQ(rows[i]->FindChild("TitleText")->GetComponent<engine::Text>()->text.Get(), c.results[i]["label"].get<std::string>());
            EXPECT_EQ(rows[i]->FindChild("DescriptionText")->GetComponent<engine::Text>()->text.Get(), c.results[i]["description"].get<std::string>());
            EXPECT_EQ(MarkOf(*rows[i]), engine::Color::White());
        }
        // Four rows make 4 * 80 = 320 for the paths and 4 * 70 = 280 for the speeds.
        EXPECT_EQ(Find(c.screen.list)->Rect().SizeDelta(), (engine::Vec2 {0, 4 * c.growth})) << c.screen.scene;
    }
    // The speed screen came last in the loop, so its rows are still the ones on show.
    auto& speed = *Rows(Speed)[2]->GetComponent<LearningSpeedProperty>();
    EXPECT_EQ(speed.id, 3);
    EXPECT_EQ(speed.title, "Pace 3");
    EXPECT_EQ(speed.minutes, 15);
}

TEST_F(OnboardingScreenTest, LongLabelsAreDrawnSmallerWithinTheirRow)
{
    // Each screen's longest texts that still fit, drawn smaller; beside them a row of short ones at full size.
    Server()
        .Script(Path.listEndpoint)
        .Json(ListAnswer(json::array({{{"id", 1}, {"label", "A rather long title from the back end"},
                                          {"description", "A description the back end wrote long, longer than a row of the list is wide"}},
            Paths(1)[0]})));
    Server()
        .Script(Speed.listEndpoint)
        .Json(ListAnswer(json::array(
            {{{"id", 1}, {"label", "Very serious learner"}, {"description", "Forty-five minutes of learning every day, weekends too"}, {"minutes", 45}},
                {{"id", 2}, {"label", "Casual"}, {"description", "10 minutes a day"}, {"minutes", 10}}})));
    for (const Screen* screen : {&Path, &Speed}) {
        Open(*screen);
        auto rows = Rows(*screen);
        ASSERT_EQ(rows.size(), 2u) << screen->scene;
        for (const char* name : {"TitleText", "DescriptionText"}) {
            auto& longer = *rows[0]->FindChild(name)->GetComponent<engine::Text>();
            // The half unit allows for rounding in the measured width.
            EXPECT_LE(longer.Layout().contentWidth, engine::WorldFrame::Of(longer.Owner()).rect.width + 0.5f) << screen->scene << " " << name;
            // Shrinking changes the size drawn and leaves the size set on the text alone, which is
            // why the two can be compared.
            EXPECT_LT(longer.DrawnFontSize(), longer.fontSize.Get()) << screen->scene << " " << name;
            // The short row keeps its full size beside the long one, so the shrinking is decided
            // for each text and not for the list.
            auto& shorter = *rows[1]->FindChild(name)->GetComponent<engine::Text>();
            EXPECT_EQ(shorter.DrawnFontSize(), shorter.fontSize.Get()) << screen->scene << " " << name;
        }
    }
}

TEST_F(OnboardingScreenTest, ATapMarksItsRowAloneAndNextSendsItStoresItAndGoesOn)
{
    Open(Path);
    auto sentList = Server().Recorder().Last(Path.listEndpoint);
    ASSERT_TRUE(sentList);
    // Compares the whole set of names, so an extra field would fail too; the token travels in the
    // header and not among the fields.
    EXPECT_EQ(sentList->FieldNames(), (std::vector<std::string> {"user_id"}));
    EXPECT_EQ(sentList->Field("user_id"), "1");
    EXPECT_EQ(sentList->Header("Authorization"), "Bearer " + WC::ACCESS_TOKEN);
    auto rows = Rows(Path);
    ASSERT_EQ(rows.size(), 2u);
    Tap(SelectOf(*rows[0]));
    // The second tap must also take the mark off the first row, since only one choice can stand.
    Tap(SelectOf(*rows[1]));
    EXPECT_EQ(MarkOf(*rows[0]), engine::Color::White());
    EXPECT_EQ(MarkOf(*rows[1]), engine::Color::FromBytes(39, 121, 175));
    // Holds the id from the list's answer and not the row's index: the second row has index 1 and
    // id 2.
    EXPECT_EQ(Find("Canvas")->GetComponent<LearningPathUI>()->selectpathID, 2);
    EXPECT_EQ(Server().Recorder().Count("users/updateuser.json"), 0u) << "a tap sends nothing";

    Next();
    auto update = Server().Recorder().Last("users/updateuser.json");
    ASSERT_TRUE(update);
    EXPECT_EQ(update->FieldNames(), (std::vector<std::string> {"id", "learningpath_id"}));
    EXPECT_EQ(update->Field("id"), "1");
    EXPECT_EQ(update->Field("learningpath_id"), "2");
    EXPECT_EQ(update->Header("Authorization"), "Bearer " + WC::ACCESS_TOKEN);
    EXPECT_EQ(Prefs().GetInt(WC::USER_LEARNING_PATH, 0), 2);
    // Fatal, because everything below works on the speed screen.
    ASSERT_EQ(Scene(), WC::LEARNING_SPEED_SCENE);

    // The speed screen: the list by GET, then the speed's id (not its minutes) stored.
    ASSERT_TRUE(RunUntil([&] { return Rows(Speed).size() == 3; }));
    auto sentSpeeds = Server().Recorder().Last(Speed.listEndpoint);
    EXPECT_EQ(sentSpeeds->method, "GET");
    EXPECT_EQ(sentSpeeds->Header("Authorization"), "Bearer " + WC::ACCESS_TOKEN);
    Tap(SelectOf(*Rows(Speed)[2]));
    Next();
    update = Server().Recorder().Last("users/updateuser.json");
    EXPECT_EQ(update->FieldNames(), (std::vector<std::string> {"id", "learningspeed_id"}));
    EXPECT_EQ(update->Field("learningspeed_id"), "3");
    EXPECT_EQ(Prefs().GetInt(WC::USER_LEARNING_SPEED, 0), 3);
    // The third speed's minutes must not land here; 0 is also what an absent key reads as.
    EXPECT_EQ(Prefs().GetInt(WC::USER_LEARNING_TIME_PER_DAY, 0), 0);
    EXPECT_EQ(Scene(), WC::FIND_FRIENDS_SCENE);
}

// The card is what a learner taps: its title, its description or its
// margin select it as its round button does.
TEST_F(OnboardingScreenTest, ATapAnywhereOnACardSelectsIt)
{
    Open(Path);
    auto rows = Rows(Path);
    ASSERT_EQ(rows.size(), 2u);
    // Gives a point and not an object, so the tap goes to whatever the UI finds at that place, as
    // a finger's would.
    auto at = [&](engine::SceneObject& row, const char* child) { return engine::WorldFrame::Of(*row.FindChild(child)).rect.Center(); };
    TapAt(at(*rows[1], "TitleText"));
    RunFrames(1);
    EXPECT_EQ(MarkOf(*rows[1]), engine::Color::FromBytes(39, 121, 175));
    EXPECT_EQ(Find("Canvas")->GetComponent<LearningPathUI>()->selectpathID, 2);
    // Going back to the first row shows that a card tap moves the choice and does not add a second
    // one.
    TapAt(at(*rows[0], "DescriptionText"));
    RunFrames(1);
    EXPECT_EQ(MarkOf(*rows[0]), engine::Color::FromBytes(39, 121, 175));
    EXPECT_EQ(MarkOf(*rows[1]), engine::Color::White());
    EXPECT_EQ(Find("Canvas")->GetComponent<LearningPathUI>()->selectpathID, 1);
    EXPECT_EQ(Server().Recorder().Count("users/updateuser.json"), 0u) << "a tap sends nothing";

    Next();
    ASSERT_EQ(Scene(), WC::LEARNING_SPEED_SCENE);
    ASSERT_TRUE(RunUntil([&] { return Rows(Speed).size() == 3; }));
    engine::SceneObject& serious = *Rows(Speed)[2];
    const engine::Rect card = engine::WorldFrame::Of(serious).rect;
    // Six units in from the card's left edge at half its height, away from the title, the
    // description and the round button.
    TapAt({card.x + 6, card.Center().y}); // the card's left margin
    RunFrames(1);
    EXPECT_EQ(MarkOf(serious), engine::Color::FromBytes(39, 121, 175));
    EXPECT_EQ(Find("Canvas")->GetComponent<LearningSpeedUI>()->selectSpeedID, 3);
}

TEST_F(OnboardingScreenTest, TheOnlyPathIsChosenAndSentWithoutATap)
{
    Server().Script(Path.listEndpoint).Json(ListAnswer(json::array({{{"id", 2}, {"label", "Travel Veyari"}, {"description", "By train"}}})));
    // Holds the answer back so that the path screen is still up while its row is looked at;
    // otherwise the next scene could replace it first.
    Server().Script("users/updateuser.json").Delay(std::chrono::milliseconds(100));
    // Loaded directly, because `Open()` waits for quiet, and by then the automatic update could
    // already have changed the scene.
    Engine().Scenes().LoadSceneNow(Path.scene);
    ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count("users/updateuser.json") == 1; }));
    auto rows = Rows(Path);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(MarkOf(*rows[0]), engine::Color::FromBytes(39, 121, 175));
    // With the choice already sent, the button is locked, and the tap on the title below must not
    // send it a second time.
    EXPECT_FALSE(SelectOf(*rows[0]).GetComponent<engine::Button>()->Interactable());
    TapAt(engine::WorldFrame::Of(*rows[0]->FindChild("TitleText")).rect.Center());
    EXPECT_EQ(Server().Recorder().Count("users/updateuser.json"), 1u) << "nor does its card react";
    EXPECT_EQ(Server().Recorder().Last("users/updateuser.json")->Field("learningpath_id"), "2");
    ASSERT_TRUE(RunUntil([&] { return Scene() == WC::LEARNING_SPEED_SCENE; }));
}

TEST_F(OnboardingScreenTest, NextWithoutAChoiceAsksForOneAndASingleSpeedIsNotChosenByItself)
{
    // An accepted answer without entries: the screen stays usable but has nothing to choose.
    Server().Script(Path.listEndpoint).Json(ListAnswer(json::array()));
    Open(Path);
    EXPECT_TRUE(Rows(Path).empty());
    Next();
    EXPECT_EQ(Alert(), "Please select learning path.");
    // Closed here so that the next alert read is the speed screen's own.
    PressPopup("OK");

    Server().Script(Speed.listEndpoint).Json(ListAnswer(json::array({{{"id", 7}, {"label", "Only"}, {"description", "5 minutes"}, {"minutes", 5}}})));
    Open(Speed);
    ASSERT_EQ(Rows(Speed).size(), 1u);
    // Unlike a single path, a single speed stays unmarked and waits for a tap.
    EXPECT_EQ(MarkOf(*Rows(Speed)[0]), engine::Color::White());
    Next();
    EXPECT_EQ(Alert(), "Please select learning speed.");
    // The count covers both screens, so neither `Next()` has sent an update.
    EXPECT_EQ(Server().Recorder().Count("users/updateuser.json"), 0u);
}

TEST_F(OnboardingScreenTest, ARefusedUpdateKeepsTheChoiceAndARejectedTokenRenewsAndRepeatsNext)
{
    Open(Path);
    Tap(SelectOf(*Rows(Path)[0]));
    // Scripted after the list has loaded, so only the coming update is refused.
    Server().Script("users/updateuser.json").Failure("Unknown learning path.");
    Next();
    EXPECT_EQ(Scene(), WC::LEARNING_PATH_SCENE);
    EXPECT_FALSE(TopPopup());
    // Asks for the key itself, since a default value would hide whether something had been
    // written.
    EXPECT_FALSE(Prefs().HasKey(WC::USER_LEARNING_PATH));
    EXPECT_EQ(MarkOf(*Rows(Path)[0]), engine::Color::FromBytes(39, 121, 175));

    // A "401 Unauthorized" reaches the handler, which renews and sends Next again 2 s later.
    Server().Recorder().Clear();
    // Rejects one update only; the repeated one gets the devserver's usual answer.
    Server().Script("users/updateuser.json").RejectToken().Status(401);
    // No new tap comes before this: the choice kept from the refused update is what gets sent.
    Next();
    EXPECT_FALSE(TopPopup()) << Alert();
    ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count("users/token.json") == 1; }));
    // The token has been renewed, but the update has still gone out just once: the repeat waits
    // for the clock.
    EXPECT_EQ(Server().Recorder().Count("users/updateuser.json"), 1u);
    Advance(engine::Seconds(2));
    ASSERT_TRUE(RunUntil([&] { return Scene() == WC::LEARNING_SPEED_SCENE; }));
    // One rejected request and one repeat.
    EXPECT_EQ(Server().Recorder().Count("users/updateuser.json"), 2u);
    EXPECT_EQ(Prefs().GetInt(WC::USER_LEARNING_PATH, 0), 1);

    // The speed screen's update renews the same way.
    ASSERT_TRUE(RunUntil([&] { return Rows(Speed).size() == 3; }));
    Tap(SelectOf(*Rows(Speed)[0]));
    // This time the token is rejected without the 401 status, and the renewal must still follow.
    Server().Script("users/updateuser.json").RejectToken();
    Next();
    // The recorder was not cleared in between, so this is the path screen's renewal plus this one.
    ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count("users/token.json") == 2; }));
    Advance(engine::Seconds(2));
    ASSERT_TRUE(RunUntil([&] { return Scene() == WC::FIND_FRIENDS_SCENE; }));
    EXPECT_EQ(Prefs().GetInt(WC::USER_LEARNING_SPEED, 0), 1);
}

TEST_F(OnboardingScreenTest, WithoutATokenTheGateAsksEveryFourSecondsAndSendsTheListOnceOneIsHeld)
{
    // The token is shared static state that the constructor filled; emptying it is what makes the
    // gate ask.
    WC::ACCESS_TOKEN.clear();
    Server().Recorder().Clear();
    // The back end does not answer twice (a transport failure: the gate asks again).
    Server().Script("users/token.json").Status(503).Times(2);
    // `Open()` would wait until the list had been asked for, and the times in between would be
    // lost.
    Engine().Scenes().LoadSceneNow(Path.scene);
    // Frame by frame; transfers finish in frames of no time, so the clock tells when each request went.
    std::vector<double> tokenTimes;
    // A negative time means the list has not been requested yet, and it keeps the loop going.
    double listTime = -1;
    auto& web = engine::WebService::Current();
    // The limit ends the loop if the list is never asked for; the expected request comes about 10
    // s after the first token request.
    while (engine::Time::SecondsSinceStart() < 12 && listTime < 0) {
        RunFrames(1);
        // Drains requests in flight as well as ended ones not yet handed over, so each answer is
        // dealt with before the game clock moves on.
        while (web.InFlightCount() > 0 || web.EndedCount() > 0) {
            web.WaitForActivity(engine::Seconds(0.05));
            Engine().Frame();
        }
        const double now = engine::Time::SecondsSinceStart();
        if (Server().Recorder().Count("users/token.json") > tokenTimes.size())
            tokenTimes.push_back(now);
        if (Server().Recorder().Count(Path.listEndpoint) > 0)
            listTime = now;
    }
    ASSERT_EQ(tokenTimes.size(), 3u) << ::testing::PrintToString(tokenTimes) << " list " << listTime;
    // Times are measured from the first request, so it does not matter how long the scene took to
    // start.
    const double start = tokenTimes[0];
    EXPECT_NEAR(tokenTimes[1] - start, 4, 0.05);
    EXPECT_NEAR(tokenTimes[2] - start, 8, 0.05);
    // The third token request, at 8 s, succeeds; the gate looks again 2 s later and sends the list
    // at 8 + 2 = 10.
    EXPECT_NEAR(listTime - start, 10, 0.05);
    EXPECT_FALSE(WC::ACCESS_TOKEN.empty());
}

TEST_F(OnboardingScreenTest, ARejectedListRunsTheGateAgainAndTheListIsAskedForOnceMore)
{
    // Only the first list request is rejected, so the repeat can fill the screen.
    Server().Script(Path.listEndpoint).RejectToken();
    Engine().Scenes().LoadSceneNow(Path.scene);
    ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count("users/token.json") == 1; }));
    EXPECT_TRUE(Rows(Path).empty());
    Advance(engine::Seconds(2));
    ASSERT_TRUE(RunUntil([&] { return Rows(Path).size() == 2; }));
    // The rejected request and its repeat, with no third.
    EXPECT_EQ(Server().Recorder().Count(Path.listEndpoint), 2u);
    // The controller's own list has two entries as well, so the repeat has not added entries
    // twice.
    EXPECT_EQ(Find("Canvas")->GetComponent<LearningPathController>()->learnPathList.size(), 2u);
}

TEST_F(OnboardingScreenTest, TransportFailuresShowEachRequestsAlert)
{
    Server().Script(Path.listEndpoint).Status(500);
    // Loaded directly so that the wait can end on the alert.
    Engine().Scenes().LoadSceneNow(Path.scene);
    ASSERT_TRUE(RunUntil([&] { return TopPopup().has_value(); }));
    // The ending differs for each request, which tells the three failures apart.
    EXPECT_EQ(Alert(), "Something went wrong, please try again.: path wwwpost");
    PressPopup("OK");

    Server().Script(Speed.listEndpoint).Status(500);
    Engine().Scenes().LoadSceneNow(Speed.scene);
    ASSERT_TRUE(RunUntil([&] { return TopPopup().has_value(); }));
    EXPECT_EQ(Alert(), "Something went wrong, please try again.:  wwwget");
    PressPopup("OK");

    // The scripted failure has been used up, so this opening gets its rows.
    Open(Speed);
    Tap(SelectOf(*Rows(Speed)[1]));
    Server().Script("users/updateuser.json").Status(500);
    Next();
    EXPECT_EQ(Alert(), "Something went wrong, please try again.: learnspeed wwwpost");
    EXPECT_EQ(Scene(), WC::LEARNING_SPEED_SCENE);
}

TEST_F(OnboardingScreenTest, ListAndUpdateAnswersThatCannotBeReadChangeNothing)
{
    Open(Path);
    // The reference stays good because none of the answers below may change the scene.
    auto& controller = *Find("Canvas")->GetComponent<LearningPathController>();
    // The baseline for each case: a rejected answer must leave exactly this many entries.
    const std::size_t held = controller.learnPathList.size();
    struct Case {
        const char* what;
        json answer;
        bool stops; // the handler ends with the JSON error (the engine's guard ends it)
    };
    // Put ahead of the broken element in two cases, so a list taken over entry by entry would show
    // up as a changed count.
    const json good = {{"id", 5}, {"label", "Good"}, {"description", "Fine"}};
    // The last case uses 4294967296, which is 2^32: cut down to 32 bits it would become 0, so it
    // has to be refused and not narrowed.
    const Case cases[] = {
        {"status not True", {{"message", "valid token"}, {"data", {{"status", false}, {"message", "No."}, {"results", json::array({good})}}}}, false},
        {"an element lacking a key", ListAnswer(json::array({good, {{"id", 6}, {"label", "No description"}}})), true},
        {"an id that is no whole number", ListAnswer(json::array({good, {{"id", "six"}, {"label", "L"}, {"description", "D"}}})), true},
        {"an id beyond 32 bits", ListAnswer(json::array({{{"id", 4294967296LL}, {"label", "L"}, {"description", "D"}}})), true},
    };
    for (const Case& c : cases) {
        // The handler is called directly, so its exception reaches the test and can be checked.
        if (c.stops)
            EXPECT_THROW(controller.ReturnResponds(c.answer.dump()), engine::JsonError) << c.what;
        else
            controller.ReturnResponds(c.answer.dump());
        EXPECT_EQ(controller.learnPathList.size(), held) << c.what;
        // Gives a change to the rows a frame to show before they are counted.
        RunFrames(1);
        EXPECT_EQ(Rows(Path).size(), held) << c.what;
        EXPECT_FALSE(TopPopup()) << c.what;
    }
    // "results" that is no array: the rows show the list held.
    controller.ReturnResponds(json {{"message", "valid token"}, {"data", {{"status", true}, {"results", "none"}}}}.dump());
    RunFrames(1);
    EXPECT_EQ(Rows(Path).size(), held);

    // Three unreadable updates: no entry at all, an entry without the path's id, and an id that is
    // text.
    for (const json& results : {json::array(), json::array({{{"id", 1}}}), json::array({{{"learningpath_id", "x"}}})})
        EXPECT_THROW(controller.ReturnRespondsForUserUpdate(ListAnswer(results).dump()), engine::JsonError) << results.dump();
    EXPECT_THROW(controller.ReturnRespondsForUserUpdate("not JSON"), engine::JsonError);
    // Gives a scene change a frame to happen, so the checks below would notice one.
    RunFrames(1);
    EXPECT_FALSE(Prefs().HasKey(WC::USER_LEARNING_PATH));
    EXPECT_EQ(Scene(), WC::LEARNING_PATH_SCENE);
}

TEST_F(OnboardingScreenTest, ASpeedWhoseMinutesCannotBeReadStopsTheList)
{
    Open(Speed);
    auto& controller = *Find("Canvas")->GetComponent<LearningSpeedController>();
    // Minutes must be a whole number; 2.5 is refused and not rounded.
    const json bad = ListAnswer(json::array({{{"id", 1}, {"label", "A"}, {"description", "B"}, {"minutes", 2.5}}}));
    EXPECT_THROW(controller.ReturnResponds(bad.dump(), ""), engine::JsonError);
    // The three speeds from the opening are still held, so the bad answer has not replaced them.
    EXPECT_EQ(controller.learnSpeedList.size(), 3u);
}

TEST_F(OnboardingScreenTest, StartLearningOpensTheUnitPathStoringNothing)
{
    for (const Screen* screen : {&Path, &Speed}) {
        Open(*screen);
        // A row is chosen first, so the check covers a choice that was made and then left behind,
        // not just a missing one.
        Tap(SelectOf(*Rows(*screen)[0]));
        Tap("Canvas/CommonPanel/StartLearningBtn");
        ASSERT_TRUE(RunUntil([&] { return Scene() == WC::LESSON_LEARNINGPATH_DETAILS; })) << screen->scene;
        EXPECT_FALSE(Prefs().HasKey(screen->storedKey)) << screen->scene;
        EXPECT_EQ(Server().Recorder().Count("users/updateuser.json"), 0u) << screen->scene;
    }
}

TEST_F(OnboardingScreenTest, TheLayoutSwitchPlacesThePanelForEachLayout)
{
    // Set before opening, so the screen starts in landscape.
    SetOrientation(engine::DeviceOrientation::LandscapeLeft);
    Open(Path);
    EXPECT_EQ(Find("Canvas/CommonPanel")->Rect().LocalPosition(), (engine::Vec2 {0, -50}));
    EXPECT_TRUE(Find("Canvas/PanelCard")->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/LogoP")->ActiveSelf());
    SetScreen(720, 1280);
    SetOrientation(engine::DeviceOrientation::Portrait);
    // Moves the clock on so that the screen can take up the new size and orientation.
    Advance(engine::Seconds(1));
    EXPECT_EQ(Find("Canvas/CommonPanel")->Rect().LocalPosition(), (engine::Vec2 {0, -20}));
    // The card belongs to landscape and the logo to portrait, so the two swap.
    EXPECT_FALSE(Find("Canvas/PanelCard")->ActiveSelf());
    EXPECT_TRUE(Find("Canvas/LogoP")->ActiveSelf());
}

TEST_F(OnboardingScreenTest, OnAndroidTheBackKeyMovesTheAppAwayFromEachStep)
{
    // The platform is static state, so it is set back at the end. The loop uses only non-fatal
    // checks, so a failed one still reaches that line.
    engine::Device::SetPlatform(engine::PlatformId::Android);
    int moves = 0;
    for (std::string_view scene : {WC::SIGNUP_SCENE, WC::LEARNING_PATH_SCENE, WC::LEARNING_SPEED_SCENE}) {
        Engine().Scenes().LoadSceneNow(scene);
        RunFrames(1);
        // Android's back key arrives as Escape.
        Input().PushKey(engine::KeyCode::Escape, true);
        RunFrames(2);
        // The counter runs on across the scenes, so each step is compared with the count before
        // it.
        EXPECT_GT(engine::Device::MoveToBackgroundCount(), moves) << scene;
        moves = engine::Device::MoveToBackgroundCount();
        // Released before the next scene loads, so that the following press counts as a new one.
        Input().PushKey(engine::KeyCode::Escape, false);
        RunFrames(1);
    }
    engine::Device::SetPlatform(engine::PlatformId::Desktop);
}

} // namespace
