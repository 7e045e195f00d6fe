// The forum screen's frame against the devserver: the forum lists, the post
// lists with their buttons and badges, paging, search, the side panels and
// the token cycle.
#include "tests/forum/ForumScreen.h"

#include "account/SocialPointTiers.h"
#include "engine/platform/Device.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroMessage.h"
#include "tests/support/ScopedTimeZone.h"
#include "widgets/Theme.h"
#include "widgets/TierPictures.h"

namespace {

using namespace forum_test;
using engine::Button;
using engine::Image;
using engine::SceneObject;
using engine::Text;
using engine::Vec2;

class ForumListsTest : public ForumScreenTest {
protected:
    SceneObject& ForumsL() { return *Ui().forumBtnScrollViewContentL; }
    SceneObject& ForumsP() { return *Ui().forumBtnScrollViewContentP; }
    SceneObject& PostsL() { return *Ui().forumPostPanelScrollViewContentL; }
    SceneObject& PostsP() { return *Ui().forumPostPanelScrollViewContentP; }
    // Taps the forum of that title in the list the learner sees.
    void TapForum(const std::string& title)
    {
        // Landscape means strictly wider than high. A square screen therefore counts as portrait,
        // which is the layout the screen itself shows there.
        TapForumIn(engine::Device::ScreenSize().x > engine::Device::ScreenSize().y ? ForumsL() : ForumsP(), title);
    }
    bool NewTopicShown() { return Ui().newTopicBtnObjL->ActiveSelf() && Ui().newTopicBtnObjP->ActiveSelf(); }
    // Not the opposite of NewTopicShown(): if the two layouts disagree, both functions return
    // false, so either expectation catches a button that was switched in one layout alone.
    bool NewTopicHidden() { return !Ui().newTopicBtnObjL->ActiveSelf() && !Ui().newTopicBtnObjP->ActiveSelf(); }
    // Scrolls the post list the learner sees to its end.
    void ScrollToEnd(bool landscape = true)
    {
        (landscape ? Ui().verticalScrollBarL : Ui().verticalScrollBarP)->SetValue(0);
        // The frames let the screen notice the moved scrollbar and send its request, and Settle()
        // then waits for the answer. Callers can therefore count requests and rows straight away.
        RunFrames(2);
        Settle();
    }
    // A selected button has both the primary background and white text, so a half-updated button
    // counts as not selected.
    static bool Selected(SceneObject& button)
    {
        return button.GetComponent<Image>()->color == Theme::Primary && Part<Text>(button, "Text").color == engine::Color::White();
    }
};

TEST_F(ForumListsTest, ThreeForumsGoInBothListsAndTheFirstIsSelectedAndAskedForOnceInAnyShape)
{
    struct Shape {
        int width, height;
        const char* name;
    };
    // The screen is sized before signing in and opening, so each turn starts the forum in that
    // shape instead of turning it afterwards.
    for (const Shape shape : {Shape {1280, 720, "landscape"}, Shape {720, 1280, "portrait"}, Shape {720, 720, "square"}}) {
        SetScreen(shape.width, shape.height);
        SignIn();
        Server().Script(ForumsEndpoint).Json(Envelope(json::array({Forum(11, "General"), Forum(12, "Caf\xc3\xa9"), Forum(13, "Help")})));
        OpenAndSettle();
        for (SceneObject* list : {&ForumsL(), &ForumsP()}) {
            const auto buttons = Rows(*list);
            ASSERT_EQ(buttons.size(), 3u) << shape.name;
            // Buttons are 60 apart starting at -40, so the three stand at -40, -100 and -160.
            // Three times 60 also gives the list height of 180.
            for (std::size_t i = 0; i < 3; ++i)
                EXPECT_EQ(buttons[i]->Rect().LocalPosition(), (Vec2 {0, -40.0f - 60.0f * static_cast<float>(i)})) << shape.name;
            EXPECT_EQ(list->Rect().SizeDelta().y, 180) << shape.name;
            EXPECT_TRUE(Selected(*buttons[0])) << shape.name;
            EXPECT_FALSE(Selected(*buttons[1])) << shape.name;
            EXPECT_EQ(Part<Text>(*buttons[1], "Text").text.Get(), "Caf\xc3\xa9");
        }
        // The square shows the portrait layout, whose list loads.
        ASSERT_EQ(Sent().Count(PostsEndpoint), 1u) << shape.name;
        // Both layouts hold the forum list, yet the first forum's posts are asked for a single
        // time. A selection made once per layout would show up as two requests.
        EXPECT_EQ(Sent().Last(PostsEndpoint)->Field("forum_id"), "11");
        EXPECT_EQ(Sent().Last(PostsEndpoint)->Field("page"), "1");
        EXPECT_EQ(Sent().Count(FriendsEndpoint), 1u);
        EXPECT_EQ(Ui().currentForumListObj->title, "General");
    }
}

TEST_F(ForumListsTest, TwoPostsAreLaidOutInBothListsAndAnEmptyListShowsTheLabels)
{
    SignIn();
    Server().Script(PostsEndpoint).Json(PostPage(json::array({Post(1, 61), Post(2, 62)})));
    OpenAndSettle();
    const auto portrait = Rows(PostsP());
    ASSERT_EQ(portrait.size(), 2u);
    // Portrait rows are 185 apart, from -90 to -275, and the height of 395 is two rows plus 25.
    EXPECT_EQ(portrait[0]->Rect().LocalPosition(), (Vec2 {0, -90}));
    EXPECT_EQ(portrait[1]->Rect().LocalPosition(), (Vec2 {0, -275}));
    EXPECT_EQ(PostsP().Rect().SizeDelta().y, 395);
    const auto landscape = Rows(PostsL());
    ASSERT_EQ(landscape.size(), 2u);
    // Landscape has its own measures: rows 165 apart, from -100 to -265, and a height of 370,
    // which is two rows plus 40.
    EXPECT_EQ(landscape[0]->Rect().LocalPosition(), (Vec2 {0, -100}));
    EXPECT_EQ(landscape[1]->Rect().LocalPosition(), (Vec2 {0, -265}));
    EXPECT_EQ(PostsL().Rect().SizeDelta().y, 370);
    EXPECT_EQ(Part<Text>(*landscape[1], "forumTitleText").text.Get(), "Title 2");
    EXPECT_EQ(Part<Text>(*landscape[1], "postText").text.Get(), "Text 2");
    EXPECT_EQ(Part<Text>(*landscape[1], "userNameText").text.Get(), "Author 62");
    EXPECT_FALSE(Ui().noPostLableObjL->ActiveSelf());
    // The paging guard is released once the posts are laid out. If it stayed set, scrolling to the
    // end would ask for nothing.
    EXPECT_FALSE(Ui().isLoadingPosts);

    // The empty page arrives after a filled one, so the test also shows that the old rows are
    // removed from both layouts and not merely covered by the label.
    Server().Script(PostsEndpoint).Json(PostPage(json::array()));
    TapForum("General");
    EXPECT_TRUE(Rows(PostsL()).empty());
    EXPECT_TRUE(Rows(PostsP()).empty());
    EXPECT_TRUE(Ui().noPostLableObjL->ActiveSelf());
    EXPECT_TRUE(Ui().noPostLableObjP->ActiveSelf());
}

TEST_F(ForumListsTest, RepliesAndViewsReadAsTheCountsSay)
{
    // The counts are JSON because the back end's numbers may arrive as text or as real numbers,
    // and both have to read the same.
    struct Case {
        json replies, views;
        const char* replyText;
        const char* dateText;
    };
    // Zero replies get their own wording and one reply gets the singular. Zero views drop the
    // whole views part, so that line ends after the time.
    const Case cases[] = {
        {"0", "0", "No Replies Yet", "2024-05-01 09:00:00"},
        {1, 7, "1 Reply", "2024-05-01 09:00:00 - 7 views"},
        {"12", "12", "12 Replies", "2024-05-01 09:00:00 - 12 views"},
    };
    json items = json::array();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        json post = Post(static_cast<int>(i + 1), 61);
        post["replycounter"] = cases[i].replies;
        post["viewer_count"] = cases[i].views;
        items.push_back(post);
    }
    SignIn();
    Server().Script(PostsEndpoint).Json(PostPage(items));
    OpenAndSettle();
    for (SceneObject* list : {&PostsL(), &PostsP()}) {
        const auto rows = Rows(*list);
        ASSERT_EQ(rows.size(), std::size(cases));
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(Part<Text>(*rows[i], "replyText").text.Get(), cases[i].replyText);
            EXPECT_EQ(Part<Text>(*rows[i], "dateViewText").text.Get(), cases[i].dateText);
        }
    }
}

