// The settings screen's switches (drawn from the stored record, and what a
// press sends), the parental-lock code panel, the reminder time and the link
// with Facebook.
#include <string>
#include <vector>

#include "account/settings/ReminderTime.h"
#include "account/settings/SettingController.h"
#include "account/settings/SettingUI.h"
#include "account/settings/TimePicker.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/FacebookSdk.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/FacebookInvite.h"
#include "foundation/FacebookLogin.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"

using engine::PreferenceStore;
using WC = WendroConstants;
using SC = SettingController;

namespace {

// Puts one sprite on the button images of both screen orientations, so the two layouts cannot show
// different states. A button without an Image component is skipped.
void SetFace(const OrientationTwin<engine::Button>& buttons, const std::shared_ptr<engine::Sprite>& face)
{
    buttons.Each([&](engine::Button& button) {
        if (auto* image = button.GetComponent<engine::Image>())
            image->SetSprite(face);
    });
}

} // namespace

// Shared by the stored switches: reads the record under key, sets the matching face on both
// layouts and returns the state, so that a caller can also show or enable whatever depends on it.
// Drawing changes nothing in the store, so it can be repeated at any time.
bool SettingUI::DrawSwitch(std::string_view key, const engine::Handle<engine::Button>& landscape, const engine::Handle<engine::Button>& portrait,
    const std::shared_ptr<engine::Sprite>& onFace, const std::shared_ptr<engine::Sprite>& offFace)
{
    // Only the exact string "1" means on. "0", an empty string or any other text draws the off
    // face.
    const bool on = PreferenceStore::Shared().GetString(key) == "1";
    SetFace(OrientationTwin(landscape, portrait), on ? onFace : offFace);
    return on;
}

void SettingUI::PushNotificationSwitchUISetup() { DrawSwitch(WC::USER_PUSH_NOTI_STATUS, pushSwitchBtnL, pushSwitchBtnP, switchOnSpt, switchOffSpt); }

void SettingUI::EmailNotificationSwitchUISetup()
{
    DrawSwitch(WC::USER_EMAIL_NOTI_STATUS, emailSwitchBtnL, emailSwitchBtnP, switchOnSpt, switchOffSpt);
}

// The reminder-time panels follow the switch: they are shown only while the stored motivation
// status is "1".
void SettingUI::MotivationSwitchUISetup()
{
    const bool on = DrawSwitch(WC::USER_MOTIVATION_STATUS, motivationSwitchBtnL, motivationSwitchBtnP, switchOnSpt, switchOffSpt);
    OrientationTwin(motivationTimePanelL, motivationTimePanelP).SetActive(on);
}

void SettingUI::NewsEventSwitchUISetup()
{
    DrawSwitch(WC::USER_NEWS_EVENT_STATUS, newsEventSwitchBtnL, newsEventSwitchBtnP, switchOnSpt, switchOffSpt);
}

// Uses the yes and no faces instead of on and off. It also runs as the redraw after an over-18
// press, so the public profile and leaderboard buttons are locked or unlocked by that same press.
void SettingUI::Over18SwitchUISetup()
{
    const bool over18 = DrawSwitch(WC::USER_AGE_OVER_18_STATUS, over18SwitchBtnL, over18SwitchBtnP, switchYesSpt, switchNoSpt);
    // The public switches keep their stored states and faces; only over 18 may press them.
    for (const OrientationTwin<engine::Button>& buttons :
        {OrientationTwin(publicProfileSwitchBtnL, publicProfileSwitchBtnP), OrientationTwin(leaderBoardSwitchBtnL, leaderBoardSwitchBtnP)})
        buttons.SetInteractable(over18);
}

