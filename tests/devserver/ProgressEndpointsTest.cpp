/*
 * Checks the two endpoints that add up a learner's points: the progress data of one user and the
 * leaderboard. SetUp logs in the demo account, which has points, friends and badges in the
 * fixtures, and the newcomer, which has none of them. Requests go over HTTP, but some tests change
 * the running server's state directly to create points or deactivate an account, and then ask
 * again. Names reduces a leaderboard list to its names so that a ranking can be compared in one
 * step.
 */
#include "DevserverFixture.h"

#include "devserver/Progress.h"

using devserver_test::DevserverTest;
using devserver_test::Fields;
using nlohmann::json;

namespace {

constexpr const char* ProgressEndpoint = "UserPoints/getprogressdata.json";
constexpr const char* LeaderboardEndpoint = "Users/getLeaderBoardData.json";

class ProgressEndpointsTest : public DevserverTest {
protected:
    void SetUp() override
    {
        DevserverTest::SetUp();
        demo = Bearer(SiteToken("demo@tavunai.test", "Veyari-demo-1", "1"));
        newcomer = Bearer(SiteToken("newcomer@tavunai.test", "Veyari-new-2", "2"));
    }

    // Keeps the order of the entries, since the order is the ranking under test.
    static std::vector<std::string> Names(const json& entries)
    {
        std::vector<std::string> names;
        for (const json& entry : entries)
            names.push_back(entry["user"]["name"]);
        return names;
    }