TEST_F(ForumListsTest, EachRowShowsTheButtonsItsViewerMayUse)
{
    // The first fields set up the viewer, the post's author and role, and the list it appears in.
    // The last three say which buttons must show; edit and delete share one flag because they
    // appear together.
    struct Case {
        const char* name;
        bool moderator;
        int author;
        json role;
        bool reportedForum;
        bool editDelete, report, approve;
    };
    // User 1 is the signed-in learner, so the first case is an own post. A learner may report
    // other people's posts, but not those of a role 4 author, whose role is sent as text here. A
    // moderator edits and deletes instead of reporting, and approving is added just in the
    // reported posts.
    const Case cases[] = {
        {"own post, learner", false, 1, 2, false, true, false, false},
        {"another's post, learner", false, 61, 2, false, false, true, false},
        {"a role 4 author's post, learner", false, 60, "4", false, false, false, false},
        {"another's post, moderator", true, 61, 2, false, true, false, false},
        {"another's post, moderator in the reported posts", true, 61, 2, true, true, false, true},
    };
    for (const Case& c : cases) {
        if (c.moderator)
            SignInModerator();
        else
            SignIn();
        // In the reported case the script waits on the other endpoint. The first forum's posts
        // then come from the devserver itself, and the scripted page is used after the tap on
        // "Reported Posts".
        Server().Script(c.reportedForum ? ReportedEndpoint : PostsEndpoint).Json(PostPage(json::array({Post(1, c.author, nullptr, c.role)})));
        OpenAndSettle();
        if (c.reportedForum)
            TapForum("Reported Posts");
        for (SceneObject* list : {&PostsL(), &PostsP()}) {
            ASSERT_EQ(Rows(*list).size(), 1u) << c.name;
            SceneObject& row = *Rows(*list)[0];
            EXPECT_EQ(Shown(row, "EditBtn"), c.editDelete) << c.name;
            EXPECT_EQ(Shown(row, "DeleteBtn"), c.editDelete) << c.name;
            EXPECT_EQ(Shown(row, "reportBtn"), c.report) << c.name;
            EXPECT_EQ(Shown(row, "ApproveBtn"), c.approve) << c.name;
            // These posts are built without a sound, so the audio button must stay hidden whoever
            // is looking.
            EXPECT_FALSE(Shown(row, "AudioBtn")) << c.name;
        }
    }
}

