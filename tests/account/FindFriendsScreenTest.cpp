// The find-friends screen through the harness, against the devserver: the
// pages of the list, the searches, the friend toggle, the Facebook switch,
// Next and its token renewal, and answers it cannot use.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "account/findfriends/FindFriendController.h"
#include "account/findfriends/FindFriendUI.h"
#include "account/findfriends/FrinedProperty.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/net/WebService.h"
#include "engine/platform/DesktopFacebookSdk.h"
#include "engine/platform/Device.h"
#include "engine/platform/FakeFacebookSdk.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldFrame.h"
#include "foundation/BuildSettings.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"
#include "tests/support/AppHarness.h"
#include "widgets/SpriteLibrary.h"

using WC = WendroConstants;
using nlohmann::json;
using Fake = engine::FakeFacebookSdk;

namespace {

// These paths serve twice: they choose which request a scripted answer is for, and they key the
// recorder's counts.
constexpr const char* List = "users/getUsersForFriends.json";
constexpr const char* Toggle = "users/addOrRemoveFriend.json";
constexpr const char* Check = "users/checkFriend.json";
constexpr const char* Update = "users/updateuser.json";
constexpr const char* Content = "Canvas/CommonPanel/FriendList/Viewport/Content";

// Wraps results the way a passed answer looks: a token message outside, and the status with the
// results inside data. Tests of refused answers build their own or use the script builder.
json Envelope(json results) { return {{"message", "valid token"}, {"data", {{"status", true}, {"message", ""}, {"results", std::move(results)}}}}; }

// With the defaults this is a site user without picture or Facebook id who is not a friend yet.
// Missing values are sent as JSON null, so the keys are still there; a test that needs a key to be
// absent erases it.
json User(int id, std::string name, json type = "site", json fbId = nullptr, bool isFriend = false, json image = nullptr)
{
    return {{"id", id}, {"name", std::move(name)}, {"email", nullptr}, {"image", std::move(image)}, {"fbId", std::move(fbId)}, {"googleId", nullptr},
        {"userType", std::move(type)}, {"friendstatus", isFriend}};
}

// Ids start at 100 and names at 0: SiteUsers(3) gives ids 100 to 102, "Learner 0" to "Learner 2".
// The high ids keep clear of the small ones that tests give to hand-made users.
json SiteUsers(int count, const std::string& prefix = "Learner ")
{
    json users = json::array();
    for (int i = 0; i < count; ++i)
        users.push_back(User(100 + i, prefix + std::to_string(i)));
    return users;
}

json ListAnswer(json users)
{
    // The size is taken before the move, as the moved-from array could no longer tell it.
    const std::size_t count = users.size();
    return Envelope({{"resultSet", std::move(users)}, {"totalCount", count}});
}

// A friend check's entry.
json FacebookFriend(std::string name, std::string fbId, bool isFriend, json image = nullptr)
{
    // The picture address is wrapped in an object under "url", unlike a listed user's plain image
    // text. Without an address the whole image is null.
    return {{"name", std::move(name)}, {"image", image.is_null() ? json() : json {{"url", image}}}, {"fbId", std::move(fbId)}, {"friendstatus", isFriend}};
}

// What the fake SDK returns for the friends request. Its text is passed on to the friend check as
// it is; who counts as a Facebook friend depends on the check's answer, so a listed user with fb-7
// can still end up as a site user.
constexpr const char* GraphAnswer = R"({"friends":{"data":[{"id":"fb-7","name":"Ana","picture":{"data":{"url":"u"}}}]},"id":"me"})";

// Runs the real screen with scripted or stock server answers. The helpers look objects up in the
// current scene on each call, because rows are destroyed and made again at every drawing and a
// kept pointer would go stale.
class FindFriendsScreenTest : public ::testing::Test, public testing_support::AppHarness {
protected:
    // Each test begins with stored credentials and a token request already made. A test of the
    // start without a token clears WC::ACCESS_TOKEN itself.
    FindFriendsScreenTest()
    {
        StoreDemoCredentials();
        FetchToken();
    }
    // Opens the screen and waits for its list and what it started.
    void Open()
    {
        // Idle alone would not do, since it can be true before the list request has gone out;
        // hence the count is tested too. A failed ASSERT only leaves this helper, so callers wrap
        // Open in ASSERT_NO_FATAL_FAILURE to stop as well.
        Engine().Scenes().LoadSceneNow(WC::FIND_FRIENDS_SCENE);
        RunFrames(1);
        ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count(List) > 0 && Idle(); }));
        RunFrames(1);
    }
    bool Idle()
    {
        // Nothing on the wire, no answer waiting to be handed over, the loading panel down.
        engine::WebService& web = engine::WebService::Current();
        engine::SceneObject* loading = Find("Canvas/LoadingPanel");
        // A scene without a loading panel counts as having it down, so the test also holds after
        // the screen has changed to another scene.
        return web.InFlightCount() == 0 && web.EndedCount() == 0 && !(loading && loading->ActiveSelf());
    }
    // Drops the result of the wait: if the screen does not come to rest, the expectations after
    // the call are what fail.
    void Settle()
    {
        (void)RunUntil([&] { return Idle(); });
    }
    // This and Controller need the find-friends scene to be loaded, as the lookups are
    // dereferenced unchecked. The references end with the scene, so they must be fetched again
    // after another Open.
    FindFriendUI& Ui() { return *Find("Canvas")->GetComponent<FindFriendUI>(); }
    FindFriendController& Controller() { return *Find("Canvas")->GetComponent<FindFriendController>(); }
    // Returns the rows in the order of the content's children. Rows already marked for destruction
    // are left out, or a list just redrawn would be counted with its old rows. Without a content
    // object the result is empty.
    std::vector<engine::SceneObject*> Rows()
    {
        std::vector<engine::SceneObject*> rows;
        engine::SceneObject* content = Find(Content);
        for (std::size_t i = 0; content && i < content->ChildCount(); ++i)
            if (!content->Child(i)->IsDestroyPending())
                rows.push_back(content->Child(i));
        return rows;
    }
    std::vector<std::string> RowNames()
    {
        std::vector<std::string> names;
        for (engine::SceneObject* row : Rows())
            names.push_back(row->FindChild("Name")->GetComponent<engine::Text>()->text.Get());
        return names;
    }
    // Gives the first row with exactly this name, or null. Most callers dereference it, so the row
    // has to be on show at that moment.
    engine::SceneObject* RowOf(const std::string& name)
    {
        for (engine::SceneObject* row : Rows())
            if (row->FindChild("Name")->GetComponent<engine::Text>()->text.Get() == name)
                return row;
        return nullptr;
    }
    // The label is the button's first child. In these tests "--" stands on a friend's row and "+"
    // on the row of someone who can be added.
    static std::string LabelOf(engine::SceneObject& row) { return row.FindChild("InviteBtn")->Child(0)->GetComponent<engine::Text>()->text.Get(); }
    static engine::Button& InviteOf(engine::SceneObject& row) { return *row.FindChild("InviteBtn")->GetComponent<engine::Button>(); }
    // Sprites are compared by pointer, so equality with SpriteLibrary::Get means the very same
    // shared sprite and not one that looks alike.
    std::shared_ptr<engine::Sprite> TypeIconOf(engine::SceneObject& row)
    {
        return row.FindChild("UserTypeImage")->GetComponent<engine::Image>()->sprite.Get();
    }
    // The list moved from its top to its end, as a drag or the wheel moves it.
    void ScrollToBottom()
    {
        // 1 is the top and 0 the end. Going to the top first makes the step to 0 a real change of
        // position, even when the list already rests at its end.
        auto* scroll = Find("Canvas/CommonPanel/FriendList")->GetComponent<engine::ScrollRect>();
        scroll->SetVerticalNormalizedPosition(1);
        RunFrames(1);
        scroll->SetVerticalNormalizedPosition(0);
        RunFrames(1);
    }
    // A token request's answer is in.
    void AwaitToken()
    {
        // Returns at once while a token is still held, so it only waits if the token was cleared
        // beforehand.
        ASSERT_TRUE(RunUntil([] { return !WC::ACCESS_TOKEN.empty(); }));
    }
    // Sets the field's text without the search button, so it drives the filter over the loaded
    // users and sends no request.
    void Search(const std::string& text) { Find("Canvas/CommonPanel/SearchInput")->GetComponent<engine::InputField>()->SetText(text); }
    engine::Button& FacebookSwitch() { return *Find("Canvas/CommonPanel/FacebookBtn")->GetComponent<engine::Button>(); }
    // Shows the topmost popup only. The "(none)" text lets a table of cases name the absence of an
    // alert like any other expected alert.
    std::string Alert() { return TopPopup() ? TopPopup()->message : std::string("(none)"); }
    engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Shared(); }
    // A logged-in fake SDK whose Graph requests answer, and the stored switch on.
    Fake& FacebookOn()
    {
        // Initialised and logged in, the fake lets the screen go straight to the Graph request
        // with no login calls. Four answers are scripted because the request may be repeated: the
        // renewal test uses two of them.
        Fake& facebook = Fake::Install();
        facebook.SetInitialized(true);
        facebook.SetLoggedIn("fb-token");
        for (int i = 0; i < 4; ++i)
            facebook.ScriptGraph(Fake::Outcome::Success(GraphAnswer));
        (void)Prefs().SetString(WC::USER_FACEBOOK_STATUS, "1");
        return facebook;
    }
};

