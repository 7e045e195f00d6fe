// The forum's requests as the devserver receives them, and the reading of its
// answers into the screen's records.
#include "tests/forum/ForumScreen.h"

#include <functional>

#include "forum/ForumAnswerReader.h"
#include "foundation/WendroCommon.h"
#include "tests/support/ScopedTimeZone.h"

namespace {

using namespace forum_test;
using Fields = std::vector<std::pair<std::string, std::string>>;

class ForumAnswersTest : public ForumScreenTest {
protected:
    void SetUp() override
    {
        SignIn();
        OpenAndSettle();
        Clear();
    }
    void Clear() { Server().Recorder().Clear(); }
};

TEST_F(ForumAnswersTest, TheFifteenRequestsSendTheirFieldsInOrderWithTheBearerHeader)
{
    testing_support::ScopedTimeZone india("IST-5:30");
    const std::string bearer = "Bearer " + WC::ACCESS_TOKEN;
    struct Case {
        const char* name;
        std::function<void(ForumController&)> send;
        const char* endpoint;
        Fields fields;
    };
    const Case cases[] = {
        {"forum list of a level's units", [](ForumController& c) { c.ForumListAPICall("2", "", "unitfetch", "forumListAPI"); }, ForumsEndpoint,
            {{"path_id", "1"}, {"user_id", "1"}, {"level_id", "2"}, {"labelType", "unitfetch"}}},
        {"forum list", [](ForumController& c) { c.ForumListAPICall("", "", "", "forumListAPI"); }, ForumsEndpoint, {{"path_id", "1"}, {"user_id", "1"}}},
        {"posts", [](ForumController& c) { c.ForumPostListAPICall("7", "2", "", "forumPostListAPI"); }, PostsEndpoint,
            {{"user_id", "1"}, {"page", "2"}, {"forum_id", "7"}, {"type", "normal"}, {"timestamp_offset", "19800"}, {"q", ""}}},
        {"reported posts", [](ForumController& c) { c.FlagForumPostListAPICall("spam", "flagForumPostListAPI"); }, ReportedEndpoint,
            {{"page", "1"}, {"timestamp_offset", "19800"}, {"q", "spam"}}},
        {"new topic", [](ForumController& c) { c.ForumPostCreateAPICall("7", "T", "C", "create", "forumPostCreateAPI"); }, "forum/createPost.json",
            {{"forum_id", "7"}, {"user_id", "1"}, {"title", "T"}, {"content", "C"}, {"type", "create"}}},
        {"reply", [](ForumController& c) { c.ForumReplyPostAPICall("7", "T", "C", "reply", "9", "forumReplyPostAPI"); }, "forum/createPost.json",
            {{"forum_id", "7"}, {"user_id", "1"}, {"title", "T"}, {"content", "C"}, {"type", "reply"}, {"parent_id", "9"}}},
        {"details", [](ForumController& c) { c.ForumPostDetailsAPICall("9", "forumPostDetailsAPI"); }, DetailsEndpoint,
            {{"post_id", "9"}, {"user_id", "1"}, {"timestamp_offset", "19800"}}},
        {"edit", [](ForumController& c) { c.ForumPostEditAPICall("T", "C", "999", "forumPostEditAPI"); }, "forum/editPost.json",
            {{"title", "T"}, {"content", "C"}, {"user_id", "1"}, {"post_id", "999"}}},
        {"approve", [](ForumController& c) { c.ForumPostApproveAPICall("T", "C", "999", "forumPostApporveAPI"); }, "forum/editPost.json",
            {{"title", "T"}, {"content", "C"}, {"user_id", "1"}, {"post_id", "999"}, {"status", "A"}}},
        {"delete", [](ForumController& c) { c.ForumPostDeleteAPICall("999", "deletePostAPI"); }, "forum/deletePost.json", {{"post_id", "999"}}},
        {"report", [](ForumController& c) { c.FlagPostAPICall("999", "Spam", "flagPostAPICall"); }, "forum/FlagAPost.json",
            {{"user_id", "1"}, {"post_id", "999"}, {"report_type", "Spam"}}},
        {"friends", [](ForumController& c) { c.UserFriendListAPICall("userfriendListAPI"); }, FriendsEndpoint, {{"user_id", "1"}}},
        {"user search", [](ForumController& c) { c.GetUserForFriendsAPICall("", "getUserForFriendsAPI"); }, "users/getUsersForFriends.json",
            {{"user_id", "1"}, {"query", ""}}},
        {"a friend's topics", [](ForumController& c) { c.FriendPostListAPICall("61", "", "1", "", "friendPostListAPI"); }, PostsEndpoint,
            {{"user_id", "61"}, {"page", "1"}, {"type", "postbyuser"}, {"timestamp_offset", "19800"}, {"q", ""}}},
        {"add a friend", [](ForumController& c) { c.FriendInviteOrDeleteAPICall("1", "1", "61", "addOrRemoveFriendAPI"); },
            "users/addOrRemoveFriend.json", {{"userId", "1"}, {"status", "1"}, {"friendId", "61"}}},
    };
    for (const Case& c : cases) {
        Clear();
        c.send(Controller());
        Settle();
        while (TopPopup())
            (void)PressPopup("OK");
        const auto sent = Sent().To(c.endpoint);
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].method, "POST") << c.name;
        EXPECT_EQ(sent[0].form, c.fields) << c.name;
        EXPECT_EQ(sent[0].Header("Authorization"), bearer) << c.name;
    }

    Clear();
    Controller().GetUserDetailsAPICall("61", "publicUserDetailsAPI");
    Settle();
    ASSERT_EQ(Sent().Count("users/getuser/61.json"), 1u);
    EXPECT_EQ(Sent().Last("users/getuser/61.json")->method, "GET");
    EXPECT_TRUE(Sent().Last("users/getuser/61.json")->form.empty());
    // The id goes into the address: one that is not all digits is not asked for.
    for (const char* id : {"", "6x", "../1", "-1"}) {
        Clear();
        Controller().GetUserDetailsAPICall(id, "publicUserDetailsAPI");
        Settle();
        EXPECT_TRUE(Sent().All().empty()) << id;
    }
    // Without a token the header still says "Bearer " (its trailing blank does not survive HTTP).
    Clear();
    WC::ACCESS_TOKEN.clear();
    Controller().UserFriendListAPICall("userfriendListAPI");
    Settle();
    EXPECT_EQ(Sent().Last(FriendsEndpoint)->Header("Authorization"), "Bearer");
}

