#include "account/login/LoginService.h"

#include "account/login/LoginController.h"
#include "account/login/LoginManager.h"
#include "engine/net/TextureDownload.h"
#include "foundation/TransportFailureAlert.h"

engine::Task LoginService::WebServiceCallPOST(std::string url, engine::WebForm formData, std::string serviceName)
{
    return Send(engine::WebRequest::Post(std::move(url), formData), std::move(serviceName),
        TransportFailureAlert::Tagged(TransportFailureAlert::Login), &LoginController::ReturnResponds);
}

engine::Task LoginService::WebServiceCallGET(std::string url, std::string serviceName)
{
    if (serviceName == LoginLogoImgTag) {
        // The picture worker decodes the logo and keeps it for the next start
        // (replacing the earlier one whole), off the frame thread.
        engine::WebRequest request = engine::WebRequest::Get(std::move(url));
        request.SetDownloadHandler(std::make_unique<engine::TextureDownload>(LoginManager::LogoPath()));
        return Send(std::move(request), std::move(serviceName), NoAlert, &LoginController::ReturnRespondsForLoginLogoTexture);
    }
    return Send(engine::WebRequest::Get(std::move(url)), std::move(serviceName), NoAlert, &LoginController::ReturnResponds);
}
