/*
 * Checks a review session from the queue to the day's points, with requests sent as form posts.
 * Queue reads the open exercises, Report builds the fields of an answer and Review submits them,
 * after which the queue and the scores are read again to see the effect. Answer hands back the raw
 * reply and serves the refusals; Results insists on success and unwraps the payload. State builds
 * up within a test, so counters and totals depend on the order of the calls before them.
 */
#include "DevserverFixture.h"

using devserver_test::DevserverTest;
using devserver_test::Fields;
using nlohmann::json;

namespace {

// The review screen's endpoints: the queue of exercises answered wrong, the
// review answers with the day's count, and today's review points.
class ReviewEndpointsTest : public DevserverTest {
protected:
    void SetUp() override
    {
        DevserverTest::SetUp();
        demo = Bearer(SiteToken("demo@tavunai.test", "Veyari-demo-1", "1"));
        newcomer = Bearer(SiteToken("newcomer@tavunai.test", "Veyari-new-2", "2"));
    }
    json Answer(const std::string& endpoint, const Fields& fields, const httplib::Headers& who) { return PostJson(endpoint, fields, who); }
    // Use this only where the request must succeed; a refusal fails the test here and prints the
    // whole answer. An empty list of results still counts as success.
    json Results(const std::string& endpoint, const Fields& fields, const httplib::Headers& who)
    {
        json answer = Answer(endpoint, fields, who);
        EXPECT_EQ(answer["message"], "valid token");
        EXPECT_EQ(answer["data"]["status"], true) << endpoint << ": " << answer.dump();
        return answer["data"]["results"];
    }
    // An empty unit asks for the demo user's whole queue, an id such as "3" for the entries of
    // that unit.
    json Queue(const std::string& unit = "") { return Results("Review/getReviewExercise.json", {{"user_id", "1"}, {"unit_id", unit}}, demo); }
    static Fields Report(const std::string& answer, const std::string& card, const std::string& type)
    {
        // The same card goes into both card fields. The order matters to the unit review below,
        // which inserts its fields by position.
        return {{"user_id", "1"}, {"activity_type", "review"}, {"card_id", card}, {"answar_type", answer}, {"experiencecard_ids", card},
            {"prompt_type", "l"}, {"response_type", "e"}, {"exercise_type", type}};
    }
    json Review(const Fields& fields) { return Results("UserPoints/addUserActivity.json", fields, demo); }

