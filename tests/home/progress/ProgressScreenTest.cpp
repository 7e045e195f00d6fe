#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <tuple>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "account/SocialPointTiers.h"
#include "account/StoredUserRecord.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/Files.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"
#include "home/progress/ProgressUI.h"
#include "tests/support/AppHarness.h"
#include "widgets/SpriteLibrary.h"
#include "widgets/TierPictures.h"

using namespace std::chrono_literals;
using WC = WendroConstants;
using engine::Color;
using engine::Image;
using engine::SceneObject;
using engine::Text;
using engine::Vec2;
using nlohmann::json;

namespace {

constexpr const char* ProgressEndpoint = "UserPoints/getprogressdata.json";
constexpr const char* LeaderboardEndpoint = "Users/getLeaderBoardData.json";
constexpr const char* TokenRequest = "users/token.json";
constexpr const char* ProgressTabL = "Canvas/LandscapePanel/TopBarL/TabPlate/progessBtnL";
constexpr const char* LeaderboardTabL = "Canvas/LandscapePanel/TopBarL/TabPlate/leaderboardBtnL";
constexpr const char* LeaderboardTabP = "Canvas/PortraitPanel/SidePanelTrack/SwipePanelForPortrait/leaderboardBtnP";

json Envelope(json results) { return {{"message", "valid token"}, {"data", {{"status", true}, {"message", ""}, {"results", std::move(results)}}}}; }

json Badge(const std::string& image, json status) { return {{"name", "Level"}, {"image", image}, {"status", std::move(status)}}; }

// A progress answer: every score 1 to 7 in the order of the labels, the total 8.
json Progress(json fireDays, json socialPoints, json socialScore = 12, json levelBadges = json::array())
{
    return {{"review_total_score", 1}, {"path_total_score", 2}, {"reading_score", 3}, {"writing_score", 4}, {"listening_score", 5},
        {"speaking_score", 6}, {"total_score", 8}, {"FireData", {{"fire_days", std::move(fireDays)}}}, {"social_score", std::move(socialScore)},
        {"badge", {{"socialpoint", std::move(socialPoints)}, {"levelbadge", std::move(levelBadges)}}}};
}

json Learner(const std::string& name, json points, json picture = nullptr)
{
    return {{"totalpoint", std::move(points)}, {"user", {{"name", name}, {"usersetting", {{"FullProfileImageUrl", std::move(picture)}}}}}};
}

class ProgressScreenTest : public ::testing::Test, public testing_support::AppHarness {
protected:
    engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Shared(); }
    const devserver::RequestRecorder& Sent() { return Server().Recorder(); }
    std::string Scene() { return Engine().Scenes().ActiveSceneName(); }
    std::string Alert() { return TopPopup() ? TopPopup()->message : std::string("(none)"); }

    // A signed-in user as a login leaves them (record, password, type, token).
    void SignIn(int id = 1, const std::string& email = "demo@tavunai.test", const std::string& password = "Veyari-demo-1")
    {
        auto& prefs = Prefs();
        (void)prefs.SetString(WC::USERID, std::to_string(id));
        (void)prefs.SetString(WC::USEREMAIL, email);
        (void)engine::CredentialStore::Shared().Write(WC::USERPASSWORD, password);
        WC::USER_TYPE = WC::UserType::site;
        FetchToken();
        httplib::Client client("127.0.0.1", Server().Port());
        auto answer = client.Get("/backend/api/users/getuser/" + std::to_string(id) + ".json", {{"Authorization", "Bearer " + WC::ACCESS_TOKEN}});
        ASSERT_TRUE(answer);
        ASSERT_TRUE(StoredUserRecord::Store(json::parse(answer->body)));
        Server().Recorder().Clear();
    }
    void Settle() { ASSERT_TRUE(SettleRequests()); }
    void Open()
    {
        Engine().Scenes().LoadSceneNow(WC::PROGRESS_SCENE);
        RunFrames(1);
        Settle();
    }
    void Portrait()
    {
        SetScreen(720, 1280);
        Advance(1s);
    }
    // The progress tab chosen again, with `answer` as the back end's.
    void ShowProgress(const json& answer)
    {
        Server().Script(ProgressEndpoint).Json(Envelope(answer));
        ASSERT_TRUE(Tap(ProgressTabL));
        Settle();
    }
    void ShowLeaderboard(const json& answer)
    {
        Server().Script(LeaderboardEndpoint).Json(Envelope(answer));
        ASSERT_TRUE(Tap(LeaderboardTabL));
        Settle();
    }

