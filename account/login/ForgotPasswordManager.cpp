#include "account/login/ForgotPasswordManager.h"

#include "account/login/LoginController.h"
#include "account/login/LoginManager.h"
#include "engine/ui/InputField.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroMessage.h"

void ForgotPasswordManager::SubmitBtnClick()
{
    const std::string email = emailIF ? emailIF->GetText() : std::string();
    if (email.empty()) {
        WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_ENTER_EMAIL));
        return;
    }
    if (!WendroCommon::IsValidEmailAddress(email)) {
        WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_VALID_EMAIL));
        return;
    }
    if (!WendroCommon::IsNetworkReachable()) {
        WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_NO_NETWORK));
        return;
    }
    if (auto* controller = GetComponent<LoginController>())
        controller->ForgotPasswordHandler(email);
}

void ForgotPasswordManager::CancelBtnClick()
{
    if (auto* manager = GetComponent<LoginManager>())
        manager->ForgotPasswordCancelBtnClick();
}
