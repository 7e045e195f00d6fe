// The settings screen's tabs against the devserver: the switches, the
// parental-lock code, the reminder time, the Facebook link, the learning
// lists, the account actions, the profile texts and the pictures.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "account/settings/ReminderTime.h"
#include "account/settings/TimePicker.h"
#include "engine/media/ImageCodec.h"
#include "engine/platform/Device.h"
#include "engine/platform/FakeFacebookSdk.h"
#include "engine/platform/FakePicturePicker.h"
#include "engine/store/Base64.h"
#include "engine/store/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "foundation/BuildSettings.h"
#include "foundation/GalleryImgProperty.h"
#include "foundation/UserImgObj.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroMessage.h"
#include "tests/account/SettingScreenFixture.h"

using namespace std::chrono_literals;

namespace {

using namespace setting_test;

// Each prefix ends in a slash, so a test appends a bare control name. They lead into the landscape
// tree; the portrait twins are read through Ui() or a path written out in the test.
constexpr const char* NotificationsTab = "Canvas/LandscapePanel/TabAreaL/notificationPanelL/";
constexpr const char* PrivacyTab = "Canvas/LandscapePanel/TabAreaL/privacyPanelL/";
constexpr const char* AccountTab = "Canvas/LandscapePanel/TabAreaL/accountPanelL/";
constexpr const char* LearningTab = "Canvas/LandscapePanel/TabAreaL/learningPanelL/";
constexpr const char* CodePanel = "Canvas/parentLockSetPanel/Panel/";

// A test body begins signed in as the demo user, with the settings screen open and settled. Tests
// press landscape controls, look at the stored preferences and sprites, and then read the recorded
// requests. Several expect that record to be empty right after opening, so what they count is what
// they sent themselves.
class SettingTabsTest : public SettingScreenTest {
protected:
    // Sign-in comes before the screen opens. A test that needs another stored value afterwards
    // writes the preference and calls the matching setup method itself, because the screen is
    // already drawn by then.
    void SetUp() override
    {
        SignInDemo();
        OpenAndSettle();
    }
    // A failed ASSERT here returns from this helper and not from the calling test, which carries
    // on with the tab unopened. Look at the first failure reported when a whole test goes red.
    void OpenTab(const char* tab)
    {
        ASSERT_TRUE(Tap(std::string(Landscape) + "TabColumnL/" + tab));
        Advance(0.5s);
    }
    // Taps, and lets what it sent be answered.
    void TapAndSettle(const std::string& path)
    {
        // Use this when the state after the answer matters. To look at the screen between sending
        // and answer, a test calls Tap, checks, and then calls Settle.
        ASSERT_TRUE(Tap(path));
        Settle();
    }
    // The path must name an existing object that has a Button, since both results are dereferenced
    // unchecked.
    engine::Button& ButtonAt(const std::string& path) { return *Find(path)->GetComponent<engine::Button>(); }
    // The form values `field` took in the requests to `endpoint`, in order.
    std::vector<std::string> SentValues(const char* endpoint, const char* field)
    {
        // Requests without the field are skipped, so the list can be shorter than the number of
        // requests to the endpoint. Two presses of the news switch give {"1", "0"}: comparing the
        // whole list checks values, order and count together.
        std::vector<std::string> values;
        for (const auto& request : Sent().To(endpoint))
            if (auto value = request.Field(field))
                values.push_back(*value);
        return values;
    }
    // The picture a request's Base64 field carried.
    engine::Texture Uploaded(const char* endpoint, const char* field)
    {
        // EXPECT records a failure but runs on, so the condition is tested again before the field
        // is dereferenced. On a missing upload the caller gets a default texture and continues to
        // its own size checks.
        auto sent = Sent().Last(endpoint);
        EXPECT_TRUE(sent && sent->Field(field));
        if (!sent || !sent->Field(field))
            return {};
        auto png = engine::Base64::Decode(*sent->Field(field));
        EXPECT_TRUE(png && engine::IsPng(png.Value()));
        auto picture = engine::DecodeImage(png.Value());
        EXPECT_TRUE(picture);
        return picture ? std::move(picture).Value() : engine::Texture();
    }
    // One flat colour is enough, as the tests compare the width and height of what is sent and not
    // its pixels.
    static std::vector<std::uint8_t> Png(int width, int height)
    {
        return engine::EncodePng(engine::Texture(width, height, engine::Color {0.2f, 0.5f, 0.4f, 1})).Value();
    }
};

// ---- Switches

TEST_F(SettingTabsTest, ASwitchStoresAndShowsEachPressAtOnceAndSendsItsValue)
{
    OpenTab("notificationBtnL");
    const std::string news = std::string(NotificationsTab) + "newsEventSwitchBtnL";
    // The test rests on the demo user starting with this switch off: the first press must then
    // send "1" and the second "0".
    ASSERT_EQ(Prefs().GetString(WC::USER_NEWS_EVENT_STATUS), "0");
    ASSERT_TRUE(Tap(news));
    EXPECT_EQ(Prefs().GetString(WC::USER_NEWS_EVENT_STATUS), "1") << "before the answer";
    EXPECT_EQ(SpriteOf(news), Ui().switchOnSpt);
    ASSERT_TRUE(Tap(news)); // the second press reads the first one's value
    EXPECT_EQ(SpriteOf(news), Ui().switchOffSpt);
    Settle();
    // Both presses were made before anything was settled, so this shows that neither was dropped
    // or merged. With both answers in, the preference still holds the value of the later press.
    EXPECT_EQ(SentValues(UpdateSetting, "news_event"), (std::vector<std::string> {"1", "0"}));
    EXPECT_EQ(Prefs().GetString(WC::USER_NEWS_EVENT_STATUS), "0");
    // Only the landscape button was pressed; the portrait twin must end with the same face.
    EXPECT_EQ(SpriteOf("Canvas/PortraitPanel/TabAreaP/notificationPanelP/newsEventSwitchBtnP"), Ui().switchOffSpt);

    // The reminder's time shows with the reminder only.
    TapAndSettle(std::string(NotificationsTab) + "motivationSwitchBtnL");
    // One press hides the time panel in both layouts, not just in the one that was pressed.
    EXPECT_FALSE(Ui().motivationTimePanelL->ActiveSelf());
    EXPECT_FALSE(Ui().motivationTimePanelP->ActiveSelf());
}

TEST_F(SettingTabsTest, BelowEighteenThePublicSwitchesKeepTheirFacesAndCannotBePressed)
{
    OpenTab("privacyBtnL");
    TapAndSettle(std::string(PrivacyTab) + "over18SwitchBtnL");
    ASSERT_EQ(Prefs().GetString(WC::USER_AGE_OVER_18_STATUS), "0");
    // This switch has a face of its own for the off state, switchNoSpt, where the news switch
    // shows switchOffSpt.
    EXPECT_EQ(SpriteOf(std::string(PrivacyTab) + "over18SwitchBtnL"), Ui().switchNoSpt);
    for (const char* name : {"publicProfileSwitchBtnL", "leaderBoardSwitchBtnL"}) {
        // Being blocked and being off are separate things here: the button refuses presses while
        // its sprite goes on showing the stored "on".
        EXPECT_FALSE(ButtonAt(std::string(PrivacyTab) + name).IsInteractable()) << name;
        EXPECT_EQ(SpriteOf(std::string(PrivacyTab) + name), Ui().switchOnSpt) << name << ": the stored state still shows";
    }
    EXPECT_FALSE(Ui().publicProfileSwitchBtnP->Interactable());
    // Tap succeeds because the object is there to be hit, although its button is not interactable.
    // The proof that nothing was pressed is the request count below, still 1 from the over-18
    // switch.
    ASSERT_TRUE(Tap(std::string(PrivacyTab) + "publicProfileSwitchBtnL"));
    Settle();
    EXPECT_EQ(Sent().Count(UpdateSetting), 1u) << "only the over-18 change";

    // There is deliberately no Settle after this tap, so the dependent switch must be freed by the
    // value stored on pressing and not by the answer.
    ASSERT_TRUE(Tap(std::string(PrivacyTab) + "over18SwitchBtnL"));
    EXPECT_TRUE(ButtonAt(std::string(PrivacyTab) + "leaderBoardSwitchBtnL").IsInteractable()) << "at once, before the answer";
}

TEST_F(SettingTabsTest, TheGoogleLinkSendsTheOtherValueAndChangesOnlyWithTheAnswer)
{
    OpenTab("accountBtnL");
    (void)Prefs().SetString(WC::USER_GOOGLE_STATUS, "1");
    // The preference was written behind the screen's back, so the switch has to be redrawn before
    // it shows the linked state.
    Ui().GoogleSwitchUISetup();
    // The delay keeps the answer away while the next two checks run. Unlike the news switch, which
    // stores its value on the press, this one must still show and store "1" at that point.
    Server().Script(UpdateUser).Delay(200ms);
    ASSERT_TRUE(Tap(std::string(AccountTab) + "linkWithGoogleBtnL"));
    EXPECT_EQ(SpriteOf(std::string(AccountTab) + "linkWithGoogleBtnL"), Ui().switchOnSpt) << "nothing stored when sending";
    EXPECT_EQ(Prefs().GetString(WC::USER_GOOGLE_STATUS), "1");
    Settle();
    // The value sent is the opposite of the stored one: "1" is stored, so "0" goes out, and the
    // answer then brings both the preference and the sprite to off.
    EXPECT_EQ(SentValues(UpdateUser, "google_status"), (std::vector<std::string> {"0"}));
    EXPECT_EQ(Prefs().GetString(WC::USER_GOOGLE_STATUS), "0");
    EXPECT_EQ(SpriteOf(std::string(AccountTab) + "linkWithGoogleBtnL"), Ui().switchOffSpt);
}

TEST_F(SettingTabsTest, TheHearingSwitchIsInert)
{
    OpenTab("accessBtnL");
    TapAndSettle("Canvas/LandscapePanel/TabAreaL/accessibilityPanelL/hearingSwitchBtnL");
    // Neither a request nor a new face may follow the press, so the sprite is checked as well as
    // the empty record.
    EXPECT_TRUE(Sent().All().empty());
    EXPECT_EQ(SpriteOf("Canvas/LandscapePanel/TabAreaL/accessibilityPanelL/hearingSwitchBtnL"), Ui().switchOffSpt);
}

TEST_F(SettingTabsTest, TheFacebookLinkLogsInBeforeItSendsTheLink)
{
    // The fake is installed before the first tap so that the Init call is recorded too.
    engine::FakeFacebookSdk& facebook = engine::FakeFacebookSdk::Install();
    OpenTab("accountBtnL");
    const std::string link = std::string(AccountTab) + "linkWithFacebookBtnL";
    // Not initialised: initialise, then log out and in with the three permissions.
    facebook.ScriptLogIn(engine::FakeFacebookSdk::Outcome::Error("network"));
    TapAndSettle(link);
    // LogOut comes before the login, so each attempt starts without an earlier session. The index
    // 2 used below is the login's place in this list.
    EXPECT_EQ(facebook.CallNames(), (std::vector<std::string> {"Init", "LogOut", "LogInWithReadPermissions"}));
    EXPECT_EQ(facebook.Calls()[2].arguments, (std::vector<std::string> {"public_profile", "email", "user_friends"}));
    // A login error is told to the user, while the cancelled login further down must leave no
    // popup at all.
    EXPECT_EQ(Alert(), WendroMessage::MESSAGE_TRY_AGAIN);
    ASSERT_TRUE(PressPopup("OK"));
    // A cancelled login changes nothing.
    facebook.ScriptLogIn(engine::FakeFacebookSdk::Outcome::Cancelled());
    TapAndSettle(link);
    EXPECT_FALSE(TopPopup());
    // The count covers both attempts so far: neither the error nor the cancellation reached the
    // back end.
    EXPECT_EQ(Sent().Count(UpdateUser), 0u);
    // A login sends "1"; the answer shows the link and the invite.
    facebook.ScriptLogIn(engine::FakeFacebookSdk::Outcome::Success(R"({"access_token":"t"})", "t"));
    TapAndSettle(link);
    EXPECT_EQ(SentValues(UpdateUser, "fb_status"), (std::vector<std::string> {"1"}));
    EXPECT_EQ(SpriteOf(link), Ui().switchOnSpt);
    EXPECT_TRUE(Ui().fbInviteBtnObjL->ActiveSelf());
    // Linked: "0", the face kept until the answer.
    Server().Script(UpdateUser).Delay(200ms);
    ASSERT_TRUE(Tap(link));
    // Unlinking follows the same rule as the Google link: the old face stays through the delay and
    // changes with the answer.
    EXPECT_EQ(SpriteOf(link), Ui().switchOnSpt);
    Settle();
    // The record is cumulative, so the "1" from linking is still in front of the "0" from
    // unlinking.
    EXPECT_EQ(SentValues(UpdateUser, "fb_status"), (std::vector<std::string> {"1", "0"}));
    EXPECT_EQ(SpriteOf(link), Ui().switchOffSpt);
}

TEST_F(SettingTabsTest, TheInviteSharesThePublicSiteOnPhonesOnly)
{
    engine::FakeFacebookSdk& facebook = engine::FakeFacebookSdk::Install();
    // The invite button shows once the account is linked. Activating it by hand spares this test
    // the whole login.
    Ui().fbInviteBtnObjL->SetActive(true);
    OpenTab("accountBtnL");
    const std::string invite = std::string(AccountTab) + "fbInviteBtnObjL";
    TapAndSettle(invite);
    EXPECT_TRUE(facebook.Calls().empty()) << "the desktop";
    for (engine::PlatformId phone : {engine::PlatformId::Android, engine::PlatformId::IPhone}) {
        engine::Device::SetPlatform(phone);
        // Clearing in each round makes Calls()[0] below the call of this platform and not the one
        // before.
        facebook.ClearCalls();
        TapAndSettle(invite);
        ASSERT_EQ(facebook.CallNames(), (std::vector<std::string> {"ShareLink"}));
        EXPECT_EQ(facebook.Calls()[0].arguments, (std::vector<std::string> {BuildSettings::PUBLIC_WEB_SITE, "", "", ""}));
    }
    // The platform is still IPhone from the end of the loop, so the missing share can only be due
    // to the network being down and not to the desktop rule tested above.
    SetNetworkDown(true);
    facebook.ClearCalls();
    TapAndSettle(invite);
    EXPECT_EQ(Alert(), WendroMessage::MESSAGE_NO_NETWORK);
    EXPECT_TRUE(facebook.Calls().empty());
}

// ---- The parental lock

TEST_F(SettingTabsTest, TurningTheLockOnWithoutACodeAsksForOneAndSendsNothing)
{
    // The demo user has a code in the credential store; it has to go for the switch to take the
    // path that asks for a first code.
    ASSERT_TRUE(engine::CredentialStore::Shared().Delete(WC::USER_PARENTAL_LOCK_PASS));
    OpenTab("privacyBtnL");
    TapAndSettle(std::string(PrivacyTab) + "parentalLockSwitchBtnL");
    EXPECT_TRUE(Sent().All().empty());
    EXPECT_TRUE(Ui().parentLockSetPanel->ActiveSelf());
    EXPECT_EQ(Ui().parentalLockDescriptionText->text.Get(), "Please setup parent lock code");
    // With no stored code there is nothing to compare with, so the field for the current code is
    // hidden and the later checks look at the new code alone.
    EXPECT_FALSE(Ui().parentLockCurrentIF->Owner().ActiveSelf());
    EXPECT_EQ(SpriteOf(std::string(PrivacyTab) + "parentalLockSwitchBtnL"), Ui().switchOffSpt);

    // Without a code the checks are the new code's.
    struct Case {
        const char* code;
        const std::string_view message;
    };
    // An empty entry has its own message. The other three share one: "123" is too short, "12345"
    // too long, and "12a4" has the right length but is not all digits.
    for (const Case& c : {Case {"", WendroMessage::MESSAGE_ENTER_PARENTAL_PASSWORD}, Case {"123", WendroMessage::MESSAGE_ENTER_VALID_4DIGIT_NUMERIC_PARENTAL_PASSWORD},
             Case {"12345", WendroMessage::MESSAGE_ENTER_VALID_4DIGIT_NUMERIC_PARENTAL_PASSWORD},
             Case {"12a4", WendroMessage::MESSAGE_ENTER_VALID_4DIGIT_NUMERIC_PARENTAL_PASSWORD}}) {
        Ui().parentLockNewIF->SetText(c.code);
        ASSERT_TRUE(Tap(std::string(CodePanel) + "SubmitBtn"));
        EXPECT_EQ(Alert(), c.message) << c.code;
        ASSERT_TRUE(PressPopup("OK"));
    }
    // The four entries were turned down on the device, without asking the back end.
    EXPECT_TRUE(Sent().All().empty());

    // A code stored turns the lock on: the gate asks for the new code at once.
    Ui().parentLockNewIF->SetText("");
    // The field was emptied just before because Type adds to the text already there; the rejected
    // "12a4" would otherwise stand in front of "1357".
    ASSERT_TRUE(Type(std::string(CodePanel) + "parentLockNewIF", "1357"));
    TapAndSettle(std::string(CodePanel) + "SubmitBtn");
    // The code and the switch travel in one request, so the lock is not turned on by a separate
    // message from the one that sets its code.
    EXPECT_EQ(Sent().Last(UpdateSetting)->FieldNames(), (std::vector<std::string> {"id", "parental_lock", "parental_lock_on"}));
    EXPECT_FALSE(Ui().parentLockSetPanel->ActiveSelf());
    EXPECT_EQ(Prefs().GetString(WC::USER_PARENTAL_LOCK_STATUS), "1");
    EXPECT_TRUE(Shown(Gate));
    ASSERT_TRUE(Type(std::string(Gate) + "/Panel/parentLockPasswordIF", "1357"));
    ASSERT_TRUE(Tap(std::string(Gate) + "/Panel/SubmitBtn"));
    // Typing the new code into the gate and seeing it close shows that the code just stored is the
    // one the gate compares with.
    EXPECT_FALSE(Shown(Gate));
}

TEST_F(SettingTabsTest, ChangingTheCodeChecksTheCurrentOneFirst)
{
    (void)Prefs().SetString(WC::USER_PARENTAL_LOCK_STATUS, "1");
    // PARENTAL_PASS holds the code entered in this session. Setting it to the stored "2468" keeps
    // the gate closed while the lock is on; clearing it further down is what lets the gate appear.
    WC::PARENTAL_PASS = "2468";
    Ui().ParentLockSwitchUISetup();
    OpenTab("privacyBtnL");
    ASSERT_TRUE(Tap(std::string(PrivacyTab) + "parentLockEditBtnObjL"));
    EXPECT_EQ(Ui().parentalLockDescriptionText->text.Get(), "Please update parent lock code");
    EXPECT_TRUE(Ui().parentLockCurrentIF->Owner().ActiveSelf());
    struct Case {
        const char* current;
        const char* code;
        const std::string_view message;
    };
    // Each case shows which check wins. The first has two faults, no current code and a short new
    // one, and the missing current code is reported. The second reports the wrong current code
    // before the empty new one. Only with "2468" accepted is the new code looked at.
    for (const Case& c : {Case {"", "12", WendroMessage::MESSAGE_ENTER_CURRENT_PARENTAL_PASSWORD},
             Case {"1111", "", WendroMessage::MESSAGE_INVALID_CURRENT_PARENTAL_PASSWORD}, Case {"2468", "", WendroMessage::MESSAGE_ENTER_NEW_PARENTAL_PASSWORD},
             Case {"2468", "99999", WendroMessage::MESSAGE_ENTER_VALID_4DIGIT_NUMERIC_PARENTAL_PASSWORD}}) {
        Ui().parentLockCurrentIF->SetText(c.current);
        Ui().parentLockNewIF->SetText(c.code);
        ASSERT_TRUE(Tap(std::string(CodePanel) + "SubmitBtn"));
        EXPECT_EQ(Alert(), c.message) << c.current << " " << c.code;
        ASSERT_TRUE(PressPopup("OK"));
    }
    EXPECT_TRUE(Sent().All().empty());
    // Cancel closes the panel without sending, which leaves the list of sent values empty for the
    // switch checks below.
    ASSERT_TRUE(Tap(std::string(CodePanel) + "CancelBtn"));
    EXPECT_FALSE(Ui().parentLockSetPanel->ActiveSelf());

    // Off keeps the code; on again needs none, and closes the gate unless entered.
    TapAndSettle(std::string(PrivacyTab) + "parentalLockSwitchBtnL");
    EXPECT_EQ(SentValues(UpdateSetting, "parental_lock_on"), (std::vector<std::string> {"0"}));
    EXPECT_EQ(Secret(WC::USER_PARENTAL_LOCK_PASS), "2468");
    WC::PARENTAL_PASS.clear();
    // Plain Tap and no Settle: the gate must appear from the status stored on the press. The
    // switch went on without asking for a code, since one is still stored.
    ASSERT_TRUE(Tap(std::string(PrivacyTab) + "parentalLockSwitchBtnL"));
    EXPECT_TRUE(Shown(Gate)) << "the status is stored as it is sent";
    Settle();
    EXPECT_EQ(SentValues(UpdateSetting, "parental_lock_on"), (std::vector<std::string> {"0", "1"}));
}

// ---- The reminder time

class ReminderTimeTest : public SettingTabsTest {
protected:
    // The picker's component sits on the panel itself, so it can be reached whether or not the
    // panel is showing.
    TimePicker& Picker() { return *Ui().timePickerPanel->GetComponent<TimePicker>(); }
    void OpenPicker()
    {
        ASSERT_TRUE(Tap(std::string(NotificationsTab) + "motivationTimePanelL/MotivationTimeBtn"));
        // The frames let the opened picker set its dropdowns before a test reads or changes them.
        RunFrames(2);
    }
    // These are list indexes, not clock values: hour index 6 is 7 o'clock, minute index 30 is 30,
    // and meridiem index 1 is PM. Inside this class the name hides the Shown(Gate) form used by
    // the parental-lock tests.
    std::vector<int> Shown() { return {Picker().hourDropdown->Value(), Picker().minuteDropdown->Value(), Picker().meridiemDropdown->Value()}; }
};

TEST_F(ReminderTimeTest, ThePickedTimeIsSentInTwentyFourHoursAndShownInTwelve)
{
    struct Case {
        int hour, minute;
        bool pm;
        const char* sent;
        const char* shown;
    };
    // The cases sit on the edges of the conversion. 12 AM becomes hour 00, 12 PM stays 12, 1 PM
    // becomes 13 and 11 PM becomes 23, while 11 AM is unchanged.
    const Case cases[] = {
        {12, 5, false, "00:05:00", "12:05 AM"},
        {12, 45, true, "12:45:00", "12:45 PM"},
        {1, 0, true, "13:00:00", "01:00 PM"},
        {11, 59, true, "23:59:00", "11:59 PM"},
        {11, 59, false, "11:59:00", "11:59 AM"},
    };
    OpenTab("notificationBtnL");
    for (const Case& c : cases) {
        OpenPicker();
        // The hour list begins at 1, so the index is one less than the hour: 12 is index 11. The
        // minute list begins at 0, so index and value are the same.
        Picker().hourDropdown->SetValue(c.hour - 1);
        Picker().minuteDropdown->SetValue(c.minute);
        Picker().meridiemDropdown->SetValue(c.pm ? 1 : 0);
        ASSERT_TRUE(Tap("Canvas/timePickerPanel/Panel/SubmitBtn"));
        EXPECT_EQ(Ui().motivationTimeTextL->text.Get(), c.shown) << "at once";
        EXPECT_EQ(Ui().motivationTimeTextP->text.Get(), c.shown);
        // The preference goes through two forms. Until the answer it holds the 24-hour text that
        // was sent, such as "11:59:00"; afterwards it holds the back end's form, "11:59:AM". Code
        // that reads it must cope with both.
        EXPECT_EQ(Prefs().GetString(WC::USER_MOTIVATION_TIME), c.sent) << "held until the answer";
        EXPECT_FALSE(Ui().timePickerPanel->ActiveSelf());
        Settle();
        EXPECT_EQ(Sent().Last(UpdateSetting)->Field("motivation_time"), c.sent);
        EXPECT_EQ(Ui().motivationTimeTextL->text.Get(), c.shown) << "the answer does not redraw the labels";
    }
    EXPECT_EQ(Prefs().GetString(WC::USER_MOTIVATION_TIME), "11:59:AM") << "the back end's form, from the last answer";
    EXPECT_EQ(Picker().hourList.size(), 12u);
    EXPECT_EQ(Picker().minuteList.size(), 60u);
    EXPECT_EQ(Picker().meridiemList.size(), 2u);
    // Opening the picker again must not append the entries once more; five fillings would give 60
    // hours instead of 12.
    EXPECT_EQ(Picker().hourDropdown->options.size(), 12u) << "after five openings";
}

TEST_F(ReminderTimeTest, ThePickerOpensOnTheStoredTimeInEitherForm)
{
    struct Case {
        const char* stored;
        const char* label;
        std::vector<int> opens; // hour, minute, meridiem indexes
    };
    // "19:30:00" is 7 PM, so index 6 with meridiem 1, the same as "07:30:PM". Hour 00 is shown as
    // 12 and opens at index 11. An empty time shows dots and opens at the first entries.
    // "15:75:XX" would want index 14 and minute 75, so it ends at 11 and 59. The lowest int must
    // end at 0, although subtracting 1 from it would overflow.
    const Case cases[] = {
        {"07:30:PM", "07:30 PM", {6, 30, 1}}, {"", ".. : .. : ..", {0, 0, 0}}, {"19:30:00", "07:30 PM", {6, 30, 1}},
        {"00:05:00", "12:05 AM", {11, 5, 0}}, {"-2147483648:-2147483648:AM", "-2147483648:-2147483648 AM", {0, 0, 0}},
        {"15:75:XX", "15:75 XX", {11, 59, 1}}, // the last two clamped into the lists, the lowest ints included
    };
    OpenTab("notificationBtnL");
    for (const Case& c : cases) {
        (void)Prefs().SetString(WC::USER_MOTIVATION_TIME, c.stored);
        // Redraws the labels from the preference just written; the picker reads the preference
        // itself when it opens.
        Ui().MotivationTimeSetup();
        EXPECT_EQ(Ui().motivationTimeTextL->text.Get(), c.label) << c.stored;
        OpenPicker();
        EXPECT_EQ(Shown(), c.opens) << c.stored;
        // The picker is closed in each round, so that the next tap on the time button really opens
        // it.
        ASSERT_TRUE(Tap("Canvas/timePickerPanel/Panel/CancelBtn"));
    }
    EXPECT_TRUE(Sent().All().empty()) << "Cancel sends nothing";

    // A time the picker cannot read leaves it as it was.
    for (const char* unreadable : {"07:30 PM", "ab:cd:PM", "7"}) {
        (void)Prefs().SetString(WC::USER_MOTIVATION_TIME, unreadable);
        OpenPicker();
        // The expected indexes are those left by "15:75:XX", the last readable case above.
        // Reordering the cases would change this expectation.
        EXPECT_EQ(Shown(), (std::vector<int> {11, 59, 1})) << unreadable;
        ASSERT_TRUE(Tap("Canvas/timePickerPanel/Panel/CancelBtn"));
    }
    // With a single colon the text splits into "07" and "30 PM" and has no third part. The label
    // still puts a space before that part, hence the space at the end.
    EXPECT_EQ(ReminderTime::Label("07:30 PM"), "07:30 PM ");
}

// ---- The learning lists

TEST_F(SettingTabsTest, TheListsPlaceOneRowPerRecordAndMarkTheStoredChoice)
{
    // Three paths and four speeds: the different counts would show one list being filled from the
    // other's answer.
    json paths = json::array();
    for (int id : {1, 2, 3})
        paths.push_back({{"id", id}, {"label", "Path " + std::to_string(id)}, {"description", "d"}});
    json speeds = json::array();
    for (int id : {1, 2, 3, 4})
        speeds.push_back({{"id", id}, {"label", "Speed"}, {"description", "d"}, {"minutes", 10 * id}});
    auto envelope = [](json results) {
        return json {{"message", "valid token"}, {"data", {{"status", true}, {"message", ""}, {"results", results}}}};
    };
    // The lists are loaded twice because rows from an earlier answer must be replaced. If they
    // were added instead, the path list would hold six rows.
    for (int round = 0; round < 2; ++round) {
        Server().Script(Paths).Json(envelope(paths));
        Server().Script(Speeds).Json(envelope(speeds));
        Ui().LearningSettingSetup();
        Settle();
    }
    for (engine::SceneObject* content : {Ui().learningPathContentParentL.Get(), Ui().learningPathContentParentP.Get()}) {
        ASSERT_EQ(content->ChildCount(), 3u) << "the second answer's rows only";
        // Path rows start at -60 and go down by 70, giving -60, -130 and -200. The content height
        // of 235 is the last row's 200 plus 35, so the scrolling area grows with the number of
        // rows.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(content->Child(i)->Rect().LocalPosition(), (engine::Vec2 {0, -60.0f - 70 * i}));
        EXPECT_EQ(content->Rect().SizeDelta(), (engine::Vec2 {0, 235}));
        // The first row is marked because the demo user's stored path is 1; the second must stay
        // white, so exactly the chosen row stands out.
        EXPECT_EQ(content->Child(0)->FindChild("SelectBtn")->GetComponent<engine::Image>()->color.Get(), Ui().selectBtnColor);
        EXPECT_EQ(content->Child(1)->FindChild("SelectBtn")->GetComponent<engine::Image>()->color.Get(), engine::Color::White());
    }
    EXPECT_EQ(Ui().LearningPathBtnTextP->text.Get(), "Path 1");
    engine::SceneObject& speedRows = *Ui().learningSpeedContentParentL;
    ASSERT_EQ(speedRows.ChildCount(), 4u);
    // Speed rows have their own spacing: they start at -200 and go down by 60, so the fourth is at
    // -380.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(speedRows.Child(i)->Rect().LocalPosition(), (engine::Vec2 {0, -200.0f - 60 * i}));
    EXPECT_EQ(speedRows.Child(1)->FindChild("SelectBtn")->GetComponent<engine::Image>()->color.Get(), Ui().selectBtnColor) << "the stored speed 2";
}

TEST_F(SettingTabsTest, AChosenRowIsMarkedInBothListsAndSent)
{
    OpenTab("learningBtnL");
    TapAndSettle(std::string(LearningTab) + "LearningPathBtnL");
    EXPECT_TRUE(Ui().learningPathPopUpPanelP->ActiveSelf());
    EXPECT_EQ(Ui().LearningPathBtnArrowImgP->sprite.Get(), Ui().arrowUp);
    // The second row carries id 2, the value expected in the request. The reference is taken after
    // the drop-down's loading has settled, since a fresh answer rebuilds the rows.
    engine::SceneObject& travel = *Ui().learningPathContentParentL->Child(1);
    ASSERT_TRUE(Tap(*travel.FindChild("SelectBtn")));
    Settle();
    auto colourOf = [](engine::SceneObject& row) { return row.FindChild("SelectBtn")->GetComponent<engine::Image>()->color.Get(); };
    EXPECT_EQ(colourOf(travel), Ui().selectBtnColor);
    EXPECT_EQ(colourOf(*Ui().learningPathContentParentP->Child(1)), Ui().selectBtnColor) << "the portrait twin";
    // Choosing another row has to clear the old mark as well; the first row was the stored choice
    // until now.
    EXPECT_EQ(colourOf(*Ui().learningPathContentParentP->Child(0)), engine::Color::White());
    EXPECT_EQ(Ui().LearningPathBtnTextL->text.Get(), "Travel Veyari");
    EXPECT_EQ(Ui().LearningPathBtnTextP->text.Get(), "Travel Veyari");
    EXPECT_EQ(SentValues(UpdateUser, "learningpath_id"), (std::vector<std::string> {"2"}));
    EXPECT_EQ(Prefs().GetInt(WC::USER_LEARNING_PATH), 1) << "the path comes with the next load of the record";
    EXPECT_TRUE(Ui().learningPathPopUpPanelL->ActiveSelf()) << "the drop-down stays open";

    // The path drop-down stayed open after the choice, so its button is pressed again before the
    // speed rows are used.
    TapAndSettle(std::string(LearningTab) + "LearningPathBtnL");
    engine::SceneObject& serious = *Ui().learningSpeedContentParentL->Child(2);
    ASSERT_TRUE(Tap(*serious.FindChild("TitleText")));
    Settle();
    EXPECT_EQ(SentValues(UpdateUser, "learningspeed_id"), (std::vector<std::string> {"3"})) << "a tap anywhere on the row";
    // Choosing a speed also resets the remaining time, here to the 30 of the third speed. The path
    // preference, by contrast, was left at its old value.
    EXPECT_EQ(Prefs().GetInt(WC::USER_TIME_REMAINING_KEY), 30);
    EXPECT_EQ(colourOf(*Ui().learningSpeedContentParentP->Child(2)), Ui().selectBtnColor);
}

// ---- The account actions

TEST_F(SettingTabsTest, ThePasswordChangeChecksItsFieldsInOrder)
{
    OpenTab("accountBtnL");
    ASSERT_TRUE(Tap(std::string(AccountTab) + "resetPasswordBtnL"));
    ASSERT_TRUE(Ui().resetPasswordPanel->ActiveSelf());
    struct Case {
        const char* current;
        const char* fresh;
        const char* confirm;
        const std::string_view message;
    };
    // Each case fills one more field, so the messages come in the order current, new, confirm. In
    // the third all are filled, but "b" and "c" differ, and that gets the confirm message too.
    for (const Case& c : {Case {"", "", "", WendroMessage::MESSAGE_ENTER_CURRENT_PASSWORD},
             Case {"a", "", "", WendroMessage::MESSAGE_ENTER_NEW_PASSWORD}, Case {"a", "b", "c", WendroMessage::MESSAGE_ENTER_CONFIRM_PASSWORD}}) {
        Ui().currentPasswordIF->SetText(c.current);
        Ui().newPasswordIF->SetText(c.fresh);
        Ui().confirmPasswordIF->SetText(c.confirm);
        ASSERT_TRUE(Tap("Canvas/resetPasswordPanel/Panel/SubmitBtn"));
        EXPECT_EQ(Alert(), c.message);
        ASSERT_TRUE(PressPopup("OK"));
    }
    EXPECT_TRUE(Sent().All().empty());
    EXPECT_EQ(Ui().currentPasswordIF->contentType, engine::InputField::ContentType::Password);

    // The fields still hold "a", "b" and "c", and Type adds to what is there.
    for (engine::InputField* field : {Ui().currentPasswordIF.Get(), Ui().newPasswordIF.Get(), Ui().confirmPasswordIF.Get()})
        field->SetText("");
    // A wrong current password passes the local checks, which look for empty fields and a matching
    // confirmation. That makes this the case that does reach the back end.
    ASSERT_TRUE(Type("Canvas/resetPasswordPanel/Panel/currentPasswordIF", "wrong"));
    ASSERT_TRUE(Type("Canvas/resetPasswordPanel/Panel/newPasswordIF", "Kala-tresi-9"));
    ASSERT_TRUE(Type("Canvas/resetPasswordPanel/Panel/confirmPasswordIF", "Kala-tresi-9"));
    TapAndSettle("Canvas/resetPasswordPanel/Panel/SubmitBtn");
    EXPECT_EQ(Alert(), "Current password is incorrect.") << "only the back end compares it";
    EXPECT_TRUE(Ui().resetPasswordPanel->ActiveSelf());
    // The stored password must survive a refused change, or the device would hold one that the
    // account does not have.
    EXPECT_EQ(Secret(WC::USERPASSWORD), Server().Demo().password);
}

TEST_F(SettingTabsTest, ASocialUserCannotChangeAPasswordAndResetsAfterAQuestion)
{
    (void)Prefs().SetString(WC::USERTYPEKEY, "google");
    Ui().ResetPasswordBtnUISetup();
    // The user type is read when the setup method runs, which is why it is called again after the
    // preference is changed.
    EXPECT_FALSE(Ui().resetPasswordBtnL->Interactable());
    EXPECT_FALSE(Ui().resetPasswordBtnP->Interactable());
    EXPECT_TRUE(Ui().resetPasswordBtnL->Owner().ActiveSelf()) << "still visible";

    (void)Prefs().SetString(WC::USERTYPEKEY, "fb");
    OpenTab("accountBtnL");
    ASSERT_TRUE(Tap(std::string(AccountTab) + "ResetProgressDataBtnL"));
    EXPECT_EQ(Alert(), WendroMessage::MESSAGE_PROGRESS_DATA_RESET_CONFIRMATION);
    EXPECT_EQ(TopPopup()->labels, (std::vector<std::string> {"YES", "NO"}));
    ASSERT_TRUE(PressPopup("NO"));
    Settle();
    // Answering NO must end the matter without a request. The same button is then pressed again
    // for the YES path.
    EXPECT_TRUE(Sent().All().empty());
    Server().Script("UserPoints/resetprogressdata.json").Json({{"message", "valid token"}, {"data", {{"status", true}, {"message", ""}, {"results", json::array()}}}});
    ASSERT_TRUE(Tap(std::string(AccountTab) + "ResetProgressDataBtnL"));
    ASSERT_TRUE(PressPopup("YES"));
    Settle();
    auto sent = Sent().Last("UserPoints/resetprogressdata.json");
    ASSERT_TRUE(sent);
    // A social user is identified by type and user id, with no password in the form. The site
    // user's reset in the next test sends type, password and email instead.
    EXPECT_EQ(sent->form, (std::vector<std::pair<std::string, std::string>> {{"type", "fb"}, {"user_id", "1"}}));
    EXPECT_EQ(Alert(), WendroMessage::MESSAGE_PROGRESS_DATA_RESET_SUCCESSFULLY);
}

TEST_F(SettingTabsTest, ASiteUsersResetNeedsTheirPasswordFirst)
{
    OpenTab("accountBtnL");
    ASSERT_TRUE(Tap(std::string(AccountTab) + "ResetProgressDataBtnL"));
    ASSERT_TRUE(Ui().resetProgressDataPasswordPanel->ActiveSelf());
    const std::string submit = "Canvas/resetProgressDataPasswordPanel/Panel/SubmitBtn";
    ASSERT_TRUE(Tap(submit));
    EXPECT_EQ(Alert(), WendroMessage::MESSAGE_ENTER_PROFILE_PASSWORD_FOR_RESET_PROGRESS_DATA);
    ASSERT_TRUE(PressPopup("OK"));
    ASSERT_TRUE(Type("Canvas/resetProgressDataPasswordPanel/Panel/profilePasswordIF_forResetProgressData", "wrong"));
    TapAndSettle(submit);
    EXPECT_EQ(Alert(), WendroMessage::MESSAGE_ENTER_VALID_PROFILE_PASSWORD_FOR_RESET_PROGRESS_DATA);
    // Both the empty and the wrong password are turned down on the device, unlike in the password
    // change, where the back end does the comparing.
    EXPECT_TRUE(Sent().All().empty());
    ASSERT_TRUE(PressPopup("OK"));
    // SetText replaces the rejected "wrong", where Type would have added to it.
    Ui().profilePasswordIF_forResetProgressData->SetText(Server().Demo().password);
    TapAndSettle(submit);
    EXPECT_FALSE(Ui().resetProgressDataPasswordPanel->ActiveSelf());
    EXPECT_EQ(Sent().Last("UserPoints/resetprogressdata.json")->FieldNames(), (std::vector<std::string> {"type", "password", "email"}));
    EXPECT_EQ(Alert(), WendroMessage::MESSAGE_PROGRESS_DATA_RESET_SUCCESSFULLY);
}

TEST_F(SettingTabsTest, AConfirmedDeactivationLeavesNoPreferenceAndNoUnlockedCode)
{
    // This value lives in memory and not in the preferences, so wiping the preferences would not
    // remove it. It is set here so that the last check has something to find cleared.
    WC::PARENTAL_PASS = "2468";
    OpenTab("accountBtnL");
    ASSERT_TRUE(Tap(std::string(AccountTab) + "DeleteAccountBtnL"));
    EXPECT_EQ(Alert(), WendroMessage::MESSAGE_DEACTIVE_ACCOUNT_CONFIRMATION);
    ASSERT_TRUE(PressPopup("YES"));
    Settle();
    // The second popup reports the result, and the way to the login scene goes through its OK. The
    // scene change takes some frames, hence RunUntil.
    ASSERT_TRUE(PressPopup("OK"));
    ASSERT_TRUE(RunUntil([&] { return Scene() == WC::LOGIN_SCENE; }));
    EXPECT_FALSE(Prefs().HasKey(WC::USERID));
    EXPECT_FALSE(Prefs().HasKey(WC::USER_SOCIAL_POINT));
    EXPECT_EQ(WC::PARENTAL_PASS, "");
}

// ---- The profile

TEST_F(SettingTabsTest, TypingInTheVisibleFieldFillsTheOtherAndSaveSendsIt)
{
    // A screen taller than it is wide brings up the portrait layout, so here the portrait field is
    // the one typed into and the landscape one follows.
    SetScreen(720, 1280);
    Advance(1s);
    ASSERT_TRUE(Tap(ProfilePanel('P') + "AboutMeEditBtnP"));
    EXPECT_EQ(Ui().aboutMeIFP->GetText(), "Learning Veyari to talk with my grandmother.") << "the field opens with the label's text";
    EXPECT_FALSE(Ui().aboutMeTextP->Owner().ActiveSelf());
    ASSERT_TRUE(Type(ProfilePanel('P') + "aboutMeIFP", " tresi!"));
    EXPECT_EQ(Ui().aboutMeIFL->GetText(), "Learning Veyari to talk with my grandmother. tresi!") << "the landscape copy follows";
    Ui().aboutMeIFP->SetText("Kala tresi!");
    // Text set by code must reach the twin just as typed text does, and it replaces the earlier
    // text there.
    EXPECT_EQ(Ui().aboutMeIFL->GetText(), "Kala tresi!");
    TapAndSettle(ProfilePanel('P') + "aboutMeIFP/SaveBtn");
    EXPECT_EQ(Sent().Last(UpdateSetting)->Field("profile_desc"), "Kala tresi!");
    EXPECT_EQ(Ui().aboutMeTextL->text.Get(), "Kala tresi!");
    EXPECT_TRUE(Ui().aboutMeTextP->Owner().ActiveSelf()) << "the answer closes the fields";
    EXPECT_FALSE(Ui().aboutMeIFP->Owner().ActiveSelf());
}

TEST_F(SettingTabsTest, TheGalleryPagerFollowsThePictures)
{
    using Images = std::vector<UserImgObj>;
    // The order is next and previous in landscape, then next and previous in portrait. The first
    // and second halves should always agree.
    auto pager = [&] {
        return std::vector<bool> {Ui().gallerNextBtnL->Interactable(), Ui().galleryPreviousBtnL->Interactable(), Ui().gallerNextBtnP->Interactable(),
            Ui().galleryPreviousBtnP->Interactable()};
    };
    WendroCommon::userImgList = Images {};
    Ui().UserImageGallerySetup();
    EXPECT_EQ(pager(), (std::vector<bool> {false, false, false, false}));
    // The upload button stands in for an empty gallery and is gone as soon as there is one
    // picture. With one picture there is still nowhere to page to, so the four buttons stay off.
    EXPECT_TRUE(Ui().imgUploadBtnL->Owner().ActiveSelf());
    const std::string root = Server().Root() + "backend/img/";
    WendroCommon::userImgList = Images {{"11", "gallery-1.png", root + "gallery-1.png"}};
    Ui().UserImageGallerySetup();
    EXPECT_EQ(pager(), (std::vector<bool> {false, false, false, false}));
    EXPECT_FALSE(Ui().imgUploadBtnP->Owner().ActiveSelf());

    WendroCommon::userImgList = Images {{"11", "gallery-1.png", root + "gallery-1.png"}, {"12", "gallery-2.png", root + "gallery-2.png"},
        {"13", "gallery-3.png", root + "gallery-3.png"}};
    Ui().UserImageGallerySetup();
    Settle();
    EXPECT_EQ(pager(), (std::vector<bool> {true, false, true, false}));
    engine::SceneObject& strip = *Ui().galleryImgPanelL;
    ASSERT_EQ(strip.ChildCount(), 3u);
    // Pictures are 500 apart: the third, index 2, sits at 1000. Showing page 2 therefore moves the
    // strip to -1000, as checked after the two taps.
    EXPECT_EQ(strip.Child(2)->Rect().LocalPosition(), (engine::Vec2 {1000, 0}));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Tap(ProfilePanel('L') + "gallerNextBtnL"));
        // Half a second lets the strip finish moving before the next tap and before its position
        // is compared.
        Advance(0.5s);
    }
    EXPECT_EQ(Ui().imageGalleryIndex, 2);
    EXPECT_EQ(strip.Rect().LocalPosition(), (engine::Vec2 {-1000, 0}));
    EXPECT_EQ(Ui().galleryImgPanelP->Rect().LocalPosition(), (engine::Vec2 {-1000, 0}));
    EXPECT_EQ(pager(), (std::vector<bool> {false, true, false, true}));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Tap(ProfilePanel('L') + "galleryPreviousBtnL"));
        Advance(0.5s);
    }
    EXPECT_EQ(Ui().imageGalleryIndex, 0);
    EXPECT_EQ(strip.Rect().LocalPosition(), (engine::Vec2 {0, 0}));
    EXPECT_EQ(pager(), (std::vector<bool> {true, false, true, false}));

    // A rebuild while a later page shows starts again at the first page.
    ASSERT_TRUE(Tap(ProfilePanel('L') + "gallerNextBtnL"));
    Advance(0.5s);
    // Index, strip position and buttons have to be reset together; a leftover position would show
    // the second picture while the pager claimed the first.
    Ui().UserImageGallerySetup();
    EXPECT_EQ(Ui().imageGalleryIndex, 0);
    EXPECT_EQ(strip.Rect().LocalPosition(), (engine::Vec2 {0, 0}));
    EXPECT_EQ(pager(), (std::vector<bool> {true, false, true, false}));
}