TEST_F(ForumListsTest, OnlyModeratorsSeeTheNewTopicButtonsInWhatsNew)
{
    SignIn();
    OpenAndSettle();
    // The rest of the test depends on the news forum being selected at the start.
    ASSERT_EQ(Ui().currentForumListObj->title, NewsTitle) << "the fixture's first forum";
    EXPECT_TRUE(NewTopicHidden());
    TapForum("General");
    EXPECT_TRUE(NewTopicShown());
    // The title as the same bytes read as Windows-1252.
    Server().Script(ForumsEndpoint).Json(Envelope(json::array({Forum(2, "What\xc3\xa2\xe2\x82\xac\xe2\x84\xa2s New")})));
    ForumUI& ui = Ui();
    // The buttons were on for "General" just before, so this shows that the garbled title is still
    // recognised as the news forum. If it were not, a learner would be offered a new topic there.
    ui.ForumListSetupWithAccessTokenCheck();
    Settle();
    EXPECT_TRUE(NewTopicHidden());

    // The same forum with a different viewer: the buttons now show, so what hides them is the
    // learner's rights and not the forum alone.
    SignInModerator();
    OpenAndSettle();
    EXPECT_EQ(Ui().currentForumListObj->title, NewsTitle);
    EXPECT_TRUE(NewTopicShown());
}

