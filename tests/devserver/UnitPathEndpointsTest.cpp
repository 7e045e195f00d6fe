/*
 * Checks what a learner sees of a learning path: which levels and units are open, how far and how
 * well each unit is done, and the minutes left to learn today. The demo account supplies a path in
 * mixed states to read, while the moderator starts with nothing done and opens units step by step.
 * Progress is recorded by PUT requests and then read back through the path, steps and timer
 * requests, so the order of the calls within a test matters.
 */
#include "DevserverFixture.h"

using devserver_test::DevserverTest;
using devserver_test::Fields;
using nlohmann::json;

namespace {

class UnitPathEndpointsTest : public DevserverTest {
protected:
    void SetUp() override
    {
        DevserverTest::SetUp();
        demo = Bearer(SiteToken("demo@tavunai.test", "Veyari-demo-1", "1"));
        moderator = Bearer(SiteToken("moderator@tavunai.test", "Veyari-mod-5", "5"));
    }

    // Gives the levels of path 1. The token in `who` must belong to `user`, since another user's
    // path is refused.
    json Levels(const std::string& user, const httplib::Headers& who)
    {
        return PostResults("LearningPath/getPathDetails.json", {{"path_id", "1"}, {"user_id", user}}, who)["levels"];
    }
    // The unit's steps request, as the lesson screen sends it (a PUT).
    json Steps(const std::string& user, const httplib::Headers& who, const std::string& unit, const std::string& level)
    {
        auto result = client->Put("/backend/api/LearningPath/getUnitDetails.json", who,
            devserver_test::FormBody({{"path_id", "1"}, {"user_id", user}, {"unit_id", unit}, {"level_id", level}}), "application/x-www-form-urlencoded");
        // Returns the whole reply, not just its results, because a locked unit is recognised by
        // the status and message. Without a response the value is a null json.
        return result ? devserver_test::Parse(result->body) : json();
    }
    // Marks a lesson, or a set of exercises, of a unit done for the moderator.
    void Done(const char* type, const std::string& ids, const std::string& unit, const std::string& level)
    {
        // The activity type also names the id field: "exercise" sends "exercise_id", with one id
        // or several joined by commas, as in "1,2,3".
        auto result = client->Put("/backend/api/UserPoints/getScorePerSet.json", moderator,
            devserver_test::FormBody(
                {{"user_id", "5"}, {"activity_type", type}, {"path_id", "1"}, {std::string(type) + "_id", ids}, {"unit_id", unit}, {"level_id", level}}),
            "application/x-www-form-urlencoded");
        // Leaves this helper before the next line reads a result that is not there. It ends only
        // the helper, not the calling test.
        ASSERT_TRUE(result);
        EXPECT_EQ(devserver_test::Parse(result->body)["data"]["status"], true) << result->body;
    }
    json TimeRemaining(const httplib::Headers& who, const std::string& user = "1")
    {
        return PostResults(
            "UserPoints/getProgressTimer.json", {{"path_id", "1"}, {"user_id", user}, {"timestamp_offset", "0"}}, who)["time_remaining"];
    }