    ProgressUI& Ui() { return *Find("Canvas")->GetComponent<ProgressUI>(); }
    static std::string TextOf(const engine::Handle<Text>& label) { return label->text; }
    // The rows of a list, as the screen reads them.
    static std::vector<std::string> Rows(SceneObject& content)
    {
        std::vector<std::string> rows;
        for (std::size_t i = 0; i < content.ChildCount(); ++i) {
            SceneObject& row = *content.Child(i);
            if (row.FindChild("HeaderTitle")->ActiveSelf())
                rows.push_back("# " + std::string(row.FindChild("HeaderTitle")->Child(0)->GetComponent<Text>()->text));
            else
                rows.push_back(std::string(row.FindChild("SerialNoText")->GetComponent<Text>()->text) + " "
                    + std::string(row.FindChild("userNameText")->GetComponent<Text>()->text) + ": "
                    + std::string(row.FindChild("PointText")->GetComponent<Text>()->text));
        }
        return rows;
    }
    // The level badges of a container (its children but "ProgressPanel").
    static std::vector<SceneObject*> LevelBadges(SceneObject& content)
    {
        std::vector<SceneObject*> badges;
        for (std::size_t i = 0; i < content.ChildCount(); ++i)
            if (content.Child(i)->Name() != "ProgressPanel")
                badges.push_back(content.Child(i));
        return badges;
    }
    // Whether each badge of a family shows reached, in the order given, in both layouts alike.
    std::string Lit(const std::array<engine::Handle<Image>*, 5>& landscape, const std::array<engine::Handle<Image>*, 5>& portrait)
    {
        std::string lit;
        for (std::size_t i = 0; i < 5; ++i) {
            const Color l = (*landscape[i])->color, p = (*portrait[i])->color;
            EXPECT_EQ(l, p) << "badge " << i << ": both layouts alike";
            lit += l == Ui().activeColor ? '+' : l == Ui().inactiveColor ? '-' : '?';
        }
        return lit;
    }
    std::string FireBadges()
    {
        ProgressUI& ui = Ui();
        return Lit({&ui.deadBadgeImgL, &ui.lowBadgeImgL, &ui.mediumBadgeImgL, &ui.highBadgeImgL, &ui.ultraBadgeImgL},
            {&ui.deadBadgeImgP, &ui.lowBadgeImgP, &ui.mediumBadgeImgP, &ui.highBadgeImgP, &ui.ultraBadgeImgP});
    }
    std::string SocialBadges()
    {
        ProgressUI& ui = Ui();
        return Lit({&ui.social_5_badgeL, &ui.social_100_badgeL, &ui.social_250_badgeL, &ui.social_1000_badgeL, &ui.social_5000_badgeL},
            {&ui.social_5_badgeP, &ui.social_100_badgeP, &ui.social_250_badgeP, &ui.social_1000_badgeP, &ui.social_5000_badgeP});
    }
};

// ---- Start and the progress tab

TEST_F(ProgressScreenTest, StartAsksForTheProgressWithTheStoredPathAndShowsTheLearnersPointsAndPictures)
{
    SignIn();
    Open();
    auto request = Sent().Last(ProgressEndpoint);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->form, (std::vector<std::pair<std::string, std::string>> {{"user_id", "1"}, {"path_id", "1"}}));
    EXPECT_EQ(request->Header("Authorization"), "Bearer " + WC::ACCESS_TOKEN);
    EXPECT_EQ(Sent().Count(LeaderboardEndpoint), 0u);

    ProgressUI& ui = Ui();
    // The devserver's figures for the demo account (docs/devserver.md).
    const std::pair<engine::Handle<Text>*, const char*> shown[]
        = {{&ui.readingTextL, "30"}, {&ui.writingTextP, "20"}, {&ui.listeningTextL, "16"}, {&ui.speakingTextP, "6"}, {&ui.reviewScoreTextL, "11"},
            {&ui.pathScoreTextP, "40"}, {&ui.totalScoreTextL, "115"}, {&ui.totalScoreTextP, "115"}, {&ui.socialPointTextL, "120"}};
    for (const auto& [label, text] : shown)
        EXPECT_EQ(TextOf(*label), text);
    EXPECT_EQ(ui.reviewIconL->sprite, TierPictures::WithBackground().medium) << "four fire days";
    EXPECT_EQ(ui.reviewIconP->sprite, ui.reviewIconL->sprite);
    EXPECT_EQ(FireBadges(), "+++--");
    EXPECT_EQ(SocialBadges(), "++---");
    // The learning path's picture, downloaded once for both layouts and kept.
    EXPECT_EQ(Sent().Count("/backend/img/path-everyday.png"), 1u);
    EXPECT_NE(ui.pathIconL->sprite, SpriteLibrary::Get("level_placeholder"));
    EXPECT_NE(ui.pathIconP->sprite, SpriteLibrary::Get("level_placeholder"));
    EXPECT_TRUE(engine::Files::IsRegularFile(DataFolder() / "Tavunai_1" / "path-everyday.png"));
    // The progress tab chosen, in both layouts.
    EXPECT_TRUE(ui.progessPanelL->ActiveSelf());
    EXPECT_FALSE(ui.leaderboardPanelL->ActiveSelf());
    EXPECT_EQ(ui.progessBtnL->GetComponent<Image>()->color, ui.selectBtnColor);
    EXPECT_EQ(ui.leaderboardBtnP->GetComponent<Image>()->color, ui.deselectBtnColor);
    EXPECT_EQ(TextOf(ui.progressTitleTextForP), "Your Progress");
    EXPECT_FALSE(TopPopup()) << Alert();
}

