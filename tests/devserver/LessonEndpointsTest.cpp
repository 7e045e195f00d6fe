/*
 * Drives the lesson, exercise, scoring, review and timer endpoints over HTTP and compares the JSON
 * they answer. SetUp logs in two fixture accounts: the demo account, which starts with progress,
 * and the newcomer, which starts without reviews. Put sends a form and parses the body, Results
 * also expects success and unwraps data.results, and Steps, Answer and Availability fill in the
 * fields of frequent requests. Within a test the requests build on each other's stored progress,
 * so their order matters.
 */
#include "DevserverFixture.h"

using devserver_test::DevserverTest;
using devserver_test::Fields;
using nlohmann::json;

namespace {

class LessonEndpointsTest : public DevserverTest {
protected:
    void SetUp() override
    {
        DevserverTest::SetUp();
        demo = Bearer(SiteToken("demo@tavunai.test", "Veyari-demo-1", "1"));
        newcomer = Bearer(SiteToken("newcomer@tavunai.test", "Veyari-new-2", "2"));
    }

    json Put(const std::string& endpoint, const Fields& fields, const httplib::Headers& headers)
    {
        auto result = client->Put(("/backend/api/" + endpoint).c_str(), headers, devserver_test::FormBody(fields), "application/x-www-form-urlencoded");
        // The result is empty when no response arrived. ADD_FAILURE records this without
        // returning, which FAIL could not do here because it needs a void function; the caller
        // then gets a null json.
        if (!result) {
            ADD_FAILURE() << "PUT " << endpoint << " failed";
            return {};
        }
        return devserver_test::Parse(result->body);
    }
    json Results(const std::string& endpoint, const Fields& fields, const httplib::Headers& headers)
    {
        // Not const on purpose: on a mutable json, operator[] turns null into an object and adds
        // missing keys as null. A failed request or an answer without "data" therefore ends in a
        // failed expectation that prints the answer.
        json answer = Put(endpoint, fields, headers);
        EXPECT_EQ(answer["data"]["status"], true) << endpoint << ": " << answer.dump();
        return answer["data"]["results"];
    }

    // The path is fixed to 1, so steps of another path have to be requested through Results.
    json Steps(const std::string& user, const httplib::Headers& who, const std::string& unit = "1", const std::string& level = "1")
    {
        return Results("LearningPath/getUnitDetails.json", {{"path_id", "1"}, {"user_id", user}, {"unit_id", unit}, {"level_id", level}}, who);
    }
    // Reports one answer to card 1 of an exercise in unit 1. The verdict is the client's own
    // "right" or "wrong"; another word is refused as an unknown answer type. The field name
    // "answar_type" is spelled as the endpoint reads it.
    json Answer(const std::string& user, const httplib::Headers& who, const std::string& exercise, const std::string& verdict)
    {
        return Results("UserPoints/addUserActivity.json",
            {{"user_id", user}, {"activity_type", "exercise"}, {"path_id", "1"}, {"exercise_id", exercise}, {"unit_id", "1"}, {"level_id", "1"},
                {"card_id", "1"}, {"answar_type", verdict}, {"experiencecard_ids", "1,4,2"}},
            who);
    }
    json Availability(const std::string& user, const httplib::Headers& who)
    {
        return Results("Review/getReviewHaveOrNot.json", {{"user_id", user}}, who);
    }

