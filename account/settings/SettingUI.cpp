// The settings screen's frame: the start, the token check and the first load
// of the user record, the six tabs, the portrait side menu, the parental-lock
// gate, the way out, and the refresh operations of the settings answers.
#include "account/settings/SettingUI.h"

#include "account/settings/SettingController.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/MoveTo.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"

using engine::PreferenceStore;
using WC = WendroConstants;

namespace {

// The stored parental-lock code (kept in the secure credential store).
std::string StoredParentalCode()
{
    // A failed read and a code that was never stored both come out as an empty string, so callers
    // need only one test for "no code".
    auto code = engine::CredentialStore::Shared().Read(WC::USER_PARENTAL_LOCK_PASS);
    return code && code.Value() ? *code.Value() : std::string();
}

// A button's fill and its first text label among its children.
void MarkTab(engine::Button* btn, engine::Color fill, engine::Color ink)
{
    // Callers pass what a handle's Get() returned, so a tab without a button in the scene arrives
    // here as null and is skipped.
    if (!btn)
        return;
    if (auto* image = btn->GetComponent<engine::Image>())
        image->color = fill;
    // Only direct children are looked at, and the search ends at the first one with a Text; a
    // second label would keep its old colour.
    for (std::size_t i = 0; i < btn->Owner().ChildCount(); ++i)
        if (auto* label = btn->Owner().Child(i)->GetComponent<engine::Text>()) {
            label->color = ink;
            return;
        }
}

// The load runs asynchronously and its result is dropped, so code after a call to Open still runs
// in the present scene.
void Open(std::string_view scene) { (void)engine::Engine::Current().Scenes().LoadSceneAsync(scene); }

} // namespace

void SettingUI::Start()
{
    // The Android plug-in's one image callback.
    engine::PicturePicker::Current().SetImageCallback(engine::Bind(this, &SettingUI::imageHandle));
    // The repeats after a renewal that do not depend on what was sent; a
    // switch's change names its own when it is sent (SettingController).
    renewal.Repeat(SettingController::UserDetailsTag, "UpdateSettingFromServer", engine::Bind(this, &SettingUI::UpdateSettingFromServer));
    // Both list tags repeat the same operation, and that operation sends both list requests; when
    // either answer is rejected, the speeds and the paths are both asked for again.
    renewal.Repeat(SettingController::LearningSpeedListTag, "LearningSettingSetup", engine::Bind(this, &SettingUI::LearningSettingSetup));
    renewal.Repeat(SettingController::LearningPathListTag, "LearningSettingSetup", engine::Bind(this, &SettingUI::LearningSettingSetup));
    renewal.Repeat(SettingController::HearingUpdateTag, "HearingToggleBtnClick", engine::Bind(this, &SettingUI::HearingToggleBtnClick));

    // The menu and its button are kept as opposites: with the menu in view at x = 110 the button
    // is hidden, and with the menu aside at x = -110 it is shown. Start sets the first state
    // without a slide.
    if (engine::SceneObject* menu = swipePanelForPortrait.Get())
        menu->Rect().SetLocalPosition(SideMenuInView);
    if (engine::SceneObject* button = swipeBtn.Get())
        button->SetActive(false);
    // The gate closes over the scene as it stands, before anything is asked:
    // with no network or a slow load, the unfilled screen is still guarded.
    IsNeedToUnlockParentalLock();

    // Returning here leaves the tabs unfilled and schedules nothing for later; the image callback,
    // the repeats and the gate are already set by this point.
    if (!WendroCommon::IsNetworkReachable()) {
        WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_NO_NETWORK));
        return;
    }
    // A token already in memory lets the record be requested at once. Without one, a token is
    // requested first and the load waits for RepeatDelay.
    if (!WC::ACCESS_TOKEN.empty()) {
        UpdateSettingFromServer();
        return;
    }
    // This returns before the token has come, which is why the load below is put off instead of
    // being called directly.
    ValidAccessTokenRetrieve();
    // Once, whether or not the new token has arrived by then.
    Invoke("UpdateSettingFromServer", TokenRenewalRetry::RepeatDelay, engine::Bind(this, &SettingUI::UpdateSettingFromServer));
}