TEST_F(ProgressScreenTest, WithoutNetworkTheAlertShowsNothingIsSentAndTheProgressTabIsChosen)
{
    SignIn();
    SetNetworkDown(true);
    Open();
    RunFrames(5);
    EXPECT_EQ(Alert(), WendroMessage::MESSAGE_NO_NETWORK);
    EXPECT_TRUE(Sent().All().empty());
    EXPECT_TRUE(Ui().progessPanelP->ActiveSelf());
    EXPECT_EQ(TextOf(Ui().progressTitleTextForP), "Your Progress");
}

TEST_F(ProgressScreenTest, WithoutATokenItRenewsAndAsksTwoSecondsLater)
{
    SignIn();
    WC::ACCESS_TOKEN.clear();
    Open();
    ASSERT_TRUE(RunUntil([&] { return !WC::ACCESS_TOKEN.empty(); }));
    EXPECT_EQ(Sent().Count(ProgressEndpoint), 0u);
    Advance(2s);
    Settle();
    EXPECT_EQ(Sent().Count(ProgressEndpoint), 1u);
    EXPECT_EQ(TextOf(Ui().totalScoreTextL), "115");
}

TEST_F(ProgressScreenTest, ARejectedTokenIsRenewedAndItsTagsRequestAskedAgainTwoSecondsLater)
{
    SignIn();
    Open();
    for (const auto& [endpoint, tab] : {std::pair {ProgressEndpoint, ProgressTabL}, std::pair {LeaderboardEndpoint, LeaderboardTabL}}) {
        Server().Recorder().Clear();
        Server().Script(endpoint).RejectToken();
        ASSERT_TRUE(Tap(tab));
        ASSERT_TRUE(RunUntil([&] { return Sent().Count(TokenRequest) == 1 && !WC::ACCESS_TOKEN.empty(); })) << endpoint;
        Advance(1.9s);
        EXPECT_EQ(Sent().Count(endpoint), 1u) << endpoint << ": not before 2 s";
        Advance(0.2s);
        Settle();
        EXPECT_EQ(Sent().Count(endpoint), 2u) << endpoint;
        EXPECT_EQ(Sent().Last(endpoint)->Header("Authorization"), "Bearer " + WC::ACCESS_TOKEN) << endpoint;
        EXPECT_FALSE(TopPopup()) << Alert();
    }
    EXPECT_EQ(Rows(*Ui().leaderBoardScrollViewContentL).size(), 13u) << "the repeat's answer shown";
}

TEST_F(ProgressScreenTest, AFailedTransferAlertsItsTagAndADeactivatedAccountSignsOutAtOnce)
{
    SignIn();
    Open();
    Server().Script(LeaderboardEndpoint).Status(500);
    ASSERT_TRUE(Tap(LeaderboardTabL));
    Settle();
    EXPECT_EQ(Alert(), std::string(WendroMessage::MESSAGE_SERVER_ERROR) + ": leaderboardDataAPI wwwget");
    ASSERT_TRUE(PressPopup("OK"));
    EXPECT_EQ(Sent().Count(LeaderboardEndpoint), 1u) << "not repeated";

    Server().Script(ProgressEndpoint).Deactivated();
    ASSERT_TRUE(Tap(ProgressTabL));
    ASSERT_TRUE(RunUntil([&] { return Scene() == WC::LOGIN_SCENE; }));
    EXPECT_EQ(Prefs().GetString(WC::IS_LOGGED_IN_USER), "false");
}

