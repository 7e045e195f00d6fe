/*
 * Runs the dashboard inside the app against a local demo server and checks its labels, buttons,
 * pictures, requests and sign-out. A test signs the demo user in, scripts the answers that should
 * differ from the server's own, opens the scene and lets the requests settle. Opening starts a
 * refresh of the user, a streak check of two requests in a row and the picture downloads, and a
 * return of focus runs the streak check again. Scripts must therefore be in place before the step
 * that sends. The results are read from the scene's objects by path, from the stores and from the
 * server's recorder. The last class saves frames and compares single pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "account/StoredUserRecord.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/media/ImageCodec.h"
#include "engine/platform/Device.h"
#include "engine/platform/FakeGoogleSignIn.h"
#include "engine/platform/TimeZone.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/Files.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldFrame.h"
#include "foundation/WendroConstants.h"
#include "home/DashboardController.h"
#include "home/DashboardUI.h"
#include "tests/support/AppHarness.h"
#include "tests/support/ScopedTimeZone.h"
#include "widgets/Theme.h"
#include "widgets/TierPictures.h"

using namespace std::chrono_literals;
using WC = WendroConstants;
using engine::Vec2;
using nlohmann::json;

namespace {

constexpr const char* GlobalFire = "UserPoints/getGlobalFire.json";
constexpr const char* ReviewCheck = "Review/getReviewHaveOrNot.json";
constexpr const char* UserRecord = "users/getuser/*";
constexpr const char* ProfilePicture = "/backend/img/profile-1.png";
constexpr const char* PathPicture = "/backend/img/path-everyday.png";

// The outer message tells whether the token was accepted, and the inner status and message tell
// how the service itself fared. This builds the accepted and successful form; refusals are
// scripted with Failure, RejectToken and Deactivated.
json Envelope(json results) { return {{"message", "valid token"}, {"data", {{"status", true}, {"message", ""}, {"results", std::move(results)}}}}; }
// The flag is the text "True", not a boolean. The days are taken as JSON so that a test can also
// pass 2.5 or a number too large for an int.
json Reviews(json fireDays) { return {{"haveReviewExercise", "True"}, {"FireData", {{"fire_days", std::move(fireDays)}}}}; }
json NoReviews() { return {{"haveReviewExercise", "False"}}; }

class DashboardScreenTest : public ::testing::Test, public testing_support::AppHarness {
protected:
    engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Shared(); }
    std::string Scene() { return Engine().Scenes().ActiveSceneName(); }
    // Gives "(none)" when no popup is up, so a table of cases can expect the absence of an alert
    // like any other text.
    std::string Alert() { return TopPopup() ? TopPopup()->message : std::string("(none)"); }
    const devserver::RequestRecorder& Sent() { return Server().Recorder(); }

    // The demo user's record as the back end serves it now.
    json DemoRecord()
    {
        // Asks the server directly, outside the app, and needs a valid token. The request is
        // recorded like the app's own, so a test that counts user requests must clear the recorder
        // afterwards.
        httplib::Client client("127.0.0.1", Server().Port());
        auto answer = client.Get("/backend/api/users/getuser/1.json", {{"Authorization", "Bearer " + WC::ACCESS_TOKEN}});
        EXPECT_TRUE(answer);
        return answer ? json::parse(answer->body) : json();
    }
    // The demo user signed in as a login leaves it: the stored record, the
    // password, the user type and (unless `withToken` is false) a token.
    void SignInDemo(bool withToken = true)
    {
        // The order matters: the token needs the credentials, and fetching the record needs the
        // token. That is why the token is emptied only at the end when a test wants to start
        // without one.
        StoreDemoCredentials();
        FetchToken();
        ASSERT_TRUE(StoredUserRecord::Store(DemoRecord()));
        (void)Prefs().SetString(WC::USERTYPEKEY, "site");
        if (!withToken)
            WC::ACCESS_TOKEN.clear();
        // Removes the requests made by the sign-in itself, so that a test counts from zero.
        Server().Recorder().Clear();
    }
    // The streak check's next two answers: the first accepted, the second `availability`.
    void ScriptStreak(json availability)
    {
        // The fire days of this first answer do not choose the picture; those in the second
        // answer's FireData do. The first only has to be accepted for the second request to be
        // sent.
        Server().Script(GlobalFire).Json(Envelope({{"fire_days", 0}}));
        Server().Script(ReviewCheck).Json(Envelope(std::move(availability)));
    }
    void ScriptRefresh(const std::function<void(json& user)>& change)
    {
        // Starts from the server's real record and changes only what the test is about, so the
        // other fields stay valid.
        json answer = DemoRecord();
        change(answer["data"]["results"][0]);
        Server().Script(UserRecord).Json(answer);
    }
    void Open()
    {
        // Loads the scene within this call. The frame after it lets the screen start and send its
        // first requests.
        Engine().Scenes().LoadSceneNow(WC::DASHBOARD_SCENE);
        RunFrames(1);
    }
    // Runs until nothing is in flight and the busy overlay is gone.
    void Settle() { ASSERT_TRUE(SettleRequests()); }
    void OpenAndSettle(json availability = NoReviews())
    {
        // Scripted before opening, as the check starts by itself. The user's refresh is not
        // scripted here and gets the server's own record unless the test has set another.
        ScriptStreak(std::move(availability));
        Open();
        Settle();
    }
    static long SignOuts(const engine::FakeGoogleSignIn& google)
    {
        auto names = google.CallNames();
        return std::count(names.begin(), names.end(), "SignOut");
    }
    void ReturnFocus()
    {
        // Losing focus sends nothing, so one call of this helper stands for exactly one return and
        // one streak check.
        Engine().SetApplicationFocus(false);
        Engine().SetApplicationFocus(true);
    }

    // Looked up at each call, because loading the scene again builds a new screen. The object must
    // exist, since the result of Find is dereferenced.
    DashboardUI& Ui() { return *Find("Canvas")->GetComponent<DashboardUI>(); }
    std::string Label(std::string_view path) { return Find(path)->GetComponent<engine::Text>()->text; }
    // The sprite is shared, so comparing two results asks whether they are the same sprite, not
    // whether their pixels are alike. Null means that no picture is shown.
    std::shared_ptr<engine::Sprite> Picture(std::string_view path) { return Find(path)->GetComponent<engine::Image>()->sprite; }
    engine::SceneObject& Learn(char layout)
    {
        // Turns 'L' into "Canvas/LandscapePanel/learnBtnL" and 'P' into
        // "Canvas/PortraitPanel/learnBtnP". The two layouts exist side by side, and a test can
        // read the one that is not on screen.
        return *Find(std::string("Canvas/") + (layout == 'L' ? "Landscape" : "Portrait") + "Panel/learnBtn" + layout);
    }
    engine::SceneObject& Review(char layout)
    {
        return *Find(std::string("Canvas/") + (layout == 'L' ? "Landscape" : "Portrait") + "Panel/reviewBtn" + layout);
    }
    // A cached picture keeps the last part of its address as its name:
    // "/backend/img/profile-1.png" becomes "profile-1.png" in this folder.
    std::filesystem::path Cached(const char* name) { return DataFolder() / "Tavunai_1" / name; }

public:
    // What the button layout shows, both copies checked alike.
    struct Layout {
        bool review;
        std::string caption;
        // The learn button has a place of its own in each layout, while caption and scale are
        // common to both.
        Vec2 learnL, learnP;
        Vec2 scale;
    };

protected:
    void ExpectLayout(const Layout& expected, const std::string& context)
    {
        for (char layout : {'L', 'P'}) {
            const std::string where = context + " (" + layout + ")";
            EXPECT_EQ(Review(layout).ActiveSelf(), expected.review) << where;
            EXPECT_EQ(Learn(layout).FindChild(std::string("learnBtnText") + layout)->GetComponent<engine::Text>()->text, expected.caption) << where;
            EXPECT_EQ(Learn(layout).Rect().LocalPosition(), layout == 'L' ? expected.learnL : expected.learnP) << where;
            EXPECT_EQ(Learn(layout).Rect().LocalScale(), expected.scale) << where;
            // The scale of the review button counts only while it is shown.
            if (expected.review) {
                EXPECT_EQ(Review(layout).Rect().LocalScale(), expected.scale) << where;
            }
        }
    }
};

// How the scene looks before a streak answer has changed it. A later "no reviews" answer leads to
// nearly the same state, but with the scale of 0.7 kept.
const DashboardScreenTest::Layout SceneLayout {false, "Start Learning", {0, -33}, {0, 0}, {1, 1}};
// Makes room for the review button: in landscape the learn button moves 120 to the right at the
// same height, in portrait 60 up, and both buttons shrink to 0.7.
const DashboardScreenTest::Layout WithReviews {true, "Learn", {120, -33}, {0, 60}, {0.7f, 0.7f}};

// ---- Start

TEST_F(DashboardScreenTest, TheGreetingTakesTheNameUpToItsFirstBlankAndTheMenuTheWholeName)
{
    SignInDemo();
    // The three names cover a blank, no blank and an empty name. "Ann Lee" and "Ann" both give
    // "Welcome Ann!", and the empty name gives "Welcome !".
    for (const char* name : {"Ann Lee", "Ann", ""}) {
        (void)Prefs().SetString(WC::USERNAME, name);
        // The refresh brings the same name, so it does not replace the stored one with the demo
        // user's while the screen settles.
        ScriptRefresh([&](json& user) { user["name"] = name; });
        OpenAndSettle();
        const std::string greeting = std::string("Welcome ") + (std::string(name) == "" ? "" : "Ann") + "!";
        EXPECT_EQ(Label("Canvas/LandscapePanel/TopBarL/welcomeTextL"), greeting) << name;
        EXPECT_EQ(Label("Canvas/PortraitPanel/TopBarP/welcomeTextP"), greeting) << name;
        EXPECT_EQ(Label("Canvas/UserSettingMenuPanel/Card/ProfileBtn/userNameTextInSettingMenu"), name);
        EXPECT_EQ(Prefs().GetString(WC::IS_LOGGED_IN_USER), "true");
        EXPECT_TRUE(engine::Files::IsDirectory(DataFolder() / "Tavunai_1"));
    }
}

TEST_F(DashboardScreenTest, TheFourRequestsCarryTheirFieldsInOrderAndTheHeaderWhereItBelongs)
{
    // In this notation a minus sign means east of Greenwich, so the zone is 5 hours 30 minutes
    // ahead: 5 * 3600 + 30 * 60 = 19800 seconds, the offset expected below. It has to be in force
    // before the scene opens and sends it.
    testing_support::ScopedTimeZone india("IST-5:30");
    SignInDemo();
    const std::string bearer = "Bearer " + WC::ACCESS_TOKEN;
    Open();
    Settle();
    struct Row {
        const char* endpoint;
        const char* method;
        std::vector<std::string> fields;
        bool header;
    };
    // The three service requests carry the token, while the two picture downloads go without it. A
    // GET has no form fields, hence the empty lists.
    for (const Row& row : std::vector<Row> {{UserRecord, "GET", {}, true}, {GlobalFire, "POST", {"user_id", "timestamp_offset", "type"}, true},
             {ReviewCheck, "POST", {"user_id"}, true}, {ProfilePicture, "GET", {}, false}, {PathPicture, "GET", {}, false}}) {
        ASSERT_EQ(Sent().Count(row.endpoint), 1u) << row.endpoint;
        auto request = Sent().Last(row.endpoint);
        EXPECT_EQ(request->method, row.method) << row.endpoint;
        EXPECT_EQ(request->FieldNames(), row.fields) << row.endpoint;
        EXPECT_EQ(request->HasHeader("Authorization"), row.header) << row.endpoint;
        if (row.header) {
            EXPECT_EQ(request->Header("Authorization"), bearer) << row.endpoint;
        }
    }
    EXPECT_EQ(Sent().Last(UserRecord)->path, "/backend/api/users/getuser/1.json");
    EXPECT_EQ(Sent().Last(GlobalFire)->Field("user_id"), "1");
    EXPECT_EQ(Sent().Last(GlobalFire)->Field("timestamp_offset"), "19800");
    EXPECT_EQ(Sent().Last(GlobalFire)->Field("type"), "nextuse");
    EXPECT_EQ(Sent().Last(ReviewCheck)->Field("user_id"), "1");
    // The demo's reviews are waiting and its four fire days earned through yesterday.
    ExpectLayout(WithReviews, "the back end's answer");
    // Four days fall in the medium tier, which runs from 3 to 6.
    EXPECT_EQ(Picture("Canvas/LandscapePanel/reviewBtnL"), TierPictures::WithBackground().medium);
    EXPECT_EQ(Sent().Count("users/token.json"), 0u);
    EXPECT_FALSE(TopPopup()) << Alert();
}

TEST_F(DashboardScreenTest, WithoutATokenTheOverlayWaitsTwoSecondsThenBothRequestsGoWithTheNewToken)
{
    SignInDemo(false);
    (void)Prefs().SetString(WC::USERTYPEKEY, "site");
    WC::USER_TYPE = WC::UserType::fb; // the stored type is the one renewed with
    Open();
    // Waiting for the token uses up part of the 2 seconds, so the time passed is measured and
    // taken off later. With a token after 0.4 s, the test moves on by 1.5 s to reach 1.9, then by
    // 0.1 s to reach 2.
    const double started = engine::Time::SecondsSinceStart();
    ASSERT_TRUE(RunUntil([&] { return !WC::ACCESS_TOKEN.empty(); }));
    EXPECT_EQ(Sent().Last("users/token.json")->Field("type"), "site");
    const double waited = engine::Time::SecondsSinceStart() - started;
    // The checks below look at the moment 1.9 s after opening. A token that arrives later than
    // about that leaves nothing to test, so the test stops here with a reason.
    ASSERT_LT(waited, 1.8) << "the token took too long to test the wait";
    EXPECT_TRUE(Find("Canvas/LoadingPanel")->ActiveSelf());
    EXPECT_EQ(Sent().Count(UserRecord) + Sent().Count(GlobalFire), 0u);
    // Must be scripted before the wait is over, since the check is then sent without further
    // action by the test.
    ScriptStreak(NoReviews());
    Advance(engine::Seconds(1.9 - waited));
    EXPECT_TRUE(Find("Canvas/LoadingPanel")->ActiveSelf());
    EXPECT_EQ(Sent().Count(UserRecord) + Sent().Count(GlobalFire), 0u);
    Advance(0.1s);
    Settle();
    EXPECT_EQ(Sent().Count(UserRecord), 1u);
    EXPECT_EQ(Sent().Count(GlobalFire), 1u);
    EXPECT_EQ(Sent().Last(UserRecord)->Header("Authorization"), "Bearer " + WC::ACCESS_TOKEN);
    EXPECT_EQ(Sent().Last(GlobalFire)->Header("Authorization"), "Bearer " + WC::ACCESS_TOKEN);
    EXPECT_FALSE(TopPopup()) << Alert();
}

// The refreshed user sets the pictures up again while the first downloads are
// still on their way (a slow picture here): each is asked for once and shown.
TEST_F(DashboardScreenTest, APictureStillOnItsWayWhenTheUserIsRefreshedIsAskedForOnce)
{
    SignInDemo();
    engine::Texture green(8, 8, engine::Color {0, 1, 0, 1});
    const auto png = engine::EncodePng(green).Value();
    // Half a second keeps this download open while the refreshed user comes in and sets the
    // pictures up a second time.
    Server().Script(PathPicture).Body(std::string(png.begin(), png.end()), "image/png").Delay(std::chrono::milliseconds(500)).Times(1);
    ScriptStreak(NoReviews());
    Open();
    Settle();
    EXPECT_EQ(Sent().Count(UserRecord), 1u);
    EXPECT_EQ(Sent().Count(PathPicture), 1u);
    // One download fills the image of both layouts.
    EXPECT_NE(Picture("Canvas/LandscapePanel/learnBtnL/PathFrame/PathImage"), nullptr);
    EXPECT_NE(Picture("Canvas/PortraitPanel/learnBtnP/PathFrame/PathImage"), nullptr);
}

TEST_F(DashboardScreenTest, WithoutNetworkTheAlertShowsAndNothingIsSentButTheGreetingPicturesAndLoginAreDone)
{
    SignInDemo();
    SetNetworkDown(true);
    Open();
    RunFrames(5);
    EXPECT_EQ(Alert(), "Please check your network and try again later.");
    EXPECT_EQ(Label("Canvas/LandscapePanel/TopBarL/welcomeTextL"), "Welcome Mira!");
    EXPECT_EQ(Prefs().GetString(WC::IS_LOGGED_IN_USER), "true");
    // The network switch holds back the service requests and the token renewal but not the picture
    // downloads, which still reach the local server.
    ASSERT_TRUE(RunUntil([&] { return Picture("Canvas/LandscapePanel/TopBarL/UserSettingMenuBtnL/userImgL") != nullptr; }))
        << "the pictures are fetched all the same";
    EXPECT_TRUE(engine::Files::IsRegularFile(Cached("profile-1.png")));
    EXPECT_EQ(Sent().Count(UserRecord) + Sent().Count(GlobalFire) + Sent().Count("users/token.json"), 0u);
    ExpectLayout(SceneLayout, "no request");
}

// ---- The streak check

TEST_F(DashboardScreenTest, TheButtonsFollowEachStreakAnswerByTheFireDayTiers)
{
    SignInDemo();
    OpenAndSettle(NoReviews());
    ExpectLayout(SceneLayout, "no reviews at start");
    const TierPictures fires = TierPictures::WithBackground();
    struct Case {
        int days;
        std::shared_ptr<engine::Sprite> picture;
    };
    // The cases sit on the edges of the tiers: 0 and less is dead, 1 and 2 low, 3 to 6 medium, 7
    // to 13 high, and 14 ultra.
    for (const Case& c : std::vector<Case> {{-3, fires.dead}, {0, fires.dead}, {1, fires.low}, {2, fires.low}, {3, fires.medium}, {6, fires.medium},
             {7, fires.high}, {13, fires.high}, {14, fires.ultra}}) {
        ScriptStreak(Reviews(c.days));
        // The scene stays open from case to case, so each answer must replace the picture of the
        // one before.
        ReturnFocus();
        Settle();
        ExpectLayout(WithReviews, std::to_string(c.days) + " days");
        EXPECT_EQ(Picture("Canvas/LandscapePanel/reviewBtnL"), c.picture) << c.days;
        EXPECT_EQ(Picture("Canvas/PortraitPanel/reviewBtnP"), c.picture) << c.days;
    }
    // "False" after "True": hidden, the learn button back, its scale kept.
    ScriptStreak(NoReviews());
    ReturnFocus();
    Settle();
    ExpectLayout({false, "Start Learning", {0, -33}, {0, 0}, {0.7f, 0.7f}}, "no reviews after some");
    EXPECT_FALSE(TopPopup()) << Alert();
}

TEST_F(DashboardScreenTest, AStreakAnswerThatCannotBeReadLeavesTheButtonsAsTheyWere)
{
    SignInDemo();
    // Five days give the reviews layout with the medium picture. This differs from the scene's
    // first state, so an answer that reset the buttons would be noticed.
    OpenAndSettle(Reviews(5));
    struct Case {
        const char* name;
        std::function<void()> script;
        const char* alert;
        std::size_t secondRequests;
    };
    // The alert tells who reported the failure, and the number of second requests tells how far
    // the check got: 0 when the first answer stopped it, 1 when the second was the bad one. The
    // large day count 4294967296 is 2 to the power of 32. Cut down to 32 bits it would be 0 and
    // show the dead tier, so the unchanged medium picture proves that it was turned down.
    const std::vector<Case> cases {
        {"first request fails", [&] { Server().Script(GlobalFire).Status(500); }, "Something went wrong, please try again.: globalFireServiceAPI wwwget", 0},
        {"second request fails",
            [&] {
                // The first answer needs no results of its own: an accepted envelope is enough for
                // the second request to go out.
                Server().Script(GlobalFire).Json(Envelope({}));
                Server().Script(ReviewCheck).Status(404);
            },
            "Something went wrong, please try again.: getReviewHaveOrNot wwwget", 1},
        {"first answer refused", [&] { Server().Script(GlobalFire).Failure("Unknown type."); }, "Unknown type.", 0},
        {"no fire days",
            [&] {
                ScriptStreak({{"haveReviewExercise", "True"}});
            },
            "(none)", 1},
        {"fire days not whole", [&] { ScriptStreak(Reviews(2.5)); }, "(none)", 1},
        {"fire days beyond 32 bits", [&] { ScriptStreak(Reviews(4294967296LL)); }, "(none)", 1},
        {"no results", [&] { ScriptStreak(nullptr); }, "(none)", 1},
        {"not JSON",
            [&] {
                Server().Script(GlobalFire).Json(Envelope({}));
                Server().Script(ReviewCheck).NotJson();
            },
            "(none)", 1},
    };
    for (const Case& c : cases) {
        // The counts are per case, so the requests of the case before have to go.
        Server().Recorder().Clear();
        c.script();
        ReturnFocus();
        Settle();
        EXPECT_EQ(Alert(), c.alert) << c.name;
        // An alert left open would be read again as the next case's.
        if (TopPopup())
            PressPopup("OK");
        EXPECT_EQ(Sent().Count(ReviewCheck), c.secondRequests) << c.name;
        ExpectLayout(WithReviews, c.name);
        EXPECT_EQ(Picture("Canvas/LandscapePanel/reviewBtnL"), TierPictures::WithBackground().medium) << c.name;
    }
    // Any other text than "True" is no reviews, whatever the fire days.
    ScriptStreak({{"haveReviewExercise", "true"}, {"FireData", {{"fire_days", 9}}}});
    ReturnFocus();
    Settle();
    ExpectLayout({false, "Start Learning", {0, -33}, {0, 0}, {0.7f, 0.7f}}, "\"true\"");
}

TEST_F(DashboardScreenTest, ARejectedTokenIsRenewedAndNothingIsRepeated)
{
    SignInDemo();
    Server().Script(UserRecord).RejectToken();
    Server().Script(GlobalFire).RejectToken();
    Open();
    // A token is set from the start, so it proves nothing alone. Only together with a recorded
    // renewal does it show that the rejected token was replaced.
    ASSERT_TRUE(RunUntil([&] { return Sent().Count("users/token.json") >= 1 && !WC::ACCESS_TOKEN.empty(); }));
    // Longer than the 2 second wait before a held-back request, so a repeat would have been sent
    // by now. The counts of 1 below are the rejected requests themselves.
    Advance(3s);
    Settle();
    EXPECT_EQ(Sent().Count(UserRecord), 1u);
    EXPECT_EQ(Sent().Count(GlobalFire), 1u);
    EXPECT_EQ(Sent().Count(ReviewCheck), 0u);
    EXPECT_FALSE(TopPopup()) << Alert();
    ExpectLayout(SceneLayout, "nothing answered");
}

// ---- Focus

TEST_F(DashboardScreenTest, EachReturnOfFocusRunsTheStreakCheckUnlessTheFeedbackFormIsShown)
{
    SignInDemo();
    OpenAndSettle();
    Server().Recorder().Clear();
    Find("Canvas/feedbackForm")->SetActive(true);
    ReturnFocus();
    RunFrames(5);
    EXPECT_EQ(Sent().All().size(), 0u) << "the feedback form is shown";
    Find("Canvas/feedbackForm")->SetActive(false);
    Engine().SetApplicationFocus(false);
    RunFrames(3);
    EXPECT_EQ(Sent().All().size(), 0u) << "losing focus does nothing";

    // Two checks are coming and each takes two answers, so the pair is scripted twice.
    ScriptStreak(NoReviews());
    ScriptStreak(NoReviews());
    // Completes the return begun by the loss of focus above. ReturnFocus then adds a second one,
    // which makes two checks in all.
    Engine().SetApplicationFocus(true);
    ReturnFocus();
    Settle();
    EXPECT_EQ(Sent().Count(GlobalFire), 2u);
    EXPECT_EQ(Sent().Count(ReviewCheck), 2u);
    // A return of focus checks the streak but does not fetch the user again.
    EXPECT_EQ(Sent().Count(UserRecord), 0u);

    // Without a token: renewal first, the check 2 seconds later, one per return.
    Server().Recorder().Clear();
    WC::ACCESS_TOKEN.clear();
    ScriptStreak(NoReviews());
    ScriptStreak(NoReviews());
    // Each return without a token starts its own renewal and its own wait. Two returns therefore
    // make two token requests and, later, two checks.
    ReturnFocus();
    ReturnFocus();
    const double returned = engine::Time::SecondsSinceStart();
    ASSERT_TRUE(RunUntil([&] { return Sent().Count("users/token.json") == 2 && !WC::ACCESS_TOKEN.empty(); }));
    // The renewals take real time. If they used up nearly the whole wait, the checks may already
    // be on their way, so the count is looked at only when it means something.
    if (engine::Time::SecondsSinceStart() - returned < 1.9) {
        EXPECT_EQ(Sent().Count(GlobalFire), 0u) << "not before 2 seconds";
    }
    Advance(2s);
    Settle();
    EXPECT_EQ(Sent().Count(GlobalFire), 2u);
    EXPECT_EQ(Sent().Count(ReviewCheck), 2u);
}

// ---- Refresh and sign-out

TEST_F(DashboardScreenTest, ARefreshStoresANewNameButKeepsTheGreetingAndShowsANewPictureAtOnce)
{
    SignInDemo();
    const std::string newPicture = Server().Root() + "backend/img/profile-2.png";
    // The picture's address is built on the server's root, so the new download also goes to the
    // local server.
    ScriptRefresh([&](json& user) {
        user["name"] = "Mira Talven-Ask";
        user["usersetting"]["FullProfileImageUrl"] = newPicture;
        user["usersetting"]["public_profile"] = "0";
        user["usersetting"]["public_leaderboard"] = "1";
    });
    OpenAndSettle();
    EXPECT_EQ(Prefs().GetString(WC::USERNAME), "Mira Talven-Ask");
    EXPECT_EQ(Prefs().GetString(WC::USER_PUBLIC_PROFILE_STATUS), "0");
    EXPECT_EQ(Prefs().GetString(WC::USER_PUBLIC_LEADERBOARD_STATUS), "1");
    // Both names begin with "Mira", so the greeting alone could not show that it was kept. The
    // menu label does: it still reads "Mira Talven" while the store already holds the new name.
    EXPECT_EQ(Label("Canvas/LandscapePanel/TopBarL/welcomeTextL"), "Welcome Mira!");
    EXPECT_EQ(Label("Canvas/UserSettingMenuPanel/Card/ProfileBtn/userNameTextInSettingMenu"), "Mira Talven");
    EXPECT_EQ(Sent().Count("/backend/img/profile-2.png"), 1u);
    ASSERT_TRUE(engine::Files::IsRegularFile(Cached("profile-2.png")));
    auto shown = Picture("Canvas/LandscapePanel/TopBarL/UserSettingMenuBtnL/userImgL");
    ASSERT_TRUE(shown);
    // One sprite serves both layouts.
    EXPECT_EQ(shown, Picture("Canvas/PortraitPanel/TopBarP/UserSettingMenuBtnP/userImgP"));
    // profile-2 is a picture of its own: its corner is not profile-1's.
    auto first = engine::DecodeImage(engine::Files::ReadBytes(Cached("profile-1.png")).Value());
    // Guards against the new address being stored while the old picture stays on screen.
    EXPECT_NE(shown->texture->GetPixel(2, 2), first->GetPixel(2, 2));
    EXPECT_FALSE(engine::CredentialStore::Shared().Read(WC::USERPASSWORD).Value() == std::nullopt) << "the password stays";
}

TEST_F(DashboardScreenTest, ARefreshThatCannotBeStoredChangesNothing)
{
    SignInDemo();
    OpenAndSettle();
    struct Case {
        const char* name;
        std::function<void()> script;
    };
    // In each case the answer arrives but yields no record to store. Neither the name, nor the
    // scene, nor the pictures may change, and no alert is shown.
    const std::vector<Case> cases {
        {"not JSON", [&] { Server().Script(UserRecord).NotJson(); }},
        {"no data",
            [&] {
                Server().Script(UserRecord).Json({{"message", "valid token"}});
            }},
        {"empty results", [&] { Server().Script(UserRecord).Json(Envelope(json::array())); }},
        {"results not an array",
            [&] {
                Server().Script(UserRecord).Json(Envelope({{"id", 1}}));
            }},
        {"a record the mapping drops",
            [&] {
                // An id that is not a number drops the whole record, including its "0" for
                // is_active. Staying on the dashboard shows that no part of a dropped record is
                // acted on.
                ScriptRefresh([](json& user) {
                    user["id"] = "one";
                    user["is_active"] = "0";
                });
            }},
    };
    for (const Case& c : cases) {
        (void)Prefs().SetString(WC::USERNAME, "Mira Talven");
        (void)engine::Files::Delete(Cached("profile-1.png")); // a reload would fetch it again
        c.script();
        ScriptStreak(NoReviews());
        // Comes after the script, because ScriptRefresh fetches the record itself and would leave
        // a request behind.
        Server().Recorder().Clear();
        // Calls the refresh on the open screen. With the cached file deleted, a request for the
        // profile picture could come only from setting the pictures up again.
        Ui().GettingUserDetailsFromServer();
        Settle();
        EXPECT_EQ(Scene(), WC::DASHBOARD_SCENE) << c.name;
        EXPECT_EQ(Prefs().GetString(WC::USERNAME), "Mira Talven") << c.name;
        EXPECT_EQ(Sent().Count(ProfilePicture), 0u) << c.name << ": no reload";
        EXPECT_FALSE(TopPopup()) << c.name << ": " << Alert();
    }
}

TEST_F(DashboardScreenTest, AnAccountMarkedInactiveSignsOutAndAnAbsentFlagCountsAsActive)
{
    SignInDemo();
    // A null flag and "1" both keep the user signed in, as does a missing flag below. The text "0"
    // is what signs out.
    for (json flag : {json(nullptr), json("1")}) {
        ScriptRefresh([&](json& user) { user["is_active"] = flag; });
        OpenAndSettle();
        EXPECT_EQ(Scene(), WC::DASHBOARD_SCENE) << flag;
    }
    ScriptRefresh([](json& user) { user.erase("is_active"); });
    OpenAndSettle();
    EXPECT_EQ(Scene(), WC::DASHBOARD_SCENE) << "absent";

    engine::FakeGoogleSignIn& google = engine::FakeGoogleSignIn::Install();
    ScriptRefresh([](json& user) { user["is_active"] = "0"; });
    OpenAndSettle();
    // The sign-out loads the login scene in the background, so settled requests do not yet mean
    // that the scene has changed.
    ASSERT_TRUE(RunUntil([&] { return Scene() == WC::LOGIN_SCENE; }));
    EXPECT_EQ(Prefs().GetString(WC::IS_LOGGED_IN_USER), "false");
    EXPECT_FALSE(Prefs().HasKey(WC::USERNAME));
    EXPECT_FALSE(Prefs().HasKey(WC::USERID));
    EXPECT_EQ(SignOuts(google), 0) << "a site user has no Google sign-in to end";
}

TEST_F(DashboardScreenTest, SignOutFromTheMenuEmptiesTheStoreAndEndsAGoogleSignIn)
{
    engine::FakeGoogleSignIn& google = engine::FakeGoogleSignIn::Install();
    for (WC::UserType type : {WC::UserType::site, WC::UserType::google}) {
        SignInDemo();
        // Set after SignInDemo, which stores "site". The value in memory and the stored one must
        // agree, as the screen renews its token with the stored type.
        WC::USER_TYPE = type;
        (void)Prefs().SetString(WC::USERTYPEKEY, WC::UserTypeName(type));
        OpenAndSettle();
        ASSERT_TRUE(Tap("Canvas/LandscapePanel/TopBarL/UserSettingMenuBtnL"));
        ASSERT_TRUE(Find("Canvas/UserSettingMenuPanel")->ActiveSelf());
        ASSERT_TRUE(Tap("Canvas/UserSettingMenuPanel/Card/SignOutBtn"));
        ASSERT_TRUE(RunUntil([&] { return Scene() == WC::LOGIN_SCENE; }));
        EXPECT_EQ(Prefs().GetString(WC::IS_LOGGED_IN_USER), "false");
        EXPECT_FALSE(Prefs().HasKey(WC::USEREMAIL));
        EXPECT_EQ(engine::CredentialStore::Shared().Read(WC::USERPASSWORD).Value(), std::nullopt);
        // Only a Google user has a sign-in to end: the first pass expects 0 calls, the second 1.
        EXPECT_EQ(SignOuts(google), type == WC::UserType::google ? 1 : 0) << WC::UserTypeName(type);
        // Otherwise the calls of one pass would count in the next.
        google.ClearCalls();
    }
}

// Once the sign-out has started, "LoginScene" loads in the background while
// this screen runs on: an answer or a picture that arrives then is dropped.
TEST_F(DashboardScreenTest, AnswersAndPicturesArrivingAfterTheSignOutStartedAreDropped)
{
    SignInDemo();
    OpenAndSettle();
    // Fetched beforehand, while the token is still valid.
    const std::string refresh = DemoRecord().dump();
    // Belongs to the scene that is about to be replaced. It may be used only up to the wait for
    // the login scene below, and no frame runs before that.
    auto& controller = *Find("Canvas")->GetComponent<DashboardController>();
    Server().Recorder().Clear();
    Ui().SignOutBtnClick();
    controller.ReturnResponds(refresh, DashboardController::UserDetailsTag);
    // While signed in, this accepted answer would send the second streak request. The zero for it
    // at the end shows that the answer was dropped.
    controller.ReturnResponds(Envelope({}).dump(), "globalFireServiceAPI");
    // A sprite made here cannot be the one on screen, so comparing the pointers is enough to see
    // whether it was taken over.
    auto late = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(4, 4, engine::Color::White()));
    controller.ReturnRespondsForTexture(late, DashboardController::UserProfileImageTag);
    EXPECT_NE(Picture("Canvas/LandscapePanel/TopBarL/UserSettingMenuBtnL/userImgL"), late);
    // Would start a streak check on a screen still in use; after the sign-out it must send
    // nothing.
    ReturnFocus();
    ASSERT_TRUE(RunUntil([&] { return Scene() == WC::LOGIN_SCENE; }));
    RunFrames(3);
    EXPECT_FALSE(Prefs().HasKey(WC::USERNAME));
    EXPECT_FALSE(Prefs().HasKey(WC::USERID));
    EXPECT_EQ(Prefs().GetString(WC::IS_LOGGED_IN_USER), "false");
    // The refresh stored nothing, the streak answer led to no second request, and the return of
    // focus began no check.
    EXPECT_EQ(Sent().Count(ReviewCheck) + Sent().Count(GlobalFire) + Sent().Count(UserRecord), 0u);
}

TEST_F(DashboardScreenTest, ADeactivatedAccountReportedByAnAnswerSignsOutAtOnce)
{
    SignInDemo();
    // Only the streak answer reports the deactivation, while the user's own record stays active.
    // The sign-out therefore comes from the envelope and not from the is_active flag.
    Server().Script(GlobalFire).Deactivated();
    Open();
    ASSERT_TRUE(RunUntil([&] { return Scene() == WC::LOGIN_SCENE; }));
    EXPECT_EQ(Prefs().GetString(WC::IS_LOGGED_IN_USER), "false");
    EXPECT_FALSE(Prefs().HasKey(WC::USERNAME));
}

// ---- Pictures

TEST_F(DashboardScreenTest, ACachedPictureIsShownWithoutARequestAlsoOffline)
{
    SignInDemo();
    // Its width of 8 is what marks the cached files below, whatever size the server's own pictures
    // have.
    engine::Texture green(8, 8, engine::Color {0, 1, 0, 1});
    // The screen creates this folder when it opens, but the files have to be there before that.
    ASSERT_TRUE(engine::Files::CreateFolders(DataFolder() / "Tavunai_1"));
    ASSERT_TRUE(engine::Files::AtomicWrite(Cached("profile-1.png"), engine::EncodePng(green).Value()));
    ASSERT_TRUE(engine::Files::AtomicWrite(Cached("path-everyday.png"), engine::EncodePng(green).Value()));
    SetNetworkDown(true);
    Open();
    RunFrames(3);
    for (const char* path : {"Canvas/LandscapePanel/TopBarL/UserSettingMenuBtnL/userImgL", "Canvas/PortraitPanel/TopBarP/UserSettingMenuBtnP/userImgP",
             "Canvas/LandscapePanel/learnBtnL/PathFrame/PathImage", "Canvas/PortraitPanel/learnBtnP/PathFrame/PathImage"}) {
        auto sprite = Picture(path);
        ASSERT_TRUE(sprite) << path;
        EXPECT_EQ(sprite->texture->Width(), 8) << path;
        EXPECT_EQ(sprite->pivot, (Vec2 {0.5f, 0.5f})) << path;
    }
    // Counts all requests: neither the service requests nor a picture download went out.
    EXPECT_EQ(Sent().All().size(), 0u);
}

TEST_F(DashboardScreenTest, PicturesThatCannotBeShownLeaveTheImagesAndTheCacheAlone)
{
    SignInDemo();
    const std::string root = Server().Root();
    ASSERT_TRUE(engine::Files::CreateFolders(DataFolder() / "Tavunai_1"));
    // Text under a picture's name stands for a damaged file in the cache.
    ASSERT_TRUE(engine::Files::AtomicWrite(Cached("broken.png"), std::string("garbage")));
    struct Case {
        // The file is added to the picture folder's address: "missing.png" gives
        // ".../backend/img/missing.png", "/" gives an address that ends in a slash and so has no
        // file name to cache under, and an empty text stands for no address at all. An alert of
        // "*" accepts any message.
        const char* name;
        std::string file; // under /backend/img/
        const char* alert;
        std::size_t downloads;
    };
    Server().Script("/backend/img/odd.png").Body("not a picture", "image/png");
    const std::vector<Case> cases {
        {"empty address", "", "(none)", 0},
        {"no safe cache name", "/", "404 Not Found", 1},
        {"failed download", "missing.png", "404 Not Found", 1},
        {"undecodable download", "odd.png", "*", 1},
        {"undecodable cached file", "broken.png", "(none)", 0},
    };
    for (const Case& c : cases) {
        const std::string address = c.file.empty() ? "" : root + "backend/img" + (c.file == "/" ? "/" : "/" + c.file);
        (void)Prefs().SetString(WC::USER_PROFILE_IMG_URL, address);
        ScriptRefresh([](json& user) { user["id"] = "dropped"; }); // keeps the stored address: no reload
        // ScriptRefresh has just fetched the record itself, and the downloads are counted per
        // case.
        Server().Recorder().Clear();
        OpenAndSettle();
        const std::string path = c.file == "/" ? "/backend/img/" : "/backend/img/" + c.file;
        // Without an address there is no path to look for, so the count is taken as 0.
        EXPECT_EQ(c.file.empty() ? 0u : Sent().Count(path), c.downloads) << c.name;
        if (std::string(c.alert) == "*") {
            EXPECT_NE(Alert(), "(none)") << c.name;
        } else {
            EXPECT_EQ(Alert(), c.alert) << c.name;
        }
        // More than one alert can be up, and one left over would be read in the next case.
        while (TopPopup())
            PressPopup("OK");
        // Each opening starts with empty images, so a picture that cannot be shown leaves them
        // null in both layouts.
        EXPECT_FALSE(Picture("Canvas/LandscapePanel/TopBarL/UserSettingMenuBtnL/userImgL")) << c.name;
        EXPECT_FALSE(Picture("Canvas/PortraitPanel/TopBarP/UserSettingMenuBtnP/userImgP")) << c.name;
    }
    // A failed download and an undecodable one are not written to the cache, so they cannot be
    // mistaken for a cached picture at the next start.
    EXPECT_FALSE(engine::Files::IsRegularFile(Cached("missing.png")));
    EXPECT_FALSE(engine::Files::IsRegularFile(Cached("odd.png")));
    EXPECT_EQ(engine::Files::ReadText(Cached("broken.png")).Value(), "garbage") << "neither deleted nor fetched again";
}

// ---- Buttons

TEST_F(DashboardScreenTest, EachButtonStoresItsKeysThenOpensItsSceneInTheBackground)
{
    SignInDemo();
    struct Case {
        const char* button;
        const char* scene;
        const char* back = "Canvas/BackBtn"; // a placeholder's
    };
    for (const Case& c : std::vector<Case> {{"Canvas/LandscapePanel/learnBtnL", "LessonLearningPathDetailsScene", "Canvas/LandscapePanel/TopBarL/BackBtnL"},
             {"Canvas/PortraitPanel/villageBtnP", "ForumScene", "Canvas/PortraitPanel/TopBarP/BackBtnP"},
             {"Canvas/LandscapePanel/reviewBtnL", "ReviewExerciseScene", "Canvas/LandscapePanel/TopBarL/BackBtnL"},
             {"Canvas/UserSettingMenuPanel/Card/SettingBtn", "SettingScene", "Canvas/LandscapePanel/TopBarL/BackBtnL"},
             {"Canvas/UserSettingMenuPanel/Card/ProgressBtn", "ProgressScene", "Canvas/LandscapePanel/TopBarL/BackBtnL"},
             {"Canvas/UserSettingMenuPanel/Card/AboutBtn", "AboutScene", "Canvas/TopBar/BackBtn"}}) {
        (void)Prefs().SetString(WC::SELECTED_LEVEL_ID, "3");
        (void)Prefs().SetString(WC::SELECTED_UNIT_ID, "12");
        (void)Prefs().SetInt(WC::IS_UNIT_REVEW_EXERCISE, 1);
        // The button's layout has to be the one on screen to be tapped, so the shape follows from
        // the path: 720 x 1280 for the portrait button, 1280 x 720 for the others.
        const bool portrait = std::string(c.button).find("Portrait") != std::string::npos;
        SetScreen(portrait ? 720 : 1280, portrait ? 1280 : 720);
        // Three fire days with reviews waiting, because the review button is hidden otherwise.
        OpenAndSettle(Reviews(3));
        if (std::string(c.button).find("Menu") != std::string::npos) {
            ASSERT_TRUE(Tap("Canvas/LandscapePanel/TopBarL/UserSettingMenuBtnL"));
        }
        ASSERT_TRUE(Tap(c.button)) << c.button;
        // Read right after the tap: the new scene is still loading while the dashboard runs on.
        EXPECT_TRUE(Engine().Scenes().IsLoadPending()) << c.scene << ": a background load";
        ASSERT_TRUE(RunUntil([&] { return Scene() == c.scene; })) << c.scene;
        const bool village = std::string(c.scene) == "ForumScene";
        // The level, the unit and the flag were set to 3, 12 and 1 before opening, so what a
        // button wrote can be told from what it left alone. The village empties the level and the
        // unit, the review sets the flag to 0, and the rest change none of the three.
        EXPECT_EQ(Prefs().GetString(WC::SELECTED_LEVEL_ID), village ? "" : "3") << c.scene;
        EXPECT_EQ(Prefs().GetString(WC::SELECTED_UNIT_ID), village ? "" : "12") << c.scene;
        EXPECT_EQ(Prefs().GetInt(WC::IS_UNIT_REVEW_EXERCISE), std::string(c.scene) == "ReviewExerciseScene" ? 0 : 1) << c.scene;
        // Every scene has its way back, once it has started and its requests are answered.
        RunFrames(2);
        Settle();
        while (TopPopup()) // the review refuses the stored unit 12, which the course lacks
            ASSERT_TRUE(PressPopup("OK"));
        ASSERT_TRUE(Tap(c.back)) << c.scene;
        ASSERT_TRUE(RunUntil([&] { return Scene() == WC::DASHBOARD_SCENE; })) << c.scene;
        // Coming back opens a dashboard that sends requests of its own. They must be done before
        // the next pass scripts its answers.
        RunFrames(1);
        Settle();
    }
}

// A screen of another shape than a phone's 16:9 (a tablet, a tall phone, a
// wide or nearly square window) shows every button of its layout whole, the
// learn card and the review button side by side or one under the other
// without overlapping, and the village button below them.
TEST_F(DashboardScreenTest, EveryButtonIsOnTheScreenAndClearOfTheOthersInAnyShape)
{
    SignInDemo();
    struct Size {
        int width, height;
    };
    // Two tablet shapes, two tall phone shapes, a very flat window and one that is almost square.
    // 700 x 720 is just higher than wide and so uses the portrait layout.
    for (Size size : {Size {1024, 768}, Size {768, 1024}, Size {2340, 1080}, Size {1080, 2340}, Size {1280, 400}, Size {700, 720}}) {
        SetScreen(size.width, size.height);
        OpenAndSettle(Reviews(3));
        const std::string s = size.width > size.height ? "L" : "P";
        const std::string panel = s == "L" ? "Canvas/LandscapePanel/" : "Canvas/PortraitPanel/";
        // Adds the layout's letter to the name, as in "Canvas/LandscapePanel/" + "learnBtn" + "L",
        // and returns the place on screen after position and scale are applied.
        auto rect = [&](const std::string& name) { return engine::WorldFrame::Of(*Find(panel + name + s)).rect; };
        const engine::Rect screen {0, 0, float(size.width), float(size.height)};
        const engine::Rect learn = rect("learnBtn"), review = rect("reviewBtn"), village = rect("villageBtn");
        for (const engine::Rect& button : {learn, review, village, rect("TopBar")}) {
            // Half a pixel is allowed at each edge for rounding.
            EXPECT_GE(button.x, screen.x - 0.5f) << size.width << "x" << size.height;
            EXPECT_GE(button.y, screen.y - 0.5f) << size.width << "x" << size.height;
            EXPECT_LE(button.Max().x, screen.Max().x + 0.5f) << size.width << "x" << size.height;
            EXPECT_LE(button.Max().y, screen.Max().y + 0.5f) << size.width << "x" << size.height;
        }
        // The y axis points up. The top of the village button must not rise above the lower of the
        // other two buttons' bottom edges.
        EXPECT_LE(village.Max().y, std::min(learn.y, review.y)) << size.width << "x" << size.height;
        EXPECT_FALSE(learn.Meets(review)) << size.width << "x" << size.height;
    }
}

TEST_F(DashboardScreenTest, TheMenuOpensAndClosesAndTheNameRowDoesNothing)
{
    SignInDemo();
    OpenAndSettle();
    EXPECT_FALSE(Find("Canvas/UserSettingMenuPanel")->ActiveSelf());
    ASSERT_TRUE(Tap("Canvas/LandscapePanel/TopBarL/UserSettingMenuBtnL"));
    EXPECT_TRUE(Find("Canvas/UserSettingMenuPanel")->ActiveSelf());
    ASSERT_TRUE(Tap("Canvas/UserSettingMenuPanel/Card/ProfileBtn"));
    // The tap on the name row must neither close the menu nor start loading a scene.
    EXPECT_TRUE(Find("Canvas/UserSettingMenuPanel")->ActiveSelf());
    EXPECT_FALSE(Engine().Scenes().IsLoadPending());
    TapAt({100, 600}); // beside the card
    RunFrames(1);
    EXPECT_FALSE(Find("Canvas/UserSettingMenuPanel")->ActiveSelf());
}

TEST_F(DashboardScreenTest, EscapeClosesTheMenuFirstThenMovesTheAppToTheBackgroundAsTheBackKeyDoes)
{
    SignInDemo();
    OpenAndSettle();
    ASSERT_TRUE(Tap("Canvas/LandscapePanel/TopBarL/UserSettingMenuBtnL"));
    // With the menu open the key is used up by closing it, so the count stays 0.
    PressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(Find("Canvas/UserSettingMenuPanel")->ActiveSelf());
    EXPECT_EQ(engine::Device::MoveToBackgroundCount(), 0);
    PressKey(engine::KeyCode::Escape); // the desktop: once a press
    EXPECT_EQ(engine::Device::MoveToBackgroundCount(), 1);
    engine::Device::SetPlatform(engine::PlatformId::Android);
    PressKey(engine::KeyCode::Escape); // Android: every frame the key is held
    // How many frames the key is held is not fixed here. One call was counted before, so at least
    // one more makes 2.
    EXPECT_GE(engine::Device::MoveToBackgroundCount(), 2);
    EXPECT_EQ(Scene(), WC::DASHBOARD_SCENE);
}

// ---- Screenshots

bool NearColor(engine::Color a, engine::Color b) { return std::abs(a.r - b.r) < 0.06f && std::abs(a.g - b.g) < 0.06f && std::abs(a.b - b.b) < 0.06f; }

class DashboardScreenshotTest : public DashboardScreenTest {
protected:
    // Saves the frame in the data folder, and in $TAVUNAI_SCREENSHOT_DIR when set
    // (to look at); returns the picture, compared loosely.
    engine::Texture Shot(const std::string& name)
    {
        // Lets the latest change be drawn before the frame is saved.
        RunFrames(1);
        EXPECT_TRUE(SaveScreenshot(name + ".png"));
        if (const char* folder = std::getenv("TAVUNAI_SCREENSHOT_DIR")) {
            EXPECT_TRUE(SaveScreenshot(std::filesystem::path(folder) / ("home-" + name + ".png")));
        }
        // Reads the saved file back, so the pixels compared are those that were written.
        auto shot = engine::DecodeImage(engine::Files::ReadBytes(DataFolder() / (name + ".png")).Value());
        EXPECT_TRUE(shot);
        // After a failed decoding a single black pixel stands in, since the function has to return
        // a texture. The failure itself has been recorded above.
        return shot ? std::move(shot).Value() : engine::Texture(1, 1, engine::Color::Black());
    }
    void Portrait()
    {
        SetScreen(720, 1280);
        Advance(1s);
    }
};

TEST_F(DashboardScreenshotTest, BothShapesWithAndWithoutReviewsAndWithTheMenuOpen)
{
    SignInDemo();
    OpenAndSettle(NoReviews());
    engine::Texture plain = Shot("landscape");
    EXPECT_EQ(plain.Width(), 1280);
    // NearColor allows each channel to differ by less than 0.06, about 15 steps of 255, and leaves
    // alpha out. A small shift in the drawing thus does not fail the test.
    EXPECT_TRUE(NearColor(plain.GetPixel(10, 10), Theme::Primary)) << "the bar";
    // Left of the review button's middle: the background without reviews, the disc with them.
    EXPECT_TRUE(NearColor(plain.GetPixel(360, 372), Theme::Background));

    ScriptStreak(Reviews(5));
    ReturnFocus();
    Settle();
    engine::Texture reviews = Shot("landscape-reviews");
    // The same point as above, so the difference comes from the review button alone.
    EXPECT_FALSE(NearColor(reviews.GetPixel(360, 372), Theme::Background));
    ASSERT_TRUE(Tap("Canvas/LandscapePanel/TopBarL/UserSettingMenuBtnL"));
    engine::Texture menu = Shot("landscape-menu");
    EXPECT_TRUE(NearColor(menu.GetPixel(1100, 300), Theme::Surface)) << "the menu's card";

    // The menu is still open from the shot before and has to stay open while the shape changes.
    Portrait();
    engine::Texture portraitMenu = Shot("portrait-menu");
    EXPECT_EQ(portraitMenu.Height(), 1280);
    EXPECT_TRUE(NearColor(portraitMenu.GetPixel(540, 300), Theme::Surface));
    // Closes the menu, which would otherwise cover the buttons in the next picture.
    ASSERT_TRUE(Tap("Canvas/UserSettingMenuPanel"));
    engine::Texture portraitReviews = Shot("portrait-reviews");
    // Under the learn card: the review button's disc.
    EXPECT_FALSE(NearColor(portraitReviews.GetPixel(300, 890), Theme::Background));
    ScriptStreak(NoReviews());
    ReturnFocus();
    Settle();
    engine::Texture portraitPlain = Shot("portrait");
    // The same point as with reviews. Here the answer has hidden a button that was shown, while
    // the landscape picture without reviews was taken before one had appeared.
    EXPECT_TRUE(NearColor(portraitPlain.GetPixel(300, 890), Theme::Background));
}

} // namespace
