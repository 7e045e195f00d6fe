/*
 * Turns the chosen speed's form into a POST carrying the caller's one header and passes it to Send
 * with the controller's method for the answer.
 */
#include "account/onboarding/LearningSpeedModel.h"

#include "account/onboarding/LearningSpeedController.h"
#include "foundation/TransportFailureAlert.h"

engine::Task LearningSpeedModel::WebServiceCallPOST(std::string url, engine::WebForm formData, std::string headerName, std::string headerValue)
{
    engine::WebRequest request = engine::WebRequest::Post(std::move(url), formData);
    request.SetHeader(headerName, headerValue);
    // The request is moved away here, so its header has to be set before.
    return Send(std::move(request), UserUpdateTag, TransportFailureAlert::Tagged(TransportFailureAlert::LearningSpeed),
        &LearningSpeedController::ReturnRespondsForUserUpdate);
}
