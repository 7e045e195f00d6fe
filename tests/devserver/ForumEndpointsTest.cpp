#include "DevserverFixture.h"

#include <set>

using devserver_test::DevserverTest;
using devserver_test::Fields;
using nlohmann::json;

namespace {

constexpr const char* NewsTitle = "What\xe2\x80\x99s New";

class ForumEndpointsTest : public DevserverTest {
protected:
    void SetUp() override
    {
        DevserverTest::SetUp();
        demo = Bearer(SiteToken("demo@tavunai.test", "Veyari-demo-1", "1"));
        moderator = Bearer(SiteToken("moderator@tavunai.test", "Veyari-mod-5", "5"));
        pell = Bearer(SiteToken("pell.ordan@tavunai.test", "Veyari-pell-61", "61"));
    }

    json Results(const std::string& endpoint, const Fields& fields, const httplib::Headers& who)
    {
        json answer = PostJson(endpoint, fields, who);
        EXPECT_EQ(answer["message"], "valid token") << endpoint;
        EXPECT_EQ(answer["data"]["status"], true) << endpoint << ": " << answer.dump();
        return answer["data"]["results"];
    }
    std::vector<std::string> Titles(const json& list)
    {
        std::vector<std::string> titles;
        for (const json& item : list)
            titles.push_back(item["title"]);
        return titles;
    }
    int ForumId(const std::string& title)
    {
        for (const devserver::Forum& forum : server.State().forums.List())
            if (forum.title == title)
                return forum.id;
        ADD_FAILURE() << "no forum " << title;
        return 0;
    }
    json Topics(const std::string& forum, const std::string& page = "1", const std::string& search = "", const std::string& offset = "0")
    {
        return Results("forum/getPostList.json",
            {{"user_id", "1"}, {"page", page}, {"forum_id", forum}, {"type", "normal"}, {"timestamp_offset", offset}, {"q", search}}, demo);
    }