// The edit buttons are visible only while the lock is on, so changing an existing code starts from
// a locked state.
void SettingUI::ParentLockSwitchUISetup()
{
    const bool on = DrawSwitch(WC::USER_PARENTAL_LOCK_STATUS, parentalLockSwitchBtnL, parentalLockSwitchBtnP, switchOnSpt, switchOffSpt);
    OrientationTwin(parentLockEditBtnObjL, parentLockEditBtnObjP).SetActive(on);
}

void SettingUI::PublicProfileSwitchUISetup()
{
    DrawSwitch(WC::USER_PUBLIC_PROFILE_STATUS, publicProfileSwitchBtnL, publicProfileSwitchBtnP, switchOnSpt, switchOffSpt);
}

void SettingUI::LeaderboardSwitchUISetup()
{
    DrawSwitch(WC::USER_PUBLIC_LEADERBOARD_STATUS, leaderBoardSwitchBtnL, leaderBoardSwitchBtnP, switchOnSpt, switchOffSpt);
}

void SettingUI::AudioArchivingSwitchUISetup()
{
    DrawSwitch(WC::USER_AUDIO_ARCHIVE_STATUS, audioArchivingSwitchBtnL, audioArchivingSwitchBtnP, switchOnSpt, switchOffSpt);
}

// Reads no stored key: the hearing switch is drawn with the off face each time.
void SettingUI::HeaingSwitchUISetup() { SetFace(OrientationTwin(hearingSwitchBtnL, hearingSwitchBtnP), switchOffSpt); }

void SettingUI::GoogleSwitchUISetup() { DrawSwitch(WC::USER_GOOGLE_STATUS, linkWithGoogleBtnL, linkWithGoogleBtnP, switchOnSpt, switchOffSpt); }

// The invite buttons appear only while the stored link status is "1", so this has to run again
// after that status changes.
void SettingUI::FacebookSwitchUISetup()
{
    const bool on = DrawSwitch(WC::USER_FACEBOOK_STATUS, linkWithFacebookBtnL, linkWithFacebookBtnP, switchOnSpt, switchOffSpt);
    OrientationTwin(fbInviteBtnObjL, fbInviteBtnObjP).SetActive(on);
}

// The label is built from the stored time, not from the picker, so it shows whatever the record
// holds when this runs.
void SettingUI::MotivationTimeSetup()
{
    OrientationTwin(motivationTimeTextL, motivationTimeTextP).SetText(ReminderTime::Label(PreferenceStore::Shared().GetString(WC::USER_MOTIVATION_TIME)));
}

void SettingUI::ResetPasswordBtnUISetup()
{
    // Visible for everyone; only an e-mail user can press them.
    const bool site = PreferenceStore::Shared().GetString(WC::USERTYPEKEY) == WC::UserTypeName(WC::UserType::site);
    OrientationTwin(resetPasswordBtnL, resetPasswordBtnP).SetInteractable(site);
}

// Common path of the plain on/off switches. It works out the opposite of the stored state, hands
// it to the controller with the server field, the tag and the storage key, then calls the given
// setup method to redraw. With "1" stored, a press sends "0"; with "0" or nothing stored, it sends
// "1". Without a controller nothing is sent, but the redraw still runs.
void SettingUI::ToggleSetting(std::string_view key, const char* field, const char* serviceName, void (SettingUI::*setup)())
{
    // The value stored by the last press: a second press sends the other one.
    const std::string value = PreferenceStore::Shared().GetString(key) == "1" ? "0" : "1";
    if (auto* controller = GetComponent<SettingController>())
        controller->UserUpdateSettingAPICall(field, value, serviceName, key);
    (this->*setup)();
}

void SettingUI::PushNotificationToggleBtnClick()
{
    ToggleSetting(WC::USER_PUSH_NOTI_STATUS, "push_notification", SC::PushNotificationUpdateTag, &SettingUI::PushNotificationSwitchUISetup);
}

void SettingUI::EmailNotificationToggleBtnClick()
{
    ToggleSetting(WC::USER_EMAIL_NOTI_STATUS, "email_notification", SC::EmailNotificationUpdateTag, &SettingUI::EmailNotificationSwitchUISetup);
}