    httplib::Headers demo, newcomer;
};

// One request that must fail. With a valid token the top-level message stays "valid token" even
// though the request is refused, and the reason stands in data.message. A null dataMessage leaves
// that second text unchecked.
struct RefusalCase {
    const char* endpoint;
    Fields fields;
    bool withToken;
    const char* topMessage;
    const char* dataMessage;
};

TEST_F(LessonEndpointsTest, RequestsAreRefusedForAnotherUserUnknownIdsAndMissingFields)
{
    // The ids are chosen to fail in one place: path 2 exists but does not hold unit 1 of level 1,
    // and in "1,8" exercise 1 is known, so a single unknown id refuses the whole list. An id that
    // is no number, such as "x", gets the same "not found" as an unknown one.
    const RefusalCase cases[] = {
        {"LearningPath/getUnitDetails.json", {{"path_id", "1"}, {"user_id", "1"}, {"unit_id", "1"}, {"level_id", "1"}}, false, "token missing", nullptr},
        {"LearningPath/getUnitDetails.json", {{"path_id", "1"}, {"user_id", "2"}, {"unit_id", "1"}, {"level_id", "1"}}, true, "valid token",
            "You may not read or change another user's data."},
        {"LearningPath/getUnitDetails.json", {{"path_id", "1"}, {"user_id", "1"}, {"unit_id", "1"}}, true, "valid token", "Missing field \"level_id\"."},
        {"LearningPath/getUnitDetails.json", {{"path_id", "2"}, {"user_id", "1"}, {"unit_id", "1"}, {"level_id", "1"}}, true, "valid token", "Unit not found."},
        {"Lessons/getLessons.json", {{"lesson_id", "3"}, {"unit_id", "1"}, {"level_id", "1"}, {"user_id", "1"}}, true, "valid token", "Lesson not found."},
        {"Lessons/getLessons.json", {{"lesson_id", "x"}, {"unit_id", "1"}, {"level_id", "1"}, {"user_id", "1"}}, true, "valid token", "Lesson not found."},
        {"Exercise/GetExercise.json", {{"exercise_id", "99"}, {"unit_id", "1"}, {"level_id", "1"}, {"user_id", "1"}}, true, "valid token", "Exercise not found."},
        {"UserPoints/addUserActivity.json",
            {{"user_id", "1"}, {"activity_type", "lesson"}, {"path_id", "1"}, {"lesson_id", "1"}, {"unit_id", "1"}, {"level_id", "1"}, {"lessonframe_id", "201"}},
            true, "valid token", "Lesson frame not found."},
        {"UserPoints/addUserActivity.json",
            {{"user_id", "1"}, {"activity_type", "exercise"}, {"path_id", "1"}, {"exercise_id", "1"}, {"unit_id", "1"}, {"level_id", "1"},
                {"card_id", "1"}, {"answar_type", "maybe"}, {"experiencecard_ids", ""}},
            true, "valid token", "Unknown answer type."},
        {"UserPoints/getScorePerSet.json",
            {{"user_id", "1"}, {"activity_type", "exercise"}, {"path_id", "1"}, {"exercise_id", "1,8"}, {"unit_id", "1"}, {"level_id", "1"}}, true,
            "valid token", "Exercise not found."},
        {"UserPoints/getGlobalFire.json", {{"user_id", "1"}, {"timestamp_offset", "3600.5"}, {"type", "nextuse"}}, true, "valid token", "Invalid timestamp_offset."},
        {"UserPoints/addProgressTimer.json",
            {{"path_id", "1"}, {"level_id", "1"}, {"unit_id", "1"}, {"user_id", "1"}, {"timer_type", "path"}, {"minute_spent", "-1"}, {"timestamp_offset", "0"}},
            true, "valid token", "Invalid minute_spent."},
        {"Review/getReviewHaveOrNot.json", {{"user_id", "3"}}, true, "valid token", "You may not read or change another user's data."},
    };
    for (const RefusalCase& c : cases) {
        // The token is the demo account's, user 1, so the rows with user_id 2 or 3 ask for
        // somebody else's data.
        const json answer = Put(c.endpoint, c.fields, c.withToken ? demo : httplib::Headers {});
        EXPECT_EQ(answer["message"], c.topMessage) << c.endpoint;
        EXPECT_EQ(answer["data"]["status"], false) << c.endpoint;
        if (c.dataMessage) {
            EXPECT_EQ(answer["data"]["message"], c.dataMessage) << c.endpoint << " " << answer.dump();
        }
    }
}

TEST_F(LessonEndpointsTest, AWrongAnswerJoinsTheReviewQueueAndARightOneEarnsItsTypesPoints)
{
    // The baseline matters: without it, the "True" after the wrong answer could come from the
    // fixtures.
    EXPECT_EQ(Availability("2", newcomer)["haveReviewExercise"], "False");
    const json wrong = Answer("2", newcomer, "4", "wrong");
    EXPECT_EQ(wrong["type"], "wrong");
    EXPECT_EQ(wrong["writing_score"], 0);
    EXPECT_EQ(Availability("2", newcomer)["haveReviewExercise"], "True");
    const json right = Answer("2", newcomer, "4", "right");
    EXPECT_EQ(right["type"], "right");
    EXPECT_EQ(right["writing_score"], 3);
    // Points can be halves. 1.5 has an exact binary form, so comparing with equality is reliable
    // here.
    EXPECT_EQ(right["path_score"], 1.5);
    EXPECT_EQ(Availability("1", demo)["haveReviewExercise"], "True") << "the demo account starts with reviews";
}

TEST_F(LessonEndpointsTest, ASetScoreTotalsItsAnswersAndMarksItsStepsComplete)
{
    Answer("2", newcomer, "1", "right");
    Answer("2", newcomer, "2", "right");
    // Exercise 2 ends on a wrong answer, which puts it back in the review queue. Its step still
    // counts as complete below, but the unit's percentage leaves it out.
    Answer("2", newcomer, "2", "wrong");
    const json set = Results("UserPoints/getScorePerSet.json",
        {{"user_id", "2"}, {"activity_type", "exercise"}, {"path_id", "1"}, {"exercise_id", "1,2"}, {"unit_id", "1"}, {"level_id", "1"}}, newcomer);
    EXPECT_EQ(set["exercise_set"], "True");
    EXPECT_EQ(set["reading_score_total"], 4);
    EXPECT_EQ(set["listening_score_total"], 1);
    EXPECT_EQ(set["path_score_total"], 2);
    // This test reports no lesson frames beforehand; asking for the lesson's set score is what
    // brings in its 12 points.
    const json lesson = Results("UserPoints/getScorePerSet.json",
        {{"user_id", "2"}, {"activity_type", "lesson"}, {"path_id", "1"}, {"lesson_id", "1"}, {"unit_id", "1"}, {"level_id", "1"}}, newcomer);
    EXPECT_EQ(lesson["path_score_total"], 12) << "six frames of two points";

    const json steps = Steps("2", newcomer);
    // An assertion rather than an expectation, because indexing a const json array past its end is
    // undefined.
    ASSERT_EQ(steps.size(), 9u);
    // The first three steps are complete, as many as the lesson and the two exercises scored
    // above; the fourth was not touched.
    EXPECT_EQ(steps[0]["complete"], "True");
    EXPECT_EQ(steps[1]["complete"], "True");
    EXPECT_EQ(steps[2]["complete"], "True");
    EXPECT_EQ(steps[3]["complete"], "False");
    EXPECT_EQ(Steps("1", demo)[3]["complete"], "True") << "progress is per user";
    EXPECT_EQ(
        Results("Exercise/GetExercise.json", {{"exercise_id", "2"}, {"unit_id", "1"}, {"level_id", "1"}, {"user_id", "2"}}, newcomer)["IsCompleted"]["status"], "True");

    const json unit = Results("UserPoints/getUnitCompleteScore.json", {{"unit_id", "1"}, {"level_id", "1"}, {"user_id", "2"}}, newcomer);
    EXPECT_EQ(unit["unitname"], "Greetings");
    EXPECT_EQ(unit["reading_score"], 4);
    EXPECT_EQ(unit["path_score"], 14) << "the lesson's 12 and the answers' 2";
    // Exercise 1 is the one that counts: 100 / 7 is 14.28, given as 14. That it equals the path
    // score above is a coincidence.
    EXPECT_EQ(unit["unitFire"]["all_percentage"], 14) << "one of seven exercises done and not waiting for review";
}

TEST_F(LessonEndpointsTest, TheDemoAccountHasCompletedAUnitOfItsOtherPath)
{
    // The demo account's current path is 1, so this shows that the steps follow the path_id of the
    // request and not the path the user has chosen.
    const json steps = Results("LearningPath/getUnitDetails.json", {{"path_id", "2"}, {"user_id", "1"}, {"unit_id", "6"}, {"level_id", "4"}}, demo);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0]["complete"], "True");
    EXPECT_EQ(steps[1]["complete"], "True");
}

