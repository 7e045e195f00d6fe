// The forum's social half against the devserver: the friend lists and their
// topics, the search for new friends with adding and removing, public
// profiles with their badges and gallery, and the recordings shared in posts.
#include "tests/forum/ForumScreen.h"

#include <filesystem>
#include <tuple>

#include "engine/media/AudioSource.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "foundation/UserMediaCache.h"
#include "foundation/WendroMessage.h"
#include "widgets/ButtonIcon.h"
#include "widgets/Theme.h"
#include "widgets/TierPictures.h"

namespace {

using namespace forum_test;
using engine::Button;
using engine::Image;
using engine::SceneObject;
using engine::Text;
using engine::Vec2;

constexpr const char* SearchEndpoint = "users/getUsersForFriends.json";
constexpr const char* FriendChangeEndpoint = "users/addOrRemoveFriend.json";

// Builds one user entry for both the friend list and the user search. The topics and status
// parameters are JSON rather than C++ types, so a test can send the same field as text, a number
// or null: "12", 1 and nullptr all go into postCounter unchanged.
json Friend(int id, json topics, json status = true, const char* type = "site")
{
    return {{"id", id}, {"name", "Friend " + std::to_string(id)}, {"email", nullptr}, {"image", nullptr}, {"location", "Vell"},
        {"profile_desc", "Learning"}, {"userType", type}, {"postCounter", std::move(topics)}, {"friendstatus", std::move(status)}};
}

// Builds the answer for user 61, the id that Profiled() also asks for. The pictures argument sets
// how many gallery entries there are, numbered from 1, so 3 gives gallery-1.png to gallery-3.png.
// The shared argument goes out as the text of public_profile, and "0" is what brings up the
// not-shared alert. The description is JSON because an empty text and a null lead to different
// texts on the panel.
json Profile(json description, int social, int fire, json levels, int pictures, const char* shared = "1")
{
    json gallery = json::array();
    for (int i = 1; i <= pictures; ++i)
        gallery.push_back({{"id", i}, {"image", "gallery-" + std::to_string(i) + ".png"},
            {"FullImageUrl", "http://127.0.0.1:1/backend/img/gallery-" + std::to_string(i) + ".png"}});
    return Envelope(json::array({{{"id", 61}, {"name", "Pell Ordan"}, {"userimages", gallery},
        {"usersetting", {{"profile_desc", std::move(description)}, {"location", "Harrow Point"}, {"badges", ""}, {"public_profile", shared}, {"FullProfileImageUrl", nullptr}}},
        {"badge", {{"socialpoint", social}, {"firebadges", {{"fire_days", fire}}}, {"levelbadge", std::move(levels)}}}}}));
}

class ForumFriendsTest : public ForumScreenTest {
protected:
    // Gives "(none)" when no popup is open, so a missing alert fails as a readable mismatch
    // instead of dereferencing null.
    std::string Alert() { return TopPopup() ? TopPopup()->message : std::string("(none)"); }
    // The answer has to be scripted before the panel asks for it, and the id in the path must
    // match the one passed to UserPublicProfile(). It can be called again while the panel is open,
    // which is how the tests show that one profile leaves nothing behind in the next.
    void Profiled(const json& answer)
    {
        Server().Script("users/getuser/61.json").Json(answer);
        Ui().UserPublicProfile("61");
        Settle();
    }
};

TEST_F(ForumFriendsTest, FriendsShowTheirTopicsButtonByTheirCountAndABadCountStopsNothing)
{
    SignIn();
    // The five counts cover zero as text, one as a number, a larger number as text, null, and a
    // text that is no number. The last two stand at the end, so the rows before them show normal
    // handling and the row count shows that the list was still completed.
    Server().Script(FriendsEndpoint).Json(Envelope({{"resultSet", json::array({Friend(3, "0"), Friend(5, 1), Friend(61, "12"), Friend(62, nullptr), Friend(63, "x")})}}));
    OpenAndSettle();
    // The expected label of each row, where nullptr means that the button is hidden. Zero hides it
    // just as null and "x" do, and one topic still reads "1 Topics".
    const char* topics[] = {nullptr, "1 Topics", "12 Topics", nullptr, nullptr};
    for (SceneObject* list : {Ui().friendPanelScrollViewContentL.Get(), Ui().friendPanelScrollViewContentP.Get()}) {
        const auto rows = Rows(*list);
        ASSERT_EQ(rows.size(), 5u) << "a null or unreadable count ends nothing";
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // The first row sits at -75 and each further one 135 lower, so the five are at -75,
            // -210, -345, -480 and -615.
            EXPECT_EQ(rows[i]->Rect().LocalPosition(), (Vec2 {0, -75.0f - 135.0f * static_cast<float>(i)}));
            EXPECT_EQ(Shown(*rows[i], "PostBtn"), topics[i] != nullptr) << i;
            if (topics[i]) {
                EXPECT_EQ(Part<Text>(*rows[i], "PostBtn").text.Get(), topics[i]) << i;
            }
        }
        // Five rows of 135 make 675. The empty list further down is compared with this same
        // height.
        EXPECT_EQ(list->Rect().SizeDelta().y, 675);
    }
    // No friends: both lists emptied, their heights kept.
    Server().Script(FriendsEndpoint).Json(Envelope({{"resultSet", json::array()}}));
    Ui().GetFriendListAPICall();
    Settle();
    EXPECT_TRUE(Rows(*Ui().friendPanelScrollViewContentL).empty());
    EXPECT_TRUE(Rows(*Ui().friendPanelScrollViewContentP).empty());
    EXPECT_EQ(Ui().friendPanelScrollViewContentP->Rect().SizeDelta().y, 675);
}