TEST_F(FindFriendsScreenTest, TheListShowsFiftySiteUsersAndEachScrollToTheEndAddsAPage)
{
    struct Scroll {
        std::size_t rows; // once its page is drawn
        bool redrawn;     // half a second later, under the screen's busy sign
    };
    struct Case {
        int users;
        int pages;
        std::vector<Scroll> scrolls;
    };
    // Pages hold 50 users, and both expected page counts fit count / 50 + 1 in whole numbers: 50
    // gives 2, 120 gives 3. With exactly 50 users the one scroll still redraws, though page 2 adds
    // no row. With 120 the rows go 50, 100, 120, and the last scroll is already on page 3, so
    // nothing is drawn.
    const Case cases[] = {{50, 2, {{50, true}}}, {120, 3, {{100, true}, {120, true}, {120, false}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.users);
        Server().Script(List).Json(ListAnswer(SiteUsers(c.users)));
        ASSERT_NO_FATAL_FAILURE(Open());
        auto sent = Server().Recorder().Last(List);
        // The query field is sent even when nothing was typed.
        EXPECT_EQ(sent->FieldNames(), (std::vector<std::string> {"user_id", "query"}));
        EXPECT_EQ(sent->Field("user_id"), "1");
        EXPECT_EQ(sent->Field("query"), "");
        EXPECT_EQ(sent->Header("Authorization"), "Bearer " + WC::ACCESS_TOKEN);
        ASSERT_EQ(Rows().size(), 50u);
        EXPECT_EQ(Ui().maxPageIndex, c.pages);
        // Row i at (-3.5, -25 - 50 i); the content 50 a row high.
        EXPECT_EQ(Rows()[3]->Rect().LocalPosition(), (engine::Vec2 {-3.5f, -175}));
        // The first page's 50 rows of 50 give 2500; the fourth row above has i = 3, so -25 - 150 =
        // -175.
        EXPECT_EQ(Find(Content)->Rect().SizeDelta().y, 2500);
        for (const Scroll& scroll : c.scrolls) {
            // A redraw makes new row objects, so a changed pointer in the first place is the sign
            // that the list was drawn again, even when the number of rows stays the same.
            engine::SceneObject* first = Rows()[0];
            ScrollToBottom();
            EXPECT_EQ(Find("Canvas/CommonPanel/PictureLoadingPanel")->ActiveSelf(), scroll.redrawn);
            // The two steps lie on either side of the half-second delay: at 0.25 the old rows must
            // still stand, at 0.55 the new ones must be there.
            Advance(engine::Seconds(0.25));
            EXPECT_EQ(Rows()[0], first) << "not drawn before the delay";
            Advance(engine::Seconds(0.3));
            EXPECT_EQ(Rows()[0] != first, scroll.redrawn);
            EXPECT_FALSE(Find("Canvas/CommonPanel/PictureLoadingPanel")->ActiveSelf());
            EXPECT_EQ(Rows().size(), scroll.rows);
        }
        EXPECT_EQ(Ui().pageIndex, c.pages);
        EXPECT_EQ(Ui().showfrientList.size(), static_cast<std::size_t>(c.users));
    }
}

TEST_F(FindFriendsScreenTest, DraggingTheListToItsEndLoadsTheNextPageThere)
{
    Server().Script(List).Json(ListAnswer(SiteUsers(120)));
    ASSERT_NO_FATAL_FAILURE(Open());
    // The drag points are taken from the list's place in the world, so they follow the layout
    // instead of fixed screen coordinates.
    const engine::Vec2 centre = engine::WorldFrame::Of(*Find("Canvas/CommonPanel/FriendList")).rect.Center();
    int drags = 0;
    // Forty drags are an upper limit, so a list that does not reach its end fails the expectations
    // below instead of looping on.
    for (; drags < 40 && Ui().pageIndex == 1; ++drags) {
        // Checked before each drag: while the page is still 1, the bar must not have reached 0. A
        // page loaded too early or too late shows up here.
        EXPECT_GT(Ui().verticalScrollBar->Value(), 0) << "not at the end yet";
        Drag(centre + engine::Vec2 {0, -60}, centre + engine::Vec2 {0, 60}, 6);
    }
    EXPECT_EQ(Ui().verticalScrollBar->Value(), 0);
    EXPECT_EQ(Ui().pageIndex, 2) << drags << " drags";
    Advance(engine::Seconds(0.6));
    EXPECT_EQ(Rows().size(), 100u);
}

// Goes to the last page first, so that the reset to page one by the search answer can be seen.
TEST_F(FindFriendsScreenTest, ASearchAnswerStartsAgainAtPageOneAndATypedTextStopsPaging)
{
    Server().Script(List).Json(ListAnswer(SiteUsers(120)));
    ASSERT_NO_FATAL_FAILURE(Open());
    for (int page = 0; page < 2; ++page) {
        ScrollToBottom();
        Advance(engine::Seconds(0.6));
    }
    ASSERT_EQ(Rows().size(), 120u);

    Server().Script(List).Json(ListAnswer(SiteUsers(120, "Other ")));
    // This types into the field and taps the button, unlike Search, because the text has to go out
    // as the request's query.
    Type("Canvas/CommonPanel/SearchInput", "Other");
    Tap("Canvas/CommonPanel/SearchBtn");
    Settle();
    EXPECT_EQ(Server().Recorder().Last(List)->Field("query"), "Other");
    EXPECT_EQ(Ui().pageIndex, 1);
    // The answer's first page shows; with a text typed, paging waits for an empty field.
    ASSERT_EQ(Rows().size(), 50u);
    ScrollToBottom();
    Advance(engine::Seconds(0.6));
    EXPECT_EQ(Ui().pageIndex, 1);
    // Emptying the field brings paging back over the users of the last answer, not those of the
    // first list. That is why the first row is "Other 0" and the next scroll reaches page 2 with
    // 100 rows.
    Search("");
    RunFrames(1);
    EXPECT_EQ(Rows().size(), 50u);
    EXPECT_EQ(RowNames()[0], "Other 0");
    ScrollToBottom();
    Advance(engine::Seconds(0.6));
    EXPECT_EQ(Ui().pageIndex, 2);
    EXPECT_EQ(Rows().size(), 100u);
}

TEST_F(FindFriendsScreenTest, TheTypedSearchFindsAnyPartOfANameInAnyCase)
{
    // The escaped bytes hold a letter outside ASCII, and the case below looks for it in the other
    // letter case, so folding only A to Z would not pass.
    json users = json::array({User(1, "Ana Veyla"), User(2, "BRANA Kol"), User(3, "Mira Talven"), User(4, "\xC3\x89lan Koru"), User(5, "kalana")});
    Server().Script(List).Json(ListAnswer(users));
    ASSERT_NO_FATAL_FAILURE(Open());
    struct Case {
        const char* text;
        std::vector<std::string> names;
    };
    // The first case matches at the start, in the middle and at the end of a name. The second one
    // matches across the space between two words, so the text is looked for in the whole name and
    // not word by word.
    const Case cases[] = {
        {"ANA", {"Ana Veyla", "BRANA Kol", "kalana"}},
        {"a k", {"BRANA Kol"}},
        {"\xC3\xA9L", {"\xC3\x89lan Koru"}},
        {"talven", {"Mira Talven"}},
        {"zz", {}},
    };
    for (const Case& c : cases) {
        Search(c.text);
        RunFrames(1);
        EXPECT_EQ(RowNames(), c.names) << c.text;
    }
    Search("");
    RunFrames(1);
    EXPECT_EQ(RowNames().size(), 5u);
    EXPECT_EQ(Server().Recorder().Count(List), 1u) << "typing asks the back end nothing";
}

TEST_F(FindFriendsScreenTest, UsersAreSortedByTypeAndTheFirstOfTwoFacebookEntriesWins)
{
    FacebookOn();
    // The mix covers the branches of the sorting: a matched Facebook user, one without a Facebook
    // id, one whose id the check does not return, a null type and an unknown type.
    json users = json::array({User(1, "Fab", "fb", "fb-1"), User(2, "Gus", nullptr), User(3, "Sia"), User(4, "Ida", "apple"), User(5, "Fin", "fb"),
        User(6, "Gia", "google"), User(7, "Fox", "fb", "fb-7")});
    Server().Script(List).Json(ListAnswer(users));
    // Both entries carry the same id but differ in picture and friend status, so the checks below
    // can tell which of them was used.
    Server().Script(Check).Json(Envelope(json::array({FacebookFriend("First", "fb-1", true, "https://img.example/first.png"),
        FacebookFriend("Second", "fb-1", false, "https://img.example/second.png")})));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count(Check) == 1 && Idle(); }));
    // Reduces a list to its ids, so that content and order are compared in one step.
    auto ids = [](const FriendList& list) {
        std::vector<int> found;
        for (const auto& user : list)
            found.push_back(user->id);
        return found;
    };
    FindFriendController& controller = Controller();
    EXPECT_EQ(ids(controller.siteFrientList), (std::vector<int> {3}));
    EXPECT_EQ(ids(controller.fbFrientList), (std::vector<int> {1, 5, 7}));
    EXPECT_EQ(ids(controller.googleFrientList), (std::vector<int> {2, 4, 6})) << "no type and unknown types with Google's";
    // The total list is the three groups one after another: site, Facebook, then Google. The rows
    // on show follow another order, with the merged Facebook users in front.
    EXPECT_EQ(ids(controller.totalFrientList), (std::vector<int> {3, 1, 5, 7, 2, 4, 6}));
    // The friend check's first entry for fb-1; the user without a Facebook id, and the unmatched one, count as site users.
    const FriendObject& fab = *controller.fbFrientList[0];
    EXPECT_EQ(fab.userType, "fb");
    EXPECT_EQ(fab.image, "https://img.example/first.png");
    // The friend status is held as text, "True" or "False", although the answer sends a boolean.
    EXPECT_EQ(fab.friendStatus, "True");
    EXPECT_EQ(controller.fbFrientList[1]->userType, "site");
    EXPECT_EQ(controller.fbFrientList[2]->userType, "site");
    // Shown: the three merged in front, then the one site user; Google's never.
    EXPECT_EQ(RowNames(), (std::vector<std::string> {"Fab", "Fin", "Fox", "Sia"}));
    EXPECT_EQ(TypeIconOf(*RowOf("Fab")), SpriteLibrary::Get("type_facebook"));
    EXPECT_EQ(TypeIconOf(*RowOf("Fin")), SpriteLibrary::Get("type_site"));
    EXPECT_EQ(LabelOf(*RowOf("Fab")), "--");
    // The friend check's form.
    auto check = Server().Recorder().Last(Check);
    EXPECT_EQ(check->FieldNames(), (std::vector<std::string> {"id", "fb_status", "google_status", "fb_data", "google_data"}));
    EXPECT_EQ(check->Field("id"), "1");
    EXPECT_EQ(check->Field("fb_status"), "1");
    EXPECT_EQ(check->Field("google_status"), "0");
    EXPECT_EQ(check->Field("fb_data"), GraphAnswer) << "the Graph answer as it came";
    EXPECT_EQ(check->Field("google_data"), "");
}