TEST_F(SettingTabsTest, AThumbnailTapAsksForANewGalleryPicture)
{
    engine::SceneObject& thumbnail = *Ui().galleryImgPanelL->Child(0);
    EXPECT_EQ(thumbnail.GetComponent<GalleryImgProperty>()->imageName, "gallery-1.png");
    EXPECT_NE(thumbnail.GetComponent<engine::Image>()->sprite.Get(), nullptr) << "downloaded into the gallery's cache";
    EXPECT_TRUE(engine::Files::IsRegularFile(DataFolder() / "Tavunai_1" / "GalleryImage" / "gallery-1.png"));
    // The thumbnail is made at run time, so its name is read from the object and not written into
    // the path.
    ASSERT_TRUE(Tap(ProfilePanel('L') + "GalleryViewportL/galleryImgPanelL/" + thumbnail.Name()));
    ASSERT_TRUE(TopPopup());
    EXPECT_EQ(TopPopup()->message, WendroMessage::MESSAGE_CHOOSE_OPTIONS);
    EXPECT_EQ(TopPopup()->labels, (std::vector<std::string> {"Photo Gallery", "Camera", "Cancel"}));
}

TEST_F(SettingTabsTest, GalleryPicturesAreSentAt512OnTheLongerSide)
{
    struct Case {
        int width, height, sentWidth, sentHeight;
    };
    // The longer side becomes 512 and the other is scaled with it: 750 * 512 / 1000 = 384. Small
    // pictures are enlarged, 300 to 512. For 1000 x 3 the result 1.536 is cut to 1, and for 1000 x
    // 1 the result 0.512 would be cut to 0 but is held at 1, as a picture needs at least one row.
    for (const Case& c : {Case {1000, 750, 512, 384}, Case {750, 1000, 384, 512}, Case {300, 300, 512, 512}, Case {1000, 3, 512, 1}, Case {1000, 1, 512, 1}})
        EXPECT_EQ(SettingUI::GalleryImageSize(c.width, c.height), std::make_pair(c.sentWidth, c.sentHeight)) << c.width << " x " << c.height;

    // The whole way, from the plug-in's bytes to the strip rebuilt by the answer.
    engine::FakePicturePicker& picker = engine::FakePicturePicker::Install();
    // The screen is opened again after the fake is installed, so its callback is registered with
    // this fake; the expected call list starts with SetImageCallback.
    OpenAndSettle();
    engine::Device::SetPlatform(engine::PlatformId::Android);
    picker.ScriptBytes(Png(1000, 750));
    ASSERT_TRUE(Tap(ProfilePanel('L') + "GalleryViewportL/galleryImgPanelL/" + Ui().galleryImgPanelL->Child(0)->Name()));
    ASSERT_TRUE(PressPopup("Camera"));
    Settle();
    EXPECT_EQ(picker.CallNames(), (std::vector<std::string> {"SetImageCallback", "Open"}));
    EXPECT_EQ(picker.Calls()[1].arguments, (std::vector<std::string> {"camera"}));
    const engine::Texture sent = Uploaded("users/uploadgalleryimage.json", "image");
    // 1000 x 750 arrives as 512 x 384, the first case of the table above, now measured on the
    // decoded upload.
    EXPECT_EQ(sent.Width(), 512);
    EXPECT_EQ(sent.Height(), 384);
    EXPECT_EQ(WendroCommon::userImgList.size(), 3u);
    // The strip is rebuilt from the list that came with the answer, in the portrait layout as
    // well.
    EXPECT_EQ(Ui().galleryImgPanelP->ChildCount(), 3u);
}