TEST_F(ForumFriendsTest, AFriendsTopicsFillThePostListAndPagingGoesOnWithThem)
{
    SignIn();
    Server().Script(FriendsEndpoint).Json(Envelope({{"resultSet", json::array({Friend(61, "12")})}}));
    OpenAndSettle();
    json page1 = json::array();
    for (int i = 1; i <= 10; ++i)
        page1.push_back(Post(i, 61));
    Server().Script(PostsEndpoint).Json(PostPage(page1, 1, 2));
    // Cleared after opening, so the count below covers just the request that the topics button
    // causes and not the first forum's posts.
    Server().Recorder().Clear();
    Press(*Rows(*Ui().friendPanelScrollViewContentL)[0], "PostBtn");
    Settle();
    ASSERT_EQ(Sent().Count(PostsEndpoint), 1u);
    // The whole form is compared, names and order included. The time zone offset depends on the
    // machine, so it is copied from the request itself: it must be present and in its place, but
    // its value is left open.
    EXPECT_EQ(Sent().Last(PostsEndpoint)->form,
        (std::vector<std::pair<std::string, std::string>> {{"user_id", "61"}, {"page", "1"}, {"type", "postbyuser"},
            {"timestamp_offset", Sent().Last(PostsEndpoint)->Field("timestamp_offset").value()}, {"q", ""}}));
    EXPECT_EQ(Rows(*Ui().forumPostPanelScrollViewContentL).size(), 10u);
    Server().Recorder().Clear();
    // Zero is the lower end of the scrollbar. Reaching it asks for page 2, which exists because
    // the first answer said 1 of 2. That request must keep the type and the user id; with the
    // selected forum's parameters instead, other people's posts would be appended to this friend's
    // topics.
    Ui().verticalScrollBarL->SetValue(0);
    RunFrames(2);
    Settle();
    ASSERT_EQ(Sent().Count(PostsEndpoint), 1u);
    EXPECT_EQ(Sent().Last(PostsEndpoint)->Field("type"), "postbyuser");
    EXPECT_EQ(Sent().Last(PostsEndpoint)->Field("user_id"), "61");
    EXPECT_EQ(Sent().Last(PostsEndpoint)->Field("page"), "2");
}

