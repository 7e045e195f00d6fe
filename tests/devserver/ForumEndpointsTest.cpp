/*
 * Drives the forum and friend endpoints of an in-process devserver over HTTP and compares the JSON
 * answers with the seeded fixtures. The set-up signs in a learner, a moderator and a second
 * learner; the helpers send a form with one of their bearer headers, check the outer envelope and
 * hand back the inner results. Several tests also go to server.State() directly, either to seed
 * topics without a request or to check that the stored data agrees with the answer. Ids, titles,
 * orders and counts of the fixtures are written into the expectations, so a change of the seed
 * data has to be followed here.
 */
#include "DevserverFixture.h"

#include <set>
#include <tuple>

using devserver_test::DevserverTest;
using devserver_test::Fields;
using nlohmann::json;

namespace {

// The three escaped bytes are the UTF-8 form of the typographic apostrophe U+2019; a title with a
// plain ASCII apostrophe would not compare equal. The last escape ends at the "s" because that is
// no hex digit; a letter from a to f in its place would be read as part of the escape.
constexpr const char* NewsTitle = "What\xe2\x80\x99s New";

// Gives the tests one caller per access rule: user 1 as the ordinary learner, user 5 as the
// moderator and user 61 as another learner whose data user 1 may not touch. The "user_id" of a
// form has to match the header it is sent with, or the server refuses the request.
class ForumEndpointsTest : public DevserverTest {
protected:
    void SetUp() override
    {
        // Must come first: the sign-ins below talk to the server through the client, and both
        // belong to the base fixture.
        DevserverTest::SetUp();
        demo = Bearer(SiteToken("demo@tavunai.test", "Veyari-demo-1", "1"));
        moderator = Bearer(SiteToken("moderator@tavunai.test", "Veyari-mod-5", "5"));
        pell = Bearer(SiteToken("pell.ordan@tavunai.test", "Veyari-pell-61", "61"));
    }

    // For requests that must succeed. The checks are EXPECTs, so a refusal is reported together
    // with the endpoint and the whole answer, but the helper still returns and the calling test
    // goes on.
    json Results(const std::string& endpoint, const Fields& fields, const httplib::Headers& who)
    {
        // Not const, because operator[] on a const json has no defined result for a missing key,
        // while on this one it inserts null. A refused request therefore yields null results here.
        json answer = PostJson(endpoint, fields, who);
        EXPECT_EQ(answer["message"], "valid token") << endpoint;
        EXPECT_EQ(answer["data"]["status"], true) << endpoint << ": " << answer.dump();
        return answer["data"]["results"];
    }
    // Keeps the order of the list, so comparing the result with a vector checks the sorting as
    // well as the content. A title that is not a string makes the conversion throw, which fails
    // the test.
    std::vector<std::string> Titles(const json& list)
    {
        std::vector<std::string> titles;
        for (const json& item : list)
            titles.push_back(item["title"]);
        return titles;
    }
    // Looks the id up in the server's state instead of through an endpoint, so the tests of the
    // listing don't depend on the listing itself. Titles are compared byte for byte.
    int ForumId(const std::string& title)
    {
        for (const devserver::Forum& forum : server.State().forums.List())
            if (forum.title == title)
                return forum.id;
        // FAIL() can't be used in a function that returns a value, so the failure is only recorded
        // and 0 goes back to the caller.
        ADD_FAILURE() << "no forum " << title;
        return 0;
    }
    // Asks as user 1 for the topics of one forum. The defaults mean the first page, no search and
    // times in UTC; "offset" is in seconds, so "19800" stands for UTC+5:30. The result holds
    // "items", "pageinfo" and "report_flag".
    json Topics(const std::string& forum, const std::string& page = "1", const std::string& search = "", const std::string& offset = "0")
    {
        return Results("forum/getPostList.json",
            {{"user_id", "1"}, {"page", page}, {"forum_id", forum}, {"type", "normal"}, {"timestamp_offset", offset}, {"q", search}}, demo);
    }