TEST_F(FindFriendsScreenTest, MergedFacebookUsersComeFirstOnceAndSwitchingOffTakesExactlyThemAway)
{
    Fake& facebook = FacebookOn();
    // 55 site users make two pages, 50 and then 5, so the two Facebook users can be checked on a
    // full page and on a part-filled last one.
    json users = SiteUsers(55);
    users.push_back(User(7, "Fae Friend", "fb", "fb-7"));
    users.push_back(User(8, "Fen Stranger", "fb", "fb-8"));
    Server().Script(List).Json(ListAnswer(users));
    Server().Script(Check).Json(Envelope(json::array({FacebookFriend("Fae Friend", "fb-7", false)})));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count(Check) == 1 && Idle(); }));
    EXPECT_EQ(facebook.CallNames(), (std::vector<std::string> {"GraphRequest"})) << "logged in: no login";
    EXPECT_EQ(facebook.Calls()[0].arguments, (std::vector<std::string> {"/me?fields=friends.fields(name,picture)"}));
    // The two merged users come on top of the page: 2 + 50 = 52. After the scroll it is 2 + 55 =
    // 57.
    ASSERT_EQ(Rows().size(), 52u);
    EXPECT_EQ(RowNames()[0], "Fae Friend");
    EXPECT_EQ(RowNames()[1], "Fen Stranger");
    EXPECT_EQ(TypeIconOf(*Rows()[0]), SpriteLibrary::Get("type_facebook"));
    EXPECT_EQ(TypeIconOf(*Rows()[1]), SpriteLibrary::Get("type_site")) << "not a Facebook friend: the e-mail account's icon";
    EXPECT_TRUE(FacebookSwitch().Interactable());
    EXPECT_TRUE(Find("Canvas/CommonPanel/FacebookInviteBtn")->ActiveSelf());
    // The last page adds the five site users left, not the stranger again.
    ScrollToBottom();
    Advance(engine::Seconds(0.6));
    std::vector<std::string> names = RowNames();
    ASSERT_EQ(names.size(), 57u);
    // The stranger is both in the merged front part and counted as a site user, so drawing the
    // last page must not bring the same person a second time.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Fen Stranger"), 1);
    // A typed search finds them too.
    Search("fen");
    RunFrames(1);
    EXPECT_EQ(RowNames(), (std::vector<std::string> {"Fen Stranger"}));

    // The tap comes while a search text is typed. It has to empty the field, take away both merged
    // users and keep the pages already loaded, which leaves 57 - 2 = 55 rows.
    Tap("Canvas/CommonPanel/FacebookBtn");
    EXPECT_EQ(Find("Canvas/CommonPanel/SearchInput")->GetComponent<engine::InputField>()->GetText(), "");
    names = RowNames();
    ASSERT_EQ(names.size(), 55u);
    EXPECT_EQ(names.front(), "Learner 0");
    EXPECT_EQ(names.back(), "Learner 54");
    EXPECT_FALSE(Find("Canvas/CommonPanel/FacebookInviteBtn")->ActiveSelf());
    EXPECT_EQ(FacebookSwitch().GetComponent<engine::Image>()->sprite.Get(), SpriteLibrary::Get("switch_off"));
    Settle();
    auto off = Server().Recorder().Last(Update);
    ASSERT_TRUE(off);
    // Compares the whole form with its order, so an extra field would fail as well.
    EXPECT_EQ(off->form, (std::vector<std::pair<std::string, std::string>> {{"id", "1"}, {"fb_status", "0"}}));
    EXPECT_EQ(Prefs().GetString(WC::USER_FACEBOOK_STATUS), "0") << "the back end's answer stored";

    // A list answer while the stored status is not "1" merges nothing and takes nothing away.
    Server().Script(List).Json(ListAnswer(users));
    // The same 57 users arrive again, but with "0" stored only the first page of 50 site users
    // shows, and the count of friend checks stays at the one from the start.
    Tap("Canvas/CommonPanel/SearchBtn");
    Settle();
    EXPECT_EQ(Rows().size(), 50u);
    EXPECT_EQ(RowNames()[0], "Learner 0");
    EXPECT_EQ(Server().Recorder().Count(Check), 1u);
}