void SettingUI::Update()
{
    // A swipe takes the same path as the menu's buttons, so the menu's place and the button's
    // visibility change together either way.
    switch (engine::Input::Swipe()) {
    case engine::SwipeDirection::Left: SwipeLeftBtnClick(); break;
    case engine::SwipeDirection::Right: SwipeRightBtnClick(); break;
    case engine::SwipeDirection::None: break;
    }
    // The platform is tested first, so the back key is read on Android only.
    if (engine::Device::Platform() == engine::PlatformId::Android && engine::Input::BackKey())
        WendroCommon::AndroidBackBtnFunction();
}

void SettingUI::UpdateSettingFromServer()
{
    // The controller is looked up on this component's own object; if it is absent, no request goes
    // out and the screen stays as it is.
    if (auto* controller = GetComponent<SettingController>())
        controller->GetUserDetailsAPICall(SettingController::UserDetailsTag);
}

// Takes the same steps as OpenTab for the Profile tab except the closing slide of the menu. A tab
// the user opened while the answer was on its way is closed again in favour of Profile.
void SettingUI::UpdatedUserSetting_Complete()
{
    SettingScreenSetup();
    // The side menu stays where it is.
    AllBtnnDeselect();
    if (engine::Text* title = settingTitleTextForP.Get())
        title->text = "Profile";
    SelectIndivitualPanel(profileBtnL.Get(), profilePanelL.Get());
    SelectIndivitualPanel(profileBtnP.Get(), profilePanelP.Get());
}

void SettingUI::SettingScreenSetup()
{
    // Checked a second time after Start, because the lock status or the code may have changed
    // since the scene opened.
    IsNeedToUnlockParentalLock();
    ProfileSettingSetup();
    NotificationSettingSetup();
    LearningSettingSetup();
    PrivacySettingSetup();
    HeaingSwitchUISetup();
    AccountSettingSetup();
}

void SettingUI::ValidAccessTokenRetrieve() { renewal.ValidAccessTokenRetrieve(); }

// What gets repeated comes from the registrations held in `renewal`, so Start must have made them
// before an answer can be rejected.
void SettingUI::InvalidAccessTokenForService(const std::string& serviceName) { renewal.InvalidAccessTokenForService(serviceName); }

void SettingUI::IsNeedToUnlockParentalLock()
{
    // Exactly "1" means on; any other text leaves the gate alone.
    if (PreferenceStore::Shared().GetString(WC::USER_PARENTAL_LOCK_STATUS) != "1")
        return;
    const std::string code = StoredParentalCode();
    // PARENTAL_PASS holds the code last accepted by ParentLockSubmitBtnClick. With "4821" stored
    // and PARENTAL_PASS empty, the gate is raised; once "4821" has been entered the two match and
    // later checks return here. If the stored code then becomes "7305" while PARENTAL_PASS is
    // still "4821", the gate is raised again.
    if (code.empty() || code == WC::PARENTAL_PASS)
        return;
    if (engine::SceneObject* gate = parentLockPanel.Get())
        gate->SetActive(true);
}

engine::Task SettingUI::MoveTo(engine::Vec2 startPos, engine::Vec2 endPos, engine::Seconds time, engine::Handle<engine::SceneObject> moveObj)
{
    // The leading :: is needed: a plain MoveTo would find this member first and call itself
    // without end.
    return ::MoveTo(startPos, endPos, time, std::move(moveObj));
}