TEST_F(LessonEndpointsTest, AnAchievementAddsOneFireDayPerLocalDayAndMinutesCountPerDay)
{
    // The lambda's deduced return type is json by value, so the field is copied out before the
    // temporary answer is destroyed.
    auto fire = [&](const char* type, const char* offset) {
        return Results("UserPoints/getGlobalFire.json", {{"user_id", "1"}, {"timestamp_offset", offset}, {"type", type}}, demo)["fire_days"];
    };
    // "nextuse" reads the streak without adding to it: the first achievement afterwards moves it
    // from 4 to 5.
    EXPECT_EQ(fire("nextuse", "0"), 4);
    EXPECT_EQ(fire("achievement", "0"), 5);
    EXPECT_EQ(fire("achievement", "0"), 5) << "once per day";
    EXPECT_EQ(Availability("1", demo)["FireData"]["fire_days"], 5);

    // Three reports of one minute must add up, not replace each other. The offset is in seconds,
    // so -18000 is minus five hours.
    for (int i = 0; i < 3; ++i)
        Results("UserPoints/addProgressTimer.json",
            {{"path_id", "1"}, {"level_id", "1"}, {"unit_id", "1"}, {"user_id", "1"}, {"timer_type", "path"}, {"minute_spent", "1"}, {"timestamp_offset", "-18000"}},
            demo);
    // This request carries no offset, yet it must find the minutes that were stored under the
    // learner's local day.
    EXPECT_EQ(Availability("1", demo)["progressData"]["pathTimeMinute"], 3);
    EXPECT_EQ(Availability("1", demo)["progressData"]["reviewTimeMinute"], 0);
    EXPECT_EQ(Results("UserPoints/getUnitCompleteScore.json", {{"unit_id", "1"}, {"level_id", "1"}, {"user_id", "1"}}, demo)["pathTime"], 3);
}