TEST_F(FindFriendsScreenTest, AFacebookOffAnswerThatIsNotAPassedOneKeepsTheStoredStatus)
{
    struct Case {
        const char* what;
        // Takes the builder as an rvalue because Server().Script returns a temporary that each
        // case finishes in its own way.
        std::function<void(devserver::ScriptBuilder&&)> script;
    };
    const Case cases[] = {
        {"a rejected token", [](devserver::ScriptBuilder&& s) { s.RejectToken(); }},
        {"status false", [](devserver::ScriptBuilder&& s) { s.Failure("No."); }},
        {"fb_status null",
            [](devserver::ScriptBuilder&& s) {
                s.Json(Envelope(json::array({{{"fb_status", nullptr}}})));
            }},
    };
    for (const Case& c : cases) {
        // Runs in each round to store "1" and install a fresh fake, so no case starts from what
        // the one before left behind.
        FacebookOn();
        Server().Script(Check).Json(Envelope(json::array()));
        ASSERT_NO_FATAL_FAILURE(Open());
        const std::string token = WC::ACCESS_TOKEN;
        // A baseline is needed because the recorder is not cleared between the rounds.
        const std::size_t tokenRequests = Server().Recorder().Count("users/token.json");
        c.script(Server().Script(Update));
        Tap("Canvas/CommonPanel/FacebookBtn");
        Settle();
        // Longer than the two seconds the screen waits before a renewed request, so a late renewal
        // would still fall into the count below.
        Advance(engine::Seconds(2.5));
        EXPECT_EQ(Prefs().GetString(WC::USER_FACEBOOK_STATUS), "1") << c.what;
        EXPECT_EQ(WC::ACCESS_TOKEN, token) << c.what << ": the token stays";
        EXPECT_EQ(Server().Recorder().Count("users/token.json"), tokenRequests) << c.what << ": no renewal";
        EXPECT_EQ(Alert(), "(none)") << c.what;
        EXPECT_FALSE(Ui().isFacebookOn) << c.what << ": the switch is off all the same";
    }
}

