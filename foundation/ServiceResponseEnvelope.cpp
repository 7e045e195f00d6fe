/*
 * Takes a back-end answer from text to usable results: Parse first, then Check, and Results once
 * Check has given Passed. A malformed answer leaves as engine::JsonError, while a well-formed
 * refusal comes back as an Outcome.
 */
#include "foundation/ServiceResponseEnvelope.h"

#include <utility>

#include "foundation/SignOutReset.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"

namespace Json = engine::Json;

Json::Value ServiceResponseEnvelope::Parse(std::string_view jsonString)
{
    auto parsed = Json::Parse(jsonString);
    if (!parsed)
        throw engine::JsonError("answer is not JSON: " + parsed.Error());
    return std::move(parsed).Value();
}

ServiceResponseEnvelope::Outcome ServiceResponseEnvelope::Check(const Json::Value& answer, StatusRule rule)
{
    if (Json::RequireText(answer, "message") != ValidToken) {
        // With the token empty, the next TokenRenewalRetry::WithAccessTokenCheck renews instead of
        // sending.
        WendroConstants::ACCESS_TOKEN.clear();
        return Outcome::TokenRejected;
    }
    const Json::Value& data = Json::Require(answer, "data");
    if (Json::RequireText(data, "status") == "True")
        return Outcome::Passed;
    // Under Silent the inner "message" is never read, so an answer without one gives Failed rather
    // than throwing.
    if (rule == StatusRule::AlertOrSignOut) {
        std::string message = Json::RequireText(data, "message");
        if (message == WendroMessage::MESSAGE_CHECKING_USER_DEACTIVATE)
            SignOutReset::Run(SignOutReset::LoginSceneLoad::AtOnce);
        else
            WendroCommon::AlertShow(message);
    }
    return Outcome::Failed;
}

const Json::Value& ServiceResponseEnvelope::Results(const Json::Value& answer) { return Json::Require(Json::Require(answer, "data"), "results"); }

Json::Value& ServiceResponseEnvelope::Results(Json::Value& answer)
{
    (void)Results(std::as_const(answer)); // throws where the reading form does
    return answer["data"]["results"];
}