// Each row chosen in turn on one screen: a row that touches nothing leaves
// the row before it standing.
TEST_F(ProgressScreenTest, TheBadgesLightByFireDaysAndSocialPoints)
{
    SignIn();
    Open();
    const TierPictures fires = TierPictures::WithBackground();
    struct Row {
        int fireDays, socialPoints, socialScore;
        const char* fire;   // dead, low, medium, high, ultra: + reached, - missed
        const char* social; // 5, 100, 250, 1000, 5000
        std::shared_ptr<engine::Sprite> picture;
    };
    const Row rows[] = {
        {14, 5000, 5000, "+++++", "+++++", fires.ultra}, {0, -1, 0, "+++++", "+++++", fires.dead}, // nothing touched; the dead fire shown
        {7, 250, 250, "++++-", "+++--", fires.high}, {6, 249, 249, "+++--", "++---", fires.medium}, {1, 0, 0, "++---", "-----", fires.low},
        {-3, 4, 4, "++---", "-----", fires.dead}, {2, 300, 12, "++---", "+++--", fires.low}, // the label shows "social_score", the badges "socialpoint"
    };
    for (const Row& row : rows) {
        const std::string what = std::to_string(row.fireDays) + " days, " + std::to_string(row.socialPoints) + " points";
        ASSERT_NO_FATAL_FAILURE(ShowProgress(Progress(row.fireDays, row.socialPoints, row.socialScore))) << what;
        EXPECT_EQ(FireBadges(), row.fire) << what;
        EXPECT_EQ(SocialBadges(), row.social) << what;
        EXPECT_EQ(Ui().reviewIconL->sprite, row.picture) << what;
        EXPECT_EQ(Ui().reviewIconP->sprite, row.picture) << what;
        EXPECT_EQ(TextOf(Ui().socialPointTextP), std::to_string(row.socialScore)) << what;
    }
    EXPECT_EQ(TextOf(Ui().reviewScoreTextL), "1");
    EXPECT_EQ(TextOf(Ui().speakingTextL), "6");
    EXPECT_EQ(TextOf(Ui().totalScoreTextP), "8");
}

// Seven level badges: the containers grow by two steps, once, however often
// the tab is chosen; "ProgressPanel" stays.
TEST_F(ProgressScreenTest, LevelBadgesAreBuiltOnceEachAtTheirPlacesWhateverTheTabIsChosenAgain)
{
    SignIn();
    Open();
    ProgressUI& ui = Ui();
    const float firstL = ui.levelBadgeContentL->Rect().SizeDelta().y;
    const float firstP = ui.levelBadgeContentP->Rect().SizeDelta().y;
    const std::string img = Server().Root() + "backend/img/";
    json badges = json::array();
    for (int i = 0; i < 7; ++i)
        badges.push_back(Badge(i == 6 ? "" : img + "badge-level-" + std::to_string(i % 3 + 1) + ".png", i % 2 == 0 ? json(true) : json(" FALSE ")));
    for (int choice = 0; choice < 2; ++choice) {
        ASSERT_NO_FATAL_FAILURE(ShowProgress(Progress(4, 120, 120, badges)));
        for (auto [content, first, at, scale] : {std::tuple {ui.levelBadgeContentL.Get(), firstL, Vec2 {155, -520}, 1.0f},
                 std::tuple {ui.levelBadgeContentP.Get(), firstP, Vec2 {88, -560}, 0.65f}}) {
            ASSERT_EQ(content->Child(0)->Name(), "ProgressPanel") << "choice " << choice;
            const std::vector<SceneObject*> shown = LevelBadges(*content);
            ASSERT_EQ(shown.size(), 7u) << "choice " << choice;
            for (std::size_t i = 0; i < shown.size(); ++i) {
                EXPECT_EQ(shown[i]->Rect().LocalPosition(), (Vec2 {at.x, at.y - 80 * static_cast<float>(i)})) << i;
                EXPECT_EQ(shown[i]->Rect().LocalScale(), (Vec2 {scale, scale})) << i;
                EXPECT_EQ(shown[i]->GetComponent<Image>()->color, i % 2 == 0 ? ui.activeColor : ui.inactiveColor) << i;
            }
            EXPECT_EQ(content->Rect().SizeDelta().y, first + 160) << "choice " << choice << ": two steps past five badges, from the first height";
            // Pictures by address; the one without keeps the template's.
            EXPECT_NE(shown[0]->GetComponent<Image>()->sprite, shown[6]->GetComponent<Image>()->sprite);
            EXPECT_EQ(shown[6]->GetComponent<Image>()->sprite, ui.levelBadgeTemplate->GetComponent<Image>()->sprite);
        }
    }
    ASSERT_EQ(ui.levelbadgeObjList.size(), 7u);
    EXPECT_FALSE(ui.levelbadgeObjList[1].staus) << "\" FALSE \" reads false";
    EXPECT_EQ(Sent().Count("/backend/img/badge-level-1.png"), 1u) << "once per address, then from the media cache";
}

