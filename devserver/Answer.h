#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace devserver {

// The top-level "message" of an answer whose bearer token was accepted.
inline constexpr std::string_view ValidToken = "valid token";
// The text that marks a deactivated account, in the envelope and the token answer.
inline constexpr std::string_view DeactivatedMessage = "Your account deactivated succesfully.";

// What the devserver sends back for one request: an HTTP status and a body.
struct Answer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";

    static Answer Json(const nlohmann::json& value, int status = 200);
    static Answer Bytes(std::string body, std::string contentType, int status = 200);

    // The envelope every back-end answer but the token answer has:
    // {"message": top, "data": {"status": true, "message": message, "results": results}}.
    static Answer Success(const nlohmann::json& results, std::string_view message = "", std::string_view top = ValidToken);
    // The same with "results" given as JSON text, so a stored record is written
    // straight into the answer without being copied into a new tree first.
    static Answer SuccessWithResultsText(std::string_view resultsJson, std::string_view message = "", std::string_view top = ValidToken);
    // The envelope's failure form: "status" false, the message, empty "results".
    static Answer Failure(std::string_view message, std::string_view top = ValidToken);
    // A bearer token that is missing, unknown or stale: HTTP 200 with a
    // top-level "message" other than "valid token".
    static Answer TokenRejected(std::string_view reason);
    // The token request's own shape: {"success", "message", "data": {"token"}}.
    static Answer TokenIssued(std::string_view token);
    static Answer TokenRefused(std::string_view message);
    // An HTTP error (bad input, unknown path): the status with the failure
    // envelope as body, so any client can read what went wrong.
    static Answer Error(int status, std::string_view message);
};

} // namespace devserver