TEST_F(FindFriendsScreenTest, AFacebookLoginThatFailsLeavesTheSwitchWaiting)
{
    struct Case {
        const char* what;
        Fake::Outcome login;
        std::string_view alert;
    };
    const Case cases[] = {
        {"an error", Fake::Outcome::Error("Facebook says no"), WendroMessage::MESSAGE_TRY_AGAIN},
        {"a cancelled login", Fake::Outcome::Cancelled(), "(none)"},
        {"no result", Fake::Outcome::NoResult(), "(none)"},
    };
    for (const Case& c : cases) {
        Fake& facebook = Fake::Install();
        // The fake is neither initialised nor logged in here, unlike in FacebookOn, which is why
        // three SDK calls are expected instead of one Graph request.
        facebook.ScriptLogIn(c.login);
        (void)Prefs().SetString(WC::USER_FACEBOOK_STATUS, "1");
        ASSERT_NO_FATAL_FAILURE(Open());
        // Not ready: initialised first, then logged out and in.
        ASSERT_TRUE(RunUntil([&] { return facebook.CallNames().size() == 3; })) << c.what;
        RunFrames(2);
        EXPECT_EQ(facebook.CallNames(), (std::vector<std::string> {"Init", "LogOut", "LogInWithReadPermissions"})) << c.what;
        EXPECT_EQ(facebook.Calls()[2].arguments, (std::vector<std::string> {"public_profile", "email", "user_friends"}));
        EXPECT_EQ(Alert(), c.alert) << c.what;
        EXPECT_TRUE(Ui().isFacebookOn) << c.what;
        EXPECT_FALSE(FacebookSwitch().Interactable()) << c.what << ": waiting";
        EXPECT_EQ(FacebookSwitch().GetComponent<engine::Image>()->sprite.Get(), SpriteLibrary::Get("switch_on"));
        EXPECT_TRUE(Find("Canvas/CommonPanel/FacebookInviteBtn")->ActiveSelf());
        EXPECT_EQ(Server().Recorder().Count(Check), 0u) << c.what;
        // The rest of the screen still works.
        EXPECT_TRUE(InviteOf(*Rows()[0]).Interactable());
        // Closes what the case left open, so the next round's Alert reads its own popup.
        while (TopPopup())
            PressPopup("OK");
        // Open waits for a list request to be counted; clearing makes it wait for the next round's
        // request and not find the old one.
        Server().Recorder().Clear();
    }
}

TEST_F(FindFriendsScreenTest, TheInviteSharesTheWebSiteOnPhonesOnly)
{
    Fake& facebook = FacebookOn();
    Server().Script(Check).Json(Envelope(json::array()));
    ASSERT_NO_FATAL_FAILURE(Open());
    // Drops the Graph request made while the screen opened, so the lists below hold only what the
    // invite button caused.
    facebook.ClearCalls();
    Tap("Canvas/CommonPanel/FacebookInviteBtn");
    RunFrames(1);
    EXPECT_TRUE(facebook.CallNames().empty()) << "the desktop shares nothing";
    for (engine::PlatformId phone : {engine::PlatformId::Android, engine::PlatformId::IPhone}) {
        engine::Device::SetPlatform(phone);
        facebook.ScriptShare(Fake::Outcome::Success("{}"));
        Tap("Canvas/CommonPanel/FacebookInviteBtn");
        RunFrames(1);
        ASSERT_EQ(facebook.CallNames(), (std::vector<std::string> {"ShareLink"}));
        EXPECT_EQ(facebook.Calls()[0].arguments, (std::vector<std::string> {BuildSettings::PUBLIC_WEB_SITE, "", "", ""}));
        facebook.ClearCalls();
    }
    // The platform is still a phone at this point, so the absence of a share call comes from the
    // missing network and not from the desktop rule.
    SetNetworkDown(true);
    Tap("Canvas/CommonPanel/FacebookInviteBtn");
    EXPECT_EQ(Alert(), WendroMessage::MESSAGE_NO_NETWORK);
    EXPECT_TRUE(facebook.CallNames().empty());
}

TEST_F(FindFriendsScreenTest, AFriendShowsDashesAndTheToggleSendsItsFormAndFlipsItsOwnRowOnConfirmation)
{
    // One user who is a friend and has a Facebook id, and one who is neither: together they cover
    // both directions of the toggle and both shapes of its form.
    Server().Script(List).Json(ListAnswer(json::array({User(41, "Kai Friend", "site", "fb-41", true), User(42, "Lu New")})));
    ASSERT_NO_FATAL_FAILURE(Open());
    engine::SceneObject& kai = *RowOf("Kai Friend");
    engine::SceneObject& lu = *RowOf("Lu New");
    EXPECT_EQ(LabelOf(kai), "--");
    EXPECT_EQ(LabelOf(lu), "+");
    EXPECT_EQ(kai.GetComponent<FrinedProperty>()->friend_name, "Kai Friend");

    Server().Script(Toggle).Json(Envelope(json::array())).Times(2);
    Tap(*kai.FindChild("InviteBtn"));
    Settle();
    auto sent = Server().Recorder().Last(Toggle);
    // The status sent is the one asked for, not the present one: "0" takes a friend away, "1" adds
    // one.
    EXPECT_EQ(sent->form, (std::vector<std::pair<std::string, std::string>> {{"userId", "1"}, {"status", "0"}, {"friendsFbId", "fb-41"}, {"friendId", "41"}}));
    EXPECT_EQ(sent->Header("Authorization"), "Bearer " + WC::ACCESS_TOKEN);
    Tap(*lu.FindChild("InviteBtn"));
    Settle();
    sent = Server().Recorder().Last(Toggle);
    EXPECT_EQ(sent->form, (std::vector<std::pair<std::string, std::string>> {{"userId", "1"}, {"status", "1"}, {"friendId", "42"}}))
        << "no Facebook id: the field is left out";
    // Read after both toggles, so it also shows that the second confirmation left the first row
    // alone.
    EXPECT_EQ(LabelOf(kai), "+");
    EXPECT_EQ(LabelOf(lu), "--");
    EXPECT_EQ(Ui().showfrientList[0]->friendStatus, "False");
    EXPECT_EQ(Ui().showfrientList[1]->friendStatus, "True");
}