TEST_F(ForumFriendsTest, TheFindFriendPanelListsUsersToAddAndAnUnconfirmedChangeIsPutBack)
{
    SignIn();
    OpenAndSettle();
    // One user with a false friend status, one with null and one who is already a friend. The
    // first two have to be listed, so null counts as not being a friend.
    Server()
        .Script(SearchEndpoint)
        .Json(Envelope({{"resultSet", json::array({Friend(61, nullptr, false, "fb"), Friend(62, nullptr, nullptr, "google"), Friend(3, nullptr, true)})}}));
    Server().Recorder().Clear();
    Find("Canvas/LandscapePanel/FriendPanelTrack/SwipePanelForLandscape/FindFriendsBtnL")->GetComponent<Button>()->Press();
    Settle();
    EXPECT_TRUE(Ui().findFriendPanel->ActiveSelf());
    // The number of searches made while the panel opens is left open, so the test asks for at
    // least one and looks at the last.
    ASSERT_GE(Sent().Count(SearchEndpoint), 1u);
    EXPECT_EQ(Sent().Last(SearchEndpoint)->Field("query"), "") << "an empty text is sent too";
    const auto rows = Rows(*Ui().userPanelForFriendScrollViewContent);
    ASSERT_EQ(rows.size(), 2u) << "friends are not listed";
    EXPECT_EQ(rows[1]->Rect().LocalPosition(), (Vec2 {0, -150}));
    // Two rows take 120 each. The friend who was left out must not add to the height.
    EXPECT_EQ(Ui().userPanelForFriendScrollViewContent->Rect().SizeDelta().y, 240);
    EXPECT_EQ(Part<Text>(*rows[0], "DescriptionText").text.Get(), "Learning");
    EXPECT_EQ(Part<Image>(*rows[0], "UserTypeIconImg").sprite, Ui().facebookIconSpt);
    EXPECT_EQ(Part<Image>(*rows[1], "UserTypeIconImg").sprite, Ui().googleIconSpt);

    // The label, like the button below, is looked up once and used until the end of the test. That
    // works because a friend change alters the row in place; if the list were rebuilt, both
    // references would dangle.
    Text& label = Part<Text>(*rows[0], "AddFriendBtn");
    // Pressed with no frame run, so the label is read before any answer can come.
    Button& add = *rows[0]->FindDescendant("AddFriendBtn")->GetComponent<Button>();
    // The row starts as not a friend, so the first press sends status "1" and the second sends
    // "0". After both turns it reads "Add Friend" again, which is the state the failure cases
    // below start from.
    for (const auto& [status, shown] : std::vector<std::pair<const char*, const char*>> {{"1", "Friends"}, {"0", "Add Friend"}}) {
        Server().Script(FriendChangeEndpoint).Json(Envelope(json::array()));
        Server().Recorder().Clear();
        add.Press();
        // The label changes with the press itself, before the back end has confirmed anything.
        // That is why a failed change has to be put back later.
        EXPECT_EQ(label.text.Get(), shown);
        Settle();
        ASSERT_EQ(Sent().Count(FriendChangeEndpoint), 1u);
        EXPECT_EQ(Sent().Last(FriendChangeEndpoint)->form,
            (std::vector<std::pair<std::string, std::string>> {{"userId", "1"}, {"status", status}, {"friendId", "61"}}));
        // Each confirmed change raises a popup, which is closed here so that it does not carry
        // over into the next turn.
        ASSERT_TRUE(TopPopup());
        ASSERT_TRUE(PressPopup("OK"));
        Settle();
    }
    // Refused, rejected or lost: the row's flag and label come back.
    for (const char* how : {"refused", "rejected token", "transport"}) {
        // Three different ways to fail: an answer that says no, a token that is not accepted, and
        // an HTTP error. Each script serves one request, so it is set anew in each turn.
        if (std::string(how) == "refused")
            Server().Script(FriendChangeEndpoint).Failure("Not now.");
        else if (std::string(how) == "rejected token")
            Server().Script(FriendChangeEndpoint).RejectToken();
        else
            Server().Script(FriendChangeEndpoint).Status(500);
        add.Press();
        // The new label shows first here too, and the old one returns once the failure has
        // arrived. Checking both sides proves that the label was put back and not simply left
        // alone.
        EXPECT_EQ(label.text.Get(), "Friends") << how;
        Settle();
        EXPECT_EQ(label.text.Get(), "Add Friend") << how;
        // The flag behind the row must come back along with the label. If it stayed true, the next
        // press would start from a friend and the row would no longer follow the sequence that the
        // next turn expects.
        EXPECT_FALSE(Ui().userForFriendList[0]->friend_tatus) << how;
        // The number of popups may differ between the kinds of failure, so they are closed until
        // none is left.
        while (TopPopup())
            ASSERT_TRUE(PressPopup("OK"));
        Settle();
    }
    ASSERT_TRUE(Tap("Canvas/FindFriendPanel/TopBar/FindFriendBackBtn"));
    Server().Recorder().Clear();
    Settle();
    EXPECT_FALSE(Ui().findFriendPanel->ActiveSelf());
}

