#include "account/login/LoginService.h"

#include "account/login/LoginController.h"
#include "engine/media/Texture.h"
#include "engine/net/WebRequest.h"
#include "foundation/TransportFailureAlert.h"

engine::Task LoginService::WebServiceCallPOST(std::string url, engine::WebForm formData, std::string serviceName)
{
    engine::WebRequest request = engine::WebRequest::Post(std::move(url), formData);
    ShowLoadingPanel(true);
    co_await request;
    ShowLoadingPanel(false);
    if (!request.Succeeded()) {
        TransportFailureAlert::Show(TransportFailureAlert::Tagged(TransportFailureAlert::LOGIN));
        co_return;
    }
    auto* controller = GetComponent<LoginController>();
    if (!controller)
        co_return;
    if (serviceName == LOGIN)
        controller->ReturnRespondsForLogin(std::string(request.Text()));
    else if (serviceName == FORGOT_PASSWORD)
        controller->ReturnRespondsForForgotPassword(std::string(request.Text()));
}

engine::Task LoginService::WebServiceCallGET(std::string url, std::string serviceName)
{
    const bool picture = serviceName == LOGIN_LOGO_IMG;
    engine::WebRequest request = picture ? engine::WebRequest::GetTexture(std::move(url)) : engine::WebRequest::Get(std::move(url));
    ShowLoadingPanel(true);
    co_await request;
    ShowLoadingPanel(false);
    auto* controller = GetComponent<LoginController>();
    if (!request.Succeeded() || !controller)
        co_return;
    if (picture) {
        if (auto texture = request.DownloadedTexture())
            controller->ReturnRespondsForLoginLogoTexture(*texture);
    } else if (serviceName == LOGIN_LOGO) {
        controller->ReturnRespondsForLoginLogo(std::string(request.Text()));
    }
}
