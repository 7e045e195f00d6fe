/*
 * Three overloads lead to one coroutine: the first wraps a fixed alert text in a function, the
 * second adds an empty hand-on test, and the third sends the request and sorts its outcome.
 */
#include "foundation/ScreenRequest.h"

#include "engine/core/SceneObject.h"
#include "foundation/TransportFailureAlert.h"

namespace {
void Show(const engine::Handle<engine::SceneObject>& panel, bool shown)
{
    if (engine::SceneObject* object = panel.Get())
        object->SetActive(shown);
}
} // namespace

engine::Task SendScreenRequest(engine::WebRequest request, engine::Handle<engine::SceneObject> loadingPanel, std::optional<std::string> failureAlert,
    std::function<void(engine::WebRequest&)> deliver)
{
    FailureAlertText text;
    // Without a text the function stays empty, which the last overload tests before showing an
    // alert.
    if (failureAlert)
        text = [alert = std::move(*failureAlert)](const engine::WebRequest&) { return alert; };
    return SendScreenRequest(std::move(request), std::move(loadingPanel), std::move(text), std::move(deliver));
}

engine::Task SendScreenRequest(engine::WebRequest request, engine::Handle<engine::SceneObject> loadingPanel, FailureAlertText failureAlert,
    std::function<void(engine::WebRequest&)> deliver)
{
    return SendScreenRequest(std::move(request), std::move(loadingPanel), std::move(failureAlert), {}, std::move(deliver));
}

engine::Task SendScreenRequest(engine::WebRequest request, engine::Handle<engine::SceneObject> loadingPanel, FailureAlertText failureAlert,
    HandOnFailure handOn, std::function<void(engine::WebRequest&)> deliver)
{
    Show(loadingPanel, true);
    co_await request;
    // Hidden before the outcome is handled, so a panel that deliver shows again stays visible.
    Show(loadingPanel, false);
    // An empty handOn counts as false, so every failure then stops here; after a success handOn is
    // not called.
    if (!request.Succeeded() && !(handOn && handOn(request))) {
        if (failureAlert)
            TransportFailureAlert::Show(failureAlert(request));
        co_return;
    }
    deliver(request);
}