TEST_F(ForumFriendsTest, AddingTwiceAtTheDevserverMakesTheFriendshipAndEndsIt)
{
    SignIn();
    OpenAndSettle();
    Find("Canvas/LandscapePanel/FriendPanelTrack/SwipePanelForLandscape/FindFriendsBtnL")->GetComponent<Button>()->Press();
    Settle();
    const auto rows = Rows(*Ui().userPanelForFriendScrollViewContent);
    ASSERT_FALSE(rows.empty());
    // No search answer is scripted here, so the id is read from whichever user the devserver lists
    // first.
    const int id = std::stoi(Ui().userForFriendList[0]->id.value());
    ASSERT_FALSE(Server().State().friends.IsFriend(1, id));
    Text& label = Part<Text>(*rows[0], "AddFriendBtn");
    // Each entry holds the label, the message and the friendship expected after one press. The
    // answers come from the devserver's own logic, so its state is compared as well: a label that
    // changed without the friendship changing would fail here.
    for (const auto& [shown, message, friends] : std::vector<std::tuple<const char*, const char*, bool>> {
             {"Friends", "Added to your friends.", true}, {"Add Friend", "Removed from your friends.", false}}) {
        Press(*rows[0], "AddFriendBtn");
        Settle();
        EXPECT_EQ(label.text.Get(), shown);
        EXPECT_EQ(Alert(), message);
        EXPECT_EQ(Server().State().friends.IsFriend(1, id), friends);
        ASSERT_TRUE(PressPopup("OK"));
        Settle();
    }
}

