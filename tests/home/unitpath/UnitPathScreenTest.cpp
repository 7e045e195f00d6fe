/*
 * Runs the unit path screen inside a test engine against a local scripted server, then checks the
 * requests sent, the popups, the stored preferences and the rows built. A test signs in, scripts
 * the answers it wants changed, opens the scene, waits for the requests to end and reads the
 * object tree through the fixture's accessors. That order matters: signing in empties the request
 * recorder, and the first request leaves as the scene opens, so a script set later would miss it.
 * The screen keeps a landscape and a portrait copy of both its lists and fills them together, so
 * many checks run over both. A second fixture renders real frames and samples single pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "account/StoredUserRecord.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/media/ImageCodec.h"
#include "engine/net/WebService.h"
#include "engine/store/Files.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"
#include "home/unitpath/LessonLearningPathUI.h"
#include "tests/support/AppHarness.h"
#include "tests/support/ScopedTimeZone.h"
#include "widgets/SpriteLibrary.h"
#include "widgets/Theme.h"
#include "widgets/TierPictures.h"

using namespace std::chrono_literals;
using WC = WendroConstants;
using engine::Button;
using engine::Image;
using engine::SceneObject;
using engine::Text;
using engine::Vec2;
using nlohmann::json;

namespace {

// Written as the recorder reports them, because the tests compare these strings with the recorded
// endpoints. The API names have no leading slash, while the icon addresses further down are full
// paths.
constexpr const char* PathDetails = "LearningPath/getPathDetails.json";
constexpr const char* TimeRemaining = "UserPoints/getProgressTimer.json";
constexpr const char* GlobalFire = "UserPoints/getGlobalFire.json";
constexpr const char* ReviewCheck = "Review/getReviewHaveOrNot.json";
constexpr const char* TokenRequest = "users/token.json";
constexpr const char* FirstWordsIcon = "/backend/img/level-first-words.png";
constexpr const char* StoriesIcon = "/backend/img/level-stories.png";

// Wraps a payload in the two outer layers of an answer, so a test scripts only what stands under
// "results".
json Envelope(json results) { return {{"message", "valid token"}, {"data", {{"status", true}, {"message", ""}, {"results", std::move(results)}}}}; }

// A unit as the back end sends it; the skills all at `skills`.
json Unit(const std::string& id, json percentage, json mastery = 0, const char* enable = "True", json skills = 0)
{
    // The percentages are json rather than int so that a test can also send 45.5 or a value beyond
    // 32 bits. Readers match the keys letter by letter, so their spelling, reding_percentage
    // included, is part of the format.
    return {{"id", id}, {"name", "Unit " + id}, {"description", "About " + id}, {"enable", enable}, {"unitPercentage", std::move(percentage)},
        {"unitFire",
            {{"reding_percentage", skills}, {"writing_percentage", skills}, {"listening_percentage", skills}, {"speaking_percentage", skills},
                {"all_percentage", std::move(mastery)}}}};
}
json Level(json id, const std::string& name, json units, json enable = "True", json image = nullptr)
{
    // The id and the enable flag are json too, because tests send them as a text, a number or a
    // boolean. A null image is a level without an icon, which shows the placeholder and downloads
    // nothing.
    return {{"id", std::move(id)}, {"name", name}, {"description", ""}, {"image", std::move(image)}, {"enable", std::move(enable)}, {"units", std::move(units)}};
}

// Joins the test framework's fixture with the harness that supplies the engine, the server and the
// input. The helpers below are shared by the tests of both fixtures.
class UnitPathScreenTest : public ::testing::Test, public testing_support::AppHarness {
protected:
    // Short ways to the shared preferences, the recorded requests, the active scene's name and the
    // top popup's text. Alert() yields "(none)" without a popup, so a failed comparison still
    // prints something readable.
    engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Shared(); }
    const devserver::RequestRecorder& Sent() { return Server().Recorder(); }
    std::string Scene() { return Engine().Scenes().ActiveSceneName(); }
    std::string Alert() { return TopPopup() ? TopPopup()->message : std::string("(none)"); }

    // The demo user signed in as a login leaves it (record, password, type, token).
    void SignInDemo(bool withToken = true)
    {
        // The credentials come first, then the token, then the user record, whose request carries
        // that token. A failed ASSERT here leaves this helper only, and the test goes on after the
        // call.
        StoreDemoCredentials();
        FetchToken();
        httplib::Client client("127.0.0.1", Server().Port());
        auto answer = client.Get("/backend/api/users/getuser/1.json", {{"Authorization", "Bearer " + WC::ACCESS_TOKEN}});
        ASSERT_TRUE(answer);
        ASSERT_TRUE(StoredUserRecord::Store(json::parse(answer->body)));
        (void)Prefs().SetString(WC::USERTYPEKEY, "site");
        // The token can be dropped only now, since the record request above needed it. The stored
        // credentials stay, so the screen is able to renew.
        if (!withToken)
            WC::ACCESS_TOKEN.clear();
        // Forgets the requests of the sign-in itself, so the counts in a test start at zero with
        // the screen's own requests.
        Server().Recorder().Clear();
    }
    // A script answers one request unless Times() says otherwise, and after that the demo answer
    // comes back. Tests that open the screen several times rely on this and script afresh before
    // each opening.
    void ScriptPath(json levels) { Server().Script(PathDetails).Json(Envelope({{"levels", std::move(levels)}})); }
    // Loads the scene at once and runs one frame, leaving the requests in flight. Tests that look
    // at the middle of the chain use this instead of OpenAndSettle().
    void Open()
    {
        Engine().Scenes().LoadSceneNow(WC::LESSON_LEARNINGPATH_DETAILS);
        RunFrames(1);
    }
    void Settle() { ASSERT_TRUE(SettleRequests()); }
    void OpenAndSettle()
    {
        Open();
        Settle();
    }
    // Turns the 1280 wide landscape screen into a 720 by 1280 one and lets a second pass, so the
    // layout has changed over before the next tap.
    void Portrait()
    {
        SetScreen(720, 1280);
        Advance(1s);
    }

    // Looked up at each call rather than kept, because every opening loads the scene again and
    // brings a new component. Do not hold the result, or a row taken from it, across an Open().
    LessonLearningPathUI& Ui() { return *Find("Canvas")->GetComponent<LessonLearningPathUI>(); }
    SceneObject& LevelsL() { return *Ui().levelPanelScrollViewContentL; }
    SceneObject& LevelsP() { return *Ui().levelPanelScrollViewContentP; }
    SceneObject& UnitsL() { return *Ui().unitPanelScrollViewContentL; }
    SceneObject& UnitsP() { return *Ui().unitPanelScrollViewContentP; }
    // Takes a snapshot of the row pointers. A tap on a level rebuilds the unit lists, so fetch the
    // rows again afterwards.
    static std::vector<SceneObject*> Rows(SceneObject& content)
    {
        std::vector<SceneObject*> rows;
        for (std::size_t i = 0; i < content.ChildCount(); ++i)
            rows.push_back(content.Child(i));
        return rows;
    }
    static SceneObject& Row(SceneObject& content, std::size_t i) { return *content.Child(i); }
    // Both the child and its component must exist, as the results are dereferenced directly.
    template <class T>
    static T& Part(SceneObject& row, const char* child)
    {
        return *row.FindChild(child)->GetComponent<T>();
    }
    // The panel's place within its parent, compared with the screen's own open and closed
    // positions.
    Vec2 SidePanel() { return Ui().swipePanelForPortrait->Rect().LocalPosition(); }
};

// ---- The request chain

TEST_F(UnitPathScreenTest, TheChainSendsItsFourRequestsInOrderWithTheirFieldsAndBuildsTheListOnlyAtItsEnd)
{
    // In this POSIX notation the sign counts westwards, so "IST-5:30" lies 5 h 30 min ahead of
    // UTC. That is 5 * 3600 + 30 * 60 = 19800 seconds, the timestamp_offset expected in the forms
    // below.
    testing_support::ScopedTimeZone india("IST-5:30");
    SignInDemo();
    const std::string bearer = "Bearer " + WC::ACCESS_TOKEN;
    // The minutes left arrive last: nothing waits for them.
    Server().Script(TimeRemaining).Delay(400ms);
    // The review request leaves once the fire has answered, after about 100 ms, and is answered
    // about 200 ms later. Both fall before the 400 ms of the minutes, so the list can be finished
    // while the minutes are still out.
    Server().Script(GlobalFire).Delay(100ms);
    Server().Script(ReviewCheck).Delay(200ms);
    engine::WebService& web = engine::WebService::Current();
    Open();
    // The frame that reads the path sends the minutes and the streak's first request together.
    ASSERT_TRUE(RunUntil([&] { return !Ui().lessonLevelList.empty(); }));
    EXPECT_EQ(web.InFlightCount(), 2u) << "the minutes and the global fire in flight at once";
    EXPECT_EQ(Sent().Count(ReviewCheck), 0u);
    ASSERT_TRUE(RunUntil([&] { return Sent().Count(ReviewCheck) == 1; }));
    EXPECT_TRUE(Rows(LevelsL()).empty()) << "no level before the review availability has answered";
    EXPECT_FALSE(Prefs().HasKey(WC::USER_TIME_REMAINING_KEY)) << "the review request did not wait for the minutes";
    Settle();

    // Icon downloads are recorded as well, so only the endpoints with .json count as steps of the
    // chain.
    std::vector<std::string> order;
    for (const auto& request : Sent().All())
        if (request.endpoint.find(".json") != std::string::npos)
            order.push_back(request.endpoint);
    // The minutes and the global fire go out together, so they (and the review
    // request that follows the fire's answer) may reach the server in any order.
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0], PathDetails);
    // With four entries in all and the path first, equality with a set of three also proves that
    // none of them was sent twice.
    EXPECT_EQ(std::set<std::string>(order.begin() + 1, order.end()), (std::set<std::string> {TimeRemaining, GlobalFire, ReviewCheck}));
    EXPECT_LT(std::find(order.begin(), order.end(), GlobalFire), std::find(order.begin(), order.end(), ReviewCheck));
    // This local type hides the fixture's Row() helper for the rest of the test.
    struct Row {
        const char* endpoint;
        std::vector<std::pair<std::string, std::string>> form;
    };
    for (const Row& row : std::vector<Row> {
             {PathDetails, {{"path_id", "1"}, {"user_id", "1"}}},
             {TimeRemaining, {{"path_id", "1"}, {"user_id", "1"}, {"timestamp_offset", "19800"}}},
             {GlobalFire, {{"user_id", "1"}, {"timestamp_offset", "19800"}, {"type", "nextuse"}}},
             {ReviewCheck, {{"user_id", "1"}}},
         }) {
        auto request = Sent().Last(row.endpoint);
        ASSERT_TRUE(request) << row.endpoint;
        EXPECT_EQ(request->method, "POST") << row.endpoint;
        // The form is a list of pairs, so this compares the order of the fields as well as their
        // values.
        EXPECT_EQ(request->form, row.form) << row.endpoint;
        EXPECT_EQ(request->Header("Authorization"), bearer) << row.endpoint;
    }
    EXPECT_EQ(Rows(LevelsL()).size(), 3u);
    // The fallback of -1 marks a key that was not stored, which keeps it apart from a stored 0.
    EXPECT_EQ(Prefs().GetInt(WC::USER_TIME_REMAINING_KEY, -1), 20) << "the demo account's 20 minutes a day, none spent";
    EXPECT_FALSE(TopPopup()) << Alert();
}

TEST_F(UnitPathScreenTest, WithNoPathStoredThePathIdIsZeroAndTheServersRefusalEndsTheChain)
{
    engine::ScopedLogCapture quiet; // the reads that stop are logged
    SignInDemo();
    (void)Prefs().DeleteKey(WC::USER_LEARNING_PATH);
    OpenAndSettle();
    // With the stored path in place the same field is "1", as the chain test shows, so "0" comes
    // from the missing key alone.
    EXPECT_EQ(Sent().Last(PathDetails)->Field("path_id"), "0");
    EXPECT_EQ(Alert(), "Learning path not found.");
    EXPECT_EQ(Sent().Count(TimeRemaining) + Sent().Count(GlobalFire), 0u);
    EXPECT_TRUE(Rows(LevelsL()).empty());
}

TEST_F(UnitPathScreenTest, WithoutNetworkTheAlertShowsAndNothingIsSent)
{
    SignInDemo();
    SetNetworkDown(true);
    Open();
    RunFrames(5);
    EXPECT_EQ(Alert(), WendroMessage::MESSAGE_NO_NETWORK);
    // An empty record is proof here because SignInDemo() removed its own requests before the
    // network was switched off.
    EXPECT_TRUE(Sent().All().empty());
}

TEST_F(UnitPathScreenTest, WithoutATokenItRenewsAndAsksForThePathTwoSecondsLater)
{
    SignInDemo(false);
    WC::USER_TYPE = WC::UserType::fb; // the stored type is the one renewed with
    Open();
    ASSERT_TRUE(RunUntil([&] { return !WC::ACCESS_TOKEN.empty(); }));
    EXPECT_EQ(Sent().Last(TokenRequest)->Field("type"), "site");
    // The token is back, yet the path has not been asked for: the repeat hangs on a two-second
    // delay and not on the arrival of the token. Advancing the time is what releases it.
    EXPECT_EQ(Sent().Count(PathDetails), 0u);
    Advance(2s);
    Settle();
    EXPECT_EQ(Sent().Count(PathDetails), 1u);
    EXPECT_EQ(Rows(LevelsL()).size(), 3u);
}

TEST_F(UnitPathScreenTest, ARejectedPathAnswerIsRepeatedAfterEachRenewalTheOthersOnlyRenew)
{
    SignInDemo();
    // Three refusals and then the demo answer, so the path is sent four times in all. In round n
    // the n-th refusal has led to the n-th token request, and the two seconds at the end of the
    // round send path request n + 1.
    Server().Script(PathDetails).RejectToken().Times(3);
    Open();
    for (std::size_t renewals = 1; renewals <= 3; ++renewals) {
        // The repeat does not wait for the new token: the test does, so the repeat carries it.
        ASSERT_TRUE(RunUntil([&] { return Sent().Count(TokenRequest) == renewals && !WC::ACCESS_TOKEN.empty(); }));
        EXPECT_EQ(Sent().Count(PathDetails), renewals);
        Advance(2s);
    }
    Settle();
    EXPECT_EQ(Sent().Count(PathDetails), 4u);
    EXPECT_EQ(Rows(LevelsL()).size(), 3u);

    for (const char* endpoint : {TimeRemaining, GlobalFire, ReviewCheck}) {
        // Starts the counts again for each endpoint, so the expected numbers are those of a single
        // opening.
        Server().Recorder().Clear();
        // The minutes' refusal comes last, so the streak's requests still carry the token.
        Server().Script(endpoint).RejectToken().Delay(std::string(endpoint) == TimeRemaining ? 500ms : 0ms);
        OpenAndSettle();
        // Longer than the two seconds after which a repeat would go out, so a count that is still
        // 1 means that none was planned.
        Advance(3s);
        Settle();
        EXPECT_EQ(Sent().Count(TokenRequest), 1u) << endpoint;
        EXPECT_EQ(Sent().Count(endpoint), 1u) << endpoint << " is not repeated";
        EXPECT_EQ(Sent().Count(PathDetails), 1u) << endpoint;
        // A rejected minutes answer leaves the chain going; the other two end it.
        EXPECT_EQ(Rows(LevelsL()).size(), std::string(endpoint) == TimeRemaining ? 3u : 0u) << endpoint;
    }
}

TEST_F(UnitPathScreenTest, AFailedTransferShowsItsTagAndEndsTheChain)
{
    engine::ScopedLogCapture quiet; // the reads that stop are logged
    SignInDemo();
    Server().Script(PathDetails).Status(500);
    OpenAndSettle();
    // The tag after the colon names the request that failed, which tells this popup from the one
    // for the global fire below.
    EXPECT_EQ(Alert(), "Something went wrong, please try again.: lessonPathDetailsAPI wwwget");
    EXPECT_EQ(Sent().Count(GlobalFire), 0u);
    (void)PressPopup("OK");

    // The first popup is dismissed and the record emptied, so what is checked next comes from the
    // second opening. The path's 500 was used up by the first one, which lets the chain reach the
    // global fire.
    Server().Recorder().Clear();
    Server().Script(GlobalFire).Status(502);
    OpenAndSettle();
    EXPECT_EQ(Alert(), "Something went wrong, please try again.: globalFireServiceAPI wwwget");
    EXPECT_EQ(Sent().Count(ReviewCheck), 0u);
    EXPECT_TRUE(Rows(LevelsL()).empty());
}

// ---- Bad answers: handling stops silently

TEST_F(UnitPathScreenTest, AnAnswerThatCannotBeReadStopsItsHandlingWithoutAnAlert)
{
    engine::ScopedLogCapture quiet; // the reads that stop are logged
    SignInDemo();
    struct Case {
        const char* name;
        std::function<void()> script;
        bool chainGoesOn;   // the minutes and the streak are asked for
        std::size_t levels; // rows built
    };
    // The cases fall into two groups. A path answer that cannot be read stops before the minutes
    // and the fire are asked for; an unreadable review answer comes later, when both have already
    // gone out. An empty array is readable, so the chain runs on and builds no row. 4294967296 is
    // 2^32, which would turn into 0 if it were cut to 32 bits. Units that are no array still leave
    // their level its row.
    const std::vector<Case> cases {
        {"levels empty", [&] { ScriptPath(json::array()); }, true, 0},
        {"levels null",
            [&] {
                Server().Script(PathDetails).Json(Envelope({{"levels", nullptr}}));
            },
            false, 0},
        {"levels missing", [&] { Server().Script(PathDetails).Json(Envelope(json::object())); }, false, 0},
        {"levels no array",
            [&] {
                Server().Script(PathDetails).Json(Envelope({{"levels", "none"}}));
            },
            false, 0},
        {"a percentage of 45.5", [&] { ScriptPath({Level(1, "One", {Unit("1", 45.5)})}); }, false, 0},
        {"a percentage beyond 32 bits", [&] { ScriptPath({Level(1, "One", {Unit("1", 4294967296LL)})}); }, false, 0},
        {"units no array", [&] { ScriptPath({Level(1, "One", "none")}); }, true, 1},
        {"True without reviewTimeMinute",
            [&] {
                // The other fields are there, so the missing reviewTimeMinute alone stops the
                // handling. The list is built after that point, hence no rows.
                Server().Script(ReviewCheck).Json(Envelope({{"haveReviewExercise", "True"}, {"FireData", {{"fire_days", 3}}}, {"progressData", {{"pathTimeMinute", 3}}}}));
            },
            true, 0},
        {"False without FireData",
            [&] {
                // The demo path still has its three levels. With no reviews waiting the list is
                // built although the fire data is absent.
                Server().Script(ReviewCheck).Json(Envelope({{"haveReviewExercise", "False"}}));
            },
            true, 3},
    };
    for (const Case& c : cases) {
        Server().Recorder().Clear();
        // Sets one answer, which the next opening uses up; the other requests get the demo
        // answers.
        c.script();
        OpenAndSettle();
        EXPECT_EQ(Sent().Count(GlobalFire), c.chainGoesOn ? 1u : 0u) << c.name;
        EXPECT_EQ(Sent().Count(TimeRemaining), c.chainGoesOn ? 1u : 0u) << c.name;
        EXPECT_EQ(Rows(LevelsL()).size(), c.levels) << c.name;
        // The portrait list is checked too, as a handling that stopped halfway could leave the two
        // unequal.
        EXPECT_EQ(Rows(LevelsP()).size(), c.levels) << c.name;
        EXPECT_FALSE(TopPopup()) << c.name << ": " << Alert();
    }
}

TEST_F(UnitPathScreenTest, TheMinutesLeftAreStoredAsSentAndNotWhenTheyCannotBeRead)
{
    engine::ScopedLogCapture quiet; // the reads that stop are logged
    SignInDemo();
    struct Case {
        json value;
        int stored;
    };
    (void)Prefs().SetInt(WC::USER_TIME_REMAINING_KEY, 7);
    // The order counts, since each expected value builds on the one before. The 7 gives way to 0,
    // which shows that zero is a value and not taken as missing, then to 12. A text, a fraction
    // and null each leave that 12 in place.
    for (const Case& c : std::vector<Case> {{0, 0}, {12, 12}, {"abc", 12}, {2.5, 12}, {nullptr, 12}}) {
        Server().Script(TimeRemaining).Json(Envelope({{"time_remaining", c.value}}));
        OpenAndSettle();
        EXPECT_EQ(Prefs().GetInt(WC::USER_TIME_REMAINING_KEY, -1), c.stored) << c.value.dump();
    }
}

// ---- The lists

TEST_F(UnitPathScreenTest, RowsSitAtTheirStepsAndTheContentsHoldThemInBothLayouts)
{
    SignInDemo();
    OpenAndSettle();
    // Row i is expected at first - step * i: the third landscape level sits at -40 - 80 * 2 =
    // -200. The content height is that of the rows plus a fixed margin for the units: 60 + 2 * 160
    // = 380 in landscape and 25 + 2 * 100 = 225 in portrait.
    struct List {
        SceneObject* content;
        float first, step;
        std::size_t rows;
        Vec2 size;
    };
    auto check = [&](const std::vector<List>& lists, const std::string& when) {
        for (const List& list : lists) {
            const auto rows = Rows(*list.content);
            ASSERT_EQ(rows.size(), list.rows) << when;
            for (std::size_t i = 0; i < rows.size(); ++i)
                EXPECT_EQ(rows[i]->Rect().LocalPosition(), (Vec2 {0, list.first - list.step * static_cast<float>(i)})) << when << " row " << i;
            EXPECT_EQ(list.content->Rect().SizeDelta(), list.size) << when;
        }
    };
    // The portrait level list is as high as the landscape one.
    check({{&LevelsL(), -40, 80, 3, {0, 240}}, {&LevelsP(), -35, 70, 3, {0, 240}}, {&UnitsL(), -140, 160, 2, {0, 380}}, {&UnitsP(), -75, 100, 2, {0, 225}}},
        "the first level open");
    ASSERT_TRUE(Tap(Part<Button>(Row(LevelsL(), 1), "LevelBtn").Owner()));
    RunFrames(1);
    // One unit more adds exactly one step to each list: 380 + 160 = 540 and 225 + 100 = 325.
    check({{&UnitsL(), -140, 160, 3, {0, 540}}, {&UnitsP(), -75, 100, 3, {0, 325}}}, "the second level");

    Portrait();
    // In portrait the level list lies in the side panel, so the panel has to slide in before a
    // level can be tapped.
    ASSERT_TRUE(Tap(*Ui().swipeBtn));
    Advance(0.5s);
    ASSERT_TRUE(Tap(Part<Button>(Row(LevelsP(), 0), "LevelBtn").Owner()));
    RunFrames(1);
    check({{&UnitsL(), -140, 160, 2, {0, 380}}, {&UnitsP(), -75, 100, 2, {0, 225}}}, "the first level from portrait");
}

TEST_F(UnitPathScreenTest, TheDemoPathShowsItsLevelsUnitsAndTheirStates)
{
    SignInDemo();
    OpenAndSettle();
    // The sprites are compared as shared pointers, so a match means the very same picture object
    // and not merely an equal one.
    const TierPictures tiers = TierPictures::WithBackground();
    for (SceneObject* content : {&LevelsL(), &LevelsP()}) {
        EXPECT_EQ(Part<Text>(Row(*content, 0), "LevelText").text, "First words");
        EXPECT_EQ(Part<Text>(Row(*content, 1), "LevelText").text, "Numbers and colours");
        EXPECT_EQ(Part<Text>(Row(*content, 2), "LevelText").text, "Stories");
        EXPECT_EQ(Part<Image>(Row(*content, 0), "LevelBtn").color, Theme::Primary) << "the open first level is selected";
        EXPECT_EQ(Part<Text>(Row(*content, 0), "LevelText").color, engine::Color::White());
        EXPECT_FALSE(Part<Button>(Row(*content, 2), "LevelBtn").Interactable()) << "Stories is locked";
        EXPECT_TRUE(Part<Button>(Row(*content, 1), "LevelBtn").Interactable());
    }
    SceneObject& greetings = Row(UnitsL(), 0);
    EXPECT_EQ(Part<Text>(greetings, "UnitNameText").text, "Greetings");
    EXPECT_EQ(Part<Text>(greetings, "UnitTitleText").text, "Sela! Hello, thank you, goodbye.");
    EXPECT_EQ(Part<Image>(greetings, "UnitReviewBtn").sprite, tiers.low) << "mastery 14";
    // The icon's opacity grows with the skill as (2 * p + 55) / 255. For 20 that gives 95 / 255,
    // about 0.37.
    EXPECT_FLOAT_EQ(Part<Image>(greetings, "ReadingExerciseIcon").color->a, (2 * 20 + 55) / 255.0f);
    EXPECT_EQ(Part<Image>(Row(UnitsP(), 1), "UnitReviewBtn").sprite, tiers.ultra) << "At home, mastery 100";
    // The general review: reviews wait, and the demo's four fire days.
    for (Image* icon : {Ui().reviewImgL.Get(), Ui().reviewImgP.Get()}) {
        EXPECT_EQ(icon->sprite, tiers.medium);
        EXPECT_TRUE(icon->Owner().Parent()->GetComponent<Button>()->Interactable());
    }

    ASSERT_TRUE(Tap(Part<Button>(Row(LevelsL(), 1), "LevelBtn").Owner()));
    RunFrames(1);
    EXPECT_EQ(Part<Image>(Row(UnitsL(), 0), "UnitReviewBtn").sprite, tiers.high) << "Numbers, 66";
    EXPECT_EQ(Part<Image>(Row(UnitsL(), 1), "UnitReviewBtn").sprite, tiers.medium) << "Counting, 33";
    EXPECT_FLOAT_EQ(Part<Image>(Row(UnitsL(), 1), "UnitProgressImg").FillAmount(), 0.5f);
    EXPECT_TRUE(Row(UnitsL(), 2).FindChild("UnitContainerLockImg")->ActiveSelf()) << "Colours is locked";
    EXPECT_FALSE(Row(UnitsL(), 1).FindChild("UnitContainerLockImg")->ActiveSelf());
    EXPECT_FALSE(TopPopup()) << Alert();
}

TEST_F(UnitPathScreenTest, ALockedFirstLevelIsWhiteUntappableAndOpensNothing)
{
    SignInDemo();
    // The second level is open, which shows that the screen does not look further for one to
    // select when the first is locked.
    ScriptPath({Level(1, "Locked", {Unit("1", 0)}, "False"), Level(2, "Open", {Unit("2", 0)})});
    OpenAndSettle();
    for (SceneObject* content : {&LevelsL(), &LevelsP()}) {
        ASSERT_EQ(Rows(*content).size(), 2u);
        SceneObject& first = Row(*content, 0);
        EXPECT_FALSE(Part<Button>(first, "LevelBtn").Interactable());
        EXPECT_EQ(Part<Image>(first, "LevelBtn").color, engine::Color::White());
        EXPECT_EQ(Part<Text>(first, "LevelText").color, engine::Color::Black());
        EXPECT_EQ(Part<Image>(Row(*content, 1), "LevelBtn").color, engine::Color::White()) << "only the first level opens by itself";
    }
    EXPECT_TRUE(Rows(UnitsL()).empty());
    EXPECT_TRUE(Rows(UnitsP()).empty());
    EXPECT_FALSE(Ui().currentLevelObj);
    (void)Prefs().SetString(WC::SELECTED_LEVEL_ID, "before");
    // The "before" just stored is a marker: a village tap that stored its keys in spite of the
    // missing level would overwrite it.
    ASSERT_TRUE(Tap("Canvas/LandscapePanel/TopBarL/VillageBtnL"));
    RunFrames(3);
    EXPECT_EQ(Scene(), WC::LESSON_LEARNINGPATH_DETAILS) << "the village needs a level";
    EXPECT_EQ(Prefs().GetString(WC::SELECTED_LEVEL_ID), "before");
}

TEST_F(UnitPathScreenTest, EnableTrueReadsTrueAndOneIsNeitherOpenedFirstNorLocked)
{
    SignInDemo();
    // The flags are compared as texts after conversion: the number 1 becomes "1" and the boolean
    // true becomes "True". Only "True" opens the first level by itself and only "False" locks, so
    // "1" does neither and the level can still be tapped.
    ScriptPath({Level(7, "Number", {Unit("9", 10, 0, "1")}, 1), Level("8", "Bool", {Unit("10", 10)}, true)});
    OpenAndSettle();
    EXPECT_TRUE(Part<Button>(Row(LevelsL(), 0), "LevelBtn").Interactable()) << "\"1\" is not \"False\"";
    EXPECT_FALSE(Ui().currentLevelObj) << "\"1\" is not \"True\": the first level does not open";
    ASSERT_TRUE(Tap(Part<Button>(Row(LevelsL(), 0), "LevelBtn").Owner()));
    RunFrames(1);
    ASSERT_TRUE(Ui().currentLevelObj);
    EXPECT_EQ(Ui().currentLevelObj->levelId, "7") << "a number id reads as its text";
    EXPECT_EQ(Ui().currentLevelObj->levelEnable, "1");
    EXPECT_FALSE(Row(UnitsL(), 0).FindChild("UnitContainerLockImg")->ActiveSelf()) << "a unit enabled \"1\" is not locked";
    EXPECT_EQ(Ui().lessonLevelList[1]->levelEnable, "True");
}

TEST_F(UnitPathScreenTest, ALevelWithoutUnitsShowsBothLabelsAndEmptyLists)
{
    SignInDemo();
    ScriptPath({Level(1, "Full", {Unit("1", 10), Unit("2", 0)}), Level(2, "Empty", json::array())});
    OpenAndSettle();
    EXPECT_FALSE(Ui().noUnitLableObjL->ActiveSelf());
    ASSERT_TRUE(Tap(Part<Button>(Row(LevelsL(), 1), "LevelBtn").Owner()));
    RunFrames(1);
    EXPECT_TRUE(Ui().noUnitLableObjL->ActiveSelf());
    EXPECT_TRUE(Ui().noUnitLableObjP->ActiveSelf());
    EXPECT_TRUE(Rows(UnitsL()).empty());
    EXPECT_TRUE(Rows(UnitsP()).empty());
    // With no rows only the fixed margin of the landscape list remains: 60 + 0 * 160.
    EXPECT_EQ(UnitsL().Rect().SizeDelta(), (Vec2 {0, 60})) << "no scrolling left from the last level";
}

TEST_F(UnitPathScreenTest, AUnitRowShowsItsProgressSkillsMasteryAndButtons)
{
    SignInDemo();
    const TierPictures tiers = TierPictures::WithBackground();
    // The values sit on the edges of the tiers: 90 is ultra and 89 high, 20 is medium and 19 low.
    // The skills 120 and -5 lie outside the percent range, to show the opacity being held within
    // its limits.
    ScriptPath({Level(1, "One",
        {Unit("1", 0, 0), Unit("2", 45, 90, "True", 100), Unit("3", 100, 89, "True", 120), Unit("4", 1, 20, "True", -5), Unit("5", 50, 19), Unit("6", 50, -1)})});
    OpenAndSettle();
    // One row of expectations for each unit, in the order of the scripted path; buttons stands for
    // the review and village buttons.
    struct Case {
        std::size_t row;
        float fill;
        float alpha;
        std::shared_ptr<engine::Sprite> picture;
        bool buttons;
    };
    // The opacity for a skill of 0, (2 * 0 + 55) / 255. A skill of -5 ends here as well, while 100
    // gives (200 + 55) / 255 = 1 and 120 stays at 1.
    const float zero = 55 / 255.0f;
    // The fill is the percentage over 100, and any progress above zero frees the two buttons: a
    // unit at 1 has them, a unit at 0 does not. The last unit's mastery of -1 sets no picture, so
    // its new row still shows the dead one it started with.
    for (const Case& c : std::vector<Case> {{0, 0, zero, tiers.dead, false}, {1, 0.45f, 1, tiers.ultra, true}, {2, 1, 1, tiers.high, true},
             {3, 0.01f, zero, tiers.medium, true}, {4, 0.5f, zero, tiers.low, true}, {5, 0.5f, zero, tiers.dead, true}}) {
        for (SceneObject* content : {&UnitsL(), &UnitsP()}) {
            SceneObject& row = Row(*content, c.row);
            const std::string where = "unit " + std::to_string(c.row + 1);
            EXPECT_FLOAT_EQ(Part<Image>(row, "UnitProgressImg").FillAmount(), c.fill) << where;
            EXPECT_EQ(Part<Image>(row, "UnitProgressImg").type, Image::Type::Filled) << where;
            for (const char* skill : {"ReadingExerciseIcon", "WritingExerciseIcon", "ListeningExerciseIcon", "SpeakingExerciseIcon"})
                EXPECT_FLOAT_EQ(Part<Image>(row, skill).color->a, c.alpha) << where << " " << skill;
            EXPECT_EQ(Part<Image>(row, "UnitReviewBtn").sprite, c.picture) << where;
            EXPECT_EQ(Part<Button>(row, "UnitReviewBtn").Interactable(), c.buttons) << where;
            EXPECT_EQ(Part<Button>(row, "UnitVillageBtn").Interactable(), c.buttons) << where;
            EXPECT_TRUE(Part<Button>(row, "PlayButton").Interactable()) << where;
        }
    }
    // A negative mastery leaves the picture the button has.
    Button& review = Part<Button>(Row(UnitsL(), 1), "UnitReviewBtn");
    // This button got its ultra picture from a mastery of 90, so a call that changed anything
    // would show. On a new row the starting picture could not be told from one that was set.
    Ui().SetUnitReviewIcon(review, -1);
    EXPECT_EQ(review.GetComponent<Image>()->sprite, tiers.ultra);
}

TEST_F(UnitPathScreenTest, TheGeneralReviewShowsTheFireDayTier)
{
    SignInDemo();
    OpenAndSettle();
    const TierPictures tiers = TierPictures::WithBackground();
    struct Case {
        int days;
        std::shared_ptr<engine::Sprite> picture;
    };
    // Seven days begin the high tier and 14 the ultra one, so 6 and 13 are the last days of the
    // tiers below. Zero and negative counts give the dead picture.
    for (const Case& c :
        std::vector<Case> {{13, tiers.high}, {14, tiers.ultra}, {7, tiers.high}, {6, tiers.medium}, {1, tiers.low}, {0, tiers.dead}, {-3, tiers.dead}}) {
        // Called on the screen directly, so the days need no scripted answer for each case.
        Ui().SetReviewBtnProperImage_BaseOnFireDays(c.days);
        EXPECT_EQ(Ui().reviewImgL->sprite, c.picture) << c.days;
        EXPECT_EQ(Ui().reviewImgP->sprite, c.picture) << c.days;
    }
    // No reviews waiting: the buttons cannot be tapped and keep their pictures.
    Server().Script(ReviewCheck).Json(Envelope({{"haveReviewExercise", "False"}}));
    OpenAndSettle();
    for (Image* icon : {Ui().reviewImgL.Get(), Ui().reviewImgP.Get()}) {
        EXPECT_FALSE(icon->Owner().Parent()->GetComponent<Button>()->Interactable());
        // The scene was loaded anew, so this is the picture the buttons start with and not the one
        // the last call above set.
        EXPECT_EQ(icon->sprite, tiers.dead);
    }
}

TEST_F(UnitPathScreenTest, SelectingALevelMarksEveryRowOfItsNameInTheOtherList)
{
    SignInDemo();
    // Two levels share a name but not an id. A tap marks the tapped row in its own list, whereas
    // the other list is searched by name, so both twins light up there.
    ScriptPath({Level(1, "First", {Unit("1", 0)}), Level(2, "Twin", {Unit("2", 0)}), Level(3, "Twin", {Unit("3", 0)})});
    OpenAndSettle();
    ASSERT_TRUE(Tap(Part<Button>(Row(LevelsL(), 2), "LevelBtn").Owner()));
    RunFrames(1);
    // The current level comes from the tapped row itself; a search by name could have ended at
    // level 2.
    EXPECT_EQ(Ui().currentLevelObj->levelId, "3");
    const engine::Color selected = Ui().selectColor;
    EXPECT_EQ(Part<Image>(Row(LevelsL(), 2), "LevelBtn").color, selected);
    EXPECT_EQ(Part<Image>(Row(LevelsL(), 1), "LevelBtn").color, engine::Color::White()) << "in its own list, the tapped row only";
    EXPECT_EQ(Part<Image>(Row(LevelsL(), 0), "LevelBtn").color, engine::Color::White());
    for (std::size_t i : {1, 2}) {
        EXPECT_EQ(Part<Image>(Row(LevelsP(), i), "LevelBtn").color, selected) << i;
        EXPECT_EQ(Part<Text>(Row(LevelsP(), i), "LevelText").color, engine::Color::White()) << i;
    }
    EXPECT_EQ(Part<Image>(Row(LevelsP(), 0), "LevelBtn").color, engine::Color::White());
    EXPECT_EQ(Part<Text>(Row(LevelsP(), 0), "LevelText").color, engine::Color::Black());
}

TEST_F(UnitPathScreenTest, ALockedUnitsOverlayTakesTheTapAndShowsTheLockMessage)
{
    SignInDemo();
    // The locked unit has a progress of 30, so its review button would be free without the lock.
    // That is how the test shows the overlay, and not the buttons, blocking the row.
    ScriptPath({Level(1, "One", {Unit("1", 100), Unit("2", 30, 0, "False")})});
    OpenAndSettle();
    SceneObject& locked = Row(UnitsL(), 1);
    EXPECT_TRUE(locked.FindChild("UnitContainerLockImg")->ActiveSelf());
    EXPECT_TRUE(Part<Button>(locked, "UnitReviewBtn").Interactable()) << "the row's own buttons keep their states under the lock";
    // Aimed at the play button, but the overlay lies over it. The lock message and the unchanged
    // scene below show which of the two received the tap.
    ASSERT_TRUE(Tap(*locked.FindChild("PlayButton")));
    RunFrames(2);
    EXPECT_EQ(Alert(), WendroMessage::MESSAGE_FOR_UNIT_LOCK);
    EXPECT_EQ(Scene(), WC::LESSON_LEARNINGPATH_DETAILS);
}

// ---- Scene moves

TEST_F(UnitPathScreenTest, EachMoveStoresItsKeysFirstAndOpensItsSceneInTheBackground)
{
    SignInDemo();
    struct Move {
        const char* trigger;
        // A function rather than a reference, because the control must be looked up after each
        // opening, when the rows exist anew.
        std::function<SceneObject&()> control;
        std::string scene;
        std::vector<std::pair<std::string_view, std::string>> texts;
        int unitSpecific; // -1: not stored
    };
    // Row 1 is the demo unit with progress, whose review and village buttons can be tapped.
    auto unit = [&](const char* child) { return [this, child]() -> SceneObject& { return *Row(UnitsL(), 1).FindChild(child); }; };
    auto bar = [&](const char* name) { return [this, name]() -> SceneObject& { return *Find(std::string("Canvas/LandscapePanel/TopBarL/") + name); }; };
    // An "x" in the expected texts means that the move leaves the key alone. The bar's village
    // stores an empty unit id, which marks a visit to the whole level. The review flag is 1 for a
    // unit's review and 0 for the general one; the other moves do not store it.
    const std::vector<Move> moves {
        {"play", unit("PlayButton"), std::string(WC::LESSON_LEARNING_SCENE), {{WC::SELECTED_LEVEL_ID, "1"}, {WC::SELECTED_UNIT_ID, "2"}}, -1},
        {"unit review", unit("UnitReviewBtn"), std::string(WC::REVIEW_EXERCISE_SCENE), {{WC::SELECTED_LEVEL_ID, "1"}, {WC::SELECTED_UNIT_ID, "2"}}, 1},
        {"unit village", unit("UnitVillageBtn"), std::string(WC::FORUM_SCENE), {{WC::SELECTED_LEVEL_ID, "1"}, {WC::SELECTED_UNIT_ID, "2"}}, -1},
        {"village", bar("VillageBtnL"), std::string(WC::FORUM_SCENE), {{WC::SELECTED_LEVEL_ID, "1"}, {WC::SELECTED_UNIT_ID, ""}}, -1},
        {"general review", bar("ReviewBtnL"), std::string(WC::REVIEW_EXERCISE_SCENE), {{WC::SELECTED_LEVEL_ID, "x"}, {WC::SELECTED_UNIT_ID, "x"}}, 0},
        {"continue", bar("ContinueBtnL"), std::string(WC::LESSON_LEARNING_SCENE), {{WC::SELECTED_LEVEL_ID, "x"}, {WC::SELECTED_UNIT_ID, "x"}}, -1},
        {"back", bar("BackBtnL"), std::string(WC::DASHBOARD_SCENE), {{WC::SELECTED_LEVEL_ID, "x"}, {WC::SELECTED_UNIT_ID, "x"}}, -1},
    };
    for (const Move& move : moves) {
        (void)Prefs().SetString(WC::SELECTED_LEVEL_ID, "x");
        (void)Prefs().SetString(WC::SELECTED_UNIT_ID, "x");
        (void)Prefs().DeleteKey(WC::IS_UNIT_REVEW_EXERCISE);
        OpenAndSettle();
        ASSERT_TRUE(Tap(move.control())) << move.trigger;
        // Read straight after the tap, while this screen is still active, because the next scene
        // finds its level and unit through these keys.
        for (const auto& [key, value] : move.texts)
            EXPECT_EQ(Prefs().GetString(key), value) << move.trigger << " " << key;
        EXPECT_EQ(Prefs().GetInt(WC::IS_UNIT_REVEW_EXERCISE, -1), move.unitSpecific) << move.trigger;
        EXPECT_EQ(Scene(), WC::LESSON_LEARNINGPATH_DETAILS) << move.trigger << ": the screen runs on while the next one loads";
        ASSERT_TRUE(RunUntil([&] { return Scene() == move.scene; })) << move.trigger;
    }
}

TEST_F(UnitPathScreenTest, ContinueWithoutAStoredUnitDoesNothing)
{
    SignInDemo();
    OpenAndSettle();
    // Landscape has to come first, as Portrait() only turns the screen one way.
    for (bool portrait : {false, true}) {
        if (portrait)
            Portrait();
        ASSERT_TRUE(Tap(portrait ? "Canvas/PortraitPanel/TopBarP/ContinueBtnP" : "Canvas/LandscapePanel/TopBarL/ContinueBtnL"));
        RunFrames(3);
        EXPECT_EQ(Scene(), WC::LESSON_LEARNINGPATH_DETAILS);
        // A scene loads in the background while the old name stays active, so the name alone would
        // not reveal a load that had started.
        EXPECT_FALSE(Engine().Scenes().IsLoadPending());
    }
}

// ---- The side panel

TEST_F(UnitPathScreenTest, APortraitLevelTapRebuildsBothUnitListsThenClosesThePanel)
{
    SignInDemo();
    OpenAndSettle();
    Portrait();
    EXPECT_EQ(SidePanel(), LessonLearningPathUI::SidePanelClosed);
    EXPECT_TRUE(Ui().swipeBtn->ActiveSelf());
    ASSERT_TRUE(Tap(*Ui().swipeBtn));
    // The tab gives way and the cover over the units appears as soon as the tab is tapped; the
    // slide itself takes the quarter second that follows.
    EXPECT_FALSE(Ui().swipeBtn->ActiveSelf());
    EXPECT_TRUE(Ui().panelForLockUnitScroll->ActiveSelf());
    Advance(0.25s);
    EXPECT_EQ(SidePanel(), LessonLearningPathUI::SidePanelOpen);

    ASSERT_TRUE(Tap(Part<Button>(Row(LevelsP(), 1), "LevelBtn").Owner()));
    EXPECT_EQ(Ui().currentLevelObj->levelName, "Numbers and colours");
    // The last row tells the levels apart: the second level ends with "Colours", while rows left
    // over from the first would end with "At home".
    EXPECT_EQ(Part<Text>(Row(UnitsL(), Rows(UnitsL()).size() - 1), "UnitNameText").text, "Colours") << "both lists rebuilt";
    EXPECT_EQ(Part<Text>(Row(UnitsP(), Rows(UnitsP()).size() - 1), "UnitNameText").text, "Colours");
    EXPECT_TRUE(Ui().swipeBtn->ActiveSelf());
    EXPECT_FALSE(Ui().panelForLockUnitScroll->ActiveSelf());
    Advance(0.25s);
    EXPECT_EQ(SidePanel(), LessonLearningPathUI::SidePanelClosed);
    // The tab shows the level's icon: this level has none, so the placeholder.
    EXPECT_EQ(Ui().swipeBtn->Child(0)->GetComponent<Image>()->sprite, SpriteLibrary::Get("level_placeholder"));
}

TEST_F(UnitPathScreenTest, SwipesOpenAndCloseThePanelAndTheDimmedListClosesIt)
{
    SignInDemo();
    OpenAndSettle();
    Portrait();
    // A drag of 500 to the right on a screen 720 wide opens the panel, and the same distance to
    // the left closes it.
    Drag({100, 640}, {600, 640});
    Advance(0.5s);
    EXPECT_EQ(SidePanel(), LessonLearningPathUI::SidePanelOpen);
    Drag({600, 900}, {100, 900});
    Advance(0.5s);
    EXPECT_EQ(SidePanel(), LessonLearningPathUI::SidePanelClosed);
    // Opens the panel again, this time by its tab, so that closing it by the dimmed list can be
    // tried as well.
    ASSERT_TRUE(Tap(*Ui().swipeBtn));
    Advance(0.5s);
    TapAt({600, 900}); // on the dimmed units, beside the panel
    Advance(0.5s);
    EXPECT_EQ(SidePanel(), LessonLearningPathUI::SidePanelClosed);
    EXPECT_FALSE(Ui().panelForLockUnitScroll->ActiveSelf());
}

// ---- Level icons

TEST_F(UnitPathScreenTest, LevelIconsAreDownloadedOncePerAddressThenCached)
{
    SignInDemo();
    OpenAndSettle();
    // The first level's icon fills its two rows and the side-panel tab, Stories
    // its two rows: one download each, shared by every copy.
    EXPECT_EQ(Sent().Count(FirstWordsIcon), 1u);
    EXPECT_EQ(Sent().Count(StoriesIcon), 1u);
    // The pattern covers every level icon. The two counted above make up the whole sum, so the
    // level without an image asked for nothing.
    EXPECT_EQ(Sent().Count("/backend/img/level-*"), 2u) << "no icon asked for a level without one";
    const auto placeholder = SpriteLibrary::Get("level_placeholder");
    // The icon lies inside its mask, as the mask's first child.
    auto icon = [](SceneObject& row) { return row.FindChild("ImageMask")->Child(0)->GetComponent<Image>()->sprite; };
    for (SceneObject* list : {&LevelsL(), &LevelsP()}) {
        EXPECT_NE(icon(Row(*list, 0)), placeholder);
        EXPECT_EQ(icon(Row(*list, 1)), placeholder);
        EXPECT_NE(icon(Row(*list, 2)), placeholder);
    }
    EXPECT_NE(Ui().swipeBtn->Child(0)->GetComponent<Image>()->sprite, placeholder);

    Server().Recorder().Clear();
    OpenAndSettle();
    // Decoded on the picture worker: shown a frame or two on.
    EXPECT_TRUE(RunUntil([&] { return icon(Row(LevelsP(), 2)) != placeholder; }));
    EXPECT_EQ(Sent().Count("/backend/img/level-*"), 0u) << "cached";
}

TEST_F(UnitPathScreenTest, AnIconThatFailsOrDoesNotDecodeKeepsTheTemplatesPicture)
{
    engine::ScopedLogCapture quiet; // the reads that stop are logged
    SignInDemo();
    // A single failure is enough, because both rows of the level share one download.
    Server().Script(StoriesIcon).Status(500);
    OpenAndSettle();
    const auto placeholder = SpriteLibrary::Get("level_placeholder");
    EXPECT_EQ(Row(LevelsL(), 2).FindChild("ImageMask")->Child(0)->GetComponent<Image>()->sprite, placeholder);
    EXPECT_FALSE(TopPopup()) << Alert();
    // A cached file that does not decode: the same.
    ASSERT_TRUE(engine::Files::AtomicWrite(DataFolder() / "Tavunai_1" / "level-stories.png", std::string_view("not a picture")));
    // The file bears the last part of the icon's address as its name, and that is how this opening
    // finds it as the cached copy.
    OpenAndSettle();
    EXPECT_EQ(Row(LevelsP(), 2).FindChild("ImageMask")->Child(0)->GetComponent<Image>()->sprite, placeholder);
    // The record was not emptied between the two openings, so the one download is that of the
    // first.
    EXPECT_EQ(Sent().Count(StoriesIcon), 1u) << "one download for both rows; a cached file is not asked for again";
}

} // namespace

namespace {

// Allows each channel to differ by 0.06, about 15 steps of 255, which leaves room for rendering
// and encoding. Alpha is not compared.
bool NearColor(engine::Color a, engine::Color b) { return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f; }

// Adds picture taking to the fixture. The test framework groups tests by fixture, so these form a
// suite of their own that can be selected or left out by name.
class UnitPathScreenshotTest : public UnitPathScreenTest {
protected:
    // Saves the frame in the data folder, and in $TAVUNAI_SCREENSHOT_DIR when set
    // (to look at); returns the picture, compared loosely.
    engine::Texture Shot(const std::string& name)
    {
        // Draws one more frame first, so the picture includes what the last tap changed.
        RunFrames(1);
        EXPECT_TRUE(SaveScreenshot(name + ".png"));
        if (const char* folder = std::getenv("TAVUNAI_SCREENSHOT_DIR")) {
            EXPECT_TRUE(SaveScreenshot(std::filesystem::path(folder) / ("unitpath-" + name + ".png")));
        }
        auto shot = engine::DecodeImage(engine::Files::ReadBytes(DataFolder() / (name + ".png")).Value());
        EXPECT_TRUE(shot);
        // EXPECT does not end the function, so something has to be returned after a failed decode.
        // The 1 by 1 picture then fails the size check of the test as well.
        return shot ? std::move(shot).Value() : engine::Texture(1, 1, engine::Color::Black());
    }
};

TEST_F(UnitPathScreenshotTest, TheDemoPathInBothShapesAndWithTheSidePanelOpen)
{
    SignInDemo();
    OpenAndSettle();
    engine::Texture landscape = Shot("landscape");
    EXPECT_EQ(landscape.Width(), 1280);
    EXPECT_TRUE(NearColor(landscape.GetPixel(10, 10), Theme::Primary)) << "the bar";
    // The next level is sampled at 272, one row step of 80 further down.
    EXPECT_TRUE(NearColor(landscape.GetPixel(250, 192), Theme::Primary)) << "the selected first level";
    // The level under way: a unit done, one half done, one locked.
    ASSERT_TRUE(Tap(Part<Button>(Row(LevelsL(), 1), "LevelBtn").Owner()));
    engine::Texture second = Shot("landscape-second-level");
    EXPECT_TRUE(NearColor(second.GetPixel(250, 272), Theme::Primary)) << "the second level selected";
    // Goes back to the first level before turning the screen, so the portrait pictures start from
    // its two units.
    ASSERT_TRUE(Tap(Part<Button>(Row(LevelsL(), 0), "LevelBtn").Owner()));

    Portrait();
    engine::Texture closed = Shot("portrait");
    EXPECT_EQ(closed.Height(), 1280);
    // The same point is sampled again with the panel open. The background here and the surface
    // colour there show that the panel covers it only when open.
    EXPECT_TRUE(NearColor(closed.GetPixel(150, 700), Theme::Background)) << "no panel, no unit there";
    ASSERT_TRUE(Tap(*Ui().swipeBtn));
    Advance(0.5s);
    engine::Texture open = Shot("portrait-side-panel");
    EXPECT_TRUE(NearColor(open.GetPixel(150, 700), Theme::Surface)) << "the side panel";
    // Only a difference from the plain background is asked for, so the strength of the dimming may
    // change without breaking the test.
    EXPECT_FALSE(NearColor(open.GetPixel(600, 700), Theme::Background)) << "the units dimmed";
}

} // namespace
