/*
 * Turns the public calls into running request tasks: each starts the protected task that takes the
 * same arguments, which builds the request and gives it to Send with the common alert and
 * Controller::ReturnResponds as the handler. Those task functions are virtual, so a model that
 * overrides one also changes what the matching public call does.
 */
#include "foundation/WendroWebService.h"

#include "foundation/Controller.h"
#include "foundation/TransportFailureAlert.h"

namespace {
// Takes the request by value and returns it, so a header can be added inside the argument list of
// Send.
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
    // Made before the call because Send's arguments are evaluated in no fixed order: written
    // inline, it could read serviceName after the move had emptied it.
    auto alert = TransportFailureAlert::CommonTask(serviceName);
    return Send(WithHeader(engine::WebRequest::Get(std::move(url)), headerName, headerValue), std::move(serviceName), std::move(alert), &Controller::ReturnResponds);
}

// Sets no header, whereas the four-argument overload sets its header without checking for an empty
// name or value.
engine::Task WendroWebService::WebServiceCallGET(std::string url, std::string serviceName)
{
    auto alert = TransportFailureAlert::CommonTask(serviceName);
    return Send(engine::WebRequest::Get(std::move(url)), std::move(serviceName), std::move(alert), &Controller::ReturnResponds);
}

engine::Task WendroWebService::WebServiceCallPOST(std::string url, engine::WebForm formData, std::string headerName, std::string headerValue, std::string serviceName)
{
    auto alert = TransportFailureAlert::CommonTask(serviceName);
    return Send(WithHeader(engine::WebRequest::Post(std::move(url), formData), headerName, headerValue), std::move(serviceName), std::move(alert),
        &Controller::ReturnResponds);
}

engine::Task WendroWebService::WebServiceCallPOST(std::string url, engine::WebForm formData, std::string serviceName)
{
    auto alert = TransportFailureAlert::CommonTask(serviceName);
    return Send(engine::WebRequest::Post(std::move(url), formData), std::move(serviceName), std::move(alert), &Controller::ReturnResponds);
}