    httplib::Headers demo, moderator, pell;
};

TEST_F(ForumEndpointsTest, RequestsAreRefusedWithoutTokenForAnotherUserBadPagesUnknownIdsAndLearnersAskingForReports)
{
    const std::string general = std::to_string(ForumId("General"));
    struct Case {
        const char* endpoint;
        Fields fields;
        const httplib::Headers* who;
        const char* topMessage;
        const char* dataMessage;
    };
    const httplib::Headers none;
    const Case cases[] = {
        {"forum/getForum.json", {{"path_id", "1"}, {"user_id", "1"}}, &none, "token missing", nullptr},
        {"forum/getForum.json", {{"path_id", "1"}, {"user_id", "5"}}, &demo, "valid token", "You may not read or change another user's data."},
        {"forum/getForum.json", {{"path_id", "9"}, {"user_id", "1"}}, &demo, "valid token", "Learning path not found."},
        {"forum/getForum.json", {{"path_id", "1"}, {"user_id", "1"}, {"unit_id", "6"}}, &demo, "valid token", "Forum not found."},
        {"forum/getPostList.json", {{"user_id", "5"}, {"page", "1"}, {"forum_id", general}, {"type", "normal"}, {"timestamp_offset", "0"}, {"q", ""}},
            &demo, "valid token", "You may not read or change another user's data."},
        {"forum/getPostList.json", {{"user_id", "1"}, {"page", "0"}, {"forum_id", general}, {"type", "normal"}, {"timestamp_offset", "0"}, {"q", ""}},
            &demo, "valid token", "Invalid page."},
        {"forum/getPostList.json", {{"user_id", "1"}, {"page", "x"}, {"forum_id", general}, {"type", "normal"}, {"timestamp_offset", "0"}, {"q", ""}},
            &demo, "valid token", "Invalid page."},
        {"forum/getPostList.json", {{"user_id", "1"}, {"page", "1"}, {"forum_id", "999"}, {"type", "normal"}, {"timestamp_offset", "0"}, {"q", ""}},
            &demo, "valid token", "Forum not found."},
        {"forum/getPostList.json", {{"user_id", "1"}, {"page", "1"}, {"forum_id", general}, {"type", "all"}, {"timestamp_offset", "0"}, {"q", ""}},
            &demo, "valid token", "Unknown list type."},
        {"forum/getPostList.json", {{"user_id", "77"}, {"page", "1"}, {"type", "postbyuser"}, {"timestamp_offset", "0"}, {"q", ""}}, &demo, "valid token", "User not found."},
        {"forum/getPostList.json", {{"user_id", "1"}, {"page", "1"}, {"forum_id", general}, {"type", "normal"}, {"timestamp_offset", "0"}}, &demo,
            "valid token", "Missing field \"q\"."},
        {"forum/getFlagPostList.json", {{"page", "1"}, {"timestamp_offset", "0"}, {"q", ""}}, &demo, "valid token", "Only a moderator may do this."},
        {"forum/getFlagPostList.json", {{"page", "1"}, {"timestamp_offset", "0"}, {"q", ""}}, &none, "token missing", nullptr},
        {"forum/getPost.json", {{"post_id", "1"}, {"user_id", "61"}, {"timestamp_offset", "0"}}, &demo, "valid token", "You may not read or change another user's data."},
        {"forum/getPost.json", {{"post_id", "999"}, {"user_id", "1"}, {"timestamp_offset", "0"}}, &demo, "valid token", "Post not found."},
        {"users/getUsersFriends.json", {{"user_id", "3"}}, &demo, "valid token", "You may not read or change another user's data."},
    };
    for (const Case& c : cases) {
        const json answer = PostJson(c.endpoint, c.fields, *c.who);
        EXPECT_EQ(answer["message"], c.topMessage) << c.endpoint;
        EXPECT_EQ(answer["data"]["status"], false) << c.endpoint;
        if (c.dataMessage) {
            EXPECT_EQ(answer["data"]["message"], c.dataMessage) << c.endpoint << " " << answer.dump();
        }
    }
}

TEST_F(ForumEndpointsTest, APathListsItsForumsAModeratorAlsoTheReportedPostsAndUnitfetchTheUnitsForums)
{
    const json learner = Results("forum/getForum.json", {{"path_id", "1"}, {"user_id", "1"}}, demo);
    EXPECT_EQ(Titles(learner), (std::vector<std::string> {NewsTitle, "General", "Lessons by Unit"}));
    for (const char* key : {"id", "path_id", "level_id", "unit_id", "title", "subtitle"})
        EXPECT_TRUE(learner[0].contains(key)) << key;

    const json moderated = Results("forum/getForum.json", {{"path_id", "1"}, {"user_id", "5"}}, moderator);
    ASSERT_EQ(moderated.size(), 4u);
    EXPECT_EQ(moderated[3]["title"], "Reported Posts");
    EXPECT_TRUE(moderated[3]["id"].is_null());

    // The units of the path, of one level, the tapped unit first.
    EXPECT_EQ(Titles(Results("forum/getForum.json", {{"path_id", "1"}, {"user_id", "1"}, {"labelType", "unitfetch"}}, demo)),
        (std::vector<std::string> {"Greetings", "At home", "Numbers", "Counting", "Colours", "S\xc5\x8dlen and l\xc5\xabma"}));
    EXPECT_EQ(Titles(Results("forum/getForum.json", {{"path_id", "1"}, {"user_id", "1"}, {"level_id", "2"}, {"unit_id", "8"}, {"labelType", "unitfetch"}}, demo)),
        (std::vector<std::string> {"Counting", "Numbers", "Colours"}));
    EXPECT_EQ(Titles(Results("forum/getForum.json", {{"path_id", "1"}, {"user_id", "1"}, {"level_id", "1"}, {"unit_id", "2"}}, demo)),
        (std::vector<std::string> {"At home", NewsTitle, "General", "Lessons by Unit"}));
    EXPECT_TRUE(Results("forum/getForum.json", {{"path_id", "0"}, {"user_id", "1"}, {"labelType", "unitfetch"}}, demo).empty());
}

TEST_F(ForumEndpointsTest, APostListPagesByTenNewestFirstSearchesTitleAndTextAndWritesTimesInTheOffset)
{
    const int generalId = ForumId("General");
    const std::string general = std::to_string(generalId);
    json page = Topics(general, "1", "", "19800");
    EXPECT_EQ(page["pageinfo"], json({{"totalpage", 1}, {"currentpage", 1}}));
    EXPECT_EQ(page["report_flag"], json({"Spam", "Offensive or rude", "Off topic", "other (explain)"}));
    EXPECT_EQ(Titles(page["items"]),
        (std::vector<std::string> {"Cheap lessons here!!!", "Practice partner wanted", "My first sentence", "How do I say good morning?"}));
    const json& mine = page["items"][2];
    EXPECT_EQ(mine["entry_time"], "2024-05-11 01:45:00") << "20:15 UTC at UTC+5:30";
    EXPECT_EQ(mine["user"],
        json({{"name", "Mira Talven"}, {"role_id", 2},
            {"usersetting", {{"FullProfileImageUrl", server.BaseUrl().substr(0, server.BaseUrl().size() - 4) + "img/profile-1.png"}}},
            {"badge", server.State().accounts.Read(1, [](const auto& a) { return a.record["badge"]; }).value()}}))
        << "only the author's public keys";
    EXPECT_EQ(page["items"][3]["replycounter"], 3);
    EXPECT_TRUE(page["items"][3]["audio_detail"].is_null());

    for (int i = 0; i < 8; ++i) {
        devserver::ForumPost post;
        post.forumId = generalId;
        post.userId = 61;
        post.title = "Word of the day " + std::to_string(i);
        post.content = i == 4 ? "About MORNINGS" : "Another word";
        post.postedAt = devserver::Forums::Now();
        server.State().forums.Add(post);
    }
    page = Topics(general);
    EXPECT_EQ(page["pageinfo"], json({{"totalpage", 2}, {"currentpage", 1}}));
    EXPECT_EQ(page["items"].size(), 10u);
    EXPECT_EQ(page["items"][0]["title"], "Word of the day 7");
    page = Topics(general, "2");
    EXPECT_EQ(page["pageinfo"], json({{"totalpage", 2}, {"currentpage", 2}}));
    EXPECT_EQ(Titles(page["items"]), (std::vector<std::string> {"My first sentence", "How do I say good morning?"}));
    EXPECT_TRUE(Topics(general, "3")["items"].empty());
    EXPECT_EQ(Titles(Topics(general, "1", "morning")["items"]), (std::vector<std::string> {"Word of the day 4", "How do I say good morning?"}));

    // Another learner's topics: "user_id" names the author.
    const json byPell
        = Results("forum/getPostList.json", {{"user_id", "61"}, {"page", "1"}, {"type", "postbyuser"}, {"timestamp_offset", "0"}, {"q", "greeting"}}, demo);
    ASSERT_EQ(byPell["items"].size(), 1u);
    EXPECT_EQ(byPell["items"][0]["audio_detail"]["link"], server.BaseUrl().substr(0, server.BaseUrl().size() - 4) + "audio/hello.wav");
    const json news = Topics(std::to_string(ForumId(NewsTitle)));
    EXPECT_EQ(news["items"][0]["user"]["role_id"], 4) << "the team's role";
}

TEST_F(ForumEndpointsTest, AModeratorListsEveryReportedPostAndAPostCountsItsViewsWithItsRepliesOldestFirst)
{
    const json reported = Results("forum/getFlagPostList.json", {{"page", "1"}, {"timestamp_offset", "0"}, {"q", ""}}, moderator);
    EXPECT_EQ(Titles(reported["items"]), (std::vector<std::string> {"Cheap lessons here!!!", "How do I say good morning?"}));
    EXPECT_FALSE(reported["items"][1]["parent_id"].is_null()) << "a reply is listed too";
    EXPECT_TRUE(Results("forum/getFlagPostList.json", {{"page", "1"}, {"timestamp_offset", "0"}, {"q", "cheap"}}, moderator)["items"].size() == 1);

    const int topic = Topics(std::to_string(ForumId("General")))["items"][3]["id"];
    const Fields form {{"post_id", std::to_string(topic)}, {"user_id", "1"}, {"timestamp_offset", "-18000"}};
    json details = Results("forum/getPost.json", form, demo);
    EXPECT_EQ(details["title"], "How do I say good morning?");
    EXPECT_EQ(details["viewer_count"], 8);
    EXPECT_EQ(details["entry_time"], "2024-05-03 13:40:00");
    ASSERT_TRUE(details.contains("audio_detail"));
    std::vector<std::string> authors;
    for (const json& reply : details["child_forum_posts"]) {
        authors.push_back(reply["user"]["name"]);
        EXPECT_EQ(reply["parent_id"], topic);
    }
    EXPECT_EQ(authors, (std::vector<std::string> {"Mira Talven", "Ysolde Marr", "Brannoc Teel"}));
    EXPECT_EQ(Results("forum/getPost.json", form, demo)["viewer_count"], 9);
}

TEST_F(ForumEndpointsTest, TheFriendListShowsWhatAnyoneMaySeeOfEachFriendAndTheirCountOfTopics)
{
    const json demoFriends = Results("users/getUsersFriends.json", {{"user_id", "1"}}, demo)["resultSet"];
    ASSERT_EQ(demoFriends.size(), 2u);
    EXPECT_EQ(demoFriends[0]["name"], "Kaito Arvel");
    EXPECT_EQ(demoFriends[0]["postCounter"], 0);
    EXPECT_EQ(demoFriends[0]["userType"], "fb");
    EXPECT_EQ(demoFriends[1]["name"], "Sela Varn");
    EXPECT_EQ(demoFriends[1]["postCounter"], 1);
    for (const json& entry : demoFriends) {
        EXPECT_TRUE(entry["email"].is_null());
        EXPECT_EQ(entry["friendstatus"], true);
        std::set<std::string> keys;
        for (const auto& [key, value] : entry.items())
            keys.insert(key);
        EXPECT_EQ(keys, (std::set<std::string> {"id", "name", "email", "image", "location", "profile_desc", "userType", "postCounter", "friendstatus"}));
    }
    // Ysolde does not share her profile: her place and description stay hers.
    const json pellFriends = Results("users/getUsersFriends.json", {{"user_id", "61"}}, pell)["resultSet"];
    ASSERT_EQ(pellFriends.size(), 2u);
    EXPECT_EQ(pellFriends[1]["name"], "Ysolde Marr");
    EXPECT_TRUE(pellFriends[1]["location"].is_null());
    EXPECT_TRUE(pellFriends[1]["profile_desc"].is_null());
    EXPECT_FALSE(pellFriends[1]["image"].is_null());
}

} // namespace