TEST_F(FindFriendsScreenTest, ARowTakesNoTapWhileItsToggleIsInFlightAndARedrawnRowIsNotFlippedTwice)
{
    Server().Script(List).Json(ListAnswer(json::array({User(41, "Kai"), User(42, "Lu")})));
    ASSERT_NO_FATAL_FAILURE(Open());
    // The delay keeps the request on the wire long enough for the second tap and the redraw to
    // happen before the answer.
    Server().Script(Toggle).Json(Envelope(json::array())).Delay(std::chrono::milliseconds(200));
    engine::Button& kai = InviteOf(*RowOf("Kai"));
    kai.Press();
    EXPECT_FALSE(kai.Interactable());
    // Calls the handler directly, past the disabled button. The count of one request at the end
    // shows that the handler itself refuses a user whose toggle is still running.
    Ui().FriendInviteUpdate(kai, Ui().showfrientList[0]); // a second tap reaching it anyway
    // Meanwhile the rows are drawn again (a typed search); the new row of Kai waits too.
    Search("k");
    RunFrames(1);
    ASSERT_EQ(RowNames(), (std::vector<std::string> {"Kai"}));
    EXPECT_EQ(LabelOf(*Rows()[0]), "--") << "drawn from the status the tap set";
    EXPECT_FALSE(InviteOf(*Rows()[0]).Interactable());
    // From here the row is looked up again instead of using the button from above, which belonged
    // to a row the search has replaced.
    Settle();
    EXPECT_EQ(Server().Recorder().Count(Toggle), 1u);
    EXPECT_EQ(LabelOf(*Rows()[0]), "--") << "confirmed: still added, not flipped back";
    EXPECT_TRUE(InviteOf(*Rows()[0]).Interactable());
}

TEST_F(FindFriendsScreenTest, AToggleTheBackEndDoesNotConfirmPutsTheStatusBack)
{
    struct Case {
        const char* what;
        std::function<void(devserver::ScriptBuilder&&)> script;
        std::string alert;
    };
    // In each case the screen must return to "not a friend"; the cases differ in the alert and,
    // for the rejected token, in the token request that follows.
    const Case cases[] = {
        {"status false", [](devserver::ScriptBuilder&& s) { s.Failure("No such user."); }, "(none)"},
        {"a rejected token", [](devserver::ScriptBuilder&& s) { s.RejectToken(); }, std::string(WendroMessage::MESSAGE_TRY_AGAIN)},
        {"a transport failure", [](devserver::ScriptBuilder&& s) { s.Status(500); }, std::string(WendroMessage::MESSAGE_SERVER_ERROR) + ": findfriend www post"},
        {"an answer that is not JSON", [](devserver::ScriptBuilder&& s) { s.Body("{not json"); }, "(none)"},
    };
    for (const Case& c : cases) {
        Server().Script(List).Json(ListAnswer(json::array({User(41, "Kai")})));
        ASSERT_NO_FATAL_FAILURE(Open());
        const std::size_t tokenRequests = Server().Recorder().Count("users/token.json");
        c.script(Server().Script(Toggle));
        {
            // The block confines the log capture to the tap and its answer, so the checks after it
            // run with normal logging.
            engine::ScopedLogCapture quiet; // the unreadable answer's warning
            Tap(*RowOf("Kai")->FindChild("InviteBtn"));
            Settle();
        }
        EXPECT_EQ(Alert(), c.alert) << c.what;
        EXPECT_EQ(Ui().showfrientList[0]->friendStatus, "False") << c.what;
        EXPECT_EQ(LabelOf(*RowOf("Kai")), "+") << c.what;
        EXPECT_TRUE(InviteOf(*RowOf("Kai")).Interactable()) << c.what;
        // A rejected token renews the token; the toggle is not repeated.
        Advance(engine::Seconds(2.5));
        // Only the rejected token adds one request to the baseline; the other cases must leave it
        // unchanged.
        EXPECT_EQ(Server().Recorder().Count("users/token.json"), tokenRequests + (c.what == std::string("a rejected token") ? 1 : 0)) << c.what;
        EXPECT_EQ(Server().Recorder().Count(Toggle), 1u) << c.what;
        while (TopPopup())
            PressPopup("OK");
        // Gives the next round a token to start with. Clearing the recorder after it keeps the
        // count of toggles at one per case.
        FetchToken();
        Server().Recorder().Clear();
    }
}

TEST_F(FindFriendsScreenTest, RejectedTokensAreRenewedAndTheirRequestsSentAgainTwoSecondsLater)
{
    // The start without a token, and a rejected list answer: the list again, with the field's text.
    WC::ACCESS_TOKEN.clear();
    // Cleared so that the count of one token request below does not include the one from the
    // fixture's constructor.
    Server().Recorder().Clear();
    Engine().Scenes().LoadSceneNow(WC::FIND_FRIENDS_SCENE);
    RunFrames(1);
    ASSERT_NO_FATAL_FAILURE(AwaitToken());
    EXPECT_EQ(Server().Recorder().Count("users/token.json"), 1u);
    EXPECT_EQ(Server().Recorder().Count(List), 0u);
    // Typed after the token request and before the list request, so the query "no" proves that the
    // field is read when the request is sent and not when the screen starts.
    Search("no");
    // A tenth of a second past the two-second wait, so the delayed request is due.
    Advance(engine::Seconds(2.1));
    ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count(List) == 1; }));
    EXPECT_EQ(Server().Recorder().Last(List)->Field("query"), "no");
    Settle();

    Server().Script(List).RejectToken();
    Tap("Canvas/CommonPanel/SearchBtn");
    Settle();
    ASSERT_NO_FATAL_FAILURE(AwaitToken());
    EXPECT_EQ(Server().Recorder().Count("users/token.json"), 2u);
    Advance(engine::Seconds(2.1));
    // The count runs 1 for the start, 2 for the rejected search and 3 for its repetition.
    ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count(List) == 3; }));
    Settle();

    // A rejected friend check: the Graph request and the check again.
    Fake& facebook = FacebookOn();
    // Only one rejection is scripted, so the repeated check gets the server's normal answer and
    // the merge can finish.
    Server().Script(Check).RejectToken();
    Tap("Canvas/CommonPanel/FacebookBtn");
    ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count(Check) == 1 && Idle(); }));
    ASSERT_NO_FATAL_FAILURE(AwaitToken());
    EXPECT_EQ(facebook.CallNames(), (std::vector<std::string> {"GraphRequest"}));
    Advance(engine::Seconds(2.1));
    ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count(Check) == 2 && Idle(); }));
    // The Graph request is made a second time as well; its first answer is not kept for the
    // repeated check.
    EXPECT_EQ(facebook.CallNames(), (std::vector<std::string> {"GraphRequest", "GraphRequest"}));
    EXPECT_TRUE(FacebookSwitch().Interactable()) << "merged";

    // A rejected finish: Next again, and then the home screen.
    Server().Script(Update).RejectToken();
    Tap("Canvas/CommonPanel/NextBtn");
    Settle();
    ASSERT_NO_FATAL_FAILURE(AwaitToken());
    // A rejected answer must not change the scene yet; only the passed one after the wait does.
    EXPECT_EQ(Engine().Scenes().ActiveSceneName(), WC::FIND_FRIENDS_SCENE);
    Advance(engine::Seconds(2.1));
    ASSERT_TRUE(RunUntil([&] { return Engine().Scenes().ActiveSceneName() == WC::DASHBOARD_SCENE; }));
    EXPECT_EQ(Server().Recorder().Count(Update), 2u);
    EXPECT_EQ(Server().Recorder().Last(Update)->form, (std::vector<std::pair<std::string, std::string>> {{"id", "1"}, {"complete_findfriend_page", "1"}}));
}