TEST_F(ForumAnswersTest, TheOffsetIsTheStandardOneInWholeSecondsEastOfUtc)
{
    for (const auto& [zone, offset] :
        std::vector<std::pair<std::string, std::string>> {{"UTC0", "0"}, {"IST-5:30", "19800"}, {"EST5EDT,M3.2.0,M11.1.0", "-18000"}}) {
        testing_support::ScopedTimeZone here(zone);
        Clear();
        Controller().ForumPostDetailsAPICall("1", "forumPostDetailsAPI");
        Settle();
        EXPECT_EQ(Sent().Last(DetailsEndpoint)->Field("timestamp_offset"), offset) << zone;
    }
}

TEST_F(ForumAnswersTest, AForumListOfNoForumsEmptiesTheButtonsAndResultsThatAreNoListChangeNothing)
{
    engine::SceneObject& buttons = *Ui().forumBtnScrollViewContentL;
    ASSERT_EQ(Rows(buttons).size(), 3u);
    EXPECT_TRUE(Answer(Envelope(json::object()), "forumListAPI"));
    RunFrames(1);
    EXPECT_TRUE(Ui().forumList.empty());
    EXPECT_EQ(Rows(buttons).size(), 3u) << "results that are an object do not call the screen";
    EXPECT_TRUE(Answer(Envelope(json::array()), "forumListAPI"));
    RunFrames(1);
    EXPECT_TRUE(Rows(buttons).empty());
    // A forum of null id is the reported posts' (not an empty id).
    EXPECT_TRUE(Answer(Envelope(json::array({Forum(nullptr, "Reported Posts")})), "forumListAPI"));
    ASSERT_EQ(Ui().forumList.size(), 1u);
    EXPECT_FALSE(Ui().forumList[0]->id.has_value());
}

