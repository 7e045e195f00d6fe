// The forum's post page and post actions against the devserver: the rows of
// a post and its replies, replying, new topics, editing, deleting, reporting
// and approving, and the keyboard they are typed on.
#include "tests/forum/ForumScreen.h"

#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroMessage.h"
#include "widgets/ForumKeyboardController.h"

namespace {

using namespace forum_test;
using engine::Button;
using engine::SceneObject;
using engine::Text;
using engine::Vec2;

// New topics and replies both go to this endpoint; the form's "type" field, "create" or "reply",
// tells them apart.
constexpr const char* CreateEndpoint = "forum/createPost.json";
// An edit and a moderator's approval share this endpoint. The approval carries status "A", the
// edit has no status field.
constexpr const char* EditEndpoint = "forum/editPost.json";
constexpr const char* DeleteEndpoint = "forum/deletePost.json";
constexpr const char* FlagEndpoint = "forum/FlagAPost.json";

// Helpers for the post page on top of the forum screen fixture. The accessors go through Ui(),
// which looks the Canvas up at each call, so they need an open forum scene and follow a reload.
// References and row pointers kept by a test do not. The ASSERT macros return from the function
// they stand in, so a failed one in a helper ends the helper and the test goes on.
class ForumPostsTest : public ForumScreenTest {
protected:
    SceneObject& Details() { return *Ui().detailsPostPanel; }
    // Row 0 is the post itself and the replies follow. The vector is a snapshot, so it is taken
    // again after each answer that may rebuild the page.
    std::vector<SceneObject*> DetailRows() { return Rows(*Ui().childPostsScrollViewContent); }
    SceneObject& Keyboard() { return *Ui().keyboardObj; }
    // A key of the forum keyboard pressed (a frame first: a keyboard just shown wires its keys as it starts).
    void Key(std::string_view name)
    {
        RunFrames(1);
        SceneObject* key = Keyboard().FindDescendant(name);
        ASSERT_NE(key, nullptr) << name;
        key->GetComponent<Button>()->Press();
    }
    // Hides the inherited Type, which takes a field's path and fills an ordinary input field; a
    // test that needs that one names ForumScreenTest::Type.
    void Type(std::string_view letters)
    {
        // Each letter is looked up as a key of that one-character name, the blank as "Space". The
        // view points at the loop variable, which outlives the Key call.
        for (char c : letters)
            Key(c == ' ' ? std::string_view("Space") : std::string_view(&c, 1));
    }
    std::string Alert() { return TopPopup() ? TopPopup()->message : std::string("(none)"); }
    // The landscape post row of that title; null when none shows it.
    SceneObject* PostRowTitled(const std::string& title)
    {
        // Reads the landscape list whatever the screen's shape. With equal titles the first row
        // wins, and Part throws if a row has no title part.
        for (SceneObject* row : Rows(*Ui().forumPostPanelScrollViewContentL))
            if (Part<Text>(*row, "forumTitleText").text.Get() == title)
                return row;
        return nullptr;
    }
    // Runs one frame and does not wait for requests: where OK starts a reload, the caller has to
    // Settle afterwards.
    void CloseAlert()
    {
        ASSERT_TRUE(TopPopup());
        ASSERT_TRUE(PressPopup("OK"));
        RunFrames(1);
    }
    // Opens the post of `id` as a tap on its row does.
    void OpenPost(const std::string& id)
    {
        // Calls the handler directly, so the id need not be in any list shown. The tests with a
        // scripted answer pass "9", the id Page() gives its post.
        Ui().PostDetailsBtnClick(id);
        Settle();
        ASSERT_TRUE(Details().ActiveSelf());
    }
    // A post page answer: the post of `author` and replies of these authors.
    static json Page(int author, std::vector<int> replies, json audio = nullptr)
    {
        json main = Post(9, author);
        // Without a sound the key is still sent, holding null; with one it holds an object whose
        // "link" is the address.
        main["audio_detail"] = audio.is_null() ? json() : json {{"link", audio}};
        json children = json::array();
        for (std::size_t i = 0; i < replies.size(); ++i)
            children.push_back(Post(static_cast<int>(20 + i), replies[i]));
        main["child_forum_posts"] = children;
        return Envelope(main);
    }
    // The topic "How do I say good morning?" of the fixture's general forum, opened.
    std::string OpenGeneralTopic()
    {
        // No forum button is tapped on this way in, so the current forum is set by hand before the
        // post opens.
        Ui().currentForumListObj = std::make_shared<ForumListObj>(ForumListObj {"1", {}, {}, {}, "General", {}});
        // The id comes from the devserver's own state, found by title, so the tests do not depend
        // on how the fixture numbers its posts.
        for (const devserver::ForumPost& post : Server().State().forums.Posts(1))
            if (post.title == "How do I say good morning?") {
                OpenPost(std::to_string(post.id));
                return std::to_string(post.id);
            }
        // ADD_FAILURE and not ASSERT, because a fatal assertion cannot return from a function with
        // a result. The caller goes on with an empty id.
        ADD_FAILURE() << "no such topic";
        return "";
    }
};

TEST_F(ForumPostsTest, ThePostPageShowsThePostAndItsRepliesNearItsEndAndItsTitleGoesBackToTheTop)
{
    SignIn();
    OpenAndSettle();
    // The answer has to be scripted before the page is opened, since opening it sends the request.
    Server().Script(DetailsEndpoint).Json(Page(61, {62, 63}));
    OpenPost("9");
    EXPECT_EQ(Part<Text>(Details(), "forumTitleText").text.Get(), "Title 9");
    const auto rows = DetailRows();
    ASSERT_EQ(rows.size(), 3u);
    // The rows step down by 165 from -80: the post at -80, the replies at -245 and -410.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->Rect().LocalPosition(), (Vec2 {0, -80.0f - 165.0f * static_cast<float>(i)}));
    EXPECT_EQ(Ui().childPostsScrollViewContent->Rect().SizeDelta().y, 535);
    EXPECT_EQ(Part<Text>(*rows[1], "userNameText").text.Get(), "Author 62");
    EXPECT_TRUE(Shown(*rows[0], "postdetailsBtn")) << "the post's own mark";
    EXPECT_FALSE(Shown(*rows[1], "postdetailsBtn"));
    // The page covers the post lists whole: they are not drawn under it.
    EXPECT_FALSE(Find("Canvas/LandscapePanel/PostArea")->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/PortraitPanel/PostArea")->ActiveSelf());
    engine::Scrollbar& bar = Part<engine::Scrollbar>(*Details().FindDescendant("ReplyList"), "Scrollbar Vertical");
    // A value of 1 is the top of the list, as the title tap below shows, so 0.01 is just short of
    // the bottom.
    EXPECT_NEAR(bar.Value(), 0.01f, 0.001f);
    ASSERT_TRUE(Tap("Canvas/DetailsPostHolder/DetailsPostPanel/TopBar/ForumDetailsPost/postTitleBtn"));
    RunFrames(2);
    EXPECT_EQ(bar.Value(), 1);
    // Back: the page closes and the forum's page 1 comes again.
    Server().Recorder().Clear();
    // The recorder was emptied just before this tap, so the single post list request counted below
    // comes from going back.
    ASSERT_TRUE(Tap("Canvas/DetailsPostHolder/DetailsPostPanel/TopBar/DetailsBackBtn"));
    Settle();
    EXPECT_FALSE(Details().ActiveSelf());
    EXPECT_TRUE(Find("Canvas/LandscapePanel/PostArea")->ActiveSelf());
    EXPECT_TRUE(Find("Canvas/PortraitPanel/PostArea")->ActiveSelf());
    EXPECT_EQ(Details().Rect().OffsetMin().y, -6.390277f);
    EXPECT_EQ(Details().Rect().OffsetMax().y, -0.03212285f);
    ASSERT_EQ(Sent().Count(PostsEndpoint), 1u);
    EXPECT_EQ(Sent().Last(PostsEndpoint)->Field("page"), "1");
}

TEST_F(ForumPostsTest, AnAddressThatIsNotAbsoluteLeavesItsPictureOrSoundOutAndTheRowsAfterItStillCome)
{
    SignIn();
    OpenAndSettle();
    // Two kinds of bad address are used. The post's sound and its author's picture have a scheme
    // with a character no scheme may hold; the first reply's picture is a relative path.
    json page = Page(61, {62, 63}, "ht|p://127.0.0.1:1/backend/media/a.wav");
    page["data"]["results"]["user"]["usersetting"]["FullProfileImageUrl"] = "ht|p://127.0.0.1:1/backend/img/profile-61.png";
    page["data"]["results"]["child_forum_posts"][0]["user"]["usersetting"]["FullProfileImageUrl"] = "img/profile-62.png";
    Server().Script(DetailsEndpoint).Json(page);
    OpenPost("9");
    const auto rows = DetailRows();
    ASSERT_EQ(rows.size(), 3u);
    // The last row is the one that matters: it comes after both rows with bad addresses, so a
    // failure while filling either of them would leave it out.
    EXPECT_EQ(Part<Text>(*rows[2], "userNameText").text.Get(), "Author 63");
}

TEST_F(ForumPostsTest, ThePostPageReportsByItsOwnRules)
{
    struct Case {
        const char* name;
        bool moderator;
        int author;
        std::vector<int> replies;
        std::vector<bool> report; // the post, then each reply
    };
    // The viewer is user 1 as a learner and user 5 as a moderator. In the first case author 1
    // still gets a report button on the post but not on the reply, and author 61's reply gets one.
    // In the second the moderator's own reply 5 has none and 62's has.
    const Case cases[] = {
        {"a learner's own post and reply, another's reply", false, 1, {1, 61}, {true, false, true}},
        {"a moderator: none on the post, on others' replies", true, 61, {5, 62}, {false, false, true}},
        {"a role 4 author's post: its role is not read on this page", false, 60, {}, {true}},
    };
    for (const Case& c : cases) {
        // The account changes between cases, so each one signs in and loads the scene afresh.
        if (c.moderator)
            SignInModerator();
        else
            SignIn();
        OpenAndSettle();
        Server().Script(DetailsEndpoint).Json(Page(c.author, c.replies));
        OpenPost("9");
        const auto rows = DetailRows();
        // Fatal, because the loop below indexes the expected flags by row: one for the post and
        // one for each reply.
        ASSERT_EQ(rows.size(), c.report.size()) << c.name;
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(Shown(*rows[i], "reportBtn"), c.report[i]) << c.name << ", row " << i;
        // The page's badges come from no answer's field: nothing is drawn.
        SceneObject& badges = *rows[0]->FindDescendant("badgePanel");
        EXPECT_TRUE(badges.ActiveSelf());
        // The panel itself stays active, so the three badges in it are checked one by one.
        for (std::size_t b = 0; b < 3; ++b)
            EXPECT_FALSE(badges.Child(b)->ActiveSelf()) << c.name;
    }
}

TEST_F(ForumPostsTest, AReportIsChosenFromTheReasonsAndOtherExplainSendsItsWords)
{
    SignIn();
    OpenAndSettle();
    const std::string topic = OpenGeneralTopic();
    // These references hold for the whole test because the scene is never loaded again; only the
    // page's rows are rebuilt, and report() fetches those anew.
    SceneObject& panel = *Ui().reportPanel;
    engine::Dropdown& reasons = *Ui().reportOptions_dropdown;
    SceneObject& explain = Ui().OtherExplainReportIF->Owner();
    auto report = [&](std::size_t row) {
        Press(*DetailRows()[row], "reportBtn");
        ASSERT_TRUE(panel.ActiveSelf());
    };
    // The open list names its items by index and caption, so the first reason is "Item 0: Spam".
    // The reason must be in report_flagList: for another one the index would be the list's size
    // and no item would match.
    auto choose = [&](const std::string& reason) {
        ASSERT_TRUE(Tap("Canvas/ReportPanel/Panel/ReportOptions"));
        ASSERT_TRUE(Tap(*Find("Canvas/Dropdown List/Viewport/Content")
                             ->FindDescendant("Item "
                                 + std::to_string(std::find(WendroCommon::report_flagList.begin(), WendroCommon::report_flagList.end(), reason)
                                     - WendroCommon::report_flagList.begin())
                                 + ": " + reason)));
        RunFrames(1);
    };
    report(0);
    EXPECT_EQ(reasons.captionText->text.Get(), "Report Option");
    EXPECT_EQ(reasons.options.size(), 4u) << "the reasons of the last post list";
    Server().Recorder().Clear();
    // Nothing has been chosen yet, so this submit must stop at the alert, send no report and leave
    // the panel open.
    ASSERT_TRUE(Tap("Canvas/ReportPanel/Panel/SubmitBtn"));
    EXPECT_EQ(Alert(), WendroMessage::MESSAGE_FOR_SELECT_REPORT_OPTION);
    CloseAlert();
    EXPECT_EQ(Sent().Count(FlagEndpoint), 0u);
    EXPECT_TRUE(panel.ActiveSelf());

    choose("other (explain)");
    EXPECT_TRUE(explain.ActiveSelf());
    ASSERT_TRUE(Tap("Canvas/ReportPanel/Panel/SubmitBtn"));
    EXPECT_EQ(Alert(), WendroMessage::MESSAGE_FOR_REPORT_EXPLAIN);
    CloseAlert();
    // The explanation is an ordinary input field, not one typed on the forum keyboard, hence the
    // base class's Type.
    ASSERT_TRUE(ForumScreenTest::Type("Canvas/ReportPanel/Panel/OtherExplainReportIF", "an advert"));
    ASSERT_TRUE(Tap("Canvas/ReportPanel/Panel/SubmitBtn"));
    Settle();
    ASSERT_EQ(Sent().Count(FlagEndpoint), 1u);
    // The reason and the typed words travel in one field, joined by a colon and a blank.
    EXPECT_EQ(Sent().Last(FlagEndpoint)->form,
        (std::vector<std::pair<std::string, std::string>> {{"user_id", "1"}, {"post_id", topic}, {"report_type", "other (explain): an advert"}}));
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(Alert(), "Thank you. The post has been reported to the moderators.");
    // Emptied before the alert is closed, because its OK is what sends the reload counted below.
    Server().Recorder().Clear();
    CloseAlert();
    Settle();
    EXPECT_EQ(Sent().Count(PostsEndpoint), 1u) << "its OK reloads the forum";
    EXPECT_TRUE(explain.ActiveSelf()) << "the explanation keeps its text and its place";

    // The first reason is a choice like the others, sent as its caption alone.
    OpenGeneralTopic();

    // The explanation field is still showing from the report before, so choosing "Spam" also
    // proves that a plain reason hides it.
    report(2);
    choose("Spam");
    EXPECT_FALSE(explain.ActiveSelf());
    Server().Recorder().Clear();
    ASSERT_TRUE(Tap("Canvas/ReportPanel/Panel/SubmitBtn"));
    Settle();
    EXPECT_EQ(Sent().Last(FlagEndpoint)->Field("report_type"), "Spam");
    CloseAlert();
    Settle();

    // Without reasons from a post list, every submit alerts.
    WendroCommon::report_flagList.clear();
    // The reasons were cleared after the last reload had settled, as a post list brings them.
    // Opening a topic by its id asks for no post list, so they stay empty here.
    OpenGeneralTopic();
    report(3);
    EXPECT_TRUE(reasons.options.empty());
    ASSERT_TRUE(Tap("Canvas/ReportPanel/Panel/SubmitBtn"));
    EXPECT_EQ(Alert(), WendroMessage::MESSAGE_FOR_SELECT_REPORT_OPTION);
    CloseAlert();
    ASSERT_TRUE(Tap("Canvas/ReportPanel/Panel/CancelBtn"));
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_FALSE(explain.ActiveSelf());
}

TEST_F(ForumPostsTest, ADeleteAsksFirstAndItsAnswersOkReloadsPageOne)
{
    SignIn();
    OpenAndSettle();
    TapForumIn(*Ui().forumBtnScrollViewContentL, "General");
    // The row pointer is used for both presses of the delete button. That holds because Cancel
    // reloads nothing; after "Yes" the rows are fetched again.
    SceneObject* mine = PostRowTitled("My first sentence");
    ASSERT_NE(mine, nullptr);
    Server().Recorder().Clear();
    Press(*mine, "DeleteBtn");
    ASSERT_TRUE(TopPopup());
    EXPECT_EQ(TopPopup()->message, WendroMessage::MESSAGE_FOR_DELETE_POST_CONFIRMATION);
    EXPECT_EQ(TopPopup()->labels, (std::vector<std::string> {"Cancel", "Yes"}));
    ASSERT_TRUE(PressPopup("Cancel"));
    Settle();
    // Checks requests of every kind: neither the question nor its Cancel may reach the server.
    EXPECT_TRUE(Sent().All().empty());

    Press(*mine, "DeleteBtn");
    ASSERT_TRUE(PressPopup("Yes"));
    Settle();
    ASSERT_EQ(Sent().Count(DeleteEndpoint), 1u);
    // The form holds the post's id alone, without a user id.
    EXPECT_EQ(Sent().Last(DeleteEndpoint)->FieldNames(), (std::vector<std::string> {"post_id"}));
    EXPECT_EQ(Alert(), "The post has been deleted.");
    CloseAlert();
    Settle();
    ASSERT_EQ(Sent().Count(PostsEndpoint), 1u);
    EXPECT_EQ(Sent().Last(PostsEndpoint)->Field("page"), "1");
    for (SceneObject* row : Rows(*Ui().forumPostPanelScrollViewContentL))
        EXPECT_NE(Part<Text>(*row, "forumTitleText").text.Get(), "My first sentence");
}

TEST_F(ForumPostsTest, ANewTopicIsTypedOnTheKeyboardCheckedAndPostedAndNoneGoesIntoTheReportedPosts)
{
    SignIn();
    OpenAndSettle();
    // The topic is posted to the forum chosen here, which is why the form below expects forum_id
    // "1".
    TapForumIn(*Ui().forumBtnScrollViewContentL, "General");
    ASSERT_TRUE(Tap("Canvas/LandscapePanel/TopBarL/NewTopicBtnL"));
    SceneObject& panel = *Ui().createNewPostPanel;
    ASSERT_TRUE(panel.ActiveSelf());
    Server().Recorder().Clear();
    // Both texts are empty now and the alert is about the title, so the title is checked before
    // the details.
    ASSERT_TRUE(Tap("Canvas/CreateNewPostPanel/Panel/SubmitBtn"));
    EXPECT_EQ(Alert(), WendroMessage::MESSAGE_FOR_ENTER_FORUM_TITLE);
    CloseAlert();
    ASSERT_TRUE(Tap("Canvas/CreateNewPostPanel/Panel/CustomIFForPostTitle"));
    EXPECT_TRUE(Keyboard().ActiveSelf());
    Type("sela");
    EXPECT_EQ(Ui().forumCreateTitleText->text.Get(), "sela");
    EXPECT_FALSE(Find("Canvas/CreateNewPostPanel/Panel/CustomIFForPostTitle/Placeholder")->ActiveSelf());
    // The title is filled and the details are still empty, which brings the second message. The
    // keyboard stays open meanwhile.
    ASSERT_TRUE(Tap("Canvas/CreateNewPostPanel/Panel/SubmitBtn"));
    EXPECT_EQ(Alert(), WendroMessage::MESSAGE_FOR_ENTER_FORUM_DETAILS);
    CloseAlert();
    EXPECT_TRUE(panel.ActiveSelf());
    // Tapping the other field moves the open keyboard to it without a dismissal; what is typed
    // next must leave the title at "sela".
    ASSERT_TRUE(Tap("Canvas/CreateNewPostPanel/Panel/CustomIFForPostDetails"));
    Type("tavu ren");
    // On this keyboard RETURN is a line break and not a submit, so the content becomes "tavu
    // ren\nvunai" and nothing is sent yet.
    Key("RETURN");
    Type("vunai");
    EXPECT_TRUE(Sent().All().empty());
    ASSERT_TRUE(Tap("Canvas/CreateNewPostPanel/Panel/SubmitBtn"));
    EXPECT_FALSE(Keyboard().ActiveSelf());
    Settle();
    ASSERT_EQ(Sent().Count(CreateEndpoint), 1u);
    // The form is compared as a list of pairs, so the order of the fields counts as well as their
    // values.
    EXPECT_EQ(Sent().Last(CreateEndpoint)->form,
        (std::vector<std::pair<std::string, std::string>> {
            {"forum_id", "1"}, {"user_id", "1"}, {"title", "sela"}, {"content", "tavu ren\nvunai"}, {"type", "create"}}));
    EXPECT_FALSE(panel.ActiveSelf()) << "the reload closes it";
    EXPECT_EQ(Part<Text>(*Rows(*Ui().forumPostPanelScrollViewContentL)[0], "forumTitleText").text.Get(), "sela");

    SignInModerator();
    OpenAndSettle();
    // The scene has been loaded again for the moderator, so the panel is asked for through Ui()
    // below and not through the earlier reference.
    TapForumIn(*Ui().forumBtnScrollViewContentL, "Reported Posts");
    ASSERT_TRUE(Tap("Canvas/LandscapePanel/TopBarL/NewTopicBtnL"));
    EXPECT_EQ(Alert(), WendroMessage::MESSAGE_FOR_NEW_POST_NOT_CREATED_UNDER_REPORT_PORT);
    EXPECT_FALSE(Ui().createNewPostPanel->ActiveSelf());
}

TEST_F(ForumPostsTest, AReplyIsCheckedSentAndThePageComesAgainWithIt)
{
    SignIn();
    OpenAndSettle();
    const std::string topic = OpenGeneralTopic();
    // Counted first, so the test holds however many replies the fixture's topic has.
    const std::size_t before = DetailRows().size();
    Server().Recorder().Clear();
    ASSERT_TRUE(Tap("Canvas/DetailsPostHolder/DetailsPostPanel/ReplyBar/SubmitBtn"));
    EXPECT_EQ(Alert(), WendroMessage::MESSAGE_FOR_REPLY_NOT_BE_EMPTY);
    CloseAlert();
    EXPECT_TRUE(Sent().All().empty());

    ASSERT_TRUE(Tap("Canvas/DetailsPostHolder/DetailsPostPanel/ReplyBar/ReplyCustomIFBtn"));
    ASSERT_TRUE(Keyboard().ActiveSelf());
    EXPECT_FALSE(Ui().replySubmitBtn->ActiveSelf()) << "the keyboard's RETURN breaks lines; the button waits";
    Type("ora sela");
    Key("DISMISS");
    EXPECT_TRUE(Ui().replySubmitBtn->ActiveSelf());
    // Dismissing the keyboard from the reply field puts the page at y -1. A dismissal from another
    // panel's text must not do this, as the keyboard test checks with -30.
    EXPECT_EQ(Details().Rect().LocalPosition().y, -1);
    // A refused reply keeps its text.
    Server().Script(CreateEndpoint).Failure("The village is closed for the night.");
    // The scripted refusal serves this one request. The same submit further down is answered from
    // the devserver's state and succeeds.
    ASSERT_TRUE(Tap("Canvas/DetailsPostHolder/DetailsPostPanel/ReplyBar/SubmitBtn"));
    Settle();
    EXPECT_EQ(Alert(), "The village is closed for the night.");
    CloseAlert();
    EXPECT_EQ(Ui().replyText->text.Get(), "ora sela");

    Server().Recorder().Clear();
    ASSERT_TRUE(Tap("Canvas/DetailsPostHolder/DetailsPostPanel/ReplyBar/SubmitBtn"));
    Settle();
    ASSERT_EQ(Sent().Count(CreateEndpoint), 1u);
    // A reply carries the topic's title as its own and names the topic in parent_id.
    EXPECT_EQ(Sent().Last(CreateEndpoint)->form,
        (std::vector<std::pair<std::string, std::string>> {{"forum_id", "1"}, {"user_id", "1"}, {"title", "How do I say good morning?"},
            {"content", "ora sela"}, {"type", "reply"}, {"parent_id", topic}}));
    EXPECT_EQ(Ui().replyText->text.Get(), "");
    EXPECT_TRUE(Find("Canvas/DetailsPostHolder/DetailsPostPanel/ReplyBar/ReplyCustomIFBtn/Placeholder")->ActiveSelf());
    EXPECT_EQ(Sent().Count(DetailsEndpoint), 1u) << "the page is asked for again";
    ASSERT_EQ(DetailRows().size(), before + 1);
    EXPECT_EQ(Part<Text>(*DetailRows().back(), "postText").text.Get(), "ora sela");
}

TEST_F(ForumPostsTest, TheForumKeyboardTypesIntoItsTextAndShowsThePlaceholderWhileItIsEmpty)
{
    SignIn();
    OpenAndSettle();
    OpenGeneralTopic();
    ASSERT_TRUE(Tap("Canvas/DetailsPostHolder/DetailsPostPanel/ReplyBar/ReplyCustomIFBtn"));
    auto& host = *Keyboard().GetComponent<ForumKeyboardController>();
    // Compares pointers: the keyboard must hold the very text object of the reply bar, not one
    // with equal content.
    EXPECT_EQ(host.Text.Get(), Ui().replyText.Get());
    SceneObject& placeholder = *Find("Canvas/DetailsPostHolder/DetailsPostPanel/ReplyBar/ReplyCustomIFBtn/Placeholder");
    // DELETE on an empty text must do nothing and leave the placeholder showing.
    Key("DELETE");
    EXPECT_EQ(Ui().replyText->text.Get(), "");
    EXPECT_TRUE(placeholder.ActiveSelf());
    Type("a");
    EXPECT_FALSE(placeholder.ActiveSelf());
    Key("RETURN");
    EXPECT_EQ(Ui().replyText->text.Get(), "a\n");
    // The text is "a" and a line break, two characters, so two presses empty it and bring the
    // placeholder back.
    Key("DELETE");
    Key("DELETE");
    EXPECT_TRUE(placeholder.ActiveSelf());
    Key("DISMISS");
    EXPECT_FALSE(Keyboard().ActiveSelf());
    EXPECT_TRUE(Ui().replySubmitBtn->ActiveSelf());
    // A text of another panel: the dismissal leaves the post page where it is.
    Details().Rect().SetLocalPosition({0, -30});
    // The -30 set just before is a mark: had the dismissal treated this title like the reply
    // field, the page would be at -1.
    Ui().EditPost("T", "C", "1");
    ASSERT_TRUE(Tap("Canvas/EditPostPanel/Panel/CustomIFForEditPostTitle"));
    Key("DISMISS");
    EXPECT_EQ(Details().Rect().LocalPosition().y, -30);
}

TEST_F(ForumPostsTest, AnEditOpensWithThePostsTextsAndItsAnswerClosesThePanelAndReloads)
{
    SignIn();
    OpenAndSettle();
    TapForumIn(*Ui().forumBtnScrollViewContentL, "General");
    SceneObject* mine = PostRowTitled("My first sentence");
    ASSERT_NE(mine, nullptr);
    Press(*mine, "EditBtn");
    SceneObject& panel = *Ui().editPostPanel;
    ASSERT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(Ui().editForumTitleText->text.Get(), "My first sentence");
    EXPECT_EQ(Ui().editForumDetailsText->text.Get(), "Tavu ren, sela vunai! Did I get it right?");
    EXPECT_FALSE(Find("Canvas/EditPostPanel/Panel/CustomIFForEditPostTitle/Placeholder")->ActiveSelf());
    ASSERT_TRUE(Tap("Canvas/EditPostPanel/Panel/CustomIFForEditPostTitle"));
    // Nine presses take off "sentence" and the blank before it: 17 characters become the 8 of "My
    // first".
    for (int i = 0; i < 9; ++i)
        Key("DELETE");
    EXPECT_EQ(Ui().editForumTitleText->text.Get(), "My first");
    Server().Recorder().Clear();
    ASSERT_TRUE(Tap("Canvas/EditPostPanel/Panel/SubmitBtn"));
    Settle();
    ASSERT_EQ(Sent().Count(EditEndpoint), 1u);
    EXPECT_EQ(Sent().Last(EditEndpoint)->Field("title"), "My first");
    // An edit must not carry a status, since that field is what makes the same endpoint an
    // approval.
    EXPECT_FALSE(Sent().Last(EditEndpoint)->Field("status").has_value());
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(Sent().Count(PostsEndpoint), 1u);
}

TEST_F(ForumPostsTest, AModeratorsApprovalTakesThePostOffTheReportedPosts)
{
    SignInModerator();
    OpenAndSettle();
    TapForumIn(*Ui().forumBtnScrollViewContentL, "Reported Posts");
    // Fatal, since the first row is pressed next; the count also sets the base for the single row
    // left at the end.
    ASSERT_EQ(Rows(*Ui().forumPostPanelScrollViewContentL).size(), 2u);
    Server().Recorder().Clear();
    Press(*Rows(*Ui().forumPostPanelScrollViewContentL)[0], "ApproveBtn");
    Settle();
    ASSERT_EQ(Sent().Count(EditEndpoint), 1u);
    EXPECT_EQ(Sent().Last(EditEndpoint)->Field("status"), "A");
    // The reload has to go to the reported posts' own endpoint and not to the ordinary post list.
    ASSERT_EQ(Sent().Count(ReportedEndpoint), 1u) << "the reported posts again, page 1";
    EXPECT_EQ(Sent().Last(ReportedEndpoint)->Field("q"), "");
    // The rows are fetched again here because the reload has replaced those counted before the
    // approval.
    EXPECT_EQ(Rows(*Ui().forumPostPanelScrollViewContentL).size(), 1u);
}

} // namespace
