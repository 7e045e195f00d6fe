#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/net/WebService.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldFrame.h"
#include "foundation/WendroConstants.h"
#include "home/about/AboutUI.h"
#include "tests/support/AppHarness.h"

using namespace std::chrono_literals;
using WC = WendroConstants;
using nlohmann::json;

namespace {

constexpr const char* CmsContent = "sitesetting/fetchCMSContent.json";
constexpr const char* ProjectPicture = "/backend/img/page-project.png";
constexpr const char* PageText = "Canvas/AboutScroll/Viewport/Content/aboutTextMesh";
constexpr const char* PageImage = "Canvas/AboutScroll/Viewport/Content/aboutImage";
constexpr const char* ScrollContent = "Canvas/AboutScroll/Viewport/Content";
constexpr const char* SceneText = "Choose a page from the menu.";
const std::vector<std::string> Menu {"project", "veyari", "team", "privacy"};

json Envelope(json results) { return {{"message", "valid token"}, {"data", {{"status", true}, {"message", ""}, {"results", std::move(results)}}}}; }
json Page(const std::string& id, const std::string& content, json img = nullptr)
{
    return {{"tabTitle", id}, {"Id", id}, {"contentMobile", content}, {"imgMobile", std::move(img)}};
}

class AboutScreenTest : public ::testing::Test, public testing_support::AppHarness {
protected:
    engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Shared(); }
    std::string Scene() { return Engine().Scenes().ActiveSceneName(); }
    devserver::RequestRecorder& Sent() { return Server().Recorder(); }
    AboutUI& Ui() { return *Find("Canvas")->GetComponent<AboutUI>(); }
    std::string Shown() { return Find(PageText)->GetComponent<engine::Text>()->text; }
    engine::SceneObject& Image() { return *Find(PageImage); }
    float ContentHeight() { return Find(ScrollContent)->Rect().Size().y; }
    engine::WebService& Web() { return engine::WebService::Current(); }

    // The demo user signed in, with a token.
    void SignIn()
    {
        StoreDemoCredentials();
        FetchToken();
        Sent().Clear();
    }
    void Open()
    {
        Engine().Scenes().LoadSceneNow(WC::ABOUT_SCENE);
        RunFrames(1);
    }
    // Runs until the requests (the pages, a picture) are answered.
    void Settle()
    {
        ASSERT_TRUE(RunUntil([&] { return Web().InFlightCount() == 0 && Web().EndedCount() == 0 && !Find("Canvas/LoadingPanel")->ActiveSelf(); }));
        RunFrames(1);
    }
    // The menu buttons whose labels are bold.
    std::vector<std::string> Bold()
    {
        std::vector<std::string> bold;
        for (const std::string& id : Menu)
            if (Find("Canvas/aboutMenuContent/" + id + "/Text")->GetComponent<engine::Text>()->fontStyle == engine::FontStyle::Bold)
                bold.push_back(id);
        return bold;
    }
    // The demo fixture's page text.
    std::string FixtureText(const std::string& id)
    {
        for (const AboutObj& page : Ui().aboutList)
            if (page.Id == id)
                return page.content.value_or("");
        return "(no page " + id + ")";
    }
};

// ---- The stored page

TEST_F(AboutScreenTest, AFirstVisitStoresAndShowsTheProjectPageWithItsPicture)
{
    SignIn();
    Open();
    Settle();
    ASSERT_EQ(Ui().aboutList.size(), 4u);
    EXPECT_EQ(Prefs().GetString(WC::SELECTED_ABOUT_MENU), "project");
    EXPECT_EQ(Shown(), FixtureText("project"));
    EXPECT_EQ(Bold(), std::vector<std::string> {"project"});
    EXPECT_EQ(Sent().Count(ProjectPicture), 1u);
    // The picture, whole and point-sampled, under the text at the content's bottom.
    ASSERT_TRUE(Image().ActiveSelf());
    auto sprite = Image().GetComponent<engine::Image>()->sprite.Get();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->width, 640);
    EXPECT_EQ(sprite->pivot, (engine::Vec2 {0.5f, 0.5f}));
    EXPECT_EQ(sprite->texture->Filter(), engine::FilterMode::Point);
    const float text = Find(PageText)->GetComponent<engine::Text>()->PreferredHeight();
    const float picture = Image().Rect().SizeDelta().y;
    EXPECT_FLOAT_EQ(ContentHeight(), text + picture);
    EXPECT_FLOAT_EQ(Find(PageText)->Rect().LocalPosition().y, -(text + picture) / 2);
    EXPECT_FLOAT_EQ(Image().Rect().LocalPosition().y, picture / 2 - (text + picture));
}