// What the progress answer must carry: without it, nothing is shown and no
// alert comes; a "levelbadge" that is no list keeps the last answer's badges.
TEST_F(ProgressScreenTest, AnAnswerThatDoesNotReadShowsNothingAndALevelBadgeThatIsNoListKeepsTheLast)
{
    engine::ScopedLogCapture quiet; // the handlers that stop are logged
    SignIn();
    Open();
    const std::string img = Server().Root() + "backend/img/";
    ASSERT_NO_FATAL_FAILURE(ShowProgress(Progress(14, 5000, 77, json::array({Badge(img + "badge-level-1.png", true)}))));
    auto without = [](const char* key) {
        json answer = Progress(1, 0, 1);
        answer.erase(key);
        return answer;
    };
    json noFireDays = Progress(1, 0, 1);
    noFireDays["FireData"] = json::object();
    json noLevelBadges = Progress(1, 0, 1);
    noLevelBadges["badge"].erase("levelbadge");
    const std::pair<const char*, json> unread[] = {
        {"no total", without("total_score")},
        {"no social score", without("social_score")},
        {"no fire days", noFireDays},
        {"no level badges key", noLevelBadges},
        {"a fraction", Progress(1, 0, "12.5")},
        {"a word", Progress("abc", 0, 1)},
        {"past 32 bits", Progress(1, "2147483648", 1)},
        {"a status neither true nor false", Progress(1, 0, 1, json::array({Badge(img + "badge-level-2.png", "yes")}))},
        {"a status of 1", Progress(1, 0, 1, json::array({Badge(img + "badge-level-2.png", 1)}))},
    };
    for (const auto& [what, answer] : unread) {
        ASSERT_NO_FATAL_FAILURE(ShowProgress(answer)) << what;
        EXPECT_EQ(TextOf(Ui().socialPointTextL), "77") << what;
        EXPECT_EQ(FireBadges(), "+++++") << what;
        EXPECT_EQ(LevelBadges(*Ui().levelBadgeContentL).size(), 1u) << what;
        EXPECT_FALSE(TopPopup()) << what << ": " << Alert();
    }
    for (json notAList : {json(nullptr), json::object(), json("badges")}) {
        ASSERT_NO_FATAL_FAILURE(ShowProgress(Progress(3, 100, 100, notAList))) << notAList;
        EXPECT_EQ(TextOf(Ui().socialPointTextL), "100") << notAList << ": the rest is shown";
        EXPECT_EQ(FireBadges(), "+++--") << notAList;
        ASSERT_EQ(LevelBadges(*Ui().levelBadgeContentP).size(), 1u) << notAList << ": the last answer's badge";
        EXPECT_EQ(LevelBadges(*Ui().levelBadgeContentP)[0]->GetComponent<Image>()->color, Ui().activeColor);
    }
}

TEST_F(ProgressScreenTest, APictureThatFailsKeepsTheTemplatesSilently)
{
    engine::ScopedLogCapture quiet;
    SignIn();
    Server().Script("/backend/img/path-everyday.png").Status(404);
    Open();
    EXPECT_EQ(Ui().pathIconL->sprite, SpriteLibrary::Get("level_placeholder"));
    EXPECT_FALSE(TopPopup()) << Alert();
    const std::string missing = Server().Root() + "backend/img/no-such-badge.png";
    ASSERT_NO_FATAL_FAILURE(ShowProgress(Progress(1, 0, 0, json::array({Badge(missing, true), Badge("not an address", true)}))));
    for (SceneObject* badge : LevelBadges(*Ui().levelBadgeContentL))
        EXPECT_EQ(badge->GetComponent<Image>()->sprite, Ui().levelBadgeTemplate->GetComponent<Image>()->sprite);
    EXPECT_FALSE(TopPopup()) << Alert();
    EXPECT_FALSE(engine::Files::IsRegularFile(DataFolder() / "Tavunai_1" / "no-such-badge.png"));
}