// The redraw passed here also shows or hides the reminder-time panels, so they change together
// with the switch.
void SettingUI::MotivationToggleBtnClick()
{
    ToggleSetting(WC::USER_MOTIVATION_STATUS, "motivation", SC::MotivationUpdateTag, &SettingUI::MotivationSwitchUISetup);
}

void SettingUI::NewsEventToggleBtnClick()
{
    ToggleSetting(WC::USER_NEWS_EVENT_STATUS, "news_event", SC::NewsEventUpdateTag, &SettingUI::NewsEventSwitchUISetup);
}

void SettingUI::Over18ToggleBtnClick()
{
    ToggleSetting(WC::USER_AGE_OVER_18_STATUS, "age_over_adult", SC::AgeOverAdultUpdateTag, &SettingUI::Over18SwitchUISetup);
}

void SettingUI::PublicProfileToggleBtnClick()
{
    ToggleSetting(WC::USER_PUBLIC_PROFILE_STATUS, "public_profile", SC::PublicProfileUpdateTag, &SettingUI::PublicProfileSwitchUISetup);
}

void SettingUI::PublicLeaderboardToggleBtnClick()
{
    ToggleSetting(WC::USER_PUBLIC_LEADERBOARD_STATUS, "public_leaderboard", SC::PublicLeaderboardUpdateTag, &SettingUI::LeaderboardSwitchUISetup);
}

void SettingUI::AudioArchivingToggleBtnClick()
{
    ToggleSetting(WC::USER_AUDIO_ARCHIVE_STATUS, "audio_archive", SC::AudioArchiveUpdateTag, &SettingUI::AudioArchivingSwitchUISetup);
}

// The hearing switch is not sent anywhere.
void SettingUI::HearingToggleBtnClick() {}

// Does not go through ToggleSetting, because this call takes no storage key: only the field, the
// value and the tag are passed.
void SettingUI::GoogleToggleBtnClick()
{
    // Nothing is stored when sending: the switch shows the old state until the answer.
    const std::string value = PreferenceStore::Shared().GetString(WC::USER_GOOGLE_STATUS) == "1" ? "0" : "1";
    if (auto* controller = GetComponent<SettingController>())
        controller->UpdateUserAPICall("google_status", value, SC::GoogleStatusUpdateTag);
    GoogleSwitchUISetup();
}

namespace {

// Returns an empty string both when the read fails and when no code is stored. The callers take an
// empty result as "no code set yet".
std::string StoredParentalCode()
{
    auto code = engine::CredentialStore::Shared().Read(WC::USER_PARENTAL_LOCK_PASS);
    return code && code.Value() ? *code.Value() : std::string();
}

void SetPlaceholder(engine::InputField& field, std::string text)
{
    // The placeholder is held as a more general type, so the cast checks that it really is a Text.
    // A missing or different placeholder is left alone.
    if (auto* placeholder = dynamic_cast<engine::Text*>(field.placeholder.Get()))
        placeholder->text = std::move(text);
}

} // namespace

// Three outcomes: a lock that is on is sent "0"; a lock that is off with no code opens the panel
// to create one; a lock that is off with a code is sent "1". Turning it off sends only the status
// and does not erase the code here, so a later press can turn the lock on again without asking for
// a new one.
void SettingUI::ParentLockToggleBtnClick()
{
    PreferenceStore& preferences = PreferenceStore::Shared();
    auto* controller = GetComponent<SettingController>();
    if (preferences.GetString(WC::USER_PARENTAL_LOCK_STATUS) == "1") {
        if (controller)
            controller->UserUpdateSettingAPICall("parental_lock_on", "0", SC::ParentalLockOnOffUpdateTag, WC::USER_PARENTAL_LOCK_STATUS);
    } else if (StoredParentalCode().empty()) {
        // Nothing is sent: a first code turns the lock on.
        ParentLockBtnClick();
    } else if (controller) {
        // Stored at once: the gate closes unless the code was entered in this run.
        controller->UserUpdateSettingAPICall("parental_lock_on", "1", SC::ParentalLockOnOffUpdateTag, WC::USER_PARENTAL_LOCK_STATUS);
    }
    // Runs after each of the branches. When only the code panel was opened, the status has not
    // changed and the switch keeps its off face.
    ParentLockSwitchUISetup();
    IsNeedToUnlockParentalLock();
}

