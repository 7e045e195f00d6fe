#pragma once

#include <optional>
#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Task.h"
#include "engine/media/Texture.h"
#include "engine/net/WebForm.h"
#include "engine/net/WebRequest.h"
#include "foundation/DebugLog.h"
#include "foundation/ScreenRequest.h"

// Base of the screen models: one GET or form POST with at most one request
// header, the model's loading panel shown while it waits, and the answer handed
// with its service name to the Controller on the same object. A transport
// failure (an HTTP error status included) shows the transport-failure alert
// instead; nothing is retried.
class WendroWebService : public engine::Component {
public:
    // Shown while a request of this model is in flight; the first answer hides it.
    engine::Handle<engine::SceneObject> loadingPanel;

    // Each starts one request task and returns at once.
    virtual void GetServiceMethod(std::string url, std::string headerName, std::string headerValue, std::string serviceName);
    virtual void GetServiceMethod(std::string url, std::string serviceName);
    virtual void PostServiceMethod(std::string url, engine::WebForm formData, std::string headerName, std::string headerValue, std::string serviceName);
    virtual void PostServiceMethod(std::string url, engine::WebForm formData, std::string serviceName);

protected:
    // The request tasks; models that route answers elsewhere override them.
    // Each is one Send: the common ones hand the answer text and the service
    // name to Controller::ReturnResponds, or show TransportFailureAlert::CommonTask.
    virtual engine::Task WebServiceCallGET(std::string url, std::string headerName, std::string headerValue, std::string serviceName);
    virtual engine::Task WebServiceCallGET(std::string url, std::string serviceName);
    virtual engine::Task WebServiceCallPOST(std::string url, engine::WebForm formData, std::string headerName, std::string headerValue, std::string serviceName);
    virtual engine::Task WebServiceCallPOST(std::string url, engine::WebForm formData, std::string serviceName);

    // For a failure that shows nothing.
    static constexpr std::nullopt_t NoAlert = std::nullopt;

    // The typed request path under every request task of a model: shows the
    // loading panel, awaits the request, hides the panel, then shows
    // `failureAlert` for a transport failure or hands the answer to `handler`,
    // a member function of the component of type C on this object, which takes
    // the answer text (and, if it asks for it, the service name) or, for a
    // picture request (WebRequest::GetTexture), the picture:
    //     return Send(WebRequest::Post(url, form), serviceName, TransportFailureAlert::Tagged(TransportFailureAlert::Login),
    //         &LoginController::ReturnResponds);
    // In debug builds the text answers of GET requests go to the debug log.
    template <class C, class... Params>
    engine::Task Send(engine::WebRequest request, std::string serviceName, std::optional<std::string> failureAlert, void (C::*handler)(Params...))
    {
        return Send(std::move(request), std::move(serviceName), FailureRule {std::move(failureAlert), {}}, handler);
    }

    // What a request task does with a transport failure: the alert it shows
    // (none: dropped silently), except for the one error text, when given,
    // whose answer goes to the handler as a success would.
    struct FailureRule {
        std::optional<std::string> alert;
        std::string handedOnError;
    };
    template <class C, class... Params>
    engine::Task Send(engine::WebRequest request, std::string serviceName, FailureRule failure, void (C::*handler)(Params...));
};

template <class C, class... Params>
engine::Task WendroWebService::Send(engine::WebRequest request, std::string serviceName, FailureRule failure, void (C::*handler)(Params...))
{
    static_assert(sizeof...(Params) == 1 || sizeof...(Params) == 2, "a handler takes the answer, or the answer text and the service name");
    FailureAlertText alert;
    if (failure.alert)
        alert = [text = std::move(*failure.alert)](const engine::WebRequest&) { return text; };
    HandOnFailure handOn;
    if (!failure.handedOnError.empty())
        handOn = [error = std::move(failure.handedOnError)](const engine::WebRequest& failed) { return failed.Error() == error; };
    return SendScreenRequest(std::move(request), loadingPanel, std::move(alert), std::move(handOn),
        [this, serviceName = std::move(serviceName), handler](engine::WebRequest& answer) {
            C* target = GetComponent<C>();
            if (!target) {
                engine::Log::Error("\"" + Owner().Path() + "\": no component to hand the answer of \"" + serviceName + "\" to");
                return;
            }
            if constexpr ((std::is_same_v<std::decay_t<Params>, engine::Texture> && ...)) {
                if (auto picture = answer.DownloadedTexture())
                    (target->*handler)(*picture);
            } else {
                const std::string text = answer.TakeText();
                if (answer.GetMethod() == engine::WebRequest::Method::Get)
                    DebugLog::Answer(serviceName, text);
                if constexpr (sizeof...(Params) == 2)
                    (target->*handler)(text, serviceName);
                else
                    (target->*handler)(text);
            }
        });
}
