#include "account/login/LoginService.h"

#include "account/login/LoginController.h"
#include "foundation/TransportFailureAlert.h"

engine::Task LoginService::WebServiceCallPOST(std::string url, engine::WebForm formData, std::string serviceName)
{
    return Send(engine::WebRequest::Post(std::move(url), formData), std::move(serviceName),
        TransportFailureAlert::Tagged(TransportFailureAlert::LOGIN), &LoginController::ReturnResponds);
}

engine::Task LoginService::WebServiceCallGET(std::string url, std::string serviceName)
{
    if (serviceName == LOGIN_LOGO_IMG)
        return Send(engine::WebRequest::GetTexture(std::move(url)), std::move(serviceName), NoAlert, &LoginController::ReturnRespondsForLoginLogoTexture);
    return Send(engine::WebRequest::Get(std::move(url)), std::move(serviceName), NoAlert, &LoginController::ReturnResponds);
}
