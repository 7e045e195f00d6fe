/*
 * Passes the panel's two buttons on to components of the same object: a checked address goes to
 * LoginController, which sends the request, and cancel goes to LoginManager, which hides the
 * panel.
 */
#include "account/login/ForgotPasswordManager.h"

#include "account/login/FormChecks.h"
#include "account/login/LoginController.h"
#include "account/login/LoginManager.h"
#include "engine/ui/InputField.h"

void ForgotPasswordManager::SubmitBtnClick()
{
    const std::string email = emailIF ? emailIF->GetText() : std::string();
    if (!FormChecks::EmailAccepted(email) || !FormChecks::NetworkReachable())
        return;
    if (auto* controller = GetComponent<LoginController>())
        controller->ForgotPasswordHandler(email);
}

void ForgotPasswordManager::CancelBtnClick()
{
    if (auto* manager = GetComponent<LoginManager>())
        manager->ForgotPasswordCancelBtnClick();
}
