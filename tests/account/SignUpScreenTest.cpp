/*
 * Drives the sign-up screen through the app harness against the devserver, from the form's checks
 * to what is stored and which scene follows. The tests fill the fields, set the date drop-downs
 * and tap Next, then compare the recorded request, the alert, the preferences and the credential
 * store. Some hand an answer directly to the controller to reach cases the devserver would not
 * give by itself. The date is fixed before the scene loads, because the list of years depends on
 * it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "account/signup/SignUpController.h"
#include "account/signup/SignupManager.h"
#include "engine/core/Scene.h"
#include "engine/platform/DeviceKeyboard.h"
#include "engine/platform/LocalDate.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/Files.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/WendroConstants.h"
#include "tests/support/AppHarness.h"

using WC = WendroConstants;
using nlohmann::json;

namespace {

// Ends in a slash, so a field's or button's name can be appended directly.
constexpr const char* Form = "Canvas/CommonPanel/";

// Unlike a learner who is already signed in, these tests start without fetching a token, since the
// sign-up is sent without one.
class SignUpScreenTest : public ::testing::Test, public testing_support::AppHarness {
protected:
    void Open()
    {
        // Must come before the load: the year list starts at the fixed year, and the expected
        // dates are counted from it.
        engine::LocalDate::Fix(engine::CalendarDay {2024, 6, 15});
        Engine().Scenes().LoadSceneNow(WC::SIGNUP_SCENE);
        RunFrames(2);
    }
    // Looks the component up on every call, so it finds the one in the scene now loaded; that must
    // be the sign-up scene.
    SignupManager& Manager() { return *Find("Canvas")->GetComponent<SignupManager>(); }
    engine::InputField& Field(const char* name) { return *Find(std::string(Form) + name)->GetComponent<engine::InputField>(); }
    // Sets the texts directly, without tapping the fields, so no device keyboard opens.
    void Fill(const char* name, const char* email, const char* password, const char* confirm)
    {
        Field("NameInput").SetText(name);
        Field("EmailInput").SetText(email);
        Field("PasswordInput").SetText(password);
        Field("ConfirmPasswordInput").SetText(confirm);
    }
    // Next, and the sign-up's answer when one is sent.
    void Next()
    {
        // The wait ends with an alert or a new scene, and its result is ignored so that the test
        // can check Alert() or Scene() itself. When neither comes it gives up at the limit.
        Tap(std::string(Form) + "NextBtn");
        (void)RunUntil([&] { return TopPopup() || Scene() != WC::SIGNUP_SCENE; }, 400);
    }
    std::string Scene() { return Engine().Scenes().ActiveSceneName(); }
    std::string Alert() { return TopPopup() ? TopPopup()->message : std::string("(none)"); }
    engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Shared(); }
    // The arguments are positions in the lists, not calendar values: Pick(1, 30, 5) means Feb, day
    // 31 and 2024 - 5 = 2019.
    void Pick(int month, int day, int year)
    {
        Manager().monthDropdown->SetValue(month);
        Manager().dayDropdown->SetValue(day);
        Manager().yearDropdown->SetValue(year);
    }
};

TEST_F(SignUpScreenTest, TheFormIsCheckedInOrderOneMessageAtATimeAndNothingIsSent)
{
    Open();
    struct Case {
        const char* name;
        const char* email;
        const char* password;
        const char* confirm;
        const char* alert;
    };
    // Each row gets one check further than the one before. A single space passes as a name, the
    // plus sign in the address is refused, and the passwords are compared with their letter case.
    const Case cases[] = {
        {"", "", "", "", "Please enter name."},
        {" ", "", "", "", "Please enter email."},
        {" ", "a+b@x.org", "", "", "Please enter valid email."},
        {" ", "ana@mail.test", "", "", "Please enter password."},
        {" ", "ana@mail.test", "Kala", "", "Password and confirm password should be same."},
        {" ", "ana@mail.test", "Kala", "kala", "Password and confirm password should be same."},
    };
    for (const Case& c : cases) {
        Fill(c.name, c.email, c.password, c.confirm);
        Tap(std::string(Form) + "NextBtn");
        EXPECT_EQ(Alert(), c.alert) << c.email << " / " << c.password << " / " << c.confirm;
        // Closed before the next row, so each alert read belongs to its own case.
        PressPopup("OK");
    }
    // The network is looked at last, so the form has to be complete before this message can
    // appear.
    SetNetworkDown(true);
    Fill(" ", "ana@mail.test", "Kala", "Kala");
    Tap(std::string(Form) + "NextBtn");
    EXPECT_EQ(Alert(), "Please check your network and try again later.");
    RunFrames(3);
    // Covers all the rows above as well as the complete form.
    EXPECT_EQ(Server().Recorder().Count("users/signup.json"), 0u);
}

TEST_F(SignUpScreenTest, TheDateListsHoldAHundredYearsAndTheFormIsSentInOrderWithoutAToken)
{
    // With a token held, the missing Authorization header checked at the end is a decision of the
    // request and not just the lack of a token.
    WC::ACCESS_TOKEN = "a token the sign-up never sends";
    Open();
    SignupManager& manager = Manager();
    EXPECT_EQ(manager.monthList.size(), 12u);
    EXPECT_EQ(manager.monthNumberList.front(), "01");
    EXPECT_EQ(manager.monthNumberList.back(), "12");
    EXPECT_EQ(manager.dayList.size(), 31u);
    // Days are padded to two digits, so position 8 reads "09" and the date sent needs no further
    // formatting.
    EXPECT_EQ(manager.dayList[8], "09");
    ASSERT_EQ(manager.yearList.size(), 100u);
    EXPECT_EQ(manager.yearList.front(), "2024");
    // A hundred years including the current one: 2024 - 99 = 1925.
    EXPECT_EQ(manager.yearList.back(), "1925");
    EXPECT_EQ(manager.yearDropdown->options.size(), 100u);
    EXPECT_EQ(manager.monthDropdown->options[1].text, "Feb");

    // The picker never opened: the first entries are sent.
    Fill("Ana Veyla", "ana@mail.test", "Kala-tresi-9", "Kala-tresi-9");
    Next();
    auto sent = Server().Recorder().Last("users/signup.json");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->method, "POST");
    EXPECT_EQ(sent->FieldNames(), (std::vector<std::string> {"email", "password", "name", "dob", "repassword"}));
    // Position 0 of each list: the year 2024, the month "01" and the day "01".
    EXPECT_EQ(sent->Field("dob"), "2024-01-01");
    EXPECT_EQ(sent->Field("name"), "Ana Veyla");
    EXPECT_EQ(sent->Field("repassword"), sent->Field("password"));
    EXPECT_FALSE(sent->HasHeader("Authorization"));
}

// Two things are kept apart: the texts on the form change only with Done, while the date sent is
// read from the drop-downs themselves.
TEST_F(SignUpScreenTest, ThePickerShowsWhatDoneConfirmsAndTheDropDownsAreSentEvenUnconfirmed)
{
    Open();
    EXPECT_FALSE(Find("Canvas/AgePickerPanel")->ActiveSelf());
    Tap(std::string(Form) + "DateOfBirthBtn");
    ASSERT_TRUE(Find("Canvas/AgePickerPanel")->ActiveSelf());
    Pick(1, 30, 5);
    Tap("Canvas/AgePickerPanel/Panel/DoneBtn");
    EXPECT_FALSE(Find("Canvas/AgePickerPanel")->ActiveSelf());
    EXPECT_EQ(Manager().monthText->text, "Feb");
    EXPECT_EQ(Manager().dayText->text, "31");
    EXPECT_EQ(Manager().yearText->text, "2019");

    // Cancel leaves the form's date as it was; Next still reads the drop-downs.
    Tap(std::string(Form) + "DateOfBirthBtn");
    // Cancel leaves these positions in the drop-downs and only the form's texts untouched, so they
    // are set again below before sending.
    Pick(11, 0, 0);
    Tap("Canvas/AgePickerPanel/Panel/CancelBtn");
    EXPECT_FALSE(Find("Canvas/AgePickerPanel")->ActiveSelf());
    EXPECT_EQ(Manager().monthText->text, "Feb");
    Pick(1, 30, 5);

    // February 31 goes as it is; the back end refuses it and the form stays filled.
    Fill("Ana Veyla", "ana@mail.test", "Kala-tresi-9", "Kala-tresi-9");
    Next();
    // Nothing on the screen checks the day against the month; the date is put together from the
    // three lists as they stand.
    EXPECT_EQ(Server().Recorder().Last("users/signup.json")->Field("dob"), "2019-02-31");
    EXPECT_EQ(Alert(), "Please enter a date of birth that exists.");
    PressPopup("OK");
    EXPECT_EQ(Scene(), WC::SIGNUP_SCENE);
    EXPECT_EQ(Field("NameInput").GetText(), "Ana Veyla");
    EXPECT_EQ(Field("EmailInput").GetText(), "ana@mail.test");
    EXPECT_EQ(Field("PasswordInput").GetText(), "Kala-tresi-9");
    EXPECT_EQ(Field("ConfirmPasswordInput").GetText(), "Kala-tresi-9");
    // A refused sign-up leaves neither a user id nor a password behind.
    EXPECT_FALSE(Prefs().HasKey(WC::USERID));
    EXPECT_FALSE(engine::CredentialStore::Shared().Read(WC::USERPASSWORD).Value());
}

TEST_F(SignUpScreenTest, ASignUpStoresTheSiteUserAndThePasswordOnlyInTheSecureStoreAndOpensTheLearningPath)
{
    // A provider sign-in begun earlier in the run does not make the new account a provider's.
    WC::USER_TYPE = WC::UserType::google;
    (void)Prefs().SetString(WC::USERTYPEKEY, "google");
    Open();
    Fill("Ana Veyla", "Ana@Mail.test", "Kala-tresi-9", "Kala-tresi-9");
    Next();
    ASSERT_EQ(Scene(), WC::LEARNING_PATH_SCENE) << Alert();
    EXPECT_EQ(Prefs().GetString(WC::USERNAME), "Ana Veyla");
    // The address keeps the letter case it was typed in.
    EXPECT_EQ(Prefs().GetString(WC::USEREMAIL), "Ana@Mail.test");
    EXPECT_FALSE(Prefs().GetString(WC::USERID).empty());
    EXPECT_EQ(Prefs().GetString(WC::USERTYPEKEY), "site");
    EXPECT_EQ(WC::USER_TYPE, WC::UserType::site);
    // Signing up alone does not mark the user as logged in.
    EXPECT_NE(Prefs().GetString(WC::IS_LOGGED_IN_USER), "true");
    EXPECT_EQ(engine::CredentialStore::Shared().Read(WC::USERPASSWORD).Value(), "Kala-tresi-9");
    // Reads the preferences file as raw text, so the password would be found under whatever key it
    // had been written.
    auto file = engine::Files::ReadText(DataFolder() / "preferences.json");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->find("Kala-tresi-9"), std::string::npos);
}

TEST_F(SignUpScreenTest, TheHeldPasswordIsEmptiedOnceStoredAndAnswersWithoutARecordStoreNothing)
{
    Open();
    auto& controller = *Find("Canvas")->GetComponent<SignUpController>();
    const json user = {{"id", 41}, {"email", "ana@mail.test"}, {"name", "Ana"}};
    // A success without a record, an id given as text and a status that is neither true nor false:
    // each is dropped without an alert, a stored value or a scene change.
    const json answers[] = {
        json {{"message", ""}, {"data", {{"status", true}, {"message", ""}, {"results", json::array()}}}},
        json {{"message", ""}, {"data", {{"status", true}, {"results", json::array({{{"id", "41"}, {"email", "a@b.cc"}, {"name", "A"}}})}}}},
        json {{"message", ""}, {"data", {{"status", "Maybe"}, {"results", json::array({user})}}}},
    };
    for (const json& answer : answers) {
        // Set again for every answer, since the handler takes the password to store from the
        // controller and not from the answer.
        controller.userPassword = "Kala-tresi-9";
        controller.ReturnResponds(answer.dump(), "signup");
        EXPECT_EQ(Scene(), WC::SIGNUP_SCENE) << answer.dump();
        EXPECT_FALSE(Prefs().HasKey(WC::USERID)) << answer.dump();
        EXPECT_FALSE(engine::CredentialStore::Shared().Read(WC::USERPASSWORD).Value()) << answer.dump();
        EXPECT_FALSE(TopPopup()) << answer.dump();
    }
    // Not JSON, or no status: the handler stops there (the engine's guard ends it).
    for (const char* answer : {"<html>502</html>", R"({"message":"","data":{"message":"no status"}})"}) {
        // These cannot be read at all, so they end in an error instead of being passed over like
        // the answers above.
        EXPECT_THROW(controller.ReturnResponds(answer, "signup"), engine::JsonError) << answer;
        EXPECT_FALSE(Prefs().HasKey(WC::USERID)) << answer;
    }

    controller.userPassword = "Kala-tresi-9";
    controller.ReturnResponds(json {{"message", ""}, {"data", {{"status", true}, {"results", json::array({user})}}}}.dump(), "signup");
    // Once the credential store holds the password, the controller must not keep a second copy in
    // memory.
    EXPECT_TRUE(controller.userPassword.empty());
    EXPECT_EQ(engine::CredentialStore::Shared().Read(WC::USERPASSWORD).Value(), "Kala-tresi-9");
    // The scene change takes effect with the next frame.
    RunFrames(1);
    EXPECT_EQ(Scene(), WC::LEARNING_PATH_SCENE);
}

TEST_F(SignUpScreenTest, ATransportFailureShowsTheSignUpAlertAndTheFormStays)
{
    Open();
    Server().Script("users/signup.json").Status(500);
    Fill("Ana Veyla", "ana@mail.test", "Kala-tresi-9", "Kala-tresi-9");
    Next();
    EXPECT_EQ(Alert(), "Something went wrong, please try again.: signup wwwget");
    // The loading panel must go away on failure too, or it would cover the form that the learner
    // needs for another try.
    EXPECT_FALSE(Find("Canvas/LoadingPanel")->ActiveSelf());
    EXPECT_EQ(Field("NameInput").GetText(), "Ana Veyla");
}

TEST_F(SignUpScreenTest, AFieldOpensTheDeviceKeyboardPasswordsAreMaskedAndCancelGoesBack)
{
    Open();
    // Opening the screen alone must not bring up the keyboard; only a tap on a field does.
    EXPECT_TRUE(engine::DeviceKeyboard::Openings().empty());
    Tap(std::string(Form) + "EmailInput");
    ASSERT_EQ(engine::DeviceKeyboard::Openings().size(), 1u);
    const auto& keyboard = *engine::DeviceKeyboard::Openings().back();
    EXPECT_EQ(keyboard.Text(), "");
    EXPECT_EQ(keyboard.KeyLayout(), engine::DeviceKeyboard::Layout::Default);
    EXPECT_EQ(keyboard.Correction(), engine::DeviceKeyboard::Autocorrection::Off);
    // The manager holds the very keyboard that was opened last, not one of its own.
    EXPECT_EQ(Manager().mobileKeys, engine::DeviceKeyboard::Openings().back());
    Tap(std::string(Form) + "PasswordInput");
    EXPECT_EQ(engine::DeviceKeyboard::Openings().size(), 2u);
    for (const char* name : {"PasswordInput", "ConfirmPasswordInput"})
        EXPECT_EQ(Field(name).contentType, engine::InputField::ContentType::Password) << name;

    // Cancel returns to the login screen without a request being needed.
    Tap(std::string(Form) + "CancelBtn");
    RunFrames(1);
    EXPECT_EQ(Scene(), WC::LOGIN_SCENE);
}

TEST_F(SignUpScreenTest, TheLayoutSwitchMovesTheFormAndShowsEachLayoutsItems)
{
    // Set before the scene opens, so the first layout is the landscape one and the later turn is a
    // real change.
    SetOrientation(engine::DeviceOrientation::LandscapeLeft);
    Open();
    EXPECT_EQ(Find("Canvas/CommonPanel")->Rect().LocalPosition(), (engine::Vec2 {226, 24}));
    EXPECT_TRUE(Find("Canvas/FormCard")->ActiveSelf());
    EXPECT_TRUE(Find("Canvas/LogoL")->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/LogoP")->ActiveSelf());

    SetScreen(720, 1280);
    SetOrientation(engine::DeviceOrientation::Portrait);
    Advance(engine::Seconds(1));
    // Only the height changes, from 24 to 60; the form keeps its place across the screen.
    EXPECT_EQ(Find("Canvas/CommonPanel")->Rect().LocalPosition(), (engine::Vec2 {226, 60}));
    EXPECT_FALSE(Find("Canvas/FormCard")->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/StepsL")->ActiveSelf());
    EXPECT_TRUE(Find("Canvas/LogoP")->ActiveSelf());
    EXPECT_TRUE(Find("Canvas/TaglineP")->ActiveSelf());
}

} // namespace
