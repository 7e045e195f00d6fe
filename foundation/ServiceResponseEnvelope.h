#pragma once

#include <string>
#include <string_view>

#include "engine/store/Json.h"

// The frame of every back-end answer but the token request's:
//     {"message": "valid token", "data": {"status": true, "message": "...", "results": ...}}
// A controller checks it, in order, before it looks at the service name.
class ServiceResponseEnvelope {
public:
    enum class Outcome {
        Passed,        // both checks passed: handle "data"."results"
        TokenRejected, // the token was not accepted: ACCESS_TOKEN is now empty; renew
        Failed,        // the status was not "True"; the alert or sign-out has been done
    };

    // What a status other than "True" does.
    enum class StatusRule {
        // A deactivated account signs out; any other message is shown in an alert.
        AlertOrSignOut,
        // The handler stops without an alert (the onboarding lists and updates).
        Silent,
    };

    // Parses an answer; a text that is not JSON throws engine::JsonError, which ends the handler.
    static engine::Json::Value Parse(std::string_view jsonString);

    // Runs the token check (top-level "message" must be "valid token", exactly),
    // then the status check (data."status" in text form must be "True"). A key
    // the checks read that is missing throws engine::JsonError.
    static Outcome Check(const engine::Json::Value& answer, StatusRule rule = StatusRule::AlertOrSignOut);

    // data."results" of a passed answer (throws when missing or null).
    static const engine::Json::Value& Results(const engine::Json::Value& answer);
    // The same, for a handler that moves texts out of the answer instead of copying them.
    static engine::Json::Value& Results(engine::Json::Value& answer);

    static constexpr std::string_view ValidToken = "valid token";
};
