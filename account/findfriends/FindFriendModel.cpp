/*
 * Sends the find-friends requests with their authorization header and passes the answers to the
 * controller on the same object, which sorts them by service name.
 */
#include "account/findfriends/FindFriendModel.h"

#include "account/findfriends/FindFriendController.h"
#include "foundation/TransportFailureAlert.h"

engine::Task FindFriendModel::WebServiceCallPOST(std::string url, engine::WebForm formData, std::string headerName, std::string headerValue, std::string serviceName)
{
    engine::WebRequest request = engine::WebRequest::Post(std::move(url), formData);
    request.SetHeader(headerName, headerValue);
    return Send(std::move(request), std::move(serviceName), TransportFailureAlert::Tagged(TransportFailureAlert::FindFriend), &FindFriendModel::HandOn);
}

void FindFriendModel::HandOn(const std::string& jsonString, const std::string& serviceName)
{
    // Looked up when the answer arrives; with no controller there, the answer is dropped.
    if (auto* controller = GetComponent<FindFriendController>())
        FindFriendController::Routes.Dispatch(*controller, serviceName, jsonString);
}
