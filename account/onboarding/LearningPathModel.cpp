/*
 * Sends the learning-path screen's POST requests with the header its caller supplies, and routes
 * each answer by service name to a controller handler, or to a logging fallback when the name is
 * unknown.
 */
#include "account/onboarding/LearningPathModel.h"

#include "account/onboarding/LearningPathController.h"
#include "engine/core/Log.h"
#include "foundation/TransportFailureAlert.h"

namespace {
// The transport error whose answer still goes to the controller.
constexpr const char* Unauthorized = "401 Unauthorized";
} // namespace

engine::Task LearningPathModel::WebServiceCallPOST(std::string url, engine::WebForm formData, std::string headerName, std::string headerValue, std::string serviceName)
{
    engine::WebRequest request = engine::WebRequest::Post(std::move(url), formData);
    request.SetHeader(headerName, headerValue);
    FailureRule failure {TransportFailureAlert::Tagged(TransportFailureAlert::PATH), Unauthorized};
    // The name is compared before it is moved into Send, and each branch returns, so no later
    // comparison reads a moved-from string.
    if (serviceName == LEARNING_PATH)
        return Send(std::move(request), std::move(serviceName), std::move(failure), &LearningPathController::ReturnResponds);
    if (serviceName == USER_UPDATE)
        return Send(std::move(request), std::move(serviceName), std::move(failure), &LearningPathController::ReturnRespondsForUserUpdate);
    return Send(std::move(request), std::move(serviceName), std::move(failure), &LearningPathModel::Dropped);
}

// Takes the service name as well as the text, so that the warning can tell which request had no
// handler.
void LearningPathModel::Dropped(const std::string&, const std::string& serviceName)
{
    engine::Log::Warning("LearningPathModel: no handler for the answers of \"" + serviceName + "\"; dropped");
}