void SettingUI::AllBtnnDeselect()
{
    // Both copies of all six tabs are closed, whichever was open, so no caller has to remember the
    // current tab. Missing buttons or panels are passed as null, which the helper accepts.
    DeselectIndivitualPanel(profileBtnL.Get(), profilePanelL.Get());
    DeselectIndivitualPanel(profileBtnP.Get(), profilePanelP.Get());
    DeselectIndivitualPanel(notificationBtnL.Get(), notificationPanelL.Get());
    DeselectIndivitualPanel(notificationBtnP.Get(), notificationPanelP.Get());
    DeselectIndivitualPanel(learningBtnL.Get(), learningPanelL.Get());
    DeselectIndivitualPanel(learningBtnP.Get(), learningPanelP.Get());
    DeselectIndivitualPanel(privacyBtnL.Get(), privacyPanelL.Get());
    DeselectIndivitualPanel(privacyBtnP.Get(), privacyPanelP.Get());
    DeselectIndivitualPanel(accessBtnL.Get(), accessibilityPanelL.Get());
    DeselectIndivitualPanel(accessBtnP.Get(), accessibilityPanelP.Get());
    DeselectIndivitualPanel(accountBtnL.Get(), accountPanelL.Get());
    DeselectIndivitualPanel(accountBtnP.Get(), accountPanelP.Get());
}

void SettingUI::SelectIndivitualPanel(engine::Button* btn, engine::SceneObject* panel)
{
    MarkTab(btn, selectBtnColor, engine::Color::White());
    // The button and the panel are tested separately, so a panel still opens when its button is
    // missing.
    if (panel)
        panel->SetActive(true);
}

void SettingUI::DeselectIndivitualPanel(engine::Button* btn, engine::SceneObject* panel)
{
    MarkTab(btn, deselectBtnColor, engine::Color::Black());
    if (panel)
        panel->SetActive(false);
}

void SettingUI::OpenTab(const char* title, engine::Button* btnL, engine::SceneObject* panelL, engine::Button* btnP, engine::SceneObject* panelP)
{
    // Closing comes before selecting; in the other order the chosen tab's own panels would be
    // hidden again.
    AllBtnnDeselect();
    if (engine::Text* heading = settingTitleTextForP.Get())
        heading->text = title;
    SelectIndivitualPanel(btnL, panelL);
    SelectIndivitualPanel(btnP, panelP);
    // Also in landscape: the portrait menu is aside when the screen turns.
    SwipeLeftBtnClick();
}

void SettingUI::ProfileBtnClick() { OpenTab("Profile", profileBtnL.Get(), profilePanelL.Get(), profileBtnP.Get(), profilePanelP.Get()); }

void SettingUI::NotificationBtnClick()
{
    OpenTab("Notifications", notificationBtnL.Get(), notificationPanelL.Get(), notificationBtnP.Get(), notificationPanelP.Get());
}

void SettingUI::LearningBtnClick() { OpenTab("Learning", learningBtnL.Get(), learningPanelL.Get(), learningBtnP.Get(), learningPanelP.Get()); }

void SettingUI::PrivacyBtnClick() { OpenTab("Privacy", privacyBtnL.Get(), privacyPanelL.Get(), privacyBtnP.Get(), privacyPanelP.Get()); }

void SettingUI::AccessibilityBtnClick()
{
    OpenTab("Accessibility", accessBtnL.Get(), accessibilityPanelL.Get(), accessBtnP.Get(), accessibilityPanelP.Get());
}

void SettingUI::AccountBtnClick() { OpenTab("Account", accountBtnL.Get(), accountPanelL.Get(), accountBtnP.Get(), accountPanelP.Get()); }

void SettingUI::SwipeLeftBtnClick()
{
    // The slide starts from where the menu stands, not from SideMenuInView. A tab chosen with the
    // menu already aside therefore slides from -110 to -110 and nothing jumps.
    if (engine::SceneObject* menu = swipePanelForPortrait.Get())
        StartTask(MoveTo(menu->Rect().LocalPosition(), SideMenuAside, SideMenuMove, menu));
    // Shown as the slide begins, without waiting for its 0.25 seconds to pass.
    if (engine::SceneObject* button = swipeBtn.Get())
        button->SetActive(true);
}