    httplib::Headers demo, moderator, pell;
};

// Each row breaks one rule and keeps the other fields valid, so that the message can be traced to
// that rule. Adding a row with two mistakes would make the test depend on the order of the
// server's checks.
TEST_F(ForumEndpointsTest, RequestsAreRefusedWithoutTokenForAnotherUserBadPagesUnknownIdsAndLearnersAskingForReports)
{
    const std::string general = std::to_string(ForumId("General"));
    // There are two levels of message: topMessage is the verdict on the token, dataMessage the
    // endpoint's own reason. A request with a good token that the endpoint refuses still says
    // "valid token" at the top.
    struct Case {
        const char* endpoint;
        Fields fields;
        const httplib::Headers* who;
        const char* topMessage;
        const char* dataMessage;
    };
    // The table stores pointers to the headers, so this object has to live as long as the rows do.
    const httplib::Headers none;
    // Some rows differ in one detail from a request that passes elsewhere: "q" may be blank but
    // not left out, and page 0 gets the same answer as a page that is no number. The "postbyuser"
    // row has no "forum_id", since that list goes by author; its unknown user 77 is reported as a
    // missing user and not as foreign data.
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
        // Holds for the token refusals too: they also carry a "data" object with a false status.
        EXPECT_EQ(answer["data"]["status"], false) << c.endpoint;
        // Rows with nullptr leave the inner message unchecked.
        if (c.dataMessage) {
            EXPECT_EQ(answer["data"]["message"], c.dataMessage) << c.endpoint << " " << answer.dump();
        }
    }
}

TEST_F(ForumEndpointsTest, APathListsItsForumsAModeratorAlsoTheReportedPostsAndUnitfetchTheUnitsForums)
{
    const json learner = Results("forum/getForum.json", {{"path_id", "1"}, {"user_id", "1"}}, demo);
    // The order is part of the expectation: the news first, then the general forum, then the entry
    // for the units.
    EXPECT_EQ(Titles(learner), (std::vector<std::string> {NewsTitle, "General", "Lessons by Unit"}));
    for (const char* key : {"id", "path_id", "level_id", "unit_id", "title", "subtitle"})
        EXPECT_TRUE(learner[0].contains(key)) << key;

    const json moderated = Results("forum/getForum.json", {{"path_id", "1"}, {"user_id", "5"}}, moderator);
    // An ASSERT, because index 3 is read next and operator[] does no range check on a const json
    // array.
    ASSERT_EQ(moderated.size(), 4u);
    EXPECT_EQ(moderated[3]["title"], "Reported Posts");
    // The entry for reported posts has no id of its own, so it can't be passed as a "forum_id";
    // its posts come from forum/getFlagPostList.json.
    EXPECT_TRUE(moderated[3]["id"].is_null());

    // The units of the path, of one level, the tapped unit first.
    EXPECT_EQ(Titles(Results("forum/getForum.json", {{"path_id", "1"}, {"user_id", "1"}, {"labelType", "unitfetch"}}, demo)),
        (std::vector<std::string> {"Greetings", "At home", "Numbers", "Counting", "Colours", "S\xc5\x8dlen and l\xc5\xabma"}));
    // With a level, only that level's units are listed. In the full list above "Numbers" stands
    // before "Counting"; here unit 8, "Counting", is named in the request and moves to the front,
    // and the rest keep their order.
    EXPECT_EQ(Titles(Results("forum/getForum.json", {{"path_id", "1"}, {"user_id", "1"}, {"level_id", "2"}, {"unit_id", "8"}, {"labelType", "unitfetch"}}, demo)),
        (std::vector<std::string> {"Counting", "Numbers", "Colours"}));
    // Without "unitfetch" the unit's own forum is put in front of the three forums of the path
    // instead of replacing them.
    EXPECT_EQ(Titles(Results("forum/getForum.json", {{"path_id", "1"}, {"user_id", "1"}, {"level_id", "1"}, {"unit_id", "2"}}, demo)),
        (std::vector<std::string> {"At home", NewsTitle, "General", "Lessons by Unit"}));
    // Path 0 gives an empty list in this mode and no refusal, unlike the unknown path 9 in the
    // plain listing.
    EXPECT_TRUE(Results("forum/getForum.json", {{"path_id", "0"}, {"user_id", "1"}, {"labelType", "unitfetch"}}, demo).empty());
}