    httplib::Headers demo, moderator;
};

TEST_F(UnitPathEndpointsTest, RequestsAreRefusedWithoutTokenForAnotherUserAnUnknownPathOrAMissingField)
{
    // Each row gives the request, its fields, whether the token is sent, the outer message and the
    // inner one. Past the token check the outer message stays "valid token" and the reason stands
    // in the inner one. "1x" is refused like an unknown path: a number followed by other text does
    // not pass as 1.
    ExpectRefusals(
        {
            {"LearningPath/getPathDetails.json", {{"path_id", "1"}, {"user_id", "1"}}, false, "token missing", nullptr},
            {"LearningPath/getPathDetails.json", {{"path_id", "1"}, {"user_id", "2"}}, true, "valid token", "You may not read or change another user's data."},
            {"LearningPath/getPathDetails.json", {{"path_id", "0"}, {"user_id", "1"}}, true, "valid token", "Learning path not found."},
            {"LearningPath/getPathDetails.json", {{"path_id", "9"}, {"user_id", "1"}}, true, "valid token", "Learning path not found."},
            {"LearningPath/getPathDetails.json", {{"path_id", "1x"}, {"user_id", "1"}}, true, "valid token", "Learning path not found."},
            {"LearningPath/getPathDetails.json", {{"user_id", "1"}}, true, "valid token", "Missing field \"path_id\"."},
            {"UserPoints/getProgressTimer.json", {{"path_id", "1"}, {"user_id", "1"}}, true, "valid token", "Missing field \"timestamp_offset\"."},
            {"UserPoints/getProgressTimer.json", {{"path_id", "1"}, {"user_id", "5"}, {"timestamp_offset", "0"}}, true, "valid token",
                "You may not read or change another user's data."},
            {"UserPoints/getProgressTimer.json", {{"path_id", "7"}, {"user_id", "1"}, {"timestamp_offset", "0"}}, true, "valid token", "Learning path not found."},
            {"UserPoints/getProgressTimer.json", {{"path_id", "1"}, {"user_id", "1"}, {"timestamp_offset", "99999"}}, true, "valid token", "Invalid timestamp_offset."},
        },
        demo);
}

// The demo path: a level done, a level under way, a level locked, and units
// in every state and mastery tier.
TEST_F(UnitPathEndpointsTest, TheDemoPathHasALevelDoneOneUnderWayAndOneLocked)
{
    const json levels = Levels("1", demo);
    // Stops the test on a wrong count, as the lines below index three levels.
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0]["id"], 1);
    EXPECT_EQ(levels[0]["name"], "First words");
    EXPECT_EQ(levels[0]["description"], "Greetings and the words of every day.");
    EXPECT_EQ(levels[0]["image"]["ResizeImageUrl"], server.Root() + "backend/img/level-first-words.png");
    EXPECT_EQ(levels[0]["enable"], "True");
    EXPECT_TRUE(levels[1]["image"].is_null()) << "a level without an icon";
    EXPECT_EQ(levels[1]["enable"], "True");
    EXPECT_EQ(levels[2]["image"]["ResizeImageUrl"], server.Root() + "backend/img/level-stories.png");
    EXPECT_EQ(levels[2]["enable"], "False");

    // `level` and `unit` are positions in the reply, not ids: {1, 1, "8"} is the second unit of
    // the second level, whose id is 8.
    struct Row {
        std::size_t level, unit;
        const char* id;
        const char* enable;
        int percentage, reading, writing, listening, speaking, all;
    };
    // The percentage of steps done and the mastery are separate: Greetings has 100 for its steps
    // but 14 overall, as one of seven exercises is right and 100 / 7 is cut to 14. Numbers has two
    // of three, 66.7 cut to 66. The overall figure is not the mean of the four skills, which for
    // Numbers would be 50.
    const Row rows[] = {
        {0, 0, "1", "True", 100, 20, 33, 0, 0, 14},        // Greetings: six of seven exercises waiting for review (low)
        {0, 1, "2", "True", 100, 100, 100, 100, 100, 100}, // At home: mastered (ultra)
        {1, 0, "3", "True", 100, 50, 100, 50, 0, 66},      // Numbers: one of three waiting (high)
        {1, 1, "8", "True", 50, 50, 0, 100, 0, 33},        // Counting: under way (medium)
        {1, 2, "4", "False", 0, 0, 0, 0, 0, 0},            // Colours: no steps, locked (dead)
        {2, 0, "5", "False", 0, 0, 0, 0, 0, 0},            // Sōlen and lūma: locked
    };
    for (const Row& row : rows) {
        const json& unit = levels[row.level]["units"][row.unit];
        // Adds the unit's json to a failure message, since the rows share the same checks.
        SCOPED_TRACE(unit.dump());
        // Unit ids are strings in the reply, whereas the level id above is a number.
        EXPECT_EQ(unit["id"], row.id);
        EXPECT_EQ(unit["enable"], row.enable);
        EXPECT_EQ(unit["unitPercentage"], row.percentage);
        EXPECT_EQ(unit["unitFire"]["reding_percentage"], row.reading);
        EXPECT_EQ(unit["unitFire"]["writing_percentage"], row.writing);
        EXPECT_EQ(unit["unitFire"]["listening_percentage"], row.listening);
        EXPECT_EQ(unit["unitFire"]["speaking_percentage"], row.speaking);
        EXPECT_EQ(unit["unitFire"]["all_percentage"], row.all);
    }
    EXPECT_EQ(levels[0]["units"][0]["name"], "Greetings");
    EXPECT_EQ(levels[0]["units"][0]["description"], "Sela! Hello, thank you, goodbye.");
}