TEST_F(FindFriendsScreenTest, NextWithoutATokenAsksForOneEveryTwoSecondsUntilOneIsHeld)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    WC::ACCESS_TOKEN.clear();
    // The back end does not answer twice (a transport failure: the screen asks again; refused credentials would sign out).
    Server().Script("users/token.json").Status(503).Times(2);
    // Taken after the script and before the tap, so the counting starts with the first request
    // that Next causes.
    const std::size_t before = Server().Recorder().Count("users/token.json");
    Tap("Canvas/CommonPanel/NextBtn");
    // Requests 1 and 2 get the scripted 503, and request 3 falls through to the normal token
    // answer. While no token has been used, the update must not be sent. Advancing two seconds at
    // the end of each round lets the next request, or finally Next itself, come due.
    for (std::size_t i = 1; i <= 3; ++i) {
        ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count("users/token.json") == before + i; })) << i;
        Settle();
        EXPECT_EQ(Server().Recorder().Count(Update), 0u);
        Advance(engine::Seconds(2));
    }
    // The third request gave a token: Next goes on.
    ASSERT_TRUE(RunUntil([&] { return Engine().Scenes().ActiveSceneName() == WC::DASHBOARD_SCENE; }));
    EXPECT_EQ(Server().Recorder().Count("users/token.json"), before + 3);
    EXPECT_EQ(Server().Recorder().Count(Update), 1u);
}

TEST_F(FindFriendsScreenTest, StartLearningOpensTheUnitPathAtOnceAndTheBackKeyMovesTheAppAway)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // Set before the key is pressed, as the test is about Android's back key. It has to come
    // before the tap on Start Learning, which leaves this scene.
    engine::Device::SetPlatform(engine::PlatformId::Android);
    PressKey(engine::KeyCode::Escape);
    EXPECT_EQ(engine::Device::MoveToBackgroundCount(), 1);
    Server().Recorder().Clear();
    Tap("Canvas/CommonPanel/StartLearningBtn");
    EXPECT_EQ(Engine().Scenes().ActiveSceneName(), WC::LESSON_LEARNINGPATH_DETAILS) << "at once, not in the background";
    // Unlike Next, this button does not report the page as complete to the back end.
    EXPECT_EQ(Server().Recorder().Count(Update), 0u);
}

TEST_F(FindFriendsScreenTest, NoNetworkAtTheStartOrTheSwitchShowsTheAlertAndSendsNothing)
{
    // The network goes down before the scene is loaded, so the alert has to come from the screen's
    // own start. Open cannot be used, as it waits for a list request that must not happen here.
    SetNetworkDown(true);
    Engine().Scenes().LoadSceneNow(WC::FIND_FRIENDS_SCENE);
    RunFrames(2);
    EXPECT_EQ(Alert(), WendroMessage::MESSAGE_NO_NETWORK);
    // The first alert is closed so that the second one is known to come from the switch.
    PressPopup("OK");
    Tap("Canvas/CommonPanel/FacebookBtn");
    EXPECT_EQ(Alert(), WendroMessage::MESSAGE_NO_NETWORK);
    EXPECT_FALSE(Ui().isFacebookOn);
    EXPECT_EQ(Server().Recorder().Count(List), 0u);
}

TEST_F(FindFriendsScreenTest, AnswersItCannotUseLeaveTheScreenAsItWas)
{
    // In each broken list the first user is good and the second is not. Rows left at 3 then show
    // that the answer was refused as a whole and not drawn up to the faulty user.
    json noName = SiteUsers(2);
    noName[1].erase("name");
    json textId = SiteUsers(2);
    textId[1]["id"] = "seven";
    json noCount = ListAnswer(SiteUsers(2));
    noCount["data"]["results"].erase("totalCount");
    using Script = std::function<void(devserver::ScriptBuilder &&)>;
    // The body is captured by value because the script runs later, inside the loop, when the
    // argument is long gone.
    auto answer = [](json body) -> Script { return [body](devserver::ScriptBuilder&& s) { s.Json(body); }; };
    struct Case {
        const char* what;
        Script script;
        std::size_t rows;
    };
    // The rows column holds 3 where the previous list must survive. Only the first case counts as
    // a usable answer, one with nobody in it, and so empties the list.
    const Case cases[] = {
        {"a result set that is no array: an empty list", answer(Envelope({{"resultSet", {{"id", 1}}}, {"totalCount", 4}})), 0},
        {"a user without a name", answer(ListAnswer(noName)), 3},
        {"an id that is no number", answer(ListAnswer(textId)), 3},
        {"no totalCount", answer(noCount), 3},
        {"status false", answer({{"message", "valid token"}, {"data", {{"status", false}, {"message", "Try later."}, {"results", json::array()}}}}), 3},
        {"not JSON", [](devserver::ScriptBuilder&& s) { s.NotJson(); }, 3},
    };
    Server().Script(List).Json(ListAnswer(SiteUsers(3)));
    ASSERT_NO_FATAL_FAILURE(Open());
    engine::ScopedLogCapture quiet; // the handlers' ends
    for (const Case& c : cases) {
        // Puts a good list of three back before each case; without it the empty list of the first
        // case would be taken for the previous state of the next.
        Server().Script(List).Json(ListAnswer(SiteUsers(3)));
        Tap("Canvas/CommonPanel/SearchBtn");
        Settle();
        ASSERT_EQ(Rows().size(), 3u);
        c.script(Server().Script(List));
        Tap("Canvas/CommonPanel/SearchBtn");
        Settle();
        EXPECT_EQ(Rows().size(), c.rows) << c.what;
        EXPECT_EQ(Alert(), "(none)") << c.what;
    }
}