    httplib::Headers demo, newcomer;
};

TEST_F(ProgressEndpointsTest, RequestsAreRefusedWithoutTokenForAnotherUserAnUnknownPathOrAMissingField)
{
    // A row gives the endpoint, the form, whether the token is sent, the top-level message and the
    // message in data. Paths 9 and -1 are unknown, whereas path 0 is accepted, as a later test
    // shows.
    ExpectRefusals(
        {
            {ProgressEndpoint, {{"user_id", "1"}, {"path_id", "1"}}, false, "token missing", nullptr},
            {ProgressEndpoint, {{"user_id", "2"}, {"path_id", "1"}}, true, "valid token", "You may not read or change another user's data."},
            {ProgressEndpoint, {{"user_id", "1"}}, true, "valid token", "Missing field \"path_id\"."},
            {ProgressEndpoint, {{"path_id", "1"}}, true, "valid token", "Missing field \"user_id\"."},
            {ProgressEndpoint, {{"user_id", "1"}, {"path_id", "9"}}, true, "valid token", "Learning path not found."},
            {ProgressEndpoint, {{"user_id", "1"}, {"path_id", "-1"}}, true, "valid token", "Learning path not found."},
            {LeaderboardEndpoint, {{"user_id", "1"}}, false, "token missing", nullptr},
            {LeaderboardEndpoint, {{"user_id", "3"}}, true, "valid token", "You may not read or change another user's data."},
            {LeaderboardEndpoint, {}, true, "valid token", "Missing field \"user_id\"."},
        },
        demo);
}

// The demo account's fixture points, its streak and its badges; points it
// earns show at once, each sum rounded down to whole points.
TEST_F(ProgressEndpointsTest, TheProgressDataSumsTheLearnersPointsStreakAndBadges)
{
    // Not const, because the same variable takes the second answer after points are added.
    json results = PostResults(ProgressEndpoint, {{"user_id", "1"}, {"path_id", "1"}}, demo);
    // Skills: the fixture's earlier points of lessons and reviews; path: 14
    // frames of six lessons done (28) and 12.5 of bonus; review: 11.5.
    const json expected = {{"reading_score", 30}, {"writing_score", 20}, {"speaking_score", 6}, {"listening_score", 16}, {"review_total_score", 11},
        {"path_total_score", 40}, {"total_score", 115}, {"FireData", {{"fire_days", 4}}}, {"social_score", 120}};
    // Compares the listed keys one by one, so the badges can be checked separately below.
    for (const auto& [key, value] : expected.items())
        EXPECT_EQ(results[key], value) << key;
    EXPECT_EQ(results["badge"]["socialpoint"], 120);
    ASSERT_EQ(results["badge"]["levelbadge"].size(), 3u);
    EXPECT_EQ(results["badge"]["levelbadge"][0]["image"], server.Root() + "backend/img/badge-level-1.png");
    EXPECT_EQ(results["badge"]["levelbadge"][2]["status"], false);

    // Adds the points straight to the server's state, which gives exact amounts without playing
    // through an exercise and a review.
    server.State().progress.Update(1, [](devserver::LearnerProgress& learner) {
        learner.exerciseScores[4] += {.writing = 3, .path = 1.5};
        learner.reviewPoints.push_back({learner.Today(), 1, {.reading = 2, .listening = 1, .path = 1}});
    });
    results = PostResults(ProgressEndpoint, {{"user_id", "1"}, {"path_id", "1"}}, demo);
    // The review's 2 reading points raise the skill score, and the exercise's 3 raise writing in
    // the same way.
    EXPECT_EQ(results["reading_score"], 32);
    EXPECT_EQ(results["writing_score"], 23);
    // The review's own path point is not in here, or the sum would be 43; it counts under the
    // review total.
    EXPECT_EQ(results["path_total_score"], 42) << "40.5 + 1.5";
    EXPECT_EQ(results["review_total_score"], 15) << "11.5 + 4";
    // The exercise brings 3 + 1.5 and the review 2 + 1 + 1, together 8.5. The review's reading
    // points appear in both reading_score and review_total_score but enter the total once, so the
    // total is not the sum of the fields shown.
    EXPECT_EQ(results["total_score"], 123) << "115 + 8.5";
}

TEST_F(ProgressEndpointsTest, ALearnerWithoutAPathAsksWithPathZeroAndGetsNothingButTheRecordsBadges)
{
    // Zero stands for "no path chosen" and must succeed, unlike an unknown path id.
    const json results = PostResults(ProgressEndpoint, {{"user_id", "2"}, {"path_id", "0"}}, newcomer);
    for (const char* key : {"reading_score", "writing_score", "speaking_score", "listening_score", "review_total_score", "path_total_score", "total_score"})
        EXPECT_EQ(results[key], 0) << key;
    EXPECT_EQ(results["FireData"]["fire_days"], 0);
    EXPECT_EQ(results["badge"], (json {{"socialpoint", 0}, {"levelbadge", json::array()}}));
}

// The top list: everyone active who shows on the leaderboard, most points
// first, then by id; the friends whatever their setting. An entry carries
// only the points, the name and the picture.
TEST_F(ProgressEndpointsTest, TheLeaderboardRanksThePublicLearnersAndTheCallersFriends)
{
    const json results = PostResults(LeaderboardEndpoint, {{"user_id", "1"}}, demo);
    // The flag is a string, "1" or "0", not a boolean.
    EXPECT_EQ(results["leaderboard_flag"], "1");
    EXPECT_EQ(Names(results["top_users"]),
        (std::vector<std::string> {"Tero Vashi", "Maren Oskal", "Mira Talven", "Ilo Brenn", "Kaito Arvel", "Lina Iskarrow", "Sela Varn", "Saffi Dunmore"}));
    // The same 115 that the progress data gives for the demo account: both endpoints must total
    // the points alike.
    EXPECT_EQ(results["top_users"][2]["totalpoint"], 115);
    // The whole entry is compared, so a further field, such as an id or an email address, would
    // fail the test.
    EXPECT_EQ(results["top_users"][0],
        (json {{"totalpoint", 687}, {"user", {{"name", "Tero Vashi"}, {"usersetting", {{"FullProfileImageUrl", server.Root() + "backend/img/profile-50.png"}}}}}}));
    EXPECT_TRUE(results["top_users"][7]["user"]["usersetting"]["FullProfileImageUrl"].is_null()) << "a learner without a picture";
    // Rowan keeps off the public board but is the demo's friend; Maren has
    // marked the demo, not the other way round.
    EXPECT_EQ(Names(results["friends"]), (std::vector<std::string> {"Rowan Tellis", "Kaito Arvel", "Sela Varn"}));
    EXPECT_EQ(results["friends"][0]["totalpoint"], 107);
}

TEST_F(ProgressEndpointsTest, ALearnerOffThePublicBoardGetsFlagZeroAndNoTopListAndAFriendlessOneNoFriends)
{
    const json results = PostResults(LeaderboardEndpoint, {{"user_id", "2"}}, newcomer);
    // Keeping off the board works both ways: such a learner is not listed and does not get the
    // public list either. The lists are empty arrays, not null or missing.
    EXPECT_EQ(results, (json {{"leaderboard_flag", "0"}, {"top_users", json::array()}, {"friends", json::array()}}));
}

TEST_F(ProgressEndpointsTest, ADeactivatedFriendShowsNowhere)
{
    // User 3 is on both lists while active, so this one change has to take effect in the public
    // ranking and among the friends.
    server.State().accounts.SetActive(3, false);
    const json results = PostResults(LeaderboardEndpoint, {{"user_id", "1"}}, demo);
    for (const char* list : {"top_users", "friends"})
        for (const std::string& name : Names(results[list]))
            EXPECT_NE(name, "Kaito Arvel") << list;
}

} // namespace