TEST_F(AboutScreenTest, TheStoredPageOpensAndAnIdNoButtonCarriesSelectsNothing)
{
    SignIn();
    struct Case {
        const char* stored;
        const char* shown; // the page shown; none: the scene's own text
    };
    for (const Case& c : {Case {"privacy", "privacy"}, Case {"team", "team"}, Case {"news", nullptr}}) {
        (void)Prefs().SetString(WC::SELECTED_ABOUT_MENU, c.stored);
        Open();
        Settle();
        EXPECT_EQ(Prefs().GetString(WC::SELECTED_ABOUT_MENU), c.stored) << c.stored;
        EXPECT_EQ(Shown(), c.shown ? FixtureText(c.shown) : SceneText) << c.stored;
        EXPECT_EQ(Bold(), c.shown ? std::vector<std::string> {c.shown} : std::vector<std::string> {}) << c.stored;
        EXPECT_FALSE(Image().ActiveSelf()) << c.stored;
    }
    EXPECT_EQ(Sent().Count(ProjectPicture), 0u);
}

// ---- The menu

TEST_F(AboutScreenTest, ATapShowsAndStoresItsPageAndAPageWithoutPictureIsSizedHalfASecondLater)
{
    SignIn();
    Open();
    Settle();
    const float withPicture = ContentHeight();
    ASSERT_TRUE(Tap("Canvas/aboutMenuContent/veyari"));
    EXPECT_EQ(Shown(), FixtureText("veyari"));
    EXPECT_EQ(Prefs().GetString(WC::SELECTED_ABOUT_MENU), "veyari");
    EXPECT_EQ(Bold(), std::vector<std::string> {"veyari"});
    // The last page's picture goes at once; the scroll is sized 0.5 s after the page shows.
    EXPECT_FALSE(Image().ActiveSelf());
    EXPECT_FLOAT_EQ(ContentHeight(), withPicture);
    Advance(0.45s);
    EXPECT_FLOAT_EQ(ContentHeight(), withPicture);
    Advance(0.1s);
    EXPECT_FLOAT_EQ(ContentHeight(), Find(PageText)->GetComponent<engine::Text>()->PreferredHeight());

    // Back to the project: its picture is downloaded again (it is not cached).
    ASSERT_TRUE(Tap("Canvas/aboutMenuContent/project"));
    Settle();
    EXPECT_EQ(Sent().Count(ProjectPicture), 2u);
    EXPECT_TRUE(Image().ActiveSelf());
    EXPECT_FLOAT_EQ(ContentHeight(), withPicture);
}

TEST_F(AboutScreenTest, ATapBeforeTheAnswerTriesTheFirstButtonAndStoresItsName)
{
    SignIn();
    (void)Prefs().SetString(WC::SELECTED_ABOUT_MENU, "team");
    Server().Script(CmsContent).Delay(400ms);
    Open();
    ASSERT_TRUE(Tap("Canvas/aboutMenuContent/veyari")); // the menu stays in reach while the pages load
    EXPECT_EQ(Prefs().GetString(WC::SELECTED_ABOUT_MENU), "project");
    EXPECT_EQ(Shown(), SceneText);
    EXPECT_EQ(Bold(), std::vector<std::string> {"project"});
    Settle();
    EXPECT_EQ(Shown(), FixtureText("project")); // the answer opens what is stored by then
}

TEST_F(AboutScreenTest, APictureThatEndsAfterAnotherPageWasChosenIsDropped)
{
    SignIn();
    Server().Script(ProjectPicture).Delay(400ms);
    Open();
    ASSERT_TRUE(RunUntil([&] { return Shown() != SceneText; }));
    ASSERT_TRUE(Tap("Canvas/aboutMenuContent/team"));
    Settle();
    EXPECT_EQ(Sent().Count(ProjectPicture), 1u);
    EXPECT_EQ(Shown(), FixtureText("team"));
    EXPECT_FALSE(Image().ActiveSelf());
    EXPECT_FALSE(Image().GetComponent<engine::Image>()->sprite.Get());
    Advance(0.5s);
    EXPECT_FLOAT_EQ(ContentHeight(), Find(PageText)->GetComponent<engine::Text>()->PreferredHeight());
}

