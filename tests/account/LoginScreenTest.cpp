/*
 * Drives the login screen through the app harness against a recording test server, and checks
 * where the app goes, what it sent and what it stored. The usual path is to open the screen, wait
 * until the logo requests are over, clear the recorder, act on the form, and run frames until a
 * scene or popup shows the outcome. LoginScreenTest holds these shared steps; ProviderLoginTest
 * builds on it with identities from the devserver and fake Facebook and Google SDKs. The fakes are
 * installed before the screen opens, and the loading panel must be gone before the form is tapped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>

#include <httplib.h>

#include "engine/core/Scene.h"
#include "engine/media/ImageCodec.h"
#include "engine/platform/Device.h"
#include "engine/platform/FakeFacebookSdk.h"
#include "engine/platform/FakeGoogleSignIn.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/Files.h"
#include "engine/store/MemoryCredentialStore.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/WorldFrame.h"
#include "foundation/SignOutReset.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "tests/support/AppHarness.h"

using namespace std::chrono_literals;
using WC = WendroConstants;

namespace {

class LoginScreenTest : public ::testing::Test, public testing_support::AppHarness {
protected:
    // Loads the scene at once and runs two frames, without waiting for the network. Tests that
    // look at the first moments use this, and those that tap the form mostly use OpenAndSettle.
    void Open()
    {
        Engine().Scenes().LoadSceneNow(WC::LOGIN_SCENE);
        RunFrames(2);
    }
    // Opens the screen and lets the logo requests settle.
    void OpenAndSettle()
    {
        Open();
        // Both conditions are needed: the picture request shows that the logo's chain got to its
        // end, and the hidden panel shows that the form can be tapped.
        ASSERT_TRUE(
            RunUntil([&] { return Server().Recorder().Count("/backend/img/login-logo.png") == 1 && !Find("Canvas/LoadingPanel")->ActiveSelf(); }));
        // Later counts start from zero, so a test can expect exactly one login request, or none,
        // without allowing for the logo's traffic.
        Server().Recorder().Clear();
    }
    std::string Scene() { return Engine().Scenes().ActiveSceneName(); }
    std::string Alert() { return TopPopup() ? TopPopup()->message : std::string("(none)"); }
    engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Shared(); }
    // Empties both fields, types and taps, then returns at once. The answer has not come in yet,
    // so the caller has to run frames until the scene or popup it expects appears.
    void Login(std::string_view email, std::string_view password)
    {
        for (const char* field : {"Canvas/CommonPanel/EmailInput", "Canvas/CommonPanel/PasswordInput"})
            Find(field)->GetComponent<engine::InputField>()->SetText({});
        Type("Canvas/CommonPanel/EmailInput", email);
        Type("Canvas/CommonPanel/PasswordInput", password);
        Tap("Canvas/CommonPanel/LoginBtn");
    }
};

TEST_F(LoginScreenTest, AStoredLoginOpensTheHomeScreenWithoutAskingForTheLogo)
{
    (void)Prefs().SetString(WC::IS_LOGGED_IN_USER, "true");
    Open();
    ASSERT_TRUE(RunUntil([&] { return Scene() == WC::DASHBOARD_SCENE; }));
    // Nothing at all may have been asked of the server, which covers the logo's link as well as
    // its picture.
    EXPECT_EQ(Server().Recorder().All().size(), 0u);
}

// Secrets that are still loading (the desktop's keyring being unlocked).
class LoadingSecrets final : public engine::CredentialStore {
public:
    // Reads and writes work whether or not this is set, since they go straight to the memory
    // store. Ready() is thus the one thing that can hold the screen back, and the test flips it by
    // hand.
    bool ready = false;
    engine::Result<std::optional<std::string>> Read(std::string_view key) override { return m_secrets.Read(key); }
    engine::Status Write(std::string_view key, std::string_view secret) override { return m_secrets.Write(key, secret); }
    engine::Status Delete(std::string_view key) override { return m_secrets.Delete(key); }
    engine::Status DeleteAll() override { return m_secrets.DeleteAll(); }
    engine::Result<std::map<std::string, std::string>> ReadAll() override { return m_secrets.ReadAll(); }
    bool Ready() const override { return ready; }

private:
    engine::MemoryCredentialStore m_secrets;
};

TEST_F(LoginScreenTest, AStoredLoginShowsPleaseWaitOverTheFormUntilTheSecretsHaveLoaded)
{
    auto secrets = std::make_unique<LoadingSecrets>();
    // Taken before the pointer is moved away: the shared store owns the object from then on, and
    // this reference stays usable while that store is in place.
    LoadingSecrets& loading = *secrets;
    engine::CredentialStore::SetShared(std::move(secrets));
    (void)Prefs().SetString(WC::IS_LOGGED_IN_USER, "true");
    Engine().Scenes().LoadSceneNow(WC::LOGIN_SCENE);
    // One frame and not the two of Open(), because what the very first frame shows is being
    // tested.
    RunFrames(1);
    EXPECT_TRUE(Find("Canvas/LoadingPanel")->ActiveSelf()); // the first frame: "Please wait..." over the form
    EXPECT_TRUE(Find("Canvas/CommonPanel/LoginBtn")->ActiveInHierarchy());
    // Waiting alone must not open the home screen: after three seconds the login scene is still
    // there, and it is the ready flag that lets it go on.
    Advance(std::chrono::seconds(3));
    EXPECT_EQ(Scene(), WC::LOGIN_SCENE);
    loading.ready = true;
    ASSERT_TRUE(RunUntil([&] { return Scene() == WC::DASHBOARD_SCENE; }));
    EXPECT_EQ(Server().Recorder().Count("sitesetting/fetchlink.json"), 0);
}

TEST_F(LoginScreenTest, AnyOtherStoredValueShowsTheFormAndFetchesTheLogoIntoItsCache)
{
    (void)Prefs().SetString(WC::IS_LOGGED_IN_USER, "false");
    Open();
    EXPECT_EQ(Scene(), WC::LOGIN_SCENE);
    EXPECT_FALSE(Find("Canvas/CommonPanel/AppleBtn")->ActiveSelf());
    auto cached = DataFolder() / "LoginLogo" / "current_loginlogo";
    // The file appears once the link has been fetched and the picture downloaded, so waiting for
    // it covers both requests.
    ASSERT_TRUE(RunUntil([&] { return engine::Files::IsRegularFile(cached); }));
    auto link = Server().Recorder().Last("sitesetting/fetchlink.json");
    ASSERT_TRUE(link);
    EXPECT_EQ(link->method, "GET");
    // The link is fetched before anybody has signed in, so there is no token to send.
    EXPECT_FALSE(link->HasHeader("Authorization"));
    auto png = engine::Files::ReadBytes(cached);
    // The cached name has no extension and says nothing about the content; decoding proves that a
    // whole picture was stored and not an error page.
    EXPECT_TRUE(engine::DecodeImage(png.Value()));
}

TEST_F(LoginScreenTest, TheCachedLogoIsShownAtStartAndAFailedDownloadKeepsIt)
{
    // The width of 6 serves as a mark: a sprite that wide can be told from the bundled logo, and
    // the file is recognised by it again at the end.
    engine::Texture red(6, 2, engine::Color {1, 0, 0, 1});
    ASSERT_TRUE(engine::Files::CreateFolders(DataFolder() / "LoginLogo"));
    ASSERT_TRUE(engine::Files::AtomicWrite(DataFolder() / "LoginLogo" / "current_loginlogo", engine::EncodePng(red).Value()));
    // Scripted before the screen opens, as the download starts on its own.
    Server().Script("/backend/img/login-logo.png").Status(404);
    Open();
    // The cached file is decoded on the picture worker: it shows within a few frames.
    const auto showsCached = [&](const char* logo) {
        auto sprite = Find(logo)->GetComponent<engine::Image>()->sprite;
        return sprite && sprite->width == 6;
    };
    ASSERT_TRUE(RunUntil([&] { return showsCached("Canvas/loginLogoL") && showsCached("Canvas/loginLogoP"); }));
    ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count("/backend/img/login-logo.png") == 1; }));
    // The request has only been recorded at this point. A few more frames give the failed answer
    // time to arrive, so that a wrong overwrite of the cache would show.
    RunFrames(5);
    auto kept = engine::DecodeImage(engine::Files::ReadBytes(DataFolder() / "LoginLogo" / "current_loginlogo").Value());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Width(), 6);
    EXPECT_FALSE(TopPopup());
}

// The logo a learner sees is the same on a first start (the bundled one, the
// download on its way), once it is cached, and after a sign-out, in both shapes.
TEST_F(LoginScreenTest, TheLogoIsTheSameOnTheFirstStartOnceCachedAndAfterASignOut)
{
    // Compares pixel contents, since the logo may come from a different texture after each load. A
    // missing sprite gives an empty list.
    auto pixels = [&](const char* path) {
        const auto& sprite = Find(path)->GetComponent<engine::Image>()->sprite;
        return sprite ? sprite->texture->Pixels() : std::vector<std::uint8_t> {};
    };
    SetScreen(720, 1280); // a first start in portrait
    RunFrames(1);
    Open();
    const std::vector<std::uint8_t> first = pixels("Canvas/loginLogoP");
    // Without this, a screen with no logo at all would pass: the comparisons below would find one
    // empty list equal to another.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(pixels("Canvas/loginLogoL"), first);
    // The cached file marks the end of the download, and the hidden panel lets Login tap the form.
    ASSERT_TRUE(RunUntil(
        [&] { return engine::Files::IsRegularFile(DataFolder() / "LoginLogo" / "current_loginlogo") && !Find("Canvas/LoadingPanel")->ActiveSelf(); }));
    Login(Server().Demo().email, Server().Demo().password);
    ASSERT_TRUE(RunUntil([&] { return Scene() == WC::DASHBOARD_SCENE; }));
    // Turned to landscape before signing out, so the login screen is built anew in the other shape
    // and must still show the same picture.
    SetScreen(1280, 720);
    SignOutReset::Run(SignOutReset::LoginSceneLoad::AtOnce);
    ASSERT_TRUE(RunUntil([&] { return Scene() == WC::LOGIN_SCENE; }));
    RunFrames(2);
    EXPECT_EQ(pixels("Canvas/loginLogoL"), first);
    EXPECT_EQ(pixels("Canvas/loginLogoP"), first);
}

TEST_F(LoginScreenTest, TheFormIsCheckedInOrderAndTheUserTypeIsSetFirst)
{
    OpenAndSettle();
    // Starts as google, so the first tap has to change it to site even though the form is then
    // refused for its empty e-mail.
    WC::USER_TYPE = WC::UserType::google;
    struct Case {
        const char* email;
        const char* password;
        const char* alert;
    };
    // Each row gets one check further. With both fields empty the e-mail is named first, a bad
    // address is refused although a password is there, and a good address leaves only the password
    // to complain about.
    const Case cases[] = {
        {"", "", "Please enter email."},
        {"ana@", "secret", "Please enter valid email."},
        {"ana@mail.test", "", "Please enter password."},
    };
    for (const auto& c : cases) {
        Find("Canvas/CommonPanel/EmailInput")->GetComponent<engine::InputField>()->SetText(c.email);
        Find("Canvas/CommonPanel/PasswordInput")->GetComponent<engine::InputField>()->SetText(c.password);
        Tap("Canvas/CommonPanel/LoginBtn");
        EXPECT_EQ(Alert(), c.alert) << c.email;
        PressPopup("OK");
        EXPECT_EQ(WC::USER_TYPE, WC::UserType::site);
        EXPECT_EQ(Prefs().GetString(WC::USERTYPEKEY), "site");
    }
    // The form is now filled in correctly, so the network check is what stops the login. The
    // frames that follow would let a wrongly sent request reach the recorder.
    SetNetworkDown(true);
    Login("ana@mail.test", "secret");
    EXPECT_EQ(Alert(), "Please check your network and try again later.");
    RunFrames(3);
    EXPECT_EQ(Server().Recorder().Count("users/login.json"), 0u);
}

TEST_F(LoginScreenTest, AnEmailLoginSendsSixFieldsStoresTheRecordAndOpensTheHomeScreen)
{
    OpenAndSettle();
    Login(Server().Demo().email, Server().Demo().password);
    ASSERT_TRUE(RunUntil([&] { return Scene() == WC::DASHBOARD_SCENE; }));
    auto sent = Server().Recorder().Last("users/login.json");
    ASSERT_TRUE(sent);
    // The list is compared in order. The three fields an e-mail login has no value for are still
    // sent, as empty text, and are not left out.
    EXPECT_EQ(sent->FieldNames(), (std::vector<std::string> {"type", "email", "password", "social_id", "name", "profile_image"}));
    EXPECT_EQ(sent->Field("type"), "site");
    EXPECT_EQ(sent->Field("social_id"), "");
    EXPECT_EQ(sent->Field("name"), "");
    EXPECT_EQ(sent->Field("profile_image"), "");
    EXPECT_FALSE(sent->HasHeader("Authorization"));
    EXPECT_EQ(Prefs().GetString(WC::USERID), std::to_string(Server().Demo().id));
    EXPECT_EQ(Prefs().GetString(WC::USEREMAIL), Server().Demo().email);
    EXPECT_NE(Prefs().GetString(WC::IS_LOGGED_IN_USER), "true"); // the home screen writes it
    // The password lives in the secure store only.
    EXPECT_EQ(engine::CredentialStore::Shared().Read(WC::USERPASSWORD).Value(), Server().Demo().password);
    EXPECT_FALSE(Prefs().HasKey(WC::USERPASSWORD));
    // Reading the raw file goes further than asking for one key: the password would be found here
    // under any name it had been saved with.
    auto file = engine::Files::ReadText(DataFolder() / "preferences.json");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->find(Server().Demo().password), std::string::npos);
}

TEST_F(LoginScreenTest, ARefusedLoginShowsTheServersMessageAndKeepsTheForm)
{
    OpenAndSettle();
    Login(Server().Demo().email, "wrong password");
    ASSERT_TRUE(RunUntil([&] { return TopPopup().has_value(); }));
    EXPECT_EQ(Alert(), "Invalid email or password.");
    EXPECT_EQ(Scene(), WC::LOGIN_SCENE);
    // The address stays in the form so that the user can correct the password alone, while the
    // refused password is not stored.
    EXPECT_EQ(Find("Canvas/CommonPanel/EmailInput")->GetComponent<engine::InputField>()->GetText(), Server().Demo().email);
    EXPECT_FALSE(engine::CredentialStore::Shared().Read(WC::USERPASSWORD).Value());
}

TEST_F(LoginScreenTest, ATransportFailureAndBadAnswersLeaveTheScreenAsItWas)
{
    OpenAndSettle();
    // A server error counts as a transport failure and brings up the tagged alert, whereas the
    // answers further down arrive with no error status and have to pass in silence.
    Server().Script("users/login.json").Status(500);
    Login(Server().Demo().email, Server().Demo().password);
    ASSERT_TRUE(RunUntil([&] { return TopPopup().has_value(); }));
    EXPECT_EQ(Alert(), "Something went wrong, please try again.: login wwwpost");
    PressPopup("OK");
    EXPECT_FALSE(Find("Canvas/LoadingPanel")->ActiveSelf());

    using Json = nlohmann::json;
    // All three carry the message of a successful login but not the expected record: the first has
    // no results, the second has an array in their place, and the third has no data at all.
    const Json answers[] = {
        Json {{"message", "Login successfully."}, {"data", {{"status", true}, {"message", ""}}}},
        Json {{"message", "Login successfully."}, {"data", {{"status", true}, {"results", Json::array({{{"id", "7"}, {"email", "x@y.zz"}, {"name", "X"}}})}}}},
        Json {{"message", "Login successfully."}},
    };
    for (const Json& answer : answers) {
        Server().Script("users/login.json").Json(answer);
        // Only the button is tapped. The fields still hold what Login typed, because the failures
        // before left the form alone.
        Tap("Canvas/CommonPanel/LoginBtn");
        // The hidden panel is not enough by itself, as it is hidden before the tap too. A recorded
        // request proves that this round's login was really sent.
        ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count("users/login.json") > 0 && !Find("Canvas/LoadingPanel")->ActiveSelf(); }))
            << answer.dump();
        RunFrames(3);
        // Emptied each round, so that a count above zero in the next one means a new request and
        // not this one.
        Server().Recorder().Clear();
        EXPECT_EQ(Scene(), WC::LOGIN_SCENE) << answer.dump();
        EXPECT_FALSE(Prefs().HasKey(WC::USERID)) << answer.dump();
        EXPECT_FALSE(TopPopup()) << answer.dump();
    }
    // Text that cannot be parsed is treated like the malformed records above and not like the
    // failed transfer: the scene stays and no alert appears.
    Server().Script("users/login.json").NotJson();
    Tap("Canvas/CommonPanel/LoginBtn");
    ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count("users/login.json") > 0 && !Find("Canvas/LoadingPanel")->ActiveSelf(); }));
    RunFrames(3);
    EXPECT_EQ(Scene(), WC::LOGIN_SCENE);
    EXPECT_FALSE(TopPopup());
}

TEST_F(LoginScreenTest, TheForgottenPasswordPanelSendsTheAddressAndItsOkClosesIt)
{
    OpenAndSettle();
    Tap("Canvas/CommonPanel/ForgotPasswordBtn");
    ASSERT_TRUE(Find("Canvas/ForgotPasswordPanel")->ActiveSelf());
    Tap("Canvas/ForgotPasswordPanel/Panel/SendBtn");
    EXPECT_EQ(Alert(), "Please enter email.");
    PressPopup("OK");
    // The same OK button has two effects: after a refused form it closes just the popup, and after
    // the server's answer, below, it closes the panel as well.
    EXPECT_TRUE(Find("Canvas/ForgotPasswordPanel")->ActiveSelf()); // a failed attempt leaves it open
    Type("Canvas/ForgotPasswordPanel/Panel/EmailInput", "ana@mail.test");
    Tap("Canvas/ForgotPasswordPanel/Panel/SendBtn");
    ASSERT_TRUE(RunUntil([&] { return TopPopup().has_value(); }));
    auto sent = Server().Recorder().Last("users/forgotpassword.json");
    ASSERT_TRUE(sent);
    // One field and no more: the request carries no user type or other login data.
    EXPECT_EQ(sent->FieldNames(), std::vector<std::string> {"email"});
    EXPECT_EQ(TopPopup()->title, "Tavunai");
    EXPECT_EQ(TopPopup()->labels, std::vector<std::string> {"OK"});
    PressPopup("OK");
    EXPECT_FALSE(Find("Canvas/ForgotPasswordPanel")->ActiveSelf());

    // Reopened, its input is empty again.
    Tap("Canvas/CommonPanel/ForgotPasswordBtn");
    // The address typed before must not return when the panel is opened again. The panel is then
    // left through Cancel, which closes it without a popup.
    EXPECT_EQ(Find("Canvas/ForgotPasswordPanel/Panel/EmailInput")->GetComponent<engine::InputField>()->GetText(), "");
    Tap("Canvas/ForgotPasswordPanel/Panel/CancelBtn");
    EXPECT_FALSE(Find("Canvas/ForgotPasswordPanel")->ActiveSelf());
}

// The desktop's habits on the form: Tab from the e-mail to the password, the
// password pasted from the clipboard (as a password manager leaves it, with a
// line break), Enter to log in.
TEST_F(LoginScreenTest, TabPasteAndEnterLogIn)
{
    OpenAndSettle();
    Clipboard().SetText(Server().Demo().password + "\n");
    Type("Canvas/CommonPanel/EmailInput", Server().Demo().email);
    PressKey(engine::KeyCode::Tab);
    EXPECT_TRUE(Find("Canvas/CommonPanel/PasswordInput")->GetComponent<engine::InputField>()->IsFocused());
    // The paste goes to the field that Tab has just focused, so the test depends on the focus
    // check before it.
    PressKeys({engine::KeyCode::LeftControl, engine::KeyCode::V});
    PressKey(engine::KeyCode::Return);
    ASSERT_TRUE(RunUntil([&] { return Scene() == WC::DASHBOARD_SCENE; })) << Alert();
    // Compared with the password without the line break that was pasted along with it: the break
    // must be neither sent nor stored.
    EXPECT_EQ(engine::CredentialStore::Shared().Read(WC::USERPASSWORD).Value(), Server().Demo().password);
}

// Over the form, the forgotten-password panel keeps Tab to its own field, and
// Enter sends the address, then closes the answer's popup.
TEST_F(LoginScreenTest, TheForgottenPasswordPanelTakesTabAndEnter)
{
    OpenAndSettle();
    Tap("Canvas/CommonPanel/ForgotPasswordBtn");
    auto* email = Find("Canvas/ForgotPasswordPanel/Panel/EmailInput")->GetComponent<engine::InputField>();
    // The first Tab brings the focus to the address field. The second must leave it there,
    // although the form behind has fields of its own that it could move on to.
    for (int i = 0; i < 2; ++i) {
        PressKey(engine::KeyCode::Tab);
        EXPECT_TRUE(email->IsFocused());
    }
    TypeText("ana@mail.test");
    PressKey(engine::KeyCode::Return);
    ASSERT_TRUE(RunUntil([&] { return TopPopup().has_value(); }));
    ASSERT_TRUE(Server().Recorder().Last("users/forgotpassword.json"));
    EXPECT_EQ(Server().Recorder().Last("users/forgotpassword.json")->Field("email"), "ana@mail.test");
    // Enter also submits the login form, so this makes sure that the key went to the panel in
    // front and did not reach the form.
    EXPECT_EQ(Server().Recorder().Count("users/login.json"), 0u);
    // The second Enter acts as the popup's OK and therefore closes the panel too, just as a press
    // on the button does.
    PressKey(engine::KeyCode::Return);
    EXPECT_FALSE(TopPopup());
    EXPECT_FALSE(Find("Canvas/ForgotPasswordPanel")->ActiveSelf());
}

// Landscape: the form's card and the logo beside it are centred together, at
// any window width. Portrait: the form is centred.
TEST_F(LoginScreenTest, TheLoginGroupIsCentredInEitherShape)
{
    struct Size {
        int width, height;
    };
    // A common wide window, a squarer one and a very wide one. The screen is opened again after
    // each change of size, so its layout is built for that size.
    for (Size size : {Size {1280, 720}, Size {1024, 768}, Size {2560, 1080}}) {
        SetScreen(size.width, size.height);
        Open();
        auto rect = [&](const char* path) { return engine::WorldFrame::Of(*Find(path)).rect; };
        engine::Rect card = rect("Canvas/FormCard"), logo = rect("Canvas/loginLogoL"), tagline = rect("Canvas/TaglineL");
        // The group ends at whichever reaches further right, the logo or its line, so both are
        // taken into account.
        float right = std::max(logo.Max().x, tagline.Max().x);
        // Centred means equal margins on both sides. In a window 1280 wide, a card that starts at
        // 200 needs the group to end at 1080, give or take one unit.
        EXPECT_NEAR(card.x, float(size.width) - right, 1) << size.width << "x" << size.height;
        EXPECT_GT(std::min(logo.x, tagline.x), card.Max().x); // beside the card, not over it
    }
    SetScreen(720, 1280);
    Open();
    // Half of the 720 width is 360; the tolerance of one unit allows for rounding.
    EXPECT_NEAR(engine::WorldFrame::Of(*Find("Canvas/CommonPanel")).rect.Center().x, 360, 1);
}

// A portrait screen shorter than a phone's (a tablet, a window nearly square)
// keeps the logo and its line above the form, and the form on the screen.
TEST_F(LoginScreenTest, ThePortraitLogoStaysClearOfTheFormOnAnyTallScreen)
{
    struct Size {
        int width, height;
    };
    for (Size size : {Size {720, 1280}, Size {768, 1024}, Size {700, 720}, Size {1080, 2340}}) {
        SetScreen(size.width, size.height);
        Open();
        auto rect = [&](const char* path) { return engine::WorldFrame::Of(*Find(path)).rect; };
        engine::Rect tagline = rect("Canvas/TaglineP"), title = rect("Canvas/CommonPanel/SignInText");
        engine::Rect about = rect("Canvas/CommonPanel/AboutBtn");
        // Y grows upwards, so a rectangle's y is its lower edge and Max().y its upper one. The
        // line's lower edge may touch the title's upper edge but not go below it.
        EXPECT_GE(tagline.y, title.Max().y) << size.width << "x" << size.height;
        // The form's About button must not drop below the bottom edge at 0, and the logo's top
        // must not pass the screen's height. Together they keep both ends of the layout visible.
        EXPECT_GE(about.y, 0) << size.width << "x" << size.height;
        EXPECT_LE(rect("Canvas/loginLogoP").Max().y, float(size.height)) << size.width << "x" << size.height;
    }
}

TEST_F(LoginScreenTest, OnAndroidThePermissionsAreAskedForAndTheBackKeyMovesTheAppAway)
{
    engine::Device::SetPlatform(engine::PlatformId::Android);
    Open();
    // The whole list is compared, so an added, missing or reordered permission fails the test.
    EXPECT_EQ(engine::Device::RequestedPermissions(),
        (std::vector<std::string> {"android.permission.READ_EXTERNAL_STORAGE", "android.permission.CAMERA", "android.permission.RECORD_AUDIO",
            "android.permission.ACCESS_NETWORK_STATE"}));
    Input().PushKey(engine::KeyCode::Escape, true);
    RunFrames(2);
    // At least one, because the key is held down for two frames and the exact number of calls is
    // not what matters here.
    EXPECT_GE(engine::Device::MoveToBackgroundCount(), 1);
    Input().PushKey(engine::KeyCode::Escape, false);
    RunFrames(1);
    // The platform is set for the whole process and not for this fixture, so it has to be put back
    // or the tests that follow would run as Android.
    engine::Device::SetPlatform(engine::PlatformId::Desktop);
}

TEST_F(LoginScreenTest, LeavingTheLoginScreenRemembersItAsThePreviousScene)
{
    OpenAndSettle();
    Tap("Canvas/CommonPanel/SignUpBtn");
    ASSERT_TRUE(RunUntil([&] { return Scene() == WC::SIGNUP_SCENE; }));
    EXPECT_EQ(WC::PREVIOUS_SCENE, WC::LOGIN_SCENE);
}

TEST_F(LoginScreenTest, TenVisitsLeaveOneSceneListenerThatGoesOnTracking)
{
    for (int visit = 0; visit < 10; ++visit) {
        // Unlike LoadSceneNow in Open(), this load is awaited by running frames, so each visit
        // leaves the previous scene the way the running app does.
        Engine().Scenes().LoadScene(WC::LOGIN_SCENE);
        // Once the logo's requests are answered, the loading panel no longer covers the form.
        ASSERT_TRUE(RunUntil([&] {
            return Scene() == WC::LOGIN_SCENE && Server().Recorder().Count("/backend/img/login-logo.png") == 1 && !Find("Canvas/LoadingPanel")->ActiveSelf();
        }));
        // Makes the count of exactly one logo request hold again for the next visit.
        Server().Recorder().Clear();
        // Even visits leave for the About screen and odd ones for the sign-up. The last visit is
        // number 9, so the loop ends on the sign-up screen, which the final check relies on.
        Tap(visit % 2 ? "Canvas/CommonPanel/SignUpBtn" : "Canvas/CommonPanel/AboutBtn");
        ASSERT_TRUE(RunUntil([&] { return Scene() != WC::LOGIN_SCENE; }));
        EXPECT_EQ(WC::PREVIOUS_SCENE, WC::LOGIN_SCENE);
    }
    // A listener added by each visit and not removed would bring this to ten.
    EXPECT_EQ(Engine().Scenes().SceneUnloaded.ListenerCount(), 1u);
    // Left from a placeholder: the login screen's objects are long gone.
    Engine().Scenes().LoadScene(WC::DASHBOARD_SCENE);
    ASSERT_TRUE(RunUntil([&] { return Scene() == WC::DASHBOARD_SCENE; }));
    // The listener has to record scenes other than the login too: the app went from the sign-up to
    // the home screen, with no login screen alive in between.
    EXPECT_EQ(WC::PREVIOUS_SCENE, WC::SIGNUP_SCENE);
}

} // namespace

namespace {

// An identity of the devserver's stand-in provider, with a provider token it issued.
struct Identity {
    // A value the provider does not give is held as empty text, so the tests can pass an identity
    // on without checking for missing parts.
    std::string id, name, email, picture, token;
};

class ProviderLoginTest : public LoginScreenTest {
protected:
    Identity SignInAtProvider(const std::string& provider, const std::string& account)
    {
        // Talks to the devserver directly and not through the app, to obtain an identity with a
        // token that the server will accept later.
        httplib::Client client("127.0.0.1", Server().Port());
        auto answer = client.Post("/backend/api/devprovider/signin.json", httplib::Params {{"provider", provider}, {"account", account}});
        EXPECT_TRUE(answer);
        auto json = nlohmann::json::parse(answer->body);
        auto& r = json["data"]["results"];
        // The sign-in above was recorded like any other request; clearing it leaves just the app's
        // own traffic for the test to count.
        Server().Recorder().Clear();
        // A null or absent value becomes empty text. Reading it as a string without the check
        // would throw.
        auto text = [&](const char* key) { return r[key].is_string() ? r[key].get<std::string>() : std::string(); };
        return {text("id"), text("name"), text("email"), text("picture"), text("provider_token")};
    }
    static std::string Graph(const Identity& who)
    {
        // The picture's address sits two levels down, under picture and then data, as in
        // Facebook's own answers. No e-mail is included.
        return nlohmann::json {{"id", who.id}, {"name", who.name}, {"picture", {{"data", {{"url", who.picture}}}}}}.dump();
    }
};

TEST_F(ProviderLoginTest, AFacebookLoginSendsTheProviderFieldsAndNoEmail)
{
    auto& facebook = engine::FakeFacebookSdk::Install();
    // The SDK fails to start while the screen opens, which makes the first tap further down meet
    // an SDK that is not ready.
    facebook.ScriptInit(engine::FakeFacebookSdk::InitOutcome::NotInitialized);
    OpenAndSettle();
    // The first tap before the SDK is ready only prepares it.
    facebook.ClearCalls();
    facebook.ScriptInit(engine::FakeFacebookSdk::InitOutcome::Initialized);
    Tap("Canvas/CommonPanel/FacebookBtn");
    RunFrames(3);
    // One call to Init and nothing after it: the tap does not go on to a login by itself, so the
    // user has to tap again.
    EXPECT_EQ(facebook.CallNames(), std::vector<std::string> {"Init"});
    EXPECT_EQ(Server().Recorder().Count("users/login.json"), 0u);

    Identity kaito = SignInAtProvider("fb", "10002345678901");
    // With the earlier calls gone, the positions used below count from this tap: 0 is the log-out,
    // 1 the login and 2 the profile request.
    facebook.ClearCalls();
    facebook.ScriptLogIn(engine::FakeFacebookSdk::Outcome::Success(R"({"access_token":"x"})", kaito.token));
    facebook.ScriptGraph(engine::FakeFacebookSdk::Outcome::Success(Graph(kaito)));
    Tap("Canvas/CommonPanel/FacebookBtn");
    ASSERT_TRUE(RunUntil([&] { return Scene() == WC::DASHBOARD_SCENE; })) << Alert();
    // An earlier session is ended before the new login, and the profile is asked for only after
    // the login has succeeded.
    EXPECT_EQ(facebook.CallNames(), (std::vector<std::string> {"LogOut", "LogInWithReadPermissions", "GraphRequest"}));
    EXPECT_EQ(facebook.Calls()[1].arguments, (std::vector<std::string> {"public_profile", "email"}));
    EXPECT_EQ(facebook.Calls()[2].arguments, std::vector<std::string> {"/me?fields=id,name,email,picture"});
    auto sent = Server().Recorder().Last("users/login.json");
    ASSERT_TRUE(sent);
    // Neither an e-mail nor a password field is sent, not even an empty one, unlike the six fields
    // of an e-mail login.
    EXPECT_EQ(sent->FieldNames(), (std::vector<std::string> {"type", "social_id", "name", "profile_image", "provider_token"}));
    EXPECT_EQ(sent->Field("type"), "fb");
    EXPECT_EQ(sent->Field("social_id"), kaito.id);
    EXPECT_EQ(WC::USER_TYPE, WC::UserType::fb);
    EXPECT_EQ(Prefs().GetString(WC::USERTYPEKEY), "fb");
    EXPECT_EQ(Prefs().GetString(WC::FACEBOOKID), kaito.id);
    EXPECT_EQ(engine::CredentialStore::Shared().Read(WC::UserProviderToken).Value(), kaito.token);
    EXPECT_FALSE(engine::CredentialStore::Shared().Read(WC::USERPASSWORD).Value());
}

TEST_F(ProviderLoginTest, FacebookErrorsCancelsAndIncompleteProfilesEndTheSignIn)
{
    auto& facebook = engine::FakeFacebookSdk::Install();
    OpenAndSettle();
    facebook.ScriptLogIn(engine::FakeFacebookSdk::Outcome::Error("denied"));
    Tap("Canvas/CommonPanel/FacebookBtn");
    ASSERT_TRUE(RunUntil([&] { return TopPopup().has_value(); }));
    EXPECT_EQ(Alert(), "Sorry, something went wrong. Please try again");
    PressPopup("OK");

    // The outcomes are queued and used up one per tap: cancelled, no result, then a login that
    // succeeds but whose profile lacks a picture. None of them may send a login or show an alert.
    facebook.ScriptLogIn(engine::FakeFacebookSdk::Outcome::Cancelled());
    facebook.ScriptLogIn(engine::FakeFacebookSdk::Outcome::NoResult());
    facebook.ScriptLogIn(engine::FakeFacebookSdk::Outcome::Success(R"({"access_token":"x"})", "token"));
    facebook.ScriptGraph(engine::FakeFacebookSdk::Outcome::Success(R"({"id":"1","name":"No Picture"})"));
    for (int i = 0; i < 3; ++i) {
        Tap("Canvas/CommonPanel/FacebookBtn");
        RunFrames(4);
    }
    EXPECT_FALSE(TopPopup());
    EXPECT_EQ(Server().Recorder().Count("users/login.json"), 0u);
    // Only the last login reached the Graph request.
    auto names = facebook.CallNames();
    // The refused login at the start counts here as well: neither that one, nor the cancelled one,
    // nor the one without a result may ask for a profile.
    EXPECT_EQ(std::count(names.begin(), names.end(), "GraphRequest"), 1);

    SetNetworkDown(true);
    Tap("Canvas/CommonPanel/FacebookBtn");
    // Checked straight after the tap without running a frame, so the network check has to come
    // before any work with the SDK.
    EXPECT_EQ(Alert(), "Please check your network and try again later.");
}

TEST_F(ProviderLoginTest, AGoogleUserWithoutALearningPathGoesOnToChooseOne)
{
    auto& google = engine::FakeGoogleSignIn::Install();
    Identity lina = SignInAtProvider("google", "114200987654321");
    OpenAndSettle();
    // The SDK is set up as the screen opens, before any button is touched.
    EXPECT_EQ(google.CallNames(), (std::vector<std::string> {"SetLoggingEnabled", "Configure"}));
    google.ScriptSignIn({lina.name, lina.email, lina.id, lina.picture, lina.token});
    Tap("Canvas/CommonPanel/GoogleBtn");
    // A new Google user goes to the choice of a learning path, where an e-mail user in the same
    // position goes to the home screen, as the last test shows.
    ASSERT_TRUE(RunUntil([&] { return Scene() == WC::LEARNING_PATH_SCENE; })) << Alert();
    auto sent = Server().Recorder().Last("users/login.json");
    ASSERT_TRUE(sent);
    // Google's login carries the e-mail that Facebook's leaves out, and like Facebook's it has the
    // provider token and no password.
    EXPECT_EQ(sent->FieldNames(), (std::vector<std::string> {"type", "email", "social_id", "name", "profile_image", "provider_token"}));
    EXPECT_EQ(sent->Field("email"), lina.email);
    EXPECT_EQ(Prefs().GetString(WC::GOOGLEID), lina.id);
}

TEST_F(ProviderLoginTest, AGoogleUserWithoutEmailOrPhotoSendsThemEmpty)
{
    auto& google = engine::FakeGoogleSignIn::Install();
    Identity emri = SignInAtProvider("google", "114200555000111");
    OpenAndSettle();
    // A failed Google sign-in ends silently and sends nothing, whereas an error from Facebook
    // shows an alert.
    google.ScriptSignInFailure();
    Tap("Canvas/CommonPanel/GoogleBtn");
    RunFrames(4);
    EXPECT_FALSE(TopPopup());
    EXPECT_EQ(Server().Recorder().Count("users/login.json"), 0u);

    // The empty e-mail and picture must not stop the login: the request still goes out, with both
    // passed on as they are.
    google.ScriptSignIn({emri.name, "", emri.id, "", emri.token});
    Tap("Canvas/CommonPanel/GoogleBtn");
    ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count("users/login.json") == 1; }));
    auto sent = Server().Recorder().Last("users/login.json");
    EXPECT_EQ(sent->Field("email"), "");
    EXPECT_EQ(sent->Field("profile_image"), "");
}

// What a refused attempt held is never stored by the next one that succeeds:
// not a provider's token for an e-mail user, not a password for a provider's.
TEST_F(ProviderLoginTest, EachAttemptStartsWithoutTheLastOnesTokenOrPassword)
{
    auto& facebook = engine::FakeFacebookSdk::Install();
    Identity kaito = SignInAtProvider("fb", "10002345678901");
    OpenAndSettle();
    // Not a token the provider issued, so the server refuses the login. By then the attempt
    // already holds a token, which is what could leak into the next one.
    facebook.ScriptLogIn(engine::FakeFacebookSdk::Outcome::Success(R"({"access_token":"x"})", "forged-token"));
    facebook.ScriptGraph(engine::FakeFacebookSdk::Outcome::Success(Graph(kaito)));
    Tap("Canvas/CommonPanel/FacebookBtn");
    ASSERT_TRUE(RunUntil([&] { return TopPopup().has_value(); }));
    PressPopup("OK");
    Login(Server().Demo().email, Server().Demo().password);
    ASSERT_TRUE(RunUntil([&] { return Scene() == WC::DASHBOARD_SCENE; })) << Alert();
    auto& secrets = engine::CredentialStore::Shared();
    // The e-mail login succeeded and stored its password, so a token found here could only come
    // from the refused attempt.
    EXPECT_FALSE(secrets.Read(WC::UserProviderToken).Value());
    EXPECT_EQ(secrets.Read(WC::USERPASSWORD).Value(), Server().Demo().password);
}

TEST_F(ProviderLoginTest, APasswordOfARefusedLoginIsNotKeptForAProviderUser)
{
    auto& google = engine::FakeGoogleSignIn::Install();
    Identity lina = SignInAtProvider("google", "114200987654321");
    OpenAndSettle();
    // The same leak in the other direction: a refused e-mail login leaves a password behind in the
    // attempt, and the Google login after it must not store it.
    Login(Server().Demo().email, "wrong password");
    ASSERT_TRUE(RunUntil([&] { return TopPopup().has_value(); }));
    PressPopup("OK");
    google.ScriptSignIn({lina.name, lina.email, lina.id, lina.picture, lina.token});
    Tap("Canvas/CommonPanel/GoogleBtn");
    // Leaving the login screen is enough to show success; which scene comes next is not the
    // concern of this test.
    ASSERT_TRUE(RunUntil([&] { return Scene() != WC::LOGIN_SCENE; })) << Alert();
    auto& secrets = engine::CredentialStore::Shared();
    EXPECT_FALSE(secrets.Read(WC::USERPASSWORD).Value());
    EXPECT_EQ(secrets.Read(WC::UserProviderToken).Value(), lina.token);
}

TEST_F(ProviderLoginTest, AnEmailUserWithoutALearningPathStillGoesHome)
{
    OpenAndSettle();
    Login("newcomer@tavunai.test", "Veyari-new-2");
    // The account type decides here: the home screen opens without the detour through the learning
    // paths that a new Google user takes.
    ASSERT_TRUE(RunUntil([&] { return Scene() == WC::DASHBOARD_SCENE; })) << Alert();
}

} // namespace