    httplib::Headers demo, newcomer;
};

// Keeps the order of the queue, so a comparison also checks which entry comes first.
std::vector<std::string> Types(const json& queue)
{
    std::vector<std::string> types;
    for (const json& entry : queue)
        types.push_back(entry["exercise_type"]);
    return types;
}

TEST_F(ReviewEndpointsTest, TheDemoQueueHoldsOneEntryPerTypeAsPlainCardsAndAUnitNarrowsIt)
{
    const json queue = Queue();
    // The parentheses keep the commas inside the braces from splitting the macro's arguments. One
    // of the two match-the-pair entries belongs to unit 3, as the narrowed queue below shows.
    EXPECT_EQ(Types(queue),
        (std::vector<std::string> {"multiple-choice", "truefalse", "match-the-pair", "anagram", "fill_in_the_blanks", "recording", "match-the-pair"}));
    const json& choice = queue[0];
    EXPECT_EQ(choice["promotetype"], "l, a") << "sent as it stands";
    EXPECT_EQ(choice["responsetype"], "e");
    EXPECT_EQ(choice["response"], (json {{"id", "1"}}));
    EXPECT_EQ(choice["question"]["image"]["FullUrl"].get<std::string>().find('\\'), std::string::npos) << "addresses without backslashes";
    for (const char* key : {"id", "veyari", "english", "image", "FullAudioUrl", "video"})
        EXPECT_TRUE(choice["choices"][1].contains(key)) << key;
    EXPECT_EQ(queue[1]["card_type"], "card");
    EXPECT_TRUE(queue[1]["question"]["exerciseOptions"].is_object());
    EXPECT_EQ(queue[4]["question"]["question"], "[Sela] [vunai]!");
    EXPECT_EQ(queue[4]["choices"].size(), 3u);
    EXPECT_EQ(queue[2]["questions"].size(), 7u) << "every pair";

    EXPECT_EQ(Types(Queue("3")), std::vector<std::string> {"match-the-pair"}) << "Numbers";
    // A unit with nothing to review gives an empty list and success, while the unknown unit 99 is
    // refused with a message.
    EXPECT_TRUE(Queue("2").empty()) << "At home";
    EXPECT_TRUE(Results("Review/getReviewExercise.json", {{"user_id", "2"}, {"unit_id", ""}}, newcomer).empty());
    EXPECT_EQ(Answer("Review/getReviewExercise.json", {{"user_id", "1"}, {"unit_id", "99"}}, demo)["data"]["message"], "Unit not found.");
}

TEST_F(ReviewEndpointsTest, OnlyTheCallersOwnQueueAnswersAndPoints)
{
    const char* refused = "You may not read or change another user's data.";
    EXPECT_EQ(Answer("Review/getReviewExercise.json", {{"user_id", "1"}, {"unit_id", ""}}, newcomer)["data"]["message"], refused);
    // A right answer would take card 1 off the queue if it were accepted, which is why the size is
    // checked at the end.
    EXPECT_EQ(Answer("UserPoints/addUserActivity.json", Report("right", "1", "multiple-choice"), newcomer)["data"]["message"], refused);
    EXPECT_EQ(Answer("UserPoints/getReviewScoreByUserId.json", {{"user_id", "1"}}, newcomer)["data"]["message"], refused);
    EXPECT_EQ(Answer("Review/getReviewExercise.json", {{"user_id", "1"}, {"unit_id", ""}}, {})["message"], "token missing");
    // The field must be present even when no unit is meant; an empty value is accepted, a missing
    // one is not.
    EXPECT_EQ(Answer("Review/getReviewExercise.json", {{"user_id", "1"}}, demo)["data"]["message"], "Missing field \"unit_id\".");
    EXPECT_EQ(Queue().size(), 7u) << "nothing changed";
}

TEST_F(ReviewEndpointsTest, EachAnswerCountsTowardTheDayAndARightOneTakesItsEntryOff)
{
    json verdict = Review(Report("wrong", "1", "multiple-choice"));
    EXPECT_EQ(verdict["type"], "wrong");
    EXPECT_EQ(verdict["showModal"], "True");
    // The counter goes up for wrong answers as well as right ones, but a wrong one earns no points
    // and leaves its entry in the queue.
    EXPECT_EQ(verdict["review_counter"], 1);
    EXPECT_EQ(verdict["reading_score"], 0);
    EXPECT_EQ(Queue().size(), 7u);

    verdict = Review(Report("right", "1", "multiple-choice"));
    EXPECT_EQ(verdict["review_counter"], 2);
    EXPECT_EQ(verdict["reading_score"], 2);
    EXPECT_EQ(verdict["path_score"], 1);
    EXPECT_EQ(Types(Queue()).front(), "truefalse");

    // A unit review names its unit, which must be the course's.
    Fields unit = Report("right", "17", "match-the-pair");
    // The three fields go in after user_id and activity_type, which puts unit_id at index 3, where
    // it is changed below.
    unit.insert(unit.begin() + 2, {{"path_id", "1"}, {"unit_id", "3"}, {"level_id", "2"}});
    EXPECT_EQ(Review(unit)["review_counter"], 3);
    EXPECT_TRUE(Queue("3").empty());
    // Unit 1 is refused together with level 2; the timer test below sends it with level 1 and
    // succeeds.
    unit[3].second = "1";
    EXPECT_EQ(Answer("UserPoints/addUserActivity.json", unit, demo)["data"]["message"], "Unit not found.");
    EXPECT_EQ(Answer("UserPoints/addUserActivity.json", Report("maybe", "2", "truefalse"), demo)["data"]["message"], "Unknown answer type.");
    EXPECT_EQ(Answer("UserPoints/addUserActivity.json", Report("right", "2", "video"), demo)["data"]["message"], "Unknown exercise type.");

    const json today = Results("UserPoints/getReviewScoreByUserId.json", {{"user_id", "1"}}, demo);
    // The multiple choice brought 2 reading points and the match the pair 1, together 3. The
    // refused answers just above add nothing.
    EXPECT_EQ(today["reading_score_total"], 3);
    EXPECT_EQ(today["listening_score_total"], 3);
    EXPECT_EQ(today["path_score_total"], 2);
    // The unit is optional here: without it the whole day is summed, with it only that unit's
    // answers.
    const json numbers = Results("UserPoints/getReviewScoreByUserId.json", {{"user_id", "1"}, {"unit_id", "3"}}, demo);
    EXPECT_EQ(numbers["reading_score_total"], 1) << "the match the pair of Numbers only";
}

TEST_F(ReviewEndpointsTest, ReviewMinutesCountAsTheLearnersReviewTimeToday)
{
    const json minutes = Results("UserPoints/addProgressTimer.json",
        {{"path_id", "1"}, {"level_id", "1"}, {"unit_id", "1"}, {"user_id", "1"}, {"timer_type", "review"}, {"minute_spent", "1"}, {"timestamp_offset", "0"}},
        demo);
    EXPECT_EQ(minutes["minutes_today"], 1);
    // The minute is reported to one endpoint and read back through another, so this shows that it
    // was stored and not just echoed.
    EXPECT_EQ(Results("Review/getReviewHaveOrNot.json", {{"user_id", "1"}}, demo)["progressData"]["reviewTimeMinute"], 1);
}

} // namespace