// ---- The leaderboard

TEST_F(ProgressScreenTest, TheLeaderboardShowsTheTopLearnersAndTheFriendsRankedWithinTheirSections)
{
    SignIn();
    Open();
    const std::string picture = Server().Root() + "backend/img/profile-50.png";
    ASSERT_NO_FATAL_FAILURE(ShowLeaderboard({{"leaderboard_flag", "1"},
        {"top_users", {Learner("Tero Vashi", 687, picture), Learner("Mira Talven", "115")}}, {"friends", {Learner("Rowan Tellis", 107)}}}));
    ProgressUI& ui = Ui();
    const std::vector<std::string> expected {"# Top Learners", "1 Tero Vashi: 687 Pts", "2 Mira Talven: 115 Pts", "# My Friends", "1 Rowan Tellis: 107 Pts"};
    for (auto [content, step] : {std::pair {ui.leaderBoardScrollViewContentL.Get(), 70.0f}, std::pair {ui.leaderBoardScrollViewContentP.Get(), 50.0f}}) {
        EXPECT_EQ(Rows(*content), expected);
        for (std::size_t i = 0; i < content->ChildCount(); ++i)
            EXPECT_EQ(content->Child(i)->Rect().LocalPosition(), (Vec2 {0, -50 - step * static_cast<float>(i)})) << i;
        EXPECT_EQ(content->Rect().SizeDelta().y, 25 + step * 5);
        // A header row shows its band alone; a learner's picture is downloaded, the missing one keeps the template's.
        EXPECT_FALSE(content->Child(0)->FindChild("Card")->ActiveSelf());
        EXPECT_NE(content->Child(1)->FindChild("userImgMask")->Child(0)->GetComponent<Image>()->sprite,
            content->Child(2)->FindChild("userImgMask")->Child(0)->GetComponent<Image>()->sprite);
    }
    EXPECT_FALSE(ui.noFriendToShowLbL->ActiveSelf());
    EXPECT_FALSE(ui.noFriendToShowLbP->ActiveSelf());
    EXPECT_EQ(ui.leaderBoardItemList.size(), 5u);
    EXPECT_EQ(Sent().Count("/backend/img/profile-50.png"), 1u);
    EXPECT_TRUE(ui.leaderboardPanelP->ActiveSelf());
    EXPECT_FALSE(ui.progessPanelL->ActiveSelf());
    EXPECT_EQ(TextOf(ui.progressTitleTextForP), "Leader Board");

    // Off the public board, no friends: the one header and the no-friends label.
    ASSERT_NO_FATAL_FAILURE(ShowLeaderboard({{"leaderboard_flag", "0"}, {"top_users", json::array()}, {"friends", json::array()}}));
    EXPECT_EQ(Rows(*ui.leaderBoardScrollViewContentL), std::vector<std::string> {"# My Friends"});
    EXPECT_EQ(Rows(*ui.leaderBoardScrollViewContentP), std::vector<std::string> {"# My Friends"});
    EXPECT_TRUE(ui.noFriendToShowLbL->ActiveSelf());
    EXPECT_TRUE(ui.noFriendToShowLbP->ActiveSelf());
}