void SettingUI::SwipeRightBtnClick()
{
    if (engine::SceneObject* menu = swipePanelForPortrait.Get())
        StartTask(MoveTo(menu->Rect().LocalPosition(), SideMenuInView, SideMenuMove, menu));
    if (engine::SceneObject* button = swipeBtn.Get())
        button->SetActive(false);
}

void SettingUI::ParentLockSubmitBtnClick()
{
    engine::InputField* field = parentLockPasswordIF.Get();
    const std::string typed = field ? field->GetText() : std::string();
    // Empty input has to be turned away before the comparison: StoredParentalCode also returns an
    // empty string when there is no code, and the two would count as equal.
    if (typed.empty()) {
        WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_ENTER_PARENTAL_PASSWORD));
        return;
    }
    if (typed != StoredParentalCode()) {
        WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_ENTER_VALID_PARENTAL_PASSWORD));
        return;
    }
    // The field keeps its text.
    WC::PARENTAL_PASS = typed;
    // By now the code is remembered in PARENTAL_PASS, so the checks that follow each refresh find
    // a match and do not bring the gate back.
    if (engine::SceneObject* gate = parentLockPanel.Get())
        gate->SetActive(false);
}

void SettingUI::ParentLockCancleBtnClick()
{
    // PARENTAL_PASS is left as it was, so a user who cancels and later returns to this scene meets
    // the gate again.
    if (engine::InputField* field = parentLockPasswordIF.Get())
        field->SetText("");
    // The gate stays up until the scene changes.
    Open(WC::DASHBOARD_SCENE);
}

void SettingUI::BackBtnClick() { Open(WC::DASHBOARD_SCENE); }

void SettingUI::GoToPrivacyPolicy()
{
    (void)PreferenceStore::Shared().SetString(WC::SELECTED_ABOUT_MENU, "privacy");
    // The menu choice is written before the load is requested, so it is already in the store when
    // the next scene starts.
    Open(WC::ABOUT_SCENE);
}

void SettingUI::NotificationSettingSetup()
{
    PushNotificationSwitchUISetup();
    EmailNotificationSwitchUISetup();
    MotivationSwitchUISetup();
    NewsEventSwitchUISetup();
    MotivationTimeSetup();
}

void SettingUI::LearningSettingSetup()
{
    auto* controller = GetComponent<SettingController>();
    if (!controller)
        return;
    // Unlike the switch fillers, this one sends requests; the rows are drawn separately, by
    // LearningSpeedUISetup and LearningPathUISetup.
    controller->LearningSpeedAPICall(SettingController::LearningSpeedListTag);
    controller->LearningPathAPICall(SettingController::LearningPathListTag);
}

void SettingUI::PrivacySettingSetup()
{
    Over18SwitchUISetup();
    ParentLockSwitchUISetup();
    PublicProfileSwitchUISetup();
    LeaderboardSwitchUISetup();
    AudioArchivingSwitchUISetup();
}

void SettingUI::AccessibilitySettingSetup() { HeaingSwitchUISetup(); }

void SettingUI::AccountSettingSetup()
{
    GoogleSwitchUISetup();
    FacebookSwitchUISetup();
    ResetPasswordBtnUISetup();
}

void SettingUI::UpdateAboutMeText()
{
    // The stored text as it is: no greeting in its place.
    OrientationTwin(aboutMeTextL, aboutMeTextP).SetText(PreferenceStore::Shared().GetString(WC::USER_ABOUT_ME_TEXT));
    // Showing the label and hiding the field ends editing in both layouts, whichever one the text
    // was typed in.
    OrientationTwin(aboutMeTextL, aboutMeTextP).SetActive(true);
    OrientationTwin(aboutMeIFL, aboutMeIFP).SetActive(false);
}

