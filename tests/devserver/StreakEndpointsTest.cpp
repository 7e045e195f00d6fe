/*
 * Follows a learner's streak through the server's replies: a request of type "achievement" can add
 * today's fire day, while "nextuse" reports the count and ends a streak that missed a day. The
 * helpers send the token that belongs to the user id, so a test that wants a mismatch posts
 * directly. Missed days are made by changing the server's stored progress, not by waiting.
 */
#include "DevserverFixture.h"

using devserver_test::DevserverTest;
using devserver_test::Fields;
using nlohmann::json;

namespace {

// The home screen's streak check over form POSTs: fire days by the learner's
// local day, the reviews waiting, and the user record's badge in step.
class StreakEndpointsTest : public DevserverTest {
protected:
    void SetUp() override
    {
        DevserverTest::SetUp();
        demo = Bearer(SiteToken("demo@tavunai.test", "Veyari-demo-1", "1"));
        newcomer = Bearer(SiteToken("newcomer@tavunai.test", "Veyari-new-2", "2"));
    }
    // Returns the count in the reply. Any id but "1" is sent with the newcomer's token, so only
    // "1" and "2" fit.
    int Fire(const char* type, const std::string& user = "1", const char* offset = "3600")
    {
        return PostResults("UserPoints/getGlobalFire.json", {{"user_id", user}, {"timestamp_offset", offset}, {"type", type}},
            user == "1" ? demo : newcomer)["fire_days"];
    }
    json Availability(const std::string& user)
    {
        return PostResults("Review/getReviewHaveOrNot.json", {{"user_id", user}}, user == "1" ? demo : newcomer);
    }
    // Reads the count from the user record, apart from the streak reply, so a test can compare the
    // two.
    int RecordFireDays(const std::string& user)
    {
        return GetJson("users/getuser/" + user + ".json", user == "1" ? demo : newcomer)["data"]["results"][0]["badge"]["firebadges"]["fire_days"];
    }
    // Moves the demo learner's last fire day `days` back from today.
    void LastFireDayAgo(int days)
    {
        // Counted from the learner's own Today(), so 1 means yesterday in the learner's local day.
        server.State().progress.Update(1, [&](devserver::LearnerProgress& learner) { learner.lastFireDay = learner.Today() - days; });
    }

    httplib::Headers demo, newcomer;
};

TEST_F(StreakEndpointsTest, TheFixturesFireDaysRunThroughYesterdayAndTodaysAchievementAddsOne)
{
    EXPECT_EQ(RecordFireDays("1"), 4);
    EXPECT_EQ(Fire("nextuse"), 4);
    EXPECT_EQ(Fire("achievement"), 5);
    // The second achievement adds nothing: 5 stays 5 although the offset has changed.
    EXPECT_EQ(Fire("achievement", "1", "-36000"), 5) << "today by the other zone is still the day earned, or the day before it";
    EXPECT_EQ(Availability("1")["FireData"]["fire_days"], 5);
    EXPECT_EQ(RecordFireDays("1"), 5) << "the record's badge is in step";
}

TEST_F(StreakEndpointsTest, AMissedDayEndsTheStreakAtTheNextUse)
{
    Fire("nextuse");
    LastFireDayAgo(1);
    EXPECT_EQ(Fire("nextuse"), 4) << "yesterday's fire day keeps the streak";
    // Two days back means that yesterday was missed. Reading the record still shows 4; the
    // "nextuse" request is what sets it to 0, and the next achievement then counts 0 + 1.
    LastFireDayAgo(2);
    EXPECT_EQ(RecordFireDays("1"), 4) << "nothing changes before the learner is back";
    EXPECT_EQ(Fire("nextuse"), 0);
    EXPECT_EQ(RecordFireDays("1"), 0);
    EXPECT_EQ(Fire("achievement"), 1) << "a new streak";
    EXPECT_EQ(Fire("nextuse"), 1);
}

TEST_F(StreakEndpointsTest, ReviewsWaitWhileWrongAnswersAreNotReviewedRight)
{
    EXPECT_EQ(Availability("1")["haveReviewExercise"], "True");
    const json fresh = Availability("2");
    EXPECT_EQ(fresh["haveReviewExercise"], "False");
    EXPECT_EQ(fresh["FireData"]["fire_days"], 0);
    EXPECT_EQ(fresh["progressData"], (json {{"pathTimeMinute", 0}, {"reviewTimeMinute", 0}}));
    EXPECT_EQ(Fire("nextuse", "2"), 0);
}

TEST_F(StreakEndpointsTest, TheCallersOwnDataOnly)
{
    json other = PostJson("Review/getReviewHaveOrNot.json", {{"user_id", "1"}}, newcomer);
    EXPECT_EQ(other["data"]["status"], false);
    EXPECT_EQ(other["data"]["message"], "You may not read or change another user's data.");
    // Sent without headers, so it is turned away for the missing token, whatever its fields say.
    json none = PostJson("UserPoints/getGlobalFire.json", {{"user_id", "1"}, {"timestamp_offset", "0"}, {"type", "nextuse"}});
    EXPECT_EQ(none["message"], "token missing");
    // Asked with the owner's token, to see that the count is still the fixture's 4.
    EXPECT_EQ(Fire("nextuse"), 4) << "neither request changed the streak";
}

} // namespace