TEST_F(ForumEndpointsTest, APostListPagesByTenNewestFirstSearchesTitleAndTextAndWritesTimesInTheOffset)
{
    // Kept as a number as well, because the posts added below need the int and the request fields
    // need text.
    const int generalId = ForumId("General");
    const std::string general = std::to_string(generalId);
    json page = Topics(general, "1", "", "19800");
    // The four seeded topics fit on one page.
    EXPECT_EQ(page["pageinfo"], json({{"totalpage", 1}, {"currentpage", 1}}));
    EXPECT_EQ(page["report_flag"], json({"Spam", "Offensive or rude", "Off topic", "other (explain)"}));
    EXPECT_EQ(Titles(page["items"]),
        (std::vector<std::string> {"Cheap lessons here!!!", "Practice partner wanted", "My first sentence", "How do I say good morning?"}));
    // A reference into "page", which is assigned anew further down; it may be read only before
    // that.
    const json& mine = page["items"][2];
    // The offset carries the time past midnight, so the date has to move from the 10th to the 11th
    // as well.
    EXPECT_EQ(mine["entry_time"], "2024-05-11 01:45:00") << "20:15 UTC at UTC+5:30";
    // The whole object is compared, so an extra key would fail just like a wrong value. The
    // picture's address is built from the base URL: cutting its last four characters, "api/",
    // leaves the "/backend/" root under which "img/" and "audio/" lie. The badge is read from the
    // account itself, and value() throws if account 1 is gone.
    EXPECT_EQ(mine["user"],
        json({{"name", "Mira Talven"}, {"role_id", 2},
            {"usersetting", {{"FullProfileImageUrl", server.BaseUrl().substr(0, server.BaseUrl().size() - 4) + "img/profile-1.png"}}},
            {"badge", server.State().accounts.Read(1, [](const auto& a) { return a.record["badge"]; }).value()}}))
        << "only the author's public keys";
    EXPECT_EQ(page["items"][3]["replycounter"], 3);
    EXPECT_TRUE(page["items"][3]["audio_detail"].is_null());

    // Eight more topics bring the forum to 4 + 8 = 12, just enough for a second page of two. They
    // go straight into the store, so no request or sign-in as user 61 is needed.
    for (int i = 0; i < 8; ++i) {
        devserver::ForumPost post;
        post.forumId = generalId;
        post.userId = 61;
        post.title = "Word of the day " + std::to_string(i);
        // Only number 4 can match the later search, and only through its text and in capitals,
        // which tests both the search in the content and the disregard of case.
        post.content = i == 4 ? "About MORNINGS" : "Another word";
        post.postedAt = devserver::Forums::Now();
        server.State().forums.Add(post);
    }
    page = Topics(general);
    EXPECT_EQ(page["pageinfo"], json({{"totalpage", 2}, {"currentpage", 1}}));
    EXPECT_EQ(page["items"].size(), 10u);
    // Number 7 was added last and so heads the list.
    EXPECT_EQ(page["items"][0]["title"], "Word of the day 7");
    page = Topics(general, "2");
    EXPECT_EQ(page["pageinfo"], json({{"totalpage", 2}, {"currentpage", 2}}));
    // Ten of the twelve fill page 1, so the two oldest topics are left for page 2.
    EXPECT_EQ(Titles(page["items"]), (std::vector<std::string> {"My first sentence", "How do I say good morning?"}));
    // A page past the end is an empty list and no error; page 0, in contrast, is refused.
    EXPECT_TRUE(Topics(general, "3")["items"].empty());
    // One hit comes from the text ("About MORNINGS"), the other from the title, and the newer one
    // still stands first.
    EXPECT_EQ(Titles(Topics(general, "1", "morning")["items"]), (std::vector<std::string> {"Word of the day 4", "How do I say good morning?"}));

    // Another learner's topics: "user_id" names the author.
    const json byPell
        = Results("forum/getPostList.json", {{"user_id", "61"}, {"page", "1"}, {"type", "postbyuser"}, {"timestamp_offset", "0"}, {"q", "greeting"}}, demo);
    // Stops here when the search finds nothing, since the next line indexes the first item.
    ASSERT_EQ(byPell["items"].size(), 1u);
    EXPECT_EQ(byPell["items"][0]["audio_detail"]["link"], server.BaseUrl().substr(0, server.BaseUrl().size() - 4) + "audio/hello.wav");
    // A learner may read the news forum, even though starting a topic there is kept for
    // moderators.
    const json news = Topics(std::to_string(ForumId(NewsTitle)));
    EXPECT_EQ(news["items"][0]["user"]["role_id"], 4) << "the team's role";
}

