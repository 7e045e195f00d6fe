#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/net/WebRequest.h"

namespace engine {
class SceneObject;
}

// The one way a screen's request runs, under every request task of the
// screens (WendroWebService::Send, the token request): `loadingPanel`, when
// there is one, is shown while the request is in flight and hidden when it
// ends; then a transport failure (an HTTP error status included) shows
// `failureAlert` (none: the failure is dropped silently) and anything else
// goes to `deliver`. Nothing is retried. Run it as a task of the component the
// answer is for: the task, and with it the answer, ends with that component.
engine::Task SendScreenRequest(engine::WebRequest request, engine::Handle<engine::SceneObject> loadingPanel, std::optional<std::string> failureAlert,
    std::function<void(engine::WebRequest&)> deliver);

// The same for clients whose alert tells what failed (the lesson and review
// clients show the transport's error text): `failureAlert` makes the alert's
// text from the failed request.
using FailureAlertText = std::function<std::string(const engine::WebRequest& failed)>;
engine::Task SendScreenRequest(engine::WebRequest request, engine::Handle<engine::SceneObject> loadingPanel, FailureAlertText failureAlert,
    std::function<void(engine::WebRequest&)> deliver);

// The same, where a failure for which `handOn` holds goes to `deliver` as an
// answer would, without an alert (the learning-path screen reads the body of
// a "401 Unauthorized": it tells a rejected token).
using HandOnFailure = std::function<bool(const engine::WebRequest& failed)>;
engine::Task SendScreenRequest(engine::WebRequest request, engine::Handle<engine::SceneObject> loadingPanel, FailureAlertText failureAlert,
    HandOnFailure handOn, std::function<void(engine::WebRequest&)> deliver);