TEST_F(ProgressScreenTest, ALeaderboardWithoutItsListsOrWithFriendsNullLeavesTheRowsAsTheyWere)
{
    engine::ScopedLogCapture quiet;
    SignIn();
    Open();
    ASSERT_NO_FATAL_FAILURE(ShowLeaderboard({{"leaderboard_flag", "0"}, {"top_users", json::array()}, {"friends", {Learner("Rowan Tellis", 107)}}}));
    const std::vector<std::string> before {"# My Friends", "1 Rowan Tellis: 107 Pts"};
    json top = {{"leaderboard_flag", "1"}, {"top_users", {Learner("Tero Vashi", 687)}}};
    const std::pair<const char*, json> unread[] = {
        {"friends null", {{"leaderboard_flag", "1"}, {"top_users", {Learner("Tero Vashi", 687)}}, {"friends", nullptr}}},
        {"no friends key", top},
        {"no top users key", {{"leaderboard_flag", "1"}, {"friends", json::array()}}},
        {"no flag", {{"top_users", json::array()}, {"friends", json::array()}}},
    };
    for (const auto& [what, answer] : unread) {
        ASSERT_NO_FATAL_FAILURE(ShowLeaderboard(answer)) << what;
        EXPECT_EQ(Rows(*Ui().leaderBoardScrollViewContentL), before) << what;
        EXPECT_EQ(Rows(*Ui().leaderBoardScrollViewContentP), before) << what;
        EXPECT_EQ(Ui().leaderBoardItemList.size(), 2u) << what << ": the list held is the one shown";
        EXPECT_FALSE(TopPopup()) << what << ": " << Alert();
    }
    // Top users that are no list: only the sections that are.
    ASSERT_NO_FATAL_FAILURE(ShowLeaderboard({{"leaderboard_flag", "1"}, {"top_users", "none"}, {"friends", {Learner("Rowan Tellis", 107)}}}));
    EXPECT_EQ(Rows(*Ui().leaderBoardScrollViewContentL), (std::vector<std::string> {"# Top Learners", "# My Friends", "1 Rowan Tellis: 107 Pts"}));
}

TEST_F(ProgressScreenTest, TheDevserversLeaderboardForTheDemoAndForALearnerWithoutFriends)
{
    SignIn();
    Open();
    ASSERT_TRUE(Tap(LeaderboardTabL));
    Settle();
    const std::vector<std::string> rows = Rows(*Ui().leaderBoardScrollViewContentL);
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(rows[0], "# Top Learners");
    EXPECT_EQ(rows[1], "1 Tero Vashi: 687 Pts");
    EXPECT_EQ(rows[9], "# My Friends");
    EXPECT_EQ(rows[10], "1 Rowan Tellis: 107 Pts");
    EXPECT_FALSE(Ui().noFriendToShowLbL->ActiveSelf());

    ASSERT_NO_FATAL_FAILURE(SignIn(59, "solo@tavunai.test", "Veyari-solo-59"));
    Open();
    ASSERT_TRUE(Tap(LeaderboardTabL));
    Settle();
    EXPECT_EQ(Rows(*Ui().leaderBoardScrollViewContentP), std::vector<std::string> {"# My Friends"});
    EXPECT_TRUE(Ui().noFriendToShowLbP->ActiveSelf());
}

// ---- The side panel

TEST_F(ProgressScreenTest, TheSidePanelStartsOpenAndATabChoiceSlidesItAwayInAQuarterSecond)
{
    SignIn();
    Open();
    Portrait();
    ProgressUI& ui = Ui();
    EXPECT_EQ(ui.swipePanelForPortrait->Rect().LocalPosition(), ProgressUI::SidePanelOpen);
    EXPECT_FALSE(ui.swipeBtn->ActiveSelf());
    ASSERT_TRUE(Tap(LeaderboardTabP));
    EXPECT_TRUE(ui.swipeBtn->ActiveSelf());
    const Vec2 start = ui.swipePanelForPortrait->Rect().LocalPosition();
    EXPECT_GT(start.x, ProgressUI::SidePanelClosed.x) << "under way";
    Advance(0.25s);
    EXPECT_EQ(ui.swipePanelForPortrait->Rect().LocalPosition(), (Vec2 {-110, 0})) << "exactly";
    Settle(); // the leaderboard's loading panel covers the screen meanwhile
    ASSERT_TRUE(Tap(*ui.swipeBtn));
    Advance(0.25s);
    EXPECT_EQ(ui.swipePanelForPortrait->Rect().LocalPosition(), (Vec2 {110, 0}));
    EXPECT_FALSE(ui.swipeBtn->ActiveSelf());
    // Swipes: left closes it, right opens it.
    Drag({600, 900}, {100, 900});
    Advance(0.5s);
    EXPECT_EQ(ui.swipePanelForPortrait->Rect().LocalPosition(), ProgressUI::SidePanelClosed);
    EXPECT_TRUE(ui.swipeBtn->ActiveSelf());
    Drag({100, 900}, {600, 900});
    Advance(0.5s);
    EXPECT_EQ(ui.swipePanelForPortrait->Rect().LocalPosition(), ProgressUI::SidePanelOpen);
}

} // namespace