TEST_F(ForumEndpointsTest, AModeratorListsEveryReportedPostAndAPostCountsItsViewsWithItsRepliesOldestFirst)
{
    const json reported = Results("forum/getFlagPostList.json", {{"page", "1"}, {"timestamp_offset", "0"}, {"q", ""}}, moderator);
    // Topics and replies share this one list. The second entry is a reply: replies carry the title
    // of their topic, so only "parent_id" tells the two apart.
    EXPECT_EQ(Titles(reported["items"]), (std::vector<std::string> {"Cheap lessons here!!!", "How do I say good morning?"}));
    EXPECT_FALSE(reported["items"][1]["parent_id"].is_null()) << "a reply is listed too";
    EXPECT_TRUE(Results("forum/getFlagPostList.json", {{"page", "1"}, {"timestamp_offset", "0"}, {"q", "cheap"}}, moderator)["items"].size() == 1);

    // The list is newest first, so index 3 is the oldest of the four seeded topics, the one that
    // has replies.
    const int topic = Topics(std::to_string(ForumId("General")))["items"][3]["id"];
    // An offset of -18000 seconds is UTC-5: the time 13:40 expected below is 18:40 in UTC.
    const Fields form {{"post_id", std::to_string(topic)}, {"user_id", "1"}, {"timestamp_offset", "-18000"}};
    json details = Results("forum/getPost.json", form, demo);
    EXPECT_EQ(details["title"], "How do I say good morning?");
    // Reading a post changes it: each forum/getPost.json call raises the count, and the same
    // reader counts again, as the last line of the test shows with 9. Another request for this
    // topic before this line would shift both numbers.
    EXPECT_EQ(details["viewer_count"], 8);
    EXPECT_EQ(details["entry_time"], "2024-05-03 13:40:00");
    ASSERT_TRUE(details.contains("audio_detail"));
    std::vector<std::string> authors;
    for (const json& reply : details["child_forum_posts"]) {
        authors.push_back(reply["user"]["name"]);
        // Replies form a flat list, each one directly under the topic.
        EXPECT_EQ(reply["parent_id"], topic);
    }
    // Oldest first, the reverse of the topic lists.
    EXPECT_EQ(authors, (std::vector<std::string> {"Mira Talven", "Ysolde Mavel", "Brannoc Teel"}));
    EXPECT_EQ(Results("forum/getPost.json", form, demo)["viewer_count"], 9);
}