TEST_F(ForumAnswersTest, APostListOfPageOneReplacesTheListAndALaterPageAppends)
{
    ASSERT_TRUE(Answer(PostPage(json::array({Post(1, 61), Post(2, 62)}), 1, 4), "forumPostListAPI"));
    ASSERT_TRUE(Answer(PostPage(json::array({Post(3, 61)}), 3, 4), "forumPostListAPI"));
    ASSERT_EQ(Ui().forumPostList.size(), 3u);
    EXPECT_EQ(*Ui().forumPostList[2]->id, "3");
    EXPECT_EQ(Ui().currentForumPostListPageInfo.currentPage, 3);
    EXPECT_EQ(Ui().currentForumPostListPageInfo.totalPage, 4);
    RunFrames(1);
    EXPECT_EQ(Rows(*Ui().forumPostPanelScrollViewContentL).size(), 3u);
    ASSERT_TRUE(Answer(PostPage(json::array({Post(4, 61)}), 1, 1), "friendPostListAPI"));
    ASSERT_EQ(Ui().forumPostList.size(), 1u);
    EXPECT_EQ(WendroCommon::report_flagList, (std::vector<std::string> {"Spam", "other (explain)"}));
    // Reasons that are no list leave the reasons as they were.
    ASSERT_TRUE(Answer(PostPage(json::array({Post(5, 61)}), 1, 1, "none"), "flagForumPostListAPI"));
    EXPECT_EQ(WendroCommon::report_flagList.size(), 2u);
}

TEST_F(ForumAnswersTest, BadPostListsEndWhereTheyBreakAndLeaveTheRowsAsTheyWere)
{
    ASSERT_TRUE(Answer(PostPage(json::array({Post(1, 61), Post(2, 62)}), 1, 2), "forumPostListAPI"));
    RunFrames(1);
    engine::SceneObject& rows = *Ui().forumPostPanelScrollViewContentL;
    ASSERT_EQ(Rows(rows).size(), 2u);
    struct Case {
        const char* name;
        std::function<void(json&)> spoil;
        int postsLeft; // in forumPostList afterwards
    };
    const Case cases[] = {
        {"no report_flag", [](json& a) { a["data"]["results"].erase("report_flag"); }, 0},
        {"report_flag null", [](json& a) { a["data"]["results"]["report_flag"] = nullptr; }, 0},
        {"items missing", [](json& a) { a["data"]["results"].erase("items"); }, 0},
        {"a page that is text", [](json& a) { a["data"]["results"]["pageinfo"]["currentpage"] = "one"; }, 2},
        {"audio_detail without its link, on the second item", [](json& a) { a["data"]["results"]["items"][1]["audio_detail"] = json::object(); }, 1},
        {"a null usersetting", [](json& a) { a["data"]["results"]["items"][0]["user"]["usersetting"] = nullptr; }, 0},
        {"a badge without fire days",
            [](json& a) {
                a["data"]["results"]["items"][0]["user"]["badge"] = {{"socialpoint", 5}, {"levelbadge", json::array()}};
            },
            0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Answer(PostPage(json::array({Post(1, 61), Post(2, 62)}), 1, 2), "forumPostListAPI"));
        Ui().currentForumPostListPageInfo = {1, 0};
        RunFrames(1);
        json answer = PostPage(json::array({Post(7, 61), Post(8, 62)}), 1, 5);
        c.spoil(answer);
        EXPECT_FALSE(Answer(answer, "forumPostListAPI")) << c.name;
        RunFrames(1);
        EXPECT_EQ(static_cast<int>(Ui().forumPostList.size()), c.postsLeft) << c.name;
        ASSERT_EQ(Rows(rows).size(), 2u) << c.name << ": the rows are not laid out again";
        EXPECT_EQ(Part<engine::Text>(*Rows(rows)[0], "forumTitleText").text.Get(), "Title 1") << c.name;
        if (c.postsLeft != 2) {
            EXPECT_EQ(Ui().currentForumPostListPageInfo.totalPage, 5) << c.name << ": the page state is stored first";
        }
    }
    EXPECT_FALSE(Answer(std::string("<html>Bad gateway</html>"), "forumPostListAPI"));
    EXPECT_EQ(Rows(rows).size(), 2u);
}