// Opens the code panel for a first code. The field for the current code is hidden, since there is
// nothing to compare it with; ParentLockEditBtnClick uses the same panel and shows that field
// again.
void SettingUI::ParentLockBtnClick()
{
    if (engine::InputField* fresh = parentLockNewIF.Get()) {
        fresh->SetText("");
        SetPlaceholder(*fresh, "Enter code to parental lock");
    }
    if (engine::SceneObject* panel = parentLockSetPanel.Get())
        panel->SetActive(true);
    if (engine::Text* heading = parentalLockDescriptionText.Get())
        heading->text = "Please setup parent lock code";
    if (engine::InputField* current = parentLockCurrentIF.Get())
        current->Owner().SetActive(false);
}

// Opens the same panel to change a code. Both fields are emptied first, so text left from an
// earlier, cancelled attempt does not reappear.
void SettingUI::ParentLockEditBtnClick()
{
    if (engine::InputField* current = parentLockCurrentIF.Get()) {
        current->SetText("");
        current->Owner().SetActive(true);
        SetPlaceholder(*current, "Enter current parental lock code");
    }
    if (engine::InputField* fresh = parentLockNewIF.Get()) {
        fresh->SetText("");
        SetPlaceholder(*fresh, "Enter new parental lock code");
    }
    if (engine::SceneObject* panel = parentLockSetPanel.Get())
        panel->SetActive(true);
    if (engine::Text* heading = parentalLockDescriptionText.Get())
        heading->text = "Please update parent lock code";
}

// Checks run in a fixed order: the current code first, and only if one is stored, then the new
// one. The first failure ends the method, so the user sees one alert at a time.
void SettingUI::ParentLockSetSubmitBtnClick()
{
    const bool stored = !StoredParentalCode().empty();
    // A missing input field reads as an empty string and so ends in the same alert as a field left
    // blank.
    const std::string current = parentLockCurrentIF ? parentLockCurrentIF->GetText() : std::string();
    const std::string fresh = parentLockNewIF ? parentLockNewIF->GetText() : std::string();
    // The lambda returns void, which lets each check show its alert and leave the method in a
    // single return statement.
    auto alert = [](std::string_view message) { WendroCommon::AlertShow(std::string(message)); };
    // Each failing check alerts and sends nothing; the panel stays open as typed.
    if (stored && current.empty())
        return alert(WendroMessage::MESSAGE_ENTER_CURRENT_PARENTAL_PASSWORD);
    if (stored && current != WC::PARENTAL_PASS)
        return alert(WendroMessage::MESSAGE_INVALID_CURRENT_PARENTAL_PASSWORD);
    // The wording depends on the case: with a stored code the alert asks for a new one, otherwise
    // for a first one.
    if (fresh.empty())
        return alert(stored ? WendroMessage::MESSAGE_ENTER_NEW_PARENTAL_PASSWORD : WendroMessage::MESSAGE_ENTER_PARENTAL_PASSWORD);
    if (!WendroCommon::IsValid4DigitNumericCode(fresh))
        return alert(WendroMessage::MESSAGE_ENTER_VALID_4DIGIT_NUMERIC_PARENTAL_PASSWORD);
    // "parental_lock_on" "1" travels with the code; the panel stays open until the answer.
    if (auto* controller = GetComponent<SettingController>())
        controller->UserUpdateSettingAPICall("parental_lock", fresh, SC::ParentalLockUpdateTag, WC::USER_PARENTAL_LOCK_PASS);
}