TEST_F(ForumEndpointsTest, TheFriendListShowsWhatAnyoneMaySeeOfEachFriendAndTheirCountOfTopics)
{
    const json demoFriends = Results("users/getUsersFriends.json", {{"user_id", "1"}}, demo)["resultSet"];
    // The entries are read by index below, so the count and the order of the friends both matter.
    ASSERT_EQ(demoFriends.size(), 3u);
    EXPECT_EQ(demoFriends[0]["name"], "Kaito Arvel");
    EXPECT_EQ(demoFriends[0]["postCounter"], 0);
    EXPECT_EQ(demoFriends[0]["userType"], "fb");
    EXPECT_EQ(demoFriends[1]["name"], "Sela Varn");
    EXPECT_EQ(demoFriends[1]["postCounter"], 1);
    EXPECT_EQ(demoFriends[2]["name"], "Rowan Tellis");
    for (const json& entry : demoFriends) {
        // The key stays in the answer with a null value; the exact key set further down relies on
        // that.
        EXPECT_TRUE(entry["email"].is_null());
        EXPECT_EQ(entry["friendstatus"], true);
        // Collecting the keys into a set and comparing it whole catches a field too many as well
        // as one too few, so a new field in the answer has to be entered here deliberately.
        std::set<std::string> keys;
        for (const auto& [key, value] : entry.items())
            keys.insert(key);
        EXPECT_EQ(keys, (std::set<std::string> {"id", "name", "email", "image", "location", "profile_desc", "userType", "postCounter", "friendstatus"}));
    }
    // Ysolde does not share her profile: her place and description stay hers.
    const json pellFriends = Results("users/getUsersFriends.json", {{"user_id", "61"}}, pell)["resultSet"];
    ASSERT_EQ(pellFriends.size(), 2u);
    EXPECT_EQ(pellFriends[1]["name"], "Ysolde Mavel");
    EXPECT_TRUE(pellFriends[1]["location"].is_null());
    EXPECT_TRUE(pellFriends[1]["profile_desc"].is_null());
    // The picture is still handed out in this list, although users/getuser withholds
    // "FullProfileImageUrl" for the same user.
    EXPECT_FALSE(pellFriends[1]["image"].is_null());
}

// A topic of `author` in the general forum, as the fixtures' are.
int AddTopic(devserver::Devserver& server, int author, const std::string& title)
{
    // Goes into the store directly, so the author can be any user without a token for them.
    devserver::ForumPost post;
    post.forumId = 1;
    post.userId = author;
    post.title = title;
    post.content = "Text of " + title;
    post.postedAt = devserver::Forums::Now();
    // Starts the topic with one report. Without it the list would be empty for refused callers
    // too, and the test could not tell an approval from a refusal.
    post.reports.push_back({63, "Spam"});
    // The id is taken from the post that Add returns, not from the local one, which was never
    // given an id.
    return server.State().forums.Add(post).id;
}