TEST_F(ForumListsTest, LessonsByUnitAsksForTheUnitsForumsAndSelectsTheFirst)
{
    SignIn();
    (void)Prefs().SetString(WC::SELECTED_LEVEL_ID, "2");
    OpenAndSettle();
    Server().Recorder().Clear();
    TapForum("Lessons by Unit");
    const auto asked = Sent().To(ForumsEndpoint);
    ASSERT_EQ(asked.size(), 1u);
    // Units are fetched through the same endpoint as the forums. The label type tells the two
    // apart, and the level id comes from the stored preference set above. No unit id is sent,
    // since the whole level is wanted.
    EXPECT_EQ(asked[0].Field("labelType"), "unitfetch");
    EXPECT_EQ(asked[0].Field("level_id"), "2");
    EXPECT_FALSE(asked[0].Field("unit_id").has_value());
    // The level's units replace the forums; the first is selected and its posts asked for.
    std::vector<std::string> titles;
    // The comparison covers the order as well as the titles, because the first one is the one
    // selected.
    for (SceneObject* button : Rows(ForumsL()))
        titles.push_back(Part<Text>(*button, "Text").text);
    EXPECT_EQ(titles, (std::vector<std::string> {"Numbers", "Counting", "Colours"}));
    EXPECT_EQ(Sent().Count(PostsEndpoint), 1u);
    EXPECT_EQ(Ui().currentForumListObj->title, "Numbers");

    // Units' forums led by a "Lessons by Unit" again: it is not tapped, or the list would be asked for without end.
    OpenAndSettle();
    Server().Script(ForumsEndpoint).Json(Envelope(json::array({Forum(30, "Lessons by Unit"), Forum(31, "Greetings")})));
    Server().Recorder().Clear();
    TapForum("Lessons by Unit");
    // Gives an endless loop the time to show itself: each automatic tap on the first entry would
    // send one more request for the list.
    Advance(3s);
    Settle();
    EXPECT_EQ(Sent().Count(ForumsEndpoint), 1u);
    // As the first entry is not selected, no posts are asked for either, although both buttons are
    // listed.
    EXPECT_EQ(Sent().Count(PostsEndpoint), 0u);
    EXPECT_EQ(Rows(ForumsL()).size(), 2u);
}

TEST_F(ForumListsTest, PagingAsksForTheNextPageOnceAndNothingAfterTheLastUntilAListIsLaidOut)
{
    SignIn();
    // A full first page of 10 posts and a last page with one.
    json page1 = json::array(), page2 = json::array();
    for (int i = 1; i <= 10; ++i)
        page1.push_back(Post(i, 61));
    page2.push_back(Post(11, 62));
    Server().Script(PostsEndpoint).Json(PostPage(page1, 1, 2));
    OpenAndSettle();
    Server().Recorder().Clear();
    Server().Script(PostsEndpoint).Json(PostPage(page2, 2, 2));
    // The text is put in the field without pressing the search button, yet the request for the
    // next page has to carry it.
    Ui().searchIFL->SetText("word");
    ScrollToEnd();
    ASSERT_EQ(Sent().Count(PostsEndpoint), 1u);
    EXPECT_EQ(Sent().Last(PostsEndpoint)->Field("page"), "2");
    EXPECT_EQ(Sent().Last(PostsEndpoint)->Field("q"), "word") << "the same layout's search text";
    // The new page is added below the old one: 10 + 1 = 11 rows.
    EXPECT_EQ(Rows(PostsL()).size(), 11u);

    // The last page: nothing, and the guard stays until a list is laid out.
    Server().Recorder().Clear();
    // The scrollbar goes back up first, so that reaching the end is a real change each time. Two
    // rounds make sure that neither the first nor a later arrival asks for a page beyond the last.
    Ui().verticalScrollBarL->SetValue(1);
    RunFrames(2);
    ScrollToEnd();
    Ui().verticalScrollBarL->SetValue(1);
    RunFrames(2);
    ScrollToEnd();
    EXPECT_EQ(Sent().Count(PostsEndpoint), 0u);
    EXPECT_TRUE(Ui().isLoadingPosts);
    // Laying out another forum releases the guard. The recorder was not cleared since the zero
    // above, so the one request counted here is this tap's.
    TapForum(NewsTitle);
    EXPECT_FALSE(Ui().isLoadingPosts);
    EXPECT_EQ(Sent().Count(PostsEndpoint), 1u);
}