TEST_F(AboutScreenTest, AnotherPagesPictureStaysOutOfSightWhileThisPagesLoads)
{
    SignIn();
    const std::string travel = Server().Root() + "backend/img/path-travel.png";
    Server().Script(CmsContent).Json(Envelope(json::array({Page("project", "One", Server().Root() + "backend/img/page-project.png"), Page("veyari", "Two", travel)})));
    Open();
    Settle();
    ASSERT_TRUE(Image().ActiveSelf());
    Server().Script("/backend/img/path-travel.png").Delay(300ms);
    ASSERT_TRUE(Tap("Canvas/aboutMenuContent/veyari"));
    EXPECT_EQ(Shown(), "Two");
    EXPECT_FALSE(Image().ActiveSelf()); // not the project's picture under this text
    Settle();
    ASSERT_TRUE(Image().ActiveSelf());
    EXPECT_EQ(Image().GetComponent<engine::Image>()->sprite.Get()->width, 256); // path-travel.png
    // Back to the first page: its own picture is no longer held, so it waits for its download too.
    ASSERT_TRUE(Tap("Canvas/aboutMenuContent/project"));
    EXPECT_FALSE(Image().ActiveSelf());
    Settle();
    EXPECT_EQ(Image().GetComponent<engine::Image>()->sprite.Get()->width, 640);
}

// ---- Odd answers and failures

TEST_F(AboutScreenTest, AnswersThatListNoUsablePagesSelectNothing)
{
    SignIn();
    struct Case {
        const char* what;
        json results;
        std::size_t listed;
    };
    const std::vector<Case> cases {
        {"\"results\" an object", json::object(), 0},
        {"\"results\" null", nullptr, 0},
        {"a key missing in the second page", json::array({Page("project", "One"), {{"Id", "veyari"}, {"contentMobile", "Two"}, {"imgMobile", nullptr}}}), 1},
    };
    for (const Case& c : cases) {
        (void)Prefs().DeleteKey(WC::SELECTED_ABOUT_MENU);
        Server().Script(CmsContent).Json(Envelope(c.results));
        Open();
        Settle();
        EXPECT_EQ(Ui().aboutList.size(), c.listed) << c.what;
        EXPECT_EQ(Shown(), SceneText) << c.what;
        EXPECT_TRUE(Bold().empty()) << c.what;
        EXPECT_FALSE(Prefs().HasKey(WC::SELECTED_ABOUT_MENU)) << c.what;
        EXPECT_FALSE(TopPopup()) << c.what;
    }
    // The pages before the missing key can still be opened.
    ASSERT_TRUE(Tap("Canvas/aboutMenuContent/project"));
    EXPECT_EQ(Shown(), "One");
}

TEST_F(AboutScreenTest, AFailedPictureLeavesThePageWithoutOneAndSized)
{
    SignIn();
    // Empty texts are pages without picture as null is.
    Server().Script(CmsContent).Json(Envelope(json::array({Page("project", "With a picture", Server().Root() + "backend/img/missing.png"), Page("veyari", "Without", "")})));
    Open();
    Settle();
    EXPECT_EQ(Shown(), "With a picture");
    EXPECT_FALSE(Image().ActiveSelf());
    EXPECT_FALSE(TopPopup());
    EXPECT_FLOAT_EQ(ContentHeight(), Find(PageText)->GetComponent<engine::Text>()->PreferredHeight());
    ASSERT_TRUE(Tap("Canvas/aboutMenuContent/veyari"));
    Settle();
    EXPECT_EQ(Sent().Count("/backend/img/missing.png"), 1u);
}

TEST_F(AboutScreenTest, TransportFailureAlertsAndShowsNoPage)
{
    SignIn();
    Server().Script(CmsContent).Status(500);
    Open();
    Settle();
    ASSERT_TRUE(TopPopup());
    EXPECT_EQ(TopPopup()->message, "Something went wrong, please try again.: aboutAPI wwwget");
    EXPECT_EQ(Shown(), SceneText);
    Advance(3s);
    EXPECT_EQ(Sent().Count(CmsContent), 1u); // nothing is repeated
}