// Runs the same requests for three callers. A learner's right to edit and delete hangs on being
// the author, while approving and listing reports hang on the moderator role alone.
TEST_F(ForumEndpointsTest, AuthorsAndModeratorsEditAndDeleteAndOnlyModeratorsApproveOrListReports)
{
    struct Who {
        const char* name;
        const httplib::Headers* headers;
        const char* id;
        // Chooses the author of the topics: user 1, who is then also the caller, or user 61, who
        // is none of the callers in the table.
        bool ownPost;
    };
    struct Outcome {
        bool editDelete, approveList;
    };
    const std::pair<Who, Outcome> table[] = {
        {{"learner, own post", &demo, "1", true}, {true, false}},
        {{"learner, another's post", &demo, "1", false}, {false, false}},
        {{"moderator", &moderator, "5", false}, {true, true}},
    };
    for (const auto& [who, outcome] : table) {
        // Three separate topics per caller, so that a deletion or a changed title can't influence
        // the next check.
        const int edited = AddTopic(server, who.ownPost ? 1 : 61, "Edited");
        const int removed = AddTopic(server, who.ownPost ? 1 : 61, "Removed");
        const int approved = AddTopic(server, who.ownPost ? 1 : 61, "Approved");
        const httplib::Headers& caller = *who.headers;
        // Returns the inner status as json, which compares directly with the bool of the table. It
        // holds "caller" by reference and is used only within this round of the loop.
        auto status = [&](const std::string& endpoint, const Fields& fields) { return PostJson(endpoint, fields, caller)["data"]["status"]; };
        // Here "user_id" is the caller's id and not the author's: the moderator sends 5 while
        // editing a topic of user 61.
        EXPECT_EQ(status("forum/editPost.json", {{"title", "New title"}, {"content", "New text"}, {"user_id", who.id}, {"post_id", std::to_string(edited)}}),
            outcome.editDelete)
            << who.name;
        // Looks at the store as well as the answer, so a refusal that had still changed the title
        // would be noticed.
        EXPECT_EQ(server.State().forums.FindPost(edited)->title, outcome.editDelete ? "New title" : "Edited") << who.name;
        EXPECT_EQ(status("forum/deletePost.json", {{"post_id", std::to_string(removed)}}), outcome.editDelete) << who.name;
        EXPECT_EQ(server.State().forums.FindPost(removed).has_value(), !outcome.editDelete) << who.name;
        // The same endpoint as the edit above; the extra "status" of "A" turns it into an
        // approval. That is why a learner who may edit their own post is refused here.
        EXPECT_EQ(status("forum/editPost.json",
                      {{"title", "Approved"}, {"content", "Text"}, {"user_id", who.id}, {"post_id", std::to_string(approved)}, {"status", "A"}}),
            outcome.approveList)
            << who.name;
        EXPECT_EQ(server.State().forums.FindPost(approved)->reports.empty(), outcome.approveList) << who.name << ": an approval clears the reports";
        EXPECT_EQ(status("forum/getFlagPostList.json", {{"page", "1"}, {"timestamp_offset", "0"}, {"q", ""}}), outcome.approveList) << who.name;
    }
}