TEST_F(UnitPathEndpointsTest, AUnitOpensWhenTheOneBeforeIsDoneAndTheStepsOfALockedUnitAreRefused)
{
    // Fetches the path anew at each call, so it sees the progress recorded just before.
    auto enable = [&](std::size_t level, std::size_t unit) { return Levels("5", moderator)[level]["units"][unit]["enable"]; };
    EXPECT_EQ(enable(0, 0), "True") << "the path's first unit";
    EXPECT_EQ(enable(0, 1), "False");
    EXPECT_EQ(Steps("5", moderator, "2", "1")["data"]["message"], "This unit is locked.");
    EXPECT_EQ(Steps("5", moderator, "2", "1")["data"]["status"], false);

    // Greetings has nine steps, two lessons and seven exercises. After the first three calls 2 + 6
    // = 8 are done, which must not yet open the next unit.
    Done("lesson", "1", "1", "1");
    Done("lesson", "2", "1", "1");
    Done("exercise", "1,2,3,4,5,6", "1", "1");
    EXPECT_EQ(enable(0, 1), "False") << "eight of nine steps";
    Done("exercise", "7", "1", "1");
    EXPECT_EQ(enable(0, 1), "True");
    // The request refused above now succeeds. The six steps are the lesson and five exercises
    // completed below.
    EXPECT_EQ(Steps("5", moderator, "2", "1")["data"]["results"].size(), 6u);

    EXPECT_EQ(Levels("5", moderator)[1]["enable"], "False");
    Done("lesson", "3", "2", "1");
    Done("exercise", "8,9,10,11,12", "2", "1");
    EXPECT_EQ(Levels("5", moderator)[1]["enable"], "True") << "a level opens with its first unit";

    // A unit without steps holds nobody back: once Counting is done, Colours
    // and the next level's first unit open together.
    Done("lesson", "4", "3", "2");
    // Ends Numbers, unit 3. Counting, unit 8, follows with a lesson and three exercises, and
    // Colours stays locked while only the lesson is done.
    Done("exercise", "13,17,18", "3", "2");
    Done("lesson", "8", "8", "2");
    EXPECT_EQ(enable(1, 2), "False");
    Done("exercise", "19,20,21", "8", "2");
    EXPECT_EQ(enable(1, 2), "True");
    // An open unit without steps answers with an empty list, not with the refusal a locked one
    // gives.
    EXPECT_TRUE(Steps("5", moderator, "4", "2")["data"]["results"].empty()) << "Colours has no steps";
    EXPECT_EQ(Levels("5", moderator)[2]["enable"], "True");
}

TEST_F(UnitPathEndpointsTest, TheTimeRemainingIsTheSpeedsMinutesLessTodaysPathMinutesNotBelowZero)
{
    EXPECT_EQ(TimeRemaining(demo), 20) << "the demo account learns 20 minutes a day";
    // Records minutes for the demo learner with the same timestamp_offset that TimeRemaining
    // sends, so both requests go by the same local day.
    auto spend = [&](const char* timer, const char* minutes) {
        auto result = client->Put("/backend/api/UserPoints/addProgressTimer.json", demo,
            devserver_test::FormBody({{"path_id", "1"}, {"level_id", "1"}, {"unit_id", "1"}, {"user_id", "1"}, {"timer_type", timer},
                {"minute_spent", minutes}, {"timestamp_offset", "0"}}),
            "application/x-www-form-urlencoded");
        ASSERT_TRUE(result);
    };
    spend("path", "3");
    spend("review", "5");
    // 20 - 3 = 17; with the five review minutes it would be 12.
    EXPECT_EQ(TimeRemaining(demo), 17) << "review minutes do not count";
    // The path minutes now come to 33, more than the 20 planned. 20 - 33 would be -13, and the
    // reply stops at 0.
    spend("path", "30");
    EXPECT_EQ(TimeRemaining(demo), 0);

    const httplib::Headers newcomer = Bearer(SiteToken("newcomer@tavunai.test", "Veyari-new-2", "2"));
    EXPECT_EQ(TimeRemaining(newcomer, "2"), 0) << "no learning speed chosen";
}

} // namespace
