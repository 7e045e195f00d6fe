#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/net/WebForm.h"
#include "engine/store/Json.h"
#include "foundation/AnswerRoutes.h"
#include "foundation/ServiceResponseEnvelope.h"
#include "foundation/TokenRenewalRetry.h"

// Base of the screen controllers: the model's request tasks hand every answer
// to ReturnResponds with the service tag its request was sent with. A
// controller overrides ReturnResponds: the envelope's checks first (where its
// answers carry one), then the handler its table (AnswerRoutes) gives the tag.
class Controller : public engine::Component {
public:
    // The base has no behaviour: a controller that receives answers overrides it.
    // Reaching it throws "USING BASE RETURN RESPONSE", which ends the handling.
    virtual void ReturnResponds(const std::string& jsonString, const std::string& serviceName);

    // The header of a protected request: AuthorizationHeader with
    // BearerValue(), PRE_ACCESS_TOKEN and the access token of the moment.
    static constexpr const char* AuthorizationHeader = "Authorization";
    static std::string BearerValue();
    // An endpoint's address: BASE_URL and `endpoint`.
    static std::string Endpoint(std::string_view endpoint);

protected:
    // Sends a protected form POST to `endpoint` under `serviceName` through
    // the model of type Model (a WendroWebService) on this object; logged and
    // dropped when the object has none.
    template <class Model>
    void PostWithToken(std::string_view endpoint, engine::WebForm form, const std::string& serviceName)
    {
        Model* model = GetComponent<Model>();
        if (!model) {
            engine::Log::Error("\"" + Owner().Path() + "\": no model to send \"" + serviceName + "\" with");
            return;
        }
        model->PostServiceMethod(Endpoint(endpoint), std::move(form), AuthorizationHeader, BearerValue(), serviceName);
    }

    // What the controllers of protected requests do in ReturnResponds: parse
    // the answer, run the envelope's checks (a rejected token goes to the
    // screen's `renewal`, which renews and repeats that tag's request; a status
    // other than "True" follows `rule`), then hand the parsed answer to the
    // tag's handler in `routes`. Handlers take the answer as a constant, or
    // writable (engine::Json::Value&) to move its texts out instead of copying them.
    template <class C, class Answer>
    void DispatchChecked(const AnswerRoutes<C, Answer>& routes, std::string_view jsonString, const std::string& serviceName,
        TokenRenewalRetry& renewal, ServiceResponseEnvelope::StatusRule rule = ServiceResponseEnvelope::StatusRule::AlertOrSignOut)
    {
        DispatchChecked(
            routes, jsonString, serviceName, [&renewal](const std::string& tag) { renewal.InvalidAccessTokenForService(tag); }, rule);
    }

    // The same for a screen whose rejected token does something else beyond
    // emptying ACCESS_TOKEN: `onRejectedToken(serviceName)` (the lesson screen
    // hands the tag to its screen; TokenClearedOnly does nothing more).
    template <class C, class Answer, std::invocable<const std::string&> OnRejected>
    void DispatchChecked(const AnswerRoutes<C, Answer>& routes, std::string_view jsonString, const std::string& serviceName,
        OnRejected&& onRejectedToken, ServiceResponseEnvelope::StatusRule rule = ServiceResponseEnvelope::StatusRule::AlertOrSignOut)
    {
        engine::Json::Value answer = ServiceResponseEnvelope::Parse(jsonString);
        switch (ServiceResponseEnvelope::Check(answer, rule)) {
        case ServiceResponseEnvelope::Outcome::TokenRejected: onRejectedToken(serviceName); return;
        case ServiceResponseEnvelope::Outcome::Failed: return;
        case ServiceResponseEnvelope::Outcome::Passed: routes.Dispatch(static_cast<C&>(*this), serviceName, answer); return;
        }
    }

    // For DispatchChecked: a rejected token only empties ACCESS_TOKEN, and the
    // screen renews at its next check (the review screen's client).
    static constexpr auto TokenClearedOnly = [](const std::string&) {};
};