TEST_F(ForumEndpointsTest, PostsAreCreatedRepliedToAndReportedWithTheirChecks)
{
    const std::string general = std::to_string(ForumId("General"));
    const std::string news = std::to_string(ForumId(NewsTitle));
    struct Case {
        const char* name;
        const char* endpoint;
        Fields fields;
        const httplib::Headers* who;
        // The expected inner message; it also decides whether the status has to be true or false.
        const char* refusal; // nullptr: done
    };
    // The rows run in order against one server. The single accepted one posts into the news forum,
    // so the general forum keeps its four topics and the lookup by index after the loop still
    // holds. Titles and reasons made of white space count as blank, and "other (explain)" needs
    // text after the colon.
    const Case cases[] = {
        {"another's user_id", "forum/createPost.json", {{"forum_id", general}, {"user_id", "61"}, {"title", "T"}, {"content", "C"}, {"type", "create"}},
            &demo, "You may not read or change another user's data."},
        {"a learner's topic in the news", "forum/createPost.json",
            {{"forum_id", news}, {"user_id", "1"}, {"title", "T"}, {"content", "C"}, {"type", "create"}}, &demo, "Only a moderator may start a topic here."},
        {"a moderator's topic in the news", "forum/createPost.json",
            {{"forum_id", news}, {"user_id", "5"}, {"title", "Rules"}, {"content", "Be kind"}, {"type", "create"}}, &moderator, nullptr},
        {"into the reported posts (no id)", "forum/createPost.json",
            {{"forum_id", ""}, {"user_id", "1"}, {"title", "T"}, {"content", "C"}, {"type", "create"}}, &demo, "Forum not found."},
        {"a blank title", "forum/createPost.json", {{"forum_id", general}, {"user_id", "1"}, {"title", " \n"}, {"content", "C"}, {"type", "create"}},
            &demo, "Please enter forum title"},
        {"a reply to an unknown post", "forum/createPost.json",
            {{"forum_id", general}, {"user_id", "1"}, {"title", "T"}, {"content", "C"}, {"type", "reply"}, {"parent_id", "999"}}, &demo, "Post not found."},
        {"an unknown post edited", "forum/editPost.json", {{"title", "T"}, {"content", "C"}, {"user_id", "1"}, {"post_id", "999"}}, &demo, "Post not found."},
        {"an unknown post deleted", "forum/deletePost.json", {{"post_id", "999"}}, &demo, "Post not found."},
        {"an unknown post reported", "forum/FlagAPost.json", {{"user_id", "1"}, {"post_id", "999"}, {"report_type", "Spam"}}, &demo, "Post not found."},
        {"a blank reason", "forum/FlagAPost.json", {{"user_id", "1"}, {"post_id", "1"}, {"report_type", " "}}, &demo, "Please select a report option."},
        {"a reason of no list", "forum/FlagAPost.json", {{"user_id", "1"}, {"post_id", "1"}, {"report_type", "Boring"}}, &demo, "Please select a report option."},
        {"other (explain) without the text", "forum/FlagAPost.json", {{"user_id", "1"}, {"post_id", "1"}, {"report_type", "other (explain): "}},
            &demo, "Please select a report option."},
        {"another's report", "forum/FlagAPost.json", {{"user_id", "61"}, {"post_id", "1"}, {"report_type", "Spam"}}, &demo, "You may not read or change another user's data."},
    };
    for (const Case& c : cases) {
        const json answer = PostJson(c.endpoint, c.fields, *c.who);
        EXPECT_EQ(answer["data"]["status"], c.refusal == nullptr) << c.name << ": " << answer.dump();
        if (c.refusal) {
            EXPECT_EQ(answer["data"]["message"], c.refusal) << c.name;
        }
    }

    // A reply to a reply answers its topic; the topic's title goes with it.
    const json topic = Topics(general)["items"][3];
    // The topic was picked by its position; this makes sure it is the right one before the replies
    // are built on it.
    ASSERT_EQ(topic["title"], "How do I say good morning?");
    // The unqualified to_string is the one of the json library, found through its argument. It
    // writes the value as JSON, which for a number is just the digits.
    const int firstReply = Results(
        "forum/getPost.json", {{"post_id", to_string(topic["id"])}, {"user_id", "1"}, {"timestamp_offset", "0"}}, demo)["child_forum_posts"][0]["id"];
    // The parent is itself a reply and the title is a throwaway, to show that the server replaces
    // both with those of the topic.
    ASSERT_EQ(PostJson("forum/createPost.json",
                  {{"forum_id", general}, {"user_id", "1"}, {"title", "ignored"}, {"content", "Thanks!"}, {"type", "reply"}, {"parent_id", std::to_string(firstReply)}},
                  demo)["data"]["status"],
        true);
    // Asks for the replies by the topic's id: three seeded ones plus the new one. Had it been
    // attached to the first reply, it would not be among them.
    const std::vector<devserver::ForumPost> replies = server.State().forums.Replies(topic["id"]);
    ASSERT_EQ(replies.size(), 4u);
    EXPECT_EQ(replies.back().content, "Thanks!");
    EXPECT_EQ(replies.back().title, "How do I say good morning?");

    // The explained report keeps its text; a second report of the same learner changes its reason.
    for (const char* reason : {"other (explain): it is an advert", "Spam"})
        ASSERT_EQ(PostJson("forum/FlagAPost.json", {{"user_id", "1"}, {"post_id", std::to_string(firstReply)}, {"report_type", reason}}, demo)["data"]["status"], true);
    // Copies the list, so it does not depend on how long the post returned by FindPost lives.
    const auto reports = server.State().forums.FindPost(firstReply)->reports;
    // Two reports were sent and one entry remains, because a learner has one report per post. The
    // count also relies on the fixtures holding no report of this reply by somebody else.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].reason, "Spam");
}