TEST_F(ForumListsTest, TheReportedPostsPageToTheirFirstPageWithoutTheSearch)
{
    SignInModerator();
    // The posts go straight into the devserver's state, each with a report attached, which is what
    // puts them into the reported list. There are enough rows for the list to be scrolled.
    for (int i = 0; i < 8; ++i) {
        devserver::ForumPost post;
        post.forumId = 1;
        post.userId = 63;
        post.title = "Buy now " + std::to_string(i);
        post.content = "cheap";
        post.postedAt = devserver::Forums::Now();
        post.reports.push_back({61, "Spam"});
        Server().State().forums.Add(post);
    }
    OpenAndSettle();
    TapForum("Reported Posts");
    EXPECT_EQ(Sent().Last(ReportedEndpoint)->Field("q"), "");
    // At least eight, because the fixture may hold reported posts of its own.
    ASSERT_GE(Rows(PostsL()).size(), 8u);
    Ui().searchIFL->SetText("cheap");
    Server().Recorder().Clear();
    ASSERT_TRUE(Tap("Canvas/LandscapePanel/TopBarL/SearchL/SearchBtnL"));
    Settle();
    EXPECT_EQ(Sent().Last(ReportedEndpoint)->Field("q"), "cheap");
    ScrollToEnd();
    // Two requests since the recorder was cleared: the search and then the scroll. Unlike a normal
    // forum, this list asks for page 1 again when its end is reached, and leaves the search text
    // out although it is still in the field.
    ASSERT_EQ(Sent().Count(ReportedEndpoint), 2u);
    EXPECT_EQ(Sent().Last(ReportedEndpoint)->Field("page"), "1");
    EXPECT_EQ(Sent().Last(ReportedEndpoint)->Field("q"), "");
    EXPECT_EQ(Sent().Count(PostsEndpoint), 0u);
}

TEST_F(ForumListsTest, APortraitSearchIsCopiedIntoTheLandscapeFieldAndStartsAtPageOne)
{
    SignIn();
    Portrait();
    OpenAndSettle();
    TapForum("General");
    Server().Recorder().Clear();
    // The text is typed into the portrait field alone, so finding it in the landscape field below
    // proves that the search copied it.
    ASSERT_TRUE(Type("Canvas/PortraitPanel/SearchRow/SearchP/SearchIFP", "morning"));
    ASSERT_TRUE(Tap("Canvas/PortraitPanel/SearchRow/SearchP/SearchBtnP"));
    Settle();
    ASSERT_EQ(Sent().Count(PostsEndpoint), 1u);
    EXPECT_EQ(Sent().Last(PostsEndpoint)->Field("q"), "morning");
    // A search starts a new result list, so it has to ask for page 1 whatever had been loaded
    // before.
    EXPECT_EQ(Sent().Last(PostsEndpoint)->Field("page"), "1");
    EXPECT_EQ(Ui().searchIFL->GetText(), "morning");
    EXPECT_EQ(Rows(PostsP()).size(), 1u) << "the fixture's one post about the morning";
}