TEST_F(ForumFriendsTest, AProfileShowsWhatItSharesAndNothingOfTheOneBefore)
{
    SignIn();
    OpenAndSettle();
    // Not shared: the alert, and the panel as it was.
    Profiled(Profile("", 0, 0, json::array(), 0, "0"));
    EXPECT_EQ(Alert(), WendroMessage::MESSAGE_FOR_USER_NOT_SHARE_PUBLIC_PROFILE);
    ASSERT_TRUE(PressPopup("OK"));
    EXPECT_FALSE(Ui().profilePanel->ActiveSelf());

    // An entry with status true is an earned badge. The second profile sends an entry with status
    // false, and its badge must stay hidden although the array is not empty.
    const json earned = json::array({{{"name", "L1"}, {"image", "http://127.0.0.1:1/backend/img/badge-level-1.png"}, {"status", true}}});
    Profiled(Profile("", 5000, 14, earned, 3));
    ASSERT_TRUE(Ui().profilePanel->ActiveSelf());
    // An empty description is replaced by a sentence built from the user's name, while a null one,
    // further down, leaves the text empty.
    EXPECT_EQ(Ui().aboutMeText->text.Get(), "Hi, I am Pell Ordan. I am interested to learn veyari language") << "an empty description";
    EXPECT_EQ(Ui().LocationText->text.Get(), "Harrow Point");
    EXPECT_EQ(Ui().profileImg->sprite, Ui().defaultSpt);
    EXPECT_TRUE(Ui().fireBadgeImg->Owner().ActiveSelf());
    // 14 fire days give the ultra picture.
    EXPECT_EQ(Ui().fireBadgeImg->sprite, TierPictures::WithoutBackground().ultra);
    EXPECT_TRUE(Ui().socialBadgeImg->Owner().ActiveSelf());
    EXPECT_TRUE(Ui().levelBadgeImg->Owner().ActiveSelf());

    // 0 fire days, 4 points and no level badge: none of the three, after a profile that had them.
    Profiled(Profile(nullptr, 4, 0, json::array({{{"name", "L1"}, {"image", "x"}, {"status", false}}}), 1));
    EXPECT_EQ(Ui().aboutMeText->text.Get(), "") << "a null description";
    // The panel is reused, so the three badges that the previous profile switched on have to be
    // switched off explicitly.
    EXPECT_FALSE(Ui().fireBadgeImg->Owner().ActiveSelf());
    EXPECT_FALSE(Ui().socialBadgeImg->Owner().ActiveSelf());
    EXPECT_FALSE(Ui().levelBadgeImg->Owner().ActiveSelf());
    ASSERT_TRUE(Tap("Canvas/ProfilePanel/Panel/ProfileBackBtn"));
    EXPECT_FALSE(Ui().profilePanel->ActiveSelf());
}

TEST_F(ForumFriendsTest, TheGalleryPagesThroughItsPicturesAndANewOneStartsAtItsFirst)
{
    SignIn();
    OpenAndSettle();
    Button& next = *Ui().gallerNextBtn;
    Button& previous = *Ui().galleryPreviousBtn;
    SceneObject& strip = *Ui().galleryImgPanel;
    Profiled(Profile("About me", 0, 0, json::array(), 1));
    // With a single picture there is nowhere to go, so both buttons are off.
    EXPECT_FALSE(next.IsInteractable());
    EXPECT_FALSE(previous.IsInteractable());

    Profiled(Profile("About me", 0, 0, json::array(), 3));
    ASSERT_EQ(Rows(strip).size(), 3u);
    // Pictures stand 500 apart, which puts the third at 2 x 500 = 1000.
    EXPECT_EQ(Rows(strip)[2]->Rect().LocalPosition(), (Vec2 {1000, 0}));
    EXPECT_TRUE(next.IsInteractable());
    EXPECT_FALSE(previous.IsInteractable());
    // One press: its direction, where the strip must come to rest, and which buttons may be
    // pressed afterwards.
    struct Step {
        bool forward;
        float x;
        bool nextOn, previousOn;
    };
    // With three pictures the strip goes 0, -500, -1000 and back through -500 to 0. Next is off
    // just at the last picture and previous just at the first, while in the middle both are on.
    for (const Step step : {Step {true, -500, true, true}, Step {true, -1000, false, true}, Step {false, -500, true, true}, Step {false, 0, true, false}}) {
        if (step.forward)
            Ui().GalleryNextBtnClick();
        else
            Ui().GalleryPreviousBtnClick();
        // Lets the slide finish. Without it the position would be read somewhere between two
        // pictures.
        Advance(0.5s);
        EXPECT_EQ(strip.Rect().LocalPosition().x, step.x);
        EXPECT_EQ(next.IsInteractable(), step.nextOn) << step.x;
        EXPECT_EQ(previous.IsInteractable(), step.previousOn) << step.x;
    }
    // Moves off the first picture on purpose, so the next profile has a position and an index to
    // reset.
    Ui().GalleryNextBtnClick();
    Advance(0.5s);
    Profiled(Profile("About me", 0, 0, json::array(), 2));
    EXPECT_EQ(strip.Rect().LocalPosition().x, 0) << "a new gallery opens on its first picture";
    EXPECT_EQ(Ui().imageGalleryIndex, 0);
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder() / "Tavunai_1" / "GalleryImage"));
}

