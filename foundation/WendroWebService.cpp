#include "foundation/WendroWebService.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/net/WebRequest.h"
#include "foundation/Controller.h"
#include "foundation/DebugLog.h"
#include "foundation/TransportFailureAlert.h"

namespace {
engine::WebRequest WithHeader(engine::WebRequest request, const std::string& name, const std::string& value)
{
    request.SetHeader(name, value);
    return request;
}
} // namespace

void WendroWebService::GetServiceMethod(std::string url, std::string headerName, std::string headerValue, std::string serviceName)
{
    StartTask(WebServiceCallGET(std::move(url), std::move(headerName), std::move(headerValue), std::move(serviceName)));
}

void WendroWebService::GetServiceMethod(std::string url, std::string serviceName)
{
    StartTask(WebServiceCallGET(std::move(url), std::move(serviceName)));
}

void WendroWebService::PostServiceMethod(std::string url, engine::WebForm formData, std::string headerName, std::string headerValue, std::string serviceName)
{
    StartTask(WebServiceCallPOST(std::move(url), std::move(formData), std::move(headerName), std::move(headerValue), std::move(serviceName)));
}

void WendroWebService::PostServiceMethod(std::string url, engine::WebForm formData, std::string serviceName)
{
    StartTask(WebServiceCallPOST(std::move(url), std::move(formData), std::move(serviceName)));
}

engine::Task WendroWebService::WebServiceCallGET(std::string url, std::string headerName, std::string headerValue, std::string serviceName)
{
    return CommonRequest(WithHeader(engine::WebRequest::Get(std::move(url)), headerName, headerValue), std::move(serviceName));
}

engine::Task WendroWebService::WebServiceCallGET(std::string url, std::string serviceName)
{
    return CommonRequest(engine::WebRequest::Get(std::move(url)), std::move(serviceName));
}

engine::Task WendroWebService::WebServiceCallPOST(std::string url, engine::WebForm formData, std::string headerName, std::string headerValue, std::string serviceName)
{
    return CommonRequest(WithHeader(engine::WebRequest::Post(std::move(url), formData), headerName, headerValue), std::move(serviceName));
}

engine::Task WendroWebService::WebServiceCallPOST(std::string url, engine::WebForm formData, std::string serviceName)
{
    return CommonRequest(engine::WebRequest::Post(std::move(url), formData), std::move(serviceName));
}

void WendroWebService::ShowLoadingPanel(bool shown)
{
    if (engine::SceneObject* panel = loadingPanel.Get())
        panel->SetActive(shown);
}

engine::Task WendroWebService::CommonRequest(engine::WebRequest request, std::string serviceName)
{
    ShowLoadingPanel(true);
    co_await request;
    ShowLoadingPanel(false);
    if (!request.Succeeded()) {
        TransportFailureAlert::Show(TransportFailureAlert::CommonTask(serviceName));
        co_return;
    }
    if (request.GetMethod() == engine::WebRequest::Method::Get)
        DebugLog::Answer(serviceName, request.Text());
    if (Controller* controller = GetComponent<Controller>())
        controller->ReturnResponds(std::string(request.Text()), serviceName);
}