TEST_F(ForumListsTest, BadgesShowFromOneFireDayAndFiveSocialPoints)
{
    const TierPictures fires = TierPictures::WithoutBackground();
    // A null picture means that the badge must be hidden, so each pointer serves as both the
    // expected visibility and the expected sprite.
    struct Case {
        int social, fire;
        bool levelBadge;
        std::shared_ptr<engine::Sprite> firePicture, socialPicture;
    };
    // Four social points and no fire days stay below both limits. Five points bring the first
    // social badge, 3 fire days give the medium flame and 14 the ultra one. The level badge is set
    // in the middle row alone, so it has to be independent of the other two.
    const Case cases[] = {
        {4, 0, false, nullptr, nullptr},
        {5, 3, true, fires.medium, SocialPointTiers::Picture(5)},
        {5000, 14, false, fires.ultra, SocialPointTiers::Picture(5000)},
    };
    json items = json::array();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        json levels = json::array();
        if (cases[i].levelBadge)
            levels.push_back(
                {{"name", "L1"}, {"image", Server().BaseUrl().substr(0, Server().BaseUrl().size() - 4) + "img/badge-level-1.png"}, {"status", true}});
        items.push_back(Post(static_cast<int>(i + 1), 61, Badge(cases[i].social, cases[i].fire, levels)));
    }
    SignIn();
    Server().Script(PostsEndpoint).Json(PostPage(items));
    OpenAndSettle();
    for (SceneObject* list : {&PostsL(), &PostsP()})
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            SceneObject& panel = *Rows(*list)[i]->FindDescendant("badgePanel");
            // The panel itself stays on even for the first row, where all three badges in it are
            // hidden.
            EXPECT_TRUE(panel.ActiveSelf());
            // The badges are found by their order in the panel: fire, social, level. Reordering
            // the children would make these checks compare the wrong pictures.
            SceneObject& fire = *panel.Child(0);
            SceneObject& social = *panel.Child(1);
            SceneObject& level = *panel.Child(2);
            EXPECT_EQ(fire.ActiveSelf(), cases[i].firePicture != nullptr) << i;
            EXPECT_EQ(social.ActiveSelf(), cases[i].socialPicture != nullptr) << i;
            if (cases[i].firePicture) {
                EXPECT_EQ(fire.GetComponent<Image>()->sprite, cases[i].firePicture) << i;
            }
            if (cases[i].socialPicture) {
                EXPECT_EQ(social.GetComponent<Image>()->sprite, cases[i].socialPicture) << i;
            }
            EXPECT_EQ(level.ActiveSelf(), cases[i].levelBadge) << i;
            if (cases[i].levelBadge) {
                // This picture is downloaded, so there is no ready sprite to compare with, and the
                // test can just ask that one has arrived.
                EXPECT_NE(level.GetComponent<Image>()->sprite, nullptr) << "the level badge's picture";
            }
        }
    // The badge appears in the landscape row and again in the portrait row, and the second has to
    // use what the first one fetched.
    EXPECT_EQ(Sent().Count("/backend/img/badge-level-1.png"), 1u) << "one download for both rows";
}

TEST_F(ForumListsTest, WithoutATokenTheScreenRenewsItAndTriesAgainEveryTwoSeconds)
{
    SignIn();
    // Cleared after signing in, so the user is known but the screen opens without a token.
    WC::ACCESS_TOKEN.clear();
    // A back end that does not answer keeps the token empty (refused credentials would sign out).
    Server().Script(TokenEndpoint).Status(503).Always();
    Open();
    Settle();
    // Opening sends one renewal and holds the friend list back. The counts in this test add up
    // from here, as the recorder is not cleared in between.
    EXPECT_EQ(Sent().Count(TokenEndpoint), 1u);
    EXPECT_EQ(Sent().Count(FriendsEndpoint), 0u);
    Advance(2s);
    Settle();
    // Still none: the friend list goes out anyway (its refusal renews once more), the forum list waits 2 s more.
    EXPECT_EQ(Sent().Count(FriendsEndpoint), 1u);
    EXPECT_EQ(Sent().Count(ForumsEndpoint), 0u);
    EXPECT_EQ(Sent().Count(TokenEndpoint), 2u);
    Advance(2s);
    Settle();
    // The third renewal belongs to the pass 4 s after opening. By 6 s the friend list has gone out
    // a second time, while the forum list has still not been sent, since it waits for a token.
    EXPECT_EQ(Sent().Count(TokenEndpoint), 3u);
    Advance(2s);
    Settle();
    EXPECT_EQ(Sent().Count(FriendsEndpoint), 2u);
    EXPECT_EQ(Sent().Count(ForumsEndpoint), 0u);

    // Once a token comes, the next pass sends the forum list.
    Server().ClearScripts();
    Advance(2s);
    Settle();
    EXPECT_EQ(Sent().Count(ForumsEndpoint), 0u) << "the renewal's token shows only after its 2 s";
    Advance(3s);
    Settle();
    EXPECT_FALSE(WC::ACCESS_TOKEN.empty());
    EXPECT_EQ(Sent().Count(ForumsEndpoint), 1u);
    EXPECT_EQ(Rows(ForumsL()).size(), 3u);
}