void SettingUI::ParentLockSetCancleBtnClick()
{
    if (engine::SceneObject* panel = parentLockSetPanel.Get())
        panel->SetActive(false);
    // This empties the gate's own password field, not the fields of the panel being closed; the
    // new-code field is emptied when the panel is next opened.
    if (engine::InputField* gate = parentLockPasswordIF.Get())
        gate->SetText("");
}

void SettingUI::MotivationTimeBtnClick()
{
    engine::SceneObject* panel = timePickerPanel.Get();
    if (!panel)
        return;
    // The panel is shown before the stored time is read, so it opens even when that time cannot be
    // parsed.
    panel->SetActive(true);
    // A time that cannot be read leaves the picker as it was.
    if (auto opening = ReminderTime::Opening(PreferenceStore::Shared().GetString(WC::USER_MOTIVATION_TIME)))
        if (auto* picker = panel->GetComponent<TimePicker>())
            picker->SetTimePicker(opening->hour, opening->minutes, opening->meridiem);
}

// Takes the same time in two forms: the first string is sent and goes with the storage key, the
// second is only displayed. They must describe the same time, because MotivationTimeSetup later
// rebuilds the label from the stored one.
void SettingUI::UpdateMotivationTimeByAPI(const std::string& _motivationTime, const std::string& _showMotivationTime)
{
    // The labels show the picked time now; the answer does not redraw them.
    OrientationTwin(motivationTimeTextL, motivationTimeTextP).SetText(_showMotivationTime);
    if (auto* controller = GetComponent<SettingController>())
        controller->UserUpdateSettingAPICall("motivation_time", _motivationTime, SC::MotivationTimeUpdateTag, WC::USER_MOTIVATION_TIME);
}

// Unlinking needs only the status "0" and no Facebook session. Linking depends on how far the SDK
// is: already logged in sends "1" directly, initialized starts the login, and otherwise
// initialization comes first, with OnInitComplete starting the login and HandleResult sending the
// "1".
void SettingUI::FacebookToggleBtnClick()
{
    auto* controller = GetComponent<SettingController>();
    if (PreferenceStore::Shared().GetString(WC::USER_FACEBOOK_STATUS) == "1") {
        // The answer redraws the switch.
        if (controller)
            controller->UpdateUserAPICall("fb_status", "0", SC::FbStatusUpdateTag);
        return;
    }
    engine::FacebookSdk& facebook = engine::FacebookSdk::Current();
    if (facebook.IsLoggedIn()) {
        if (controller)
            controller->UpdateUserAPICall("fb_status", "1", SC::FbStatusUpdateTag);
    } else if (facebook.IsInitialized()) {
        CallFBLogin();
    } else {
        // Login must wait for initialization, so it is started from the callback and not on the
        // next line.
        facebook.Init(engine::Bind(this, &SettingUI::OnInitComplete));
    }
    // Draws from the stored status, so a press that has only started a login does not show the
    // switch as on.
    FacebookSwitchUISetup();
}

void SettingUI::CallFBLogin() { FacebookLogin::Start({"public_profile", "email", "user_friends"}, engine::Bind(this, &SettingUI::HandleResult)); }

void SettingUI::OnInitComplete() { CallFBLogin(); }

// A login that did not succeed sends nothing, so the stored link status and the switch stay as
// they were.
void SettingUI::HandleResult(const engine::FacebookResult* result)
{
    // Nothing of the result (its token) is kept: the link status "1" is sent instead.
    if (!FacebookLogin::LoggedIn(result))
        return;
    if (auto* controller = GetComponent<SettingController>())
        controller->UpdateUserAPICall("fb_status", "1", SC::FbStatusUpdateTag);
}

void SettingUI::FacebookInviteFriend() { FacebookInvite::Share(); }