TEST_F(FindFriendsScreenTest, PicturesAreDownloadedForEachDrawingAndAFailedOneLeavesTheTemplatesPicture)
{
    // The pictures come from the running test server, so the downloads are real requests that the
    // recorder can count.
    const std::string media = Server().Root() + "backend/img/";
    Server().Script(List).Json(ListAnswer(json::array({User(1, "Has Picture", "site", nullptr, false, media + "profile-21.png"),
        User(2, "Lost Picture", "site", nullptr, false, media + "missing.png"),
        User(3, "Bad Picture", "site", nullptr, false, Server().Root() + "backend/audio/card-arun.ogg"), User(4, "No Picture")})));
    ASSERT_NO_FATAL_FAILURE(Open());
    Settle();
    const auto avatar = SpriteLibrary::Get("avatar");
    auto pictureOf = [&](const char* name) { return RowOf(name)->FindChild("Image")->GetComponent<engine::Image>()->sprite.Get(); };
    // A picture that arrived replaces the template's sprite; its width shows that the file was
    // really decoded.
    EXPECT_NE(pictureOf("Has Picture"), avatar);
    EXPECT_EQ(pictureOf("Has Picture")->width, 128);
    EXPECT_EQ(pictureOf("Lost Picture"), avatar);
    EXPECT_EQ(pictureOf("Bad Picture"), avatar);
    EXPECT_EQ(pictureOf("No Picture"), avatar);
    EXPECT_EQ(Alert(), "(none)");
    EXPECT_EQ(Server().Recorder().Count("/backend/img/profile-21.png"), 1u);
    // Nothing is cached: the next drawing downloads again.
    Search("has");
    // The typed search redraws the matching row, and Settle waits for the download this starts.
    Settle();
    EXPECT_EQ(Server().Recorder().Count("/backend/img/profile-21.png"), 2u);
    EXPECT_FALSE(Find("Canvas/CommonPanel/PictureLoadingPanel")->ActiveSelf());
}

// The real thing: the devserver's users and the desktop Facebook stand-in's
// fixture identity, whose friend with an account comes first.
TEST_F(FindFriendsScreenTest, TheDemoAccountFindsItsFacebookFriendAndAddsItOnTheBackEnd)
{
    engine::FacebookSdk::SetCurrent(std::make_unique<engine::DesktopFacebookSdk>(Server().BaseUrl() + "devprovider/signin.json"));
    (void)Prefs().SetString(WC::USER_FACEBOOK_STATUS, "1");
    ASSERT_NO_FATAL_FAILURE(Open());
    // The switch becomes usable again only once the friends are merged, so waiting for it makes
    // sure that the rows read below are the final ones.
    ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count(Check) == 1 && Idle() && FacebookSwitch().Interactable(); }));
    const std::vector<std::string> names = RowNames();
    // The Facebook users of the fixtures first (Noa is the identity's friend), then the site users; no Google users.
    ASSERT_GE(names.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 7),
        (std::vector<std::string> {"Kaito Arvel", "Noa Pellin", "Iva Serrin", "Jory Alvane", "Suri Tannock", "Maren Oskal", "Saffi Dunmore"}));
    EXPECT_EQ(names[7], "Oren Rask");
    EXPECT_EQ(std::count(names.begin(), names.end(), "Lina Iskarrow"), 0);
    EXPECT_EQ(TypeIconOf(*RowOf("Noa Pellin")), SpriteLibrary::Get("type_facebook"));
    EXPECT_EQ(TypeIconOf(*RowOf("Kaito Arvel")), SpriteLibrary::Get("type_site"));
    EXPECT_EQ(LabelOf(*RowOf("Kaito Arvel")), "--") << "the demo account's friend";

    Tap(*RowOf("Noa Pellin")->FindChild("InviteBtn"));
    Settle();
    EXPECT_EQ(LabelOf(*RowOf("Noa Pellin")), "--");
    // Looks into the server's own state, so the new friendship is shown to be stored and not
    // merely drawn on the row.
    EXPECT_TRUE(Server().State().friends.IsFriend(1, 21));
    EXPECT_EQ(Server().Recorder().Last(Toggle)->Field("friendsFbId"), "10003456789012");

    Tap("Canvas/CommonPanel/NextBtn");
    ASSERT_TRUE(RunUntil([&] { return Engine().Scenes().ActiveSceneName() == WC::DASHBOARD_SCENE; }));
}

TEST_F(FindFriendsScreenTest, BothLayoutsShowEveryControlOnTheScreenApart)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // Landscape and portrait run in one opened scene, so the screen has to rearrange itself when
    // turned and not only lay itself out at the start.
    for (auto [width, height] : {std::pair {1280, 720}, std::pair {720, 1280}}) {
        const bool portrait = height > width;
        SetScreen(width, height);
        SetOrientation(portrait ? engine::DeviceOrientation::Portrait : engine::DeviceOrientation::LandscapeLeft);
        // Gives the layout time to follow the new size before positions are read.
        Advance(engine::Seconds(1));
        EXPECT_EQ(Find("Canvas/CommonPanel")->Rect().LocalPosition(), portrait ? (engine::Vec2 {0, -20}) : (engine::Vec2 {0, -50}));
        EXPECT_EQ(Find("Canvas/LogoP")->ActiveSelf(), portrait);
        EXPECT_EQ(Find("Canvas/LogoL")->ActiveSelf(), !portrait);
        // Holds the controls measured so far. Each new one is compared with those before it, so
        // the seven controls make 21 pairs, each tested once per layout.
        std::vector<engine::Rect> placed;
        for (const char* path : {"SearchInput", "SearchBtn", "FacebookBtn", "FacebookText", "FriendList", "NextBtn", "StartLearningBtn"}) {
            const engine::Rect rect = engine::WorldFrame::Of(*Find(std::string("Canvas/CommonPanel/") + path)).rect;
            EXPECT_GE(rect.x, 0) << path;
            EXPECT_GE(rect.y, 0) << path;
            EXPECT_LE(rect.x + rect.width, static_cast<float>(width)) << path;
            EXPECT_LE(rect.y + rect.height, static_cast<float>(height)) << path;
            for (const engine::Rect& other : placed)
                EXPECT_FALSE(rect.Meets(other)) << path << " in " << width << "x" << height;
            placed.push_back(rect);
        }
    }
}

} // namespace