TEST_F(ForumListsTest, ARejectedForumListIsAskedForAgainTwoSecondsAfterTheRenewalAndOtherAnswersAreNot)
{
    SignIn();
    // One request is rejected and the next is answered normally, so a single repeat is enough to
    // fill the list.
    Server().Script(ForumsEndpoint).RejectToken();
    OpenAndSettle();
    EXPECT_EQ(Sent().Count(TokenEndpoint), 1u);
    // The renewal has gone out, but the forum list has not been repeated yet, because that waits
    // for the 2 s that pass next.
    EXPECT_EQ(Sent().Count(ForumsEndpoint), 1u);
    Advance(2s);
    Settle();
    EXPECT_EQ(Sent().Count(ForumsEndpoint), 2u);
    EXPECT_EQ(Rows(ForumsL()).size(), 3u);

    Server().Recorder().Clear();
    // The second half uses a request that is not repeated. Its rejection renews the token, but the
    // learner has to open the post again.
    Server().Script(DetailsEndpoint).RejectToken();
    Ui().PostDetailsBtnClick("1");
    Settle();
    // Longer than the 2 s after which the forum list was repeated, so a repeat of the details
    // would have been recorded by now.
    Advance(3s);
    Settle();
    EXPECT_EQ(Sent().Count(TokenEndpoint), 1u);
    EXPECT_EQ(Sent().Count(DetailsEndpoint), 1u) << "nothing repeated";
}

TEST_F(ForumListsTest, UntilAForumIsSelectedSearchPagingAndReloadSendNothing)
{
    SignIn();
    // With no forums there is nothing to select, so the current forum stays null.
    Server().Script(ForumsEndpoint).Json(Envelope(json::array()));
    OpenAndSettle();
    ASSERT_FALSE(Ui().currentForumListObj);
    Server().Recorder().Clear();
    // Searching, paging and reloading all need the selected forum's data. Each has to return
    // before using the null pointer, and the empty recorder shows that none of them sent a
    // half-filled request.
    Ui().SearchBtnClick();
    Ui().LoadMoreForumPost();
    Ui().SelectedForumPostListUpdate();
    Settle();
    EXPECT_TRUE(Sent().All().empty());
}

TEST_F(ForumListsTest, TheFixturesNewsShowsItsTopicsInTheLearnersTimeZone)
{
    // In this notation the sign counts westwards, so -5:30 lies five and a half hours ahead of
    // UTC: 08:30 UTC reads as 14:00. It is set before the screen opens, because the times are
    // turned into text while the rows are built.
    testing_support::ScopedTimeZone india("IST-5:30");
    SignIn();
    OpenAndSettle();
    const auto rows = Rows(PostsL());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Part<Text>(*rows[0], "forumTitleText").text.Get(), "New unit: Counting");
    EXPECT_EQ(Part<Text>(*rows[0], "dateViewText").text.Get(), "2024-05-20 14:00:00 - 17 views");
    EXPECT_EQ(Part<Text>(*rows[0], "userNameText").text.Get(), "Tavunai Team");
    EXPECT_EQ(Part<Text>(*rows[2], "replyText").text.Get(), "1 Reply");
    // A role is enough to hide the report button, even though the post belongs to someone else;
    // the next row, by another author, offers it.
    EXPECT_FALSE(Shown(*rows[0], "reportBtn")) << "the team's role";
    EXPECT_TRUE(Shown(*rows[1], "reportBtn"));
    // The authors' pictures come once each into the media cache.
    EXPECT_EQ(Sent().Count("/backend/img/profile-60.png"), 1u);
}

