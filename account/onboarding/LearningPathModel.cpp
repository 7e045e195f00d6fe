/*
 * Posts the learning-path screen's requests with the header the caller supplies and leaves sending
 * and delivery to the base class's Send.
 */
#include "account/onboarding/LearningPathModel.h"

#include "foundation/Controller.h"
#include "foundation/TransportFailureAlert.h"

namespace {
// The transport error whose answer still goes to the controller.
constexpr const char* Unauthorized = "401 Unauthorized";
} // namespace

engine::Task LearningPathModel::WebServiceCallPOST(std::string url, engine::WebForm formData, std::string headerName, std::string headerValue, std::string serviceName)
{
    engine::WebRequest request = engine::WebRequest::Post(std::move(url), formData);
    request.SetHeader(headerName, headerValue);
    FailureRule failure {TransportFailureAlert::Tagged(TransportFailureAlert::Path), Unauthorized};
    // ReturnResponds is virtual, so a call through this base-class pointer lands in the override
    // of the controller it is made on.
    return Send(std::move(request), std::move(serviceName), std::move(failure), &Controller::ReturnResponds);
}