TEST_F(LessonEndpointsTest, TheStreakAndReportEndpointsAlsoTakeFormPosts)
{
    EXPECT_EQ(PostJson("Review/getReviewHaveOrNot.json", {{"user_id", "1"}}, demo)["data"]["status"], true);
    EXPECT_EQ(
        PostJson("UserPoints/getGlobalFire.json", {{"user_id", "1"}, {"timestamp_offset", "19800"}, {"type", "nextuse"}}, demo)["data"]["status"], true);
    // Post hands back the raw response, since the status code is what counts here. The lessons
    // endpoint takes PUT but answers a POST with 405, method not allowed.
    auto lessonOnly = Post("Lessons/getLessons.json", {{"lesson_id", "1"}, {"unit_id", "1"}, {"level_id", "1"}, {"user_id", "1"}}, demo);
    ASSERT_TRUE(lessonOnly);
    EXPECT_EQ(lessonOnly->status, 405);
}

TEST_F(LessonEndpointsTest, EveryEndpointThatTakesAnOffsetReadsOneSignAndDigitsWithinFourteenHours)
{
    // Builds a form that is valid except perhaps for its offset, so that a refusal can have no
    // other cause.
    auto form = [](const std::string& endpoint, const std::string& offset) -> Fields {
        if (endpoint == "UserPoints/getGlobalFire.json")
            return {{"user_id", "1"}, {"timestamp_offset", offset}, {"type", "nextuse"}};
        if (endpoint == "UserPoints/getProgressTimer.json")
            return {{"path_id", "1"}, {"user_id", "1"}, {"timestamp_offset", offset}};
        if (endpoint == "forum/getPostList.json") // the moderators' list reads its offset the same way
            return {{"user_id", "1"}, {"page", "1"}, {"forum_id", "1"}, {"type", "normal"}, {"timestamp_offset", offset}, {"q", ""}};
        if (endpoint == "forum/getPost.json")
            return {{"post_id", "1"}, {"user_id", "1"}, {"timestamp_offset", offset}};
        // What remains is addProgressTimer. It reports zero minutes, so the accepted offsets do
        // not fill up the day.
        return {{"path_id", "1"}, {"level_id", "1"}, {"unit_id", "1"}, {"user_id", "1"}, {"timer_type", "path"}, {"minute_spent", "0"},
            {"timestamp_offset", offset}};
    };
    // The limit is inclusive: 14 * 3600 is 50400, so 50401 is refused. The malformed texts are
    // ones a lenient parser lets through: strtol skips the space in " 5" and stops quietly at the
    // x of "5x". The last three test overflow: -9223372036854775808 is the lowest 64-bit value,
    // whose negation does not fit, and the 23 nines do not fit in 64 bits at all.
    const struct {
        const char* offset;
        bool accepted;
    } cases[] = {
        {"0", true},
        {"19800", true},
        {"-18000", true},
        {"+3600", true},
        {"50400", true},
        {"-50400", true},
        {"050400", true},
        {"50401", false},
        {"-50401", false},
        {"--5", false},
        {"+-5", false},
        {"-+5", false},
        {"++5", false},
        {"+", false},
        {"-", false},
        {"", false},
        {"5x", false},
        {" 5", false},
        {"5 ", false},
        {"3600.5", false},
        {"--9223372036854775808", false},
        {"-9223372036854775808", false},
        {"99999999999999999999999", false},
    };
    for (const char* endpoint : {"UserPoints/getGlobalFire.json", "UserPoints/addProgressTimer.json", "UserPoints/getProgressTimer.json",
             "forum/getPostList.json", "forum/getPost.json"})
        for (const auto& c : cases) {
            // In a form body a bare plus sign means a space, so "+3600" arrives intact only when
            // the body encodes it.
            const json answer = PostJson(endpoint, form(endpoint, c.offset), demo);
            EXPECT_EQ(answer["data"]["status"], c.accepted) << endpoint << " \"" << c.offset << "\": " << answer.dump();
            if (!c.accepted) {
                // An empty offset belongs here too: it counts as sent but invalid, not as a
                // missing field.
                EXPECT_EQ(answer["data"]["message"], "Invalid timestamp_offset.") << endpoint << " \"" << c.offset << "\"";
            }
        }
}