TEST_F(ForumAnswersTest, APostsSoundAndBadgeAreReadWhenTheyAreThereAndNullLeavesThemUnset)
{
    json withSound = Post(1, 61, Badge(260, 9, {{{"name", "L1"}, {"image", "https://api.tavunai.example/l1.png"}, {"status", true}}}));
    withSound["audio_detail"] = {{"link", "https://api.tavunai.example/audio/a.wav"}};
    json nullSound = Post(2, 62);
    nullSound["audio_detail"] = nullptr;
    ASSERT_TRUE(Answer(PostPage(json::array({withSound, nullSound, Post(3, 63)})), "forumPostListAPI"));
    const auto& posts = Ui().forumPostList;
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(posts[0]->audio_link, "https://api.tavunai.example/audio/a.wav");
    EXPECT_EQ(posts[0]->social_point, 260);
    EXPECT_EQ(posts[0]->fire_day, 9);
    EXPECT_EQ(posts[0]->level_badge_image_url, "https://api.tavunai.example/l1.png");
    EXPECT_EQ(posts[0]->user_role_id, "2");
    EXPECT_EQ(posts[0]->viewer_count, "0") << "numbers keep their text form";
    for (const auto& post : {posts[1], posts[2]}) {
        EXPECT_FALSE(post->audio_link.has_value());
        EXPECT_EQ(post->social_point, 0);
        EXPECT_EQ(post->fire_day, 0);
        EXPECT_FALSE(post->level_badge_image_url.has_value()) << "null without a badge";
        EXPECT_FALSE(post->user_pic_url.has_value()) << "null, not the empty text";
    }
}

TEST_F(ForumAnswersTest, TheHighestLevelBadgeIsTheLastEarnedOne)
{
    auto badges = [](std::vector<json> statuses) {
        json list = json::array();
        for (std::size_t i = 0; i < statuses.size(); ++i)
            list.push_back({{"name", "L"}, {"image", "badge-" + std::to_string(i + 1)}, {"status", statuses[i]}});
        return list;
    };
    struct Case {
        json levelbadge;
        std::string highest;
    };
    const Case cases[] = {
        {badges({false, true, false, true, false}), "badge-4"},
        {badges({true, false, false}), "badge-1"},
        {badges({"True", " true ", "FALSE"}), "badge-2"},
        {json::array(), ""},
        {nullptr, ""},
        {json::object(), ""},
        {"badge", ""},
    };
    for (const Case& c : cases) {
        json value = c.levelbadge;
        EXPECT_EQ(ForumController::Get_highestLevelBadgeUrl(value), c.highest) << c.levelbadge.dump();
    }
    json unreadable = badges({true, "maybe"});
    EXPECT_THROW(ForumController::Get_highestLevelBadgeUrl(unreadable), engine::JsonError);
}

TEST_F(ForumAnswersTest, ThePostDetailsLeaveTheAuthorsRoleAndBadgeUnreadAndPutThePostFirst)
{
    json main = Post(9, 61, Badge(5000, 20), 4);
    main["audio_detail"] = {{"link", "https://api.tavunai.example/audio/b.wav"}};
    json reply = Post(10, 1, Badge(100, 3));
    reply["audio_detail"] = {{"link", "https://api.tavunai.example/audio/c.wav"}};
    main["child_forum_posts"] = json::array({reply, Post(11, 62)});
    ASSERT_TRUE(Answer(Envelope(main), "forumPostDetailsAPI"));
    const auto& details = Ui().currentPostDetailsObj;
    ASSERT_TRUE(details);
    ASSERT_EQ(details->childPostList.size(), 3u);
    EXPECT_EQ(details->childPostList[0], details->mainPost) << "the same record";
    EXPECT_FALSE(details->mainPost->user_role_id.has_value());
    EXPECT_EQ(details->mainPost->social_point, 0);
    EXPECT_FALSE(details->mainPost->level_badge_image_url.has_value());
    EXPECT_EQ(details->mainPost->audio_link, "https://api.tavunai.example/audio/b.wav");
    EXPECT_FALSE(details->childPostList[1]->audio_link.has_value()) << "replies have no sound";
    EXPECT_EQ(*details->childPostList[2]->id, "11");

    json alone = Post(12, 61);
    alone["audio_detail"] = nullptr;
    alone["child_forum_posts"] = json::array();
    ASSERT_TRUE(Answer(Envelope(alone), "forumPostDetailsAPI"));
    EXPECT_EQ(Ui().currentPostDetailsObj->childPostList.size(), 1u);
    alone.erase("audio_detail");
    EXPECT_FALSE(Answer(Envelope(alone), "forumPostDetailsAPI")) << "the post page's sound must be said, null for none";
    EXPECT_EQ(*Ui().currentPostDetailsObj->mainPost->id, "12");
}