// Both deliveries: the iOS picker's path (and the desktop's file chooser in
// its place), the Android plug-in's bytes; a picture that does not decode ends there.
TEST_F(SettingTabsTest, AProfilePictureIsSentAt128AndShownAtOnce)
{
    engine::FakePicturePicker& picker = engine::FakePicturePicker::Install();
    OpenAndSettle();
    const std::filesystem::path file = DataFolder() / "picked.png";
    // The source is not square, yet 128 x 128 is expected below: a profile picture has a fixed
    // size and does not keep the sides' ratio as a gallery picture does.
    ASSERT_TRUE(engine::Files::AtomicWrite(file, Png(640, 480)));
    for (engine::PlatformId platform : {engine::PlatformId::IPhone, engine::PlatformId::Desktop}) {
        engine::Device::SetPlatform(platform);
        picker.ClearCalls();
        picker.ScriptPath(file.string());
        Server().Script(UpdateSetting).Delay(300ms);
        ASSERT_TRUE(Tap(ProfilePanel('L') + "ProfileImgFrameL/ProfileImgBtnL"));
        ASSERT_TRUE(PressPopup("Photo Gallery"));
        // Waits for the picture itself and not for the network. The answer is held back by 300 ms,
        // so the checks that follow run while the upload is still open.
        ASSERT_TRUE(RunUntil([&] { return Ui().profileImgP->sprite.Get() != nullptr; }));
        EXPECT_EQ(Ui().profileImgL->sprite.Get()->texture->Width(), 128) << "shown before the answer";
        ASSERT_EQ(picker.CallNames(), (std::vector<std::string> {"Show"}));
        EXPECT_EQ(picker.Calls()[0].arguments, (std::vector<std::string> {"Select Image", "PickedImage.png", "512", "gallery"}));
        Settle();
        const engine::Texture sent = Uploaded(UpdateSetting, "profile_picture");
        EXPECT_EQ(sent.Width(), 128);
        EXPECT_EQ(sent.Height(), 128);
        EXPECT_EQ(Sent().Last(UpdateSetting)->FieldNames(), (std::vector<std::string> {"id", "profile_picture", "is_app"}));
        EXPECT_NE(Prefs().GetString(WC::USER_PROFILE_IMG_URL), Server().Root() + "backend/img/profile-1.png") << "the answer's address";
        // Both sprites are emptied so that the wait in the next round cannot be satisfied by the
        // picture of this one.
        Ui().profileImgL->sprite = nullptr;
        Ui().profileImgP->sprite = nullptr;
    }

    // A failed upload keeps the new picture shown and the stored address.
    const std::string stored = Prefs().GetString(WC::USER_PROFILE_IMG_URL);
    engine::Device::SetPlatform(engine::PlatformId::Android);
    picker.ScriptBytes(Png(64, 64));
    Server().Script(UpdateSetting).Status(500);
    // Called directly, without the popup that the button would open first; the delivery and the
    // upload after it are the same.
    Ui().OpenPhotoGallery(SettingUI::ProfileImg);
    Settle();
    EXPECT_NE(Ui().profileImgL->sprite.Get(), nullptr);
    // The picture on the screen and the stored address may differ after a failure: the new picture
    // stays visible, while the preference changes only with a successful answer.
    EXPECT_EQ(Prefs().GetString(WC::USER_PROFILE_IMG_URL), stored);
    EXPECT_EQ(Alert(), std::string(WendroMessage::MESSAGE_SERVER_ERROR) + ": profileImgUpdateAPI wwwget");
    ASSERT_TRUE(PressPopup("OK"));

    // Bytes or a file that are no picture: nothing is sent.
    Server().Recorder().Clear();
    picker.ScriptBytes({'n', 'o', 't'});
    Ui().OpenCamera(SettingUI::GalleryImg);
    // The platform was still Android for the three bytes above, so they came through the callback.
    // Now the same is tried by path, with a file that exists but is empty.
    engine::Device::SetPlatform(engine::PlatformId::IPhone);
    ASSERT_TRUE(engine::Files::AtomicWrite(file, std::vector<std::uint8_t> {}));
    picker.ScriptPath(file.string());
    Ui().OpenCamera(SettingUI::GalleryImg);
    // The frames give the picker time to deliver; without them the record could be empty merely
    // because nothing had arrived yet.
    RunFrames(5);
    Settle();
    EXPECT_TRUE(Sent().All().empty());
}

TEST_F(SettingTabsTest, APickerClosedWithoutAPictureLeavesNothingToDo)
{
    engine::FakePicturePicker& picker = engine::FakePicturePicker::Install();
    OpenAndSettle();
    picker.ScriptNothing();
    ASSERT_TRUE(Tap(ProfilePanel('L') + "ProfileImgFrameL/ProfileImgBtnL"));
    ASSERT_TRUE(PressPopup("Camera"));
    RunFrames(5);
    Settle();
    EXPECT_TRUE(Sent().All().empty());
    // The source is the last argument of the picker call, "gallery" in the profile picture test
    // and "camera" here.
    EXPECT_EQ(picker.Calls().back().arguments.back(), "camera") << "the desktop's chooser is asked for the camera too";
}

} // namespace