TEST_F(LessonEndpointsTest, ADaysMinutesNeverPassTheDaysLengthWhateverTheReportsAddUpTo)
{
    // Returns the day's minutes of the reported timer alone, not the sum of both timers.
    auto spend = [&](const char* timer, const char* minutes) {
        return Results("UserPoints/addProgressTimer.json",
            {{"path_id", "1"}, {"level_id", "1"}, {"unit_id", "1"}, {"user_id", "1"}, {"timer_type", timer}, {"minute_spent", minutes}, {"timestamp_offset", "0"}},
            demo)["minutes_today"];
    };
    EXPECT_EQ(spend("path", "1000"), 1000);
    // 1000 + 1440 would be 2440; the day has 24 * 60 = 1440 minutes, so only 440 of the report are
    // counted.
    EXPECT_EQ(spend("path", "1440"), 1440);
    EXPECT_EQ(spend("path", "1440"), 1440);
    // The cap spans both timers: the path timer has used up the 1440 minutes, so the review timer
    // stays at 0.
    EXPECT_EQ(spend("review", "30"), 0) << "the day is full";
    const json progress = Availability("1", demo)["progressData"];
    EXPECT_EQ(progress["pathTimeMinute"], 1440);
    EXPECT_EQ(progress["reviewTimeMinute"], 0);
}

} // namespace