TEST_F(ForumAnswersTest, FriendsCarryTheirTopicsAndTheSearchKeepsOnlyThoseNotYetFriends)
{
    auto user = [](int id, json status, json topics = nullptr) {
        return json {{"id", id}, {"name", "U" + std::to_string(id)}, {"email", nullptr}, {"image", nullptr}, {"location", "Vell"},
            {"profile_desc", ""}, {"userType", "fb"}, {"postCounter", std::move(topics)}, {"friendstatus", std::move(status)}};
    };
    ASSERT_TRUE(Answer(Envelope(json({{"resultSet", json::array({user(3, true, 12), user(5, "True", "0")})}})), "userfriendListAPI"));
    ASSERT_EQ(Ui().friendList.size(), 2u);
    EXPECT_EQ(Ui().friendList[0]->post_counter, "12");
    EXPECT_EQ(Ui().friendList[1]->profile_desc, "") << "the empty text, not null";
    EXPECT_FALSE(Ui().friendList[0]->email.has_value());

    ASSERT_TRUE(Answer(Envelope(json({{"resultSet", json::array({user(3, true), user(61, false), user(62, nullptr), user(63, " FALSE ")})}})), "getUserForFriendsAPI"));
    std::vector<std::string> listed;
    for (const auto& found : Ui().userForFriendList)
        listed.push_back(*found->id);
    EXPECT_EQ(listed, (std::vector<std::string> {"61", "62", "63"}));
    EXPECT_FALSE(Ui().userForFriendList[0]->post_counter.has_value()) << "the search does not read topics";

    ASSERT_TRUE(Answer(Envelope(json({{"resultSet", json::array({user(3, true)})}})), "getUserForFriendsAPI"));
    EXPECT_TRUE(Ui().userForFriendList.empty());
    EXPECT_FALSE(Answer(Envelope(json({{"resultSet", json::array({user(3, "yes")})}})), "getUserForFriendsAPI"));
    ASSERT_TRUE(Answer(Envelope(json({{"resultSet", "none"}})), "userfriendListAPI"));
    EXPECT_TRUE(Ui().friendList.empty());
}

TEST_F(ForumAnswersTest, AProfileReadsItsSettingsAndBadgeOnlyBesideSettingsThatAreThere)
{
    const std::size_t ownGallery = WendroCommon::userImgList.size();
    json record = {{"id", 61}, {"name", "Pell Ordan"},
        {"userimages", {{{"id", 611}, {"image", "g1.png"}, {"FullImageUrl", "https://api.tavunai.example/g1.png"}}}},
        {"usersetting", {{"profile_desc", nullptr}, {"location", "Harrow Point"}, {"badges", ""}, {"public_profile", "1"}, {"FullProfileImageUrl", "https://api.tavunai.example/p.png"}}},
        {"badge", Badge(4, 0)}};
    ASSERT_TRUE(Answer(Envelope(json::array({record})), "publicUserDetailsAPI"));
    const auto& profile = Ui().currentUserProfileObj;
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->name, "Pell Ordan");
    EXPECT_FALSE(profile->id.has_value());
    EXPECT_FALSE(profile->profile_description.has_value());
    EXPECT_EQ(profile->location, "Harrow Point");
    EXPECT_EQ(profile->public_profile, "1");
    ASSERT_EQ(profile->userImgList.size(), 1u);
    EXPECT_EQ(profile->userImgList[0].imageName, "g1.png");
    EXPECT_EQ(profile->social_point, 4);
    EXPECT_EQ(profile->level_badge_img_url, "") << "no earned badge: the empty text";

    // Without settings nothing beside the name and the gallery is read, the badge neither.
    record["usersetting"] = nullptr;
    record["badge"] = "never read";
    record["userimages"] = nullptr;
    ASSERT_TRUE(Answer(Envelope(json::array({record})), "publicUserDetailsAPI"));
    EXPECT_FALSE(Ui().currentUserProfileObj->public_profile.has_value());
    EXPECT_FALSE(Ui().currentUserProfileObj->level_badge_img_url.has_value());
    EXPECT_TRUE(Ui().currentUserProfileObj->userImgList.empty());
    EXPECT_EQ(WendroCommon::userImgList.size(), ownGallery) << "another user's gallery is not the user's";
    EXPECT_FALSE(Answer(Envelope(json::array()), "publicUserDetailsAPI"));
}

} // namespace