TEST_F(AboutScreenTest, ARejectedTokenRenewsWithTheUsersCredentialsAndAsksAgainTwoSecondsLater)
{
    SignIn();
    struct Case {
        WC::UserType type;
        std::string_view key;
        const char* field;
        const char* value;
    };
    const std::string siteToken = WC::ACCESS_TOKEN;
    // An "apple" user renews with the stored "apple" id, as every screen does.
    for (const Case& c :
        {Case {WC::UserType::apple, WC::APPLEID, "social_id", "apple-7"}, Case {WC::UserType::site, WC::USEREMAIL, "email", "demo@tavunai.test"}}) {
        WC::USER_TYPE = c.type;
        (void)Prefs().SetString(c.key, c.value);
        Sent().Clear();
        Server().Script(CmsContent).RejectToken();
        // The devserver knows no "apple" sign-in, and a refused renewal signs out:
        // this one is answered with the site user's token.
        if (c.type == WC::UserType::apple)
            Server().Script("users/token.json").Json({{"success", true}, {"message", ""}, {"data", {{"token", siteToken}}}});
        Open();
        ASSERT_TRUE(RunUntil([&] { return Sent().Count("users/token.json") == 1; }));
        EXPECT_EQ(Sent().Last("users/token.json")->Field(c.field), c.value);
        // The token's answer is in before the clock moves on.
        ASSERT_TRUE(RunUntil([&] { return Web().InFlightCount() == 0 && Web().EndedCount() == 0; }));
        EXPECT_EQ(Sent().Count(CmsContent), 1u);
        Advance(1.9s);
        EXPECT_EQ(Sent().Count(CmsContent), 1u);
        Advance(0.2s);
        Settle();
        EXPECT_EQ(Sent().Count(CmsContent), 2u);
    }
    EXPECT_EQ(Shown(), FixtureText("project")); // the site user's token came back
}

TEST_F(AboutScreenTest, ADeactivatedAccountSignsOutAtOnce)
{
    SignIn();
    Server().Script(CmsContent).Deactivated();
    Open();
    ASSERT_TRUE(RunUntil([&] { return Scene() == WC::LOGIN_SCENE; }));
    EXPECT_EQ(Prefs().GetString(WC::IS_LOGGED_IN_USER), "false");
}

// ---- The way in and out

TEST_F(AboutScreenTest, FromTheLoginScreenThePagesComeWithoutTokenAndBackReturnsThere)
{
    Engine().Scenes().LoadSceneNow(WC::LOGIN_SCENE);
    RunFrames(2);
    ASSERT_TRUE(RunUntil([&] { return Sent().Count("/backend/img/login-logo.png") == 1 && !Find("Canvas/LoadingPanel")->ActiveSelf(); }));
    ASSERT_TRUE(Tap("Canvas/CommonPanel/AboutBtn"));
    ASSERT_TRUE(RunUntil([&] { return Scene() == WC::ABOUT_SCENE; }));
    RunFrames(1);
    Settle();
    const auto request = Sent().Last(CmsContent);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->FieldNames(), std::vector<std::string> {"user_id"});
    EXPECT_EQ(request->Field("user_id"), "");
    EXPECT_EQ(request->Header("Authorization").substr(0, 6), "Bearer"); // "Bearer " alone
    EXPECT_EQ(Shown(), FixtureText("project"));

    ASSERT_TRUE(Tap("Canvas/TopBar/BackBtn"));
    EXPECT_TRUE(Engine().Scenes().IsLoadPending());
    ASSERT_TRUE(RunUntil([&] { return Scene() == WC::LOGIN_SCENE; }));
}

TEST_F(AboutScreenTest, ASignedInUsersRequestCarriesTheirIdAndToken)
{
    SignIn();
    Open();
    Settle();
    const auto request = Sent().Last(CmsContent);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->Field("user_id"), "1");
    EXPECT_EQ(request->Header("Authorization"), "Bearer " + WC::ACCESS_TOKEN);
}

TEST_F(AboutScreenTest, BothShapesShowTheMenuAndThePageOnTheScreen)
{
    SignIn();
    for (const auto& [width, height] : {std::pair {1280, 720}, std::pair {720, 1280}, std::pair {600, 600}}) {
        SetScreen(width, height);
        Open();
        Settle();
        const engine::Rect screen {0, 0, float(width), float(height)};
        auto inside = [&](const engine::Rect& r) {
            return r.x >= -0.5f && r.y >= -0.5f && r.Max().x <= screen.Max().x + 0.5f && r.Max().y <= screen.Max().y + 0.5f;
        };
        float right = -1;
        for (const std::string& id : Menu) {
            const engine::Rect button = engine::WorldFrame::Of(*Find("Canvas/aboutMenuContent/" + id)).rect;
            EXPECT_TRUE(inside(button)) << id << " at " << width << "x" << height;
            EXPECT_GT(button.x, right) << id << " overlaps the one before";
            right = button.Max().x;
        }
        const engine::Rect page = engine::WorldFrame::Of(*Find("Canvas/AboutScroll")).rect;
        EXPECT_TRUE(inside(page)) << width << "x" << height;
        EXPECT_LT(page.Max().y, engine::WorldFrame::Of(*Find("Canvas/aboutMenuContent/project")).rect.y) << "the page lies under the menu";
        // The text takes the page's width.
        EXPECT_GT(engine::WorldFrame::Of(*Find(PageText)).rect.width, 0.9f * page.width) << width << "x" << height;
    }
}

} // namespace
