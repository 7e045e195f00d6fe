// The settings screen's account actions: the change of password (an e-mail
// user's), the reset of the learning progress and the deactivation.
#include <string>

#include "account/settings/SettingController.h"
#include "account/settings/SettingUI.h"
#include "engine/core/SceneObject.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Popups.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"

using engine::PreferenceStore;
using WC = WendroConstants;

namespace {

// A field that is not set reads as empty text, so the checks for empty input catch it as well.
std::string TextOf(const engine::Handle<engine::InputField>& field) { return field ? field->GetText() : std::string(); }

void Empty(const engine::Handle<engine::InputField>& field)
{
    if (engine::InputField* input = field.Get())
        input->SetText("");
}

void Show(const engine::Handle<engine::SceneObject>& panel, bool shown)
{
    if (engine::SceneObject* object = panel.Get())
        object->SetActive(shown);
}

void Alert(std::string_view message) { WendroCommon::AlertShow(std::string(message)); }

std::string StoredUserType() { return PreferenceStore::Shared().GetString(WC::USERTYPEKEY); }

} // namespace

void SettingUI::ResetPasswordBtnClick() { Show(resetPasswordPanel, true); }

// The checks run in a fixed order and the first that fails ends the method, so one press shows at
// most one of these alerts and sends nothing unless all of them pass.
void SettingUI::ResetPasswordSubmitBtnClick()
{
    const std::string current = TextOf(currentPasswordIF), fresh = TextOf(newPasswordIF);
    if (current.empty()) {
        Alert(WendroMessage::MESSAGE_ENTER_CURRENT_PASSWORD);
        return;
    }
    if (fresh.empty()) {
        Alert(WendroMessage::MESSAGE_ENTER_NEW_PASSWORD);
        return;
    }
    // The new password is known to be non-empty here, so an empty or unset confirmation field
    // fails this comparison too.
    if (fresh != TextOf(confirmPasswordIF)) {
        Alert(WendroMessage::MESSAGE_ENTER_CONFIRM_PASSWORD);
        return;
    }
    // The network last, right before the request.
    if (!WendroCommon::IsNetworkReachable()) {
        Alert(WendroMessage::MESSAGE_NO_NETWORK);
        return;
    }
    // Only the back end compares the current password.
    if (auto* controller = GetComponent<SettingController>())
        controller->ResetPasswordAPICall(current, fresh);
}

// Clears all three fields before hiding the panel, so the typed passwords are not there when it is
// opened again.
void SettingUI::ResetPasswordCancelBtnClick()
{
    Empty(currentPasswordIF);
    Empty(newPasswordIF);
    Empty(confirmPasswordIF);
    Show(resetPasswordPanel, false);
}

void SettingUI::ResetProgressDataBtnClick()
{
    // A site user has to type the profile password first and continues in
    // ResetProgressData_Password_submitBtnClick; a user of another type only confirms in the
    // popup.
    if (StoredUserType() == WC::UserTypeName(WC::UserType::site)) {
        Show(resetProgressDataPasswordPanel, true);
        return;
    }
    engine::Popups::Show(*this, std::string(WendroMessage::TITLE_APP), std::string(WendroMessage::MESSAGE_PROGRESS_DATA_RESET_CONFIRMATION),
        {{"YES",
             engine::Bind(this,
                 [](SettingUI& ui) {
                     // The user type is read when YES is pressed, not when the popup opens. The
                     // password stays empty because ResetProgressAPICall identifies these users by
                     // their id.
                     if (auto* controller = ui.GetComponent<SettingController>())
                         controller->ResetProgressAPICall(SettingController::ResetProgressDataTag, StoredUserType(), "");
                 })},
            {"NO", {}}});
}

void SettingUI::ResetProgressData_Password_submitBtnClick()
{
    const std::string typed = TextOf(profilePasswordIF_forResetProgressData);
    if (typed.empty()) {
        Alert(WendroMessage::MESSAGE_ENTER_PROFILE_PASSWORD_FOR_RESET_PROGRESS_DATA);
        return;
    }
    // The typed password is compared with the one kept on the device, which
    // ReturnRespondsForResetPassword replaces after a change. A failed read and a missing entry
    // count as a wrong password, so neither lets the reset go on.
    auto stored = engine::CredentialStore::Shared().Read(WC::USERPASSWORD);
    if (!stored || !stored.Value() || typed != *stored.Value()) {
        Alert(WendroMessage::MESSAGE_ENTER_VALID_PROFILE_PASSWORD_FOR_RESET_PROGRESS_DATA);
        return;
    }
    if (!WendroCommon::IsNetworkReachable()) {
        Alert(WendroMessage::MESSAGE_NO_NETWORK);
        return;
    }
    // The field keeps its text.
    Show(resetProgressDataPasswordPanel, false);
    // The typed password goes along with the request, so the local comparison spares a request but
    // does not replace the one sent to the back end.
    if (auto* controller = GetComponent<SettingController>())
        controller->ResetProgressAPICall(SettingController::ResetProgressDataTag, StoredUserType(), typed);
}

// Unlike a submit, a cancel also empties the field.
void SettingUI::ResetProgressData_Password_cancelBtnClick()
{
    Empty(profilePasswordIF_forResetProgressData);
    Show(resetProgressDataPasswordPanel, false);
}

// Nothing is sent until YES is pressed; NO has an empty handler. The local data is cleared later,
// in SettingController::ReturnRespondsForDeleteAccount, when the answer has come.
void SettingUI::DeleteAccountBtnClick()
{
    engine::Popups::Show(*this, std::string(WendroMessage::TITLE_APP), std::string(WendroMessage::MESSAGE_DEACTIVE_ACCOUNT_CONFIRMATION),
        {{"YES",
             engine::Bind(this,
                 [](SettingUI& ui) {
                     if (auto* controller = ui.GetComponent<SettingController>())
                         controller->DeleteAccountAPICall();
                 })},
            {"NO", {}}});
}