TEST_F(ForumListsTest, TheBackKeySendsTheAppToTheBackgroundUnlessAPopupTakesIt)
{
    SignIn();
    OpenAndSettle();
    WendroCommon::AlertShow("An alert");
    // One frame lets the alert open before the key is pressed.
    RunFrames(1);
    PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(engine::Device::MoveToBackgroundCount(), 0) << "the alert takes it";
    // With the alert gone the same key reaches the screen, so the count goes from 0 to 1.
    while (TopPopup())
        ASSERT_TRUE(PressPopup("OK"));
    PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(engine::Device::MoveToBackgroundCount(), 1);
}

TEST_F(ForumListsTest, ThePortraitPanelStopsAtItsThreeStopsAndTheLandscapeOneSlidesInAndOut)
{
    SignIn();
    Portrait();
    OpenAndSettle();
    SceneObject& strip = *Ui().swipePanelForPortrait;
    auto x = [&] { return strip.Rect().LocalPosition().x; };
    // Opening starts a slide of its own, which has to end before the position is read.
    Advance(0.5s);
    EXPECT_EQ(x(), 110) << "the start's right swipe shows the forums";
    EXPECT_FALSE(Ui().swipeBtn->ActiveSelf());
    // Puts the strip at the friends' stop without a slide. Three right swipes then lead from -300
    // to -100, on to 110, and stay at 110, because there is no stop beyond the forums.
    strip.Rect().SetLocalPosition({-300, ForumUI::PortraitPanelY});
    for (float expected : {-100.0f, 110.0f, 110.0f}) {
        Ui().SwipeRightBtnClick();
        Advance(0.5s);
        EXPECT_EQ(x(), expected);
        EXPECT_EQ(strip.Rect().LocalPosition().y, ForumUI::PortraitPanelY);
    }
    EXPECT_FALSE(Ui().swipeBtn->ActiveSelf());
    EXPECT_EQ(Ui().forumFriendSwipeBtnP->sprite, Ui().expandSpt);
    // The friends' button: from the forums to neither, then to the friends, and back.
    ASSERT_TRUE(Tap("Canvas/PortraitPanel/TopBarP/FriendsBtnP"));
    // The button for returning is hidden while the forums show at 110 and appears as soon as the
    // strip leaves them.
    Advance(0.5s);
    EXPECT_EQ(x(), -100);
    EXPECT_TRUE(Ui().swipeBtn->ActiveSelf());
    ASSERT_TRUE(Tap("Canvas/PortraitPanel/TopBarP/FriendsBtnP"));
    Advance(0.5s);
    EXPECT_EQ(x(), -300);
    EXPECT_EQ(Ui().forumFriendSwipeBtnP->sprite, Ui().collapseSpt);
    // A swipe during a slide matches no stop.
    Ui().SwipeRightBtnClick();
    // A few frames put the strip between -300 and -100. The second swipe must be ignored there; if
    // it counted, the strip would go on towards 110 instead of resting at -100.
    RunFrames(3);
    const float sliding = x();
    Ui().SwipeRightBtnClick();
    Advance(0.5s);
    // Guards the test itself: had the slide already ended, the second swipe would not have come
    // during one.
    EXPECT_NE(sliding, -100);
    EXPECT_EQ(x(), -100);

    // Turning the screen changes to the landscape layout, whose friends panel has two positions
    // and starts hidden, whatever the portrait strip was showing.
    SetScreen(1280, 720);
    Advance(1s);
    SceneObject& friends = *Ui().swipePanelForLandscape;
    EXPECT_EQ(friends.Rect().LocalPosition(), ForumUI::LandscapeFriendsHidden);
    ASSERT_TRUE(Tap("Canvas/LandscapePanel/TopBarL/FriendsBtnL"));
    Advance(0.5s);
    EXPECT_EQ(friends.Rect().LocalPosition(), ForumUI::LandscapeFriendsShown);
    EXPECT_EQ(Ui().forumFriendSwipeBtnL->sprite, Ui().collapseSpt);
    // Choosing a forum closes the friends panel by itself, without another press of the friends
    // button.
    TapForum("General");
    Advance(0.5s);
    EXPECT_EQ(friends.Rect().LocalPosition(), ForumUI::LandscapeFriendsHidden) << "a landscape forum button closes the friends";
}

} // namespace