TEST_F(ForumEndpointsTest, TheForumsSearchAndFriendChangeServeOnlyTheCallerAndTheSearchHoldsNoAddressCodeOrSwitch)
{
    const json users = Results("users/getUsersForFriends.json", {{"user_id", "61"}, {"query", ""}}, pell)["resultSet"];
    // Without any user the loop below would check nothing and still pass.
    ASSERT_FALSE(users.empty());
    for (const json& user : users) {
        std::set<std::string> keys;
        for (const auto& [key, value] : user.items())
            keys.insert(key);
        // Compared as a whole set, so a field newly added to the search has to be listed here
        // before the test passes.
        EXPECT_EQ(keys, (std::set<std::string> {"id", "name", "email", "image", "fbId", "googleId", "userType", "friendstatus", "location", "profile_desc"}));
        EXPECT_TRUE(user["email"].is_null());
        if (user["id"] == 62) {
            EXPECT_TRUE(user["location"].is_null() && user["profile_desc"].is_null()) << "Ysolde shares no profile";
        }
    }
    // Searches the raw text, so a value is found under whatever key or depth it might appear.
    const std::string body = users.dump();
    for (const char* secret : {"@tavunai.test", "parental_lock", "Veyari-", "_notification", "public_profile"})
        EXPECT_EQ(body.find(secret), std::string::npos) << secret;

    // The forum's form: the caller's "userId", "status" and "friendId".
    for (const auto& [status, message, friends] :
        std::vector<std::tuple<const char*, const char*, bool>> {{"1", "Added to your friends.", true}, {"0", "Removed from your friends.", false}}) {
        const json answer = PostJson("users/addOrRemoveFriend.json", {{"userId", "61"}, {"status", status}, {"friendId", "63"}}, pell);
        EXPECT_EQ(answer["data"]["status"], true) << answer.dump();
        EXPECT_EQ(answer["data"]["message"], message);
        // Friendship is read in the direction from the caller, 61, to 63. The add has to come
        // before the removal, or the removal would have nothing to undo.
        EXPECT_EQ(server.State().friends.IsFriend(61, 63), friends);
    }
    // Both forms name user 1 but are sent with the token of user 61. The two endpoints spell the
    // field differently, "user_id" and "userId", and each has to check its own.
    const std::pair<const char*, Fields> forAnother[] = {{"users/getUsersForFriends.json", {{"user_id", "1"}, {"query", ""}}},
        {"users/addOrRemoveFriend.json", {{"userId", "1"}, {"status", "1"}, {"friendId", "63"}}}};
    for (const auto& [endpoint, form] : forAnother) {
        const json refused = PostJson(endpoint, form, pell);
        EXPECT_EQ(refused["data"]["status"], false) << endpoint;
        EXPECT_EQ(refused["data"]["message"], "You may not read or change another user's data.") << endpoint;
    }
    // The refused toggle must not have been stored either.
    EXPECT_FALSE(server.State().friends.IsFriend(1, 63));
}

TEST_F(ForumEndpointsTest, AnUnsharedProfileHasTheKeysOfAPublicOneNull)
{
    // The results are an array even for a single user. User 1 asks here for the profile of user
    // 62.
    const json hidden = GetJson("users/getuser/62.json", demo)["data"]["results"][0];
    EXPECT_EQ(hidden["name"], "Ysolde Mavel");
    EXPECT_EQ(hidden["usersetting"]["public_profile"], "0");
    for (const char* key : {"profile_desc", "location", "badges", "FullProfileImageUrl"}) {
        // Has to be an ASSERT: reading a missing key of a const json is undefined, and null must
        // be told apart from absent.
        ASSERT_TRUE(hidden["usersetting"].contains(key)) << key;
        EXPECT_TRUE(hidden["usersetting"][key].is_null()) << key;
    }
    EXPECT_TRUE(hidden["badge"].is_null());
    // The list of pictures is empty and not null, unlike the single values above.
    EXPECT_EQ(hidden["userimages"], json::array());
    // The parsed checks cover known keys only; the raw body shows whether a withheld value turns
    // up anywhere else.
    const std::string body = Get("users/getuser/62.json", demo)->body;
    for (const char* secret : {"Sorrel Bay", "Speaking practice", "ysolde.mavel", "1200"})
        EXPECT_EQ(body.find(secret), std::string::npos) << secret;
}

} // namespace