void SettingUI::UpdateLocationText()
{
    OrientationTwin(LocationTextL, LocationTextP).SetText(PreferenceStore::Shared().GetString(WC::USER_LOCATION_TEXT));
    OrientationTwin(LocationTextL, LocationTextP).SetActive(true);
    OrientationTwin(locationIFL, locationIFP).SetActive(false);
}

// Each of these one-line operations redraws a single setting, so an answer leaves the other tabs
// and any open edit field untouched.
void SettingUI::UpdatePushNotificationStatus() { PushNotificationSwitchUISetup(); }
void SettingUI::UpdateEmailNotificationStatus() { EmailNotificationSwitchUISetup(); }
void SettingUI::UpdateMotivationStatus() { MotivationSwitchUISetup(); }
void SettingUI::UpdateNewsEventStatus() { NewsEventSwitchUISetup(); }
void SettingUI::UpdateOver18Status() { Over18SwitchUISetup(); }
void SettingUI::UpdatePublicProfileStatus() { PublicProfileSwitchUISetup(); }
void SettingUI::UpdatePublicLeaderboardStatus() { LeaderboardSwitchUISetup(); }
void SettingUI::UpdateAudioArchivingStatus() { AudioArchivingSwitchUISetup(); }
void SettingUI::UpdateHearingStatus() { HeaingSwitchUISetup(); }
void SettingUI::UpdateGoogleStatus() { GoogleSwitchUISetup(); }
void SettingUI::UpdateFbStatus() { FacebookSwitchUISetup(); }

void SettingUI::UpdateParentalLockOnOffToggle()
{
    ParentLockSwitchUISetup();
    // Turning the lock on can raise the gate at once, when the stored code has not been entered in
    // this run.
    IsNeedToUnlockParentalLock();
}

void SettingUI::UpdateParentalLock()
{
    // This is the gate's own field, which still holds the last accepted code because submitting
    // does not clear it. Emptied here, it is blank if the check below raises the gate.
    if (engine::InputField* field = parentLockPasswordIF.Get())
        field->SetText("");
    if (engine::SceneObject* panel = parentLockSetPanel.Get())
        panel->SetActive(false);
    IsNeedToUnlockParentalLock();
}

void SettingUI::LearningSpeedUISetup()
{
    // The list builder takes a reference, so each layout's parent is tested first; one missing
    // parent does not stop the other list from being filled.
    if (engine::SceneObject* landscape = learningSpeedContentParentL.Get())
        LearningSpeedUIListSetup(*landscape);
    if (engine::SceneObject* portrait = learningSpeedContentParentP.Get())
        LearningSpeedUIListSetup(*portrait);
}

void SettingUI::LearningPathUISetup()
{
    // The arrows are reset in both copies before any rows are built, even if a list's parent is
    // missing.
    OrientationTwin(LearningPathBtnArrowImgL, LearningPathBtnArrowImgP).Each([&](engine::Image& arrow) { arrow.SetSprite(arrowDown); });
    // The builder needs the rows' parent and the button's label together; a layout lacking either
    // is skipped whole, and the other is still filled.
    if (engine::SceneObject* landscape = learningPathContentParentL.Get(); landscape && LearningPathBtnTextL)
        LearningPathUIListSetup(*landscape, *LearningPathBtnTextL);
    if (engine::SceneObject* portrait = learningPathContentParentP.Get(); portrait && LearningPathBtnTextP)
        LearningPathUIListSetup(*portrait, *LearningPathBtnTextP);
}

void SettingUI::PasswordResetSuccess()
{
    // The list holds the addresses of the handles, so the loop works on the members themselves
    // without copying them. Emptying the fields keeps the passwords from reappearing when the
    // panel is next opened.
    for (const engine::Handle<engine::InputField>* field : {&confirmPasswordIF, &newPasswordIF, &currentPasswordIF})
        if (engine::InputField* input = field->Get())
            input->SetText("");
    if (engine::SceneObject* panel = resetPasswordPanel.Get())
        panel->SetActive(false);
}