TEST_F(ForumFriendsTest, ASoundButtonStopsTheSoundThatPlaysAndElsePlaysItsOwnOnce)
{
    SignIn();
    OpenAndSettle();
    // The first tap replaces the forums with the units' forums, and "Greetings" is then looked for
    // in that new list, so the order of the two taps matters.
    TapForumIn(*Ui().forumBtnScrollViewContentL, "Lessons by Unit");
    TapForumIn(*Ui().forumBtnScrollViewContentL, "Greetings");
    const auto rows = Rows(*Ui().forumPostPanelScrollViewContentL);
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_TRUE(Shown(*rows[0], "AudioBtn"));
    // Cutting the last four characters off the base URL leaves the folder above it, so the sound's
    // path on the server begins with /backend/audio/, the form in which the recorder is asked
    // below.
    ASSERT_TRUE(RunUntil([&] { return UserMediaCache::IsCached(Server().BaseUrl().substr(0, Server().BaseUrl().size() - 4) + "audio/hello.wav"); }))
        << "the row fetches its sound at once";
    auto& player = *Ui().objAudioPlay->GetComponent<engine::AudioSource>();
    Button& sound = Part<Button>(*rows[0], "AudioBtn");
    Press(*rows[0], "AudioBtn");
    ASSERT_TRUE(RunUntil([&] { return player.IsPlaying(); }));
    EXPECT_EQ(ButtonIcon::Of(&sound), Theme::Icon("sound_on"));
    // The same button, pressed while its sound plays, must stop it without starting it again. The
    // press after this one then plays it from the stopped state.
    Press(*rows[0], "AudioBtn");
    EXPECT_FALSE(player.IsPlaying()) << "a press while it plays only stops it";
    EXPECT_EQ(ButtonIcon::Of(&sound), Theme::Icon("sound_off"));
    Press(*rows[0], "AudioBtn");
    ASSERT_TRUE(RunUntil([&] { return player.IsPlaying(); }));
    // Long enough for the sound to run out by itself, so the icon is turned off by the end of
    // playback and not by a press.
    Advance(3s);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(ButtonIcon::Of(&sound), Theme::Icon("sound_off")) << "its end turns the icon off";

    // A sound that cannot be had: one try, nothing more.
    Server().Recorder().Clear();
    // The script stays in force, so a second try would also get the 404 and would show in the
    // count.
    Server().Script("/backend/audio/lost.wav").Status(404).Always();
    Ui().PlaySoundFromURL(Server().BaseUrl().substr(0, Server().BaseUrl().size() - 4) + "audio/lost.wav", sound);
    Settle();
    // Leaves time for a delayed retry to show itself before the requests are counted.
    Advance(3s);
    Settle();
    EXPECT_EQ(Sent().Count("/backend/audio/lost.wav"), 1u);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(ForumFriendsTest, APostWithAnEmptySoundLinkHasNoSoundButton)
{
    SignIn();
    json post = Post(1, 61);
    // The sound's details are present and just the link is empty, so the button has to depend on
    // the link and not on whether the object is there.
    post["audio_detail"] = {{"link", ""}};
    Server().Script(PostsEndpoint).Json(PostPage(json::array({post})));
    OpenAndSettle();
    EXPECT_FALSE(Shown(*Rows(*Ui().forumPostPanelScrollViewContentL)[0], "AudioBtn"));
}

} // namespace
