// The friend endpoints: the user search (what it hands out of others), the
// friend toggle, the Facebook friend check, and the back end's checks.
#include "DevserverFixture.h"

using devserver_test::DevserverTest;
using devserver_test::Fields;
using nlohmann::json;

namespace {

// The caller of every request in these tests that carries a valid token; this is user 1.
constexpr const char* DemoEmail = "demo@tavunai.test";
constexpr const char* DemoPassword = "Veyari-demo-1";
constexpr const char* NoaFacebookId = "10003456789012"; // fixture user 21, a Facebook friend of the fixture identity

// Signs in user 1 and adds helpers for the search, for finding a user in its answer and for
// building Facebook data.
class FriendEndpointsTest : public DevserverTest {
protected:
    void SetUp() override
    {
        DevserverTest::SetUp();
        demo = Bearer(SiteToken(DemoEmail, DemoPassword, "1"));
    }
    // Returns the whole answer, not just the results, so that the tests can look at the status and
    // "totalCount" too.
    json Search(const std::string& query) { return PostJson("users/getUsersForFriends.json", {{"user_id", "1"}, {"query", query}}, demo); }
    // The users a search lists, by id.
    static const json* Listed(const json& answer, int id)
    {
        // The pointer leads into "answer", which has to outlive it; a temporary passed in lasts
        // until the end of the full expression. An id that is not listed gives nullptr, which the
        // tests use to prove that a user is left out.
        for (const json& user : answer["data"]["results"]["resultSet"])
            if (user["id"] == id)
                return &user;
        return nullptr;
    }
    // A Graph answer for the learner's Facebook friends with these ids.
    static std::string GraphFriends(std::initializer_list<const char*> ids)
    {
        // Starts as an array, so that no ids would give an empty list and not null.
        json data = json::array();
        for (const char* id : ids)
            data.push_back({{"id", id}, {"name", "Someone"}, {"picture", {{"data", {{"url", "https://graph.example/p.png"}}}}}});
        return json {{"friends", {{"data", data}}}, {"id", "10002345678901"}}.dump();
    }
    httplib::Headers demo;
};

TEST_F(FriendEndpointsTest, TheSearchListsTheOtherActiveUsersWithoutTheirEmailAddresses)
{
    const json answer = Search("");
    ASSERT_EQ(answer["data"]["status"], true) << answer.dump();
    const json& users = answer["data"]["results"]["resultSet"];
    // The total is the number of users listed, without the caller and deactivated accounts.
    EXPECT_EQ(answer["data"]["results"]["totalCount"], users.size());
    EXPECT_EQ(Listed(answer, 1), nullptr) << "not the caller";
    EXPECT_EQ(Listed(answer, 6), nullptr) << "not a deactivated account";
    // Ids must rise strictly from above 0, which rules out duplicates along with a wrong order.
    int previous = 0;
    for (const json& user : users) {
        EXPECT_GT(user["id"].get<int>(), previous) << "in id order";
        previous = user["id"];
        for (const char* key : {"id", "name", "email", "image", "fbId", "googleId", "userType", "friendstatus", "location", "profile_desc"})
            EXPECT_TRUE(user.contains(key)) << key << " of user " << user["id"];
        EXPECT_TRUE(user["email"].is_null()) << user.dump();
        // The Google id is withheld from everyone, while the Facebook id is handed out, as the
        // entry of user 21 shows below.
        EXPECT_TRUE(user["googleId"].is_null()) << user.dump();
    }
    EXPECT_EQ(answer.dump().find("@tavunai.test"), std::string::npos) << "no e-mail address anywhere";

    // Friends as the caller marked them (1 -> 3 and 5; 21 marked 1, not the other way).
    EXPECT_EQ((*Listed(answer, 3))["friendstatus"], true);
    EXPECT_EQ((*Listed(answer, 5))["friendstatus"], true);
    // Friendship has a direction: user 21 has marked user 1, but that alone does not make 21 a
    // friend in the caller's list.
    EXPECT_EQ((*Listed(answer, 21))["friendstatus"], false);
    const json& noa = *Listed(answer, 21);
    EXPECT_EQ(noa["fbId"], NoaFacebookId);
    EXPECT_EQ(noa["userType"], "fb");
    EXPECT_EQ(noa["location"], "Vell");
    // Compares only the path, since the address in front of it depends on the running server.
    EXPECT_NE(noa["image"].get<std::string>().find("/backend/img/profile-21.png"), std::string::npos);
    // A user who does not share the profile keeps the location and description back.
    const json& bastien = *Listed(answer, 23);
    EXPECT_TRUE(bastien["location"].is_null());
    EXPECT_TRUE(bastien["profile_desc"].is_null());
    EXPECT_TRUE(Listed(answer, 25)->at("image").is_null()) << "no picture";
}

// Also shows that the list and its total both follow the filter.
TEST_F(FriendEndpointsTest, TheQueryMatchesAnyPartOfTheNameInAnyCase)
{
    struct Case {
        const char* query;
        std::vector<int> ids;
    };
    // "ARV" finds Kaito Arvel in spite of the case. "Mira" finds nobody, although user 1 has that
    // name, because the caller is left out of their own search. The ids have to stand in rising
    // order.
    const Case cases[] = {{"sela", {5}}, {"ARV", {3}}, {"rr", {4, 24, 28}}, {"Mira", {}}, {"zzz", {}}};
    for (const Case& c : cases) {
        const json answer = Search(c.query);
        std::vector<int> ids;
        for (const json& user : answer["data"]["results"]["resultSet"])
            ids.push_back(user["id"]);
        EXPECT_EQ(ids, c.ids) << c.query;
        EXPECT_EQ(answer["data"]["results"]["totalCount"], c.ids.size()) << c.query;
    }
}

// The steps build on each other: user 21 is added by Facebook id and then removed again by the
// last request.
TEST_F(FriendEndpointsTest, TheToggleAddsAndRemovesByIdOrFacebookId)
{
    json added = PostJson("users/addOrRemoveFriend.json", {{"userId", "1"}, {"status", "1"}, {"friendId", "20"}}, demo);
    EXPECT_EQ(added["data"]["status"], true) << added.dump();
    EXPECT_EQ(added["data"]["message"], "Added to your friends.");
    EXPECT_TRUE(server.State().friends.IsFriend(1, 20));
    EXPECT_FALSE(server.State().friends.IsFriend(20, 1)) << "one way";
    // The next search already shows the change, with no new sign-in.
    EXPECT_EQ((*Listed(Search("Ansel"), 20))["friendstatus"], true);

    // No "friendId" here: the server has to find user 21 through the Facebook id alone.
    added = PostJson("users/addOrRemoveFriend.json", {{"userId", "1"}, {"status", "1"}, {"friendsFbId", NoaFacebookId}}, demo);
    EXPECT_EQ(added["data"]["status"], true) << added.dump();
    EXPECT_TRUE(server.State().friends.IsFriend(1, 21));

    // The screen sends both for a Facebook user: the id holds.
    const json removed = PostJson("users/addOrRemoveFriend.json", {{"userId", "1"}, {"status", "0"}, {"friendsFbId", NoaFacebookId}, {"friendId", "21"}}, demo);
    EXPECT_EQ(removed["data"]["message"], "Removed from your friends.");
    // The last request carried both ids, and the friend added above is gone again.
    EXPECT_FALSE(server.State().friends.IsFriend(1, 21));
}

// The requests of the table all carry a valid token, so the refusals come from the endpoints
// themselves; missing and unknown tokens follow at the end.
TEST_F(FriendEndpointsTest, RefusalsOfTheThreeEndpoints)
{
    struct Case {
        const char* what;
        const char* endpoint;
        Fields form;
        const char* message;
    };
    // Well-formed data, so that the friend check for user 2 can be refused only for the foreign
    // id.
    const std::string graph = GraphFriends({NoaFacebookId});
    // A deactivated account and an unknown Facebook id are answered just like an unknown user, so
    // the answer does not reveal that the account exists. A toggle that names nobody asks for
    // "friendId", even though "friendsFbId" would do as well.
    const Case cases[] = {
        {"a search for another user", "users/getUsersForFriends.json", {{"user_id", "2"}, {"query", ""}}, "You may not read or change another user's data."},
        {"a search without the user", "users/getUsersForFriends.json", {{"query", ""}}, "Missing field \"user_id\"."},
        {"a toggle for another user", "users/addOrRemoveFriend.json", {{"userId", "3"}, {"status", "1"}, {"friendId", "20"}},
            "You may not read or change another user's data."},
        {"oneself as friend", "users/addOrRemoveFriend.json", {{"userId", "1"}, {"status", "1"}, {"friendId", "1"}}, "You cannot add yourself as a friend."},
        {"an unknown user", "users/addOrRemoveFriend.json", {{"userId", "1"}, {"status", "1"}, {"friendId", "999"}}, "User not found."},
        {"a deactivated user", "users/addOrRemoveFriend.json", {{"userId", "1"}, {"status", "1"}, {"friendId", "6"}}, "User not found."},
        {"an unknown Facebook id", "users/addOrRemoveFriend.json", {{"userId", "1"}, {"status", "1"}, {"friendsFbId", "10008901234567"}}, "User not found."},
        {"nobody named", "users/addOrRemoveFriend.json", {{"userId", "1"}, {"status", "1"}}, "Missing field \"friendId\"."},
        {"a status other than 0 and 1", "users/addOrRemoveFriend.json", {{"userId", "1"}, {"status", "2"}, {"friendId", "20"}},
            "Field \"status\" must be 1 (add) or 0 (remove)."},
        {"a friend check for another user", "users/checkFriend.json", {{"id", "2"}, {"fb_status", "1"}, {"fb_data", graph}}, "You may not read or change another user's data."},
        {"a friend check without data", "users/checkFriend.json", {{"id", "1"}, {"fb_status", "1"}}, "Missing field \"fb_data\"."},
    };
    for (const Case& c : cases) {
        const json answer = PostJson(c.endpoint, c.form, demo);
        EXPECT_EQ(answer["message"], "valid token") << c.what;
        EXPECT_EQ(answer["data"]["status"], false) << c.what;
        EXPECT_EQ(answer["data"]["message"], c.message) << c.what;
    }
    // The row for another user tried to make 20 a friend of 3; a refusal has to leave the store
    // alone.
    EXPECT_FALSE(server.State().friends.IsFriend(3, 20)) << "another's toggle changed nothing";
    // The three endpoints name the caller's field differently, so the form carries all three
    // spellings and fits each of them.
    for (const char* endpoint : {"users/getUsersForFriends.json", "users/addOrRemoveFriend.json", "users/checkFriend.json"}) {
        EXPECT_EQ(PostJson(endpoint, {{"user_id", "1"}, {"userId", "1"}, {"id", "1"}})["message"], "token missing") << endpoint;
        // No token and an unknown token are told apart by the message at the top.
        EXPECT_EQ(PostJson(endpoint, {{"user_id", "1"}, {"userId", "1"}, {"id", "1"}}, Bearer("stale"))["message"], "invalid token") << endpoint;
    }
}

TEST_F(FriendEndpointsTest, TheFriendCheckAnswersTheListedFriendsWhoHaveAccounts)
{
    // Noa has an account, the second friend none; a friend listed twice counts once.
    const json answer = PostJson("users/checkFriend.json",
        {{"id", "1"}, {"fb_status", "1"}, {"google_status", "0"}, {"fb_data", GraphFriends({NoaFacebookId, "10008901234567", NoaFacebookId})}, {"google_data", ""}},
        demo);
    ASSERT_EQ(answer["data"]["status"], true) << answer.dump();
    const json& friends = answer["data"]["results"];
    // Three entries were sent: Noa twice and an id without an account. The repeat and the unknown
    // one drop out, which leaves one.
    ASSERT_EQ(friends.size(), 1u) << friends.dump();
    EXPECT_EQ(friends[0]["name"], "Noa Pellin");
    EXPECT_EQ(friends[0]["fbId"], NoaFacebookId);
    // Being friends on Facebook does not make them friends here; user 1 would still have to add
    // Noa.
    EXPECT_EQ(friends[0]["friendstatus"], false);
    // The picture is nested under "url" here, whereas the search gives it as a plain string.
    EXPECT_NE(friends[0]["image"]["url"].get<std::string>().find("/backend/img/profile-21.png"), std::string::npos);
    // The check links the learner's Facebook.
    EXPECT_EQ(GetJson("users/getuser/1.json", demo)["data"]["results"][0]["fb_status"], "1");

    // The samples go from text that does not parse to JSON of the wrong shape: no friends, an
    // object where the list should be, an entry without an id, an array at the top. One message
    // covers them all.
    for (const char* bad : {"", "not json", "{}", R"({"friends": {"data": {}}})", R"({"friends": {"data": [{"name": "no id"}]}})", R"([1, 2])"}) {
        const json refused = PostJson("users/checkFriend.json", {{"id", "1"}, {"fb_status", "1"}, {"fb_data", bad}}, demo);
        EXPECT_EQ(refused["data"]["status"], false) << bad;
        EXPECT_EQ(refused["data"]["message"], "Invalid Facebook data.") << bad;
    }
}

// An update carries only the fields to change, next to the id of the caller.
TEST_F(FriendEndpointsTest, TheUpdateTakesTheEndOfOnboardingAndTheFacebookStatus)
{
    json answer = PostJson("users/updateuser.json", {{"id", "1"}, {"complete_findfriend_page", "1"}}, demo);
    ASSERT_EQ(answer["data"]["status"], true) << answer.dump();
    // The flags come back as the strings "0" and "1", while "learningpath_id" below is a number;
    // the comparison is strict about that.
    EXPECT_EQ(answer["data"]["results"][0]["complete_findfriend_page"], "1");
    answer = PostJson("users/updateuser.json", {{"id", "1"}, {"fb_status", "0"}}, demo);
    EXPECT_EQ(answer["data"]["results"][0]["fb_status"], "0");
    EXPECT_EQ(answer["data"]["results"][0]["learningpath_id"], 1) << "the rest stays";
    // Any value other than 1 or 0 is refused, with the name of the field in the message.
    answer = PostJson("users/updateuser.json", {{"id", "1"}, {"fb_status", "yes"}}, demo);
    EXPECT_EQ(answer["data"]["message"], "Field \"fb_status\" must be 1 or 0.");
    answer = PostJson("users/updateuser.json", {{"id", "2"}, {"fb_status", "0"}}, demo);
    EXPECT_EQ(answer["data"]["message"], "You may not read or change another user's data.");
}

} // namespace
