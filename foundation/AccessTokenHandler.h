#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/net/WebForm.h"
#include "foundation/AnswerRoutes.h"

// Requests a new bearer token with the stored credentials ("users/token.json")
// and keeps it in WendroConstants::ACCESS_TOKEN. On every screen object that
// makes protected requests; it does nothing when the screen starts.
class AccessTokenHandler : public engine::Component {
public:
    // Sends the token request; `_type` is not read: the form names the in-memory
    // USER_TYPE. Without network it shows the no-network alert and sends nothing.
    void AccessTokenRetrieve(std::string _email, std::string _password, std::string _type, std::string _socialId);
    // Handles the token answer: "success" "True" sets the token; "False" with the
    // deactivation text signs the user out; any other "False" (credentials
    // refused) signs out with an alert to sign in again; anything else changes nothing.
    void ReturnResponds(const std::string& jsonString);

    // The one tag of its own task, "token", and its handler.
    static constexpr const char* TokenTag = "token";
    static const AnswerRoutes<AccessTokenHandler> Routes;

protected:
    // Its own request task: no loading panel; a transport failure shows "...: token handler".
    virtual engine::Task WebServiceCallPOST(std::string url, engine::WebForm form, std::string serviceName);
};
