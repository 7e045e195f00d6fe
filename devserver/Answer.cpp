/*
 * Builds the JSON text of the devserver's answers. The envelope takes two routes: Success
 * serialises its results and hands the text to SuccessWithResultsText, which joins strings, while
 * Failure builds a tree and goes through Json. Error starts from Failure and then replaces the
 * status.
 */
#include "devserver/Answer.h"

#include <nlohmann/json.hpp>

namespace devserver {

using nlohmann::json;

namespace {
// Requests are checked for UTF-8 before any handler runs; should a text still
// be broken, its bad bytes become U+FFFD rather than the answer failing.
std::string Dump(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }
} // namespace

Answer Answer::Json(const json& value, int status) { return Answer {status, Dump(value), "application/json"}; }

Answer Answer::Bytes(std::string body, std::string contentType, int status) { return Answer {status, std::move(body), std::move(contentType)}; }

Answer Answer::Success(const json& results, std::string_view message, std::string_view top)
{
    return SuccessWithResultsText(Dump(results), message, top);
}

// `resultsJson` goes in as it stands, so it must already be one valid JSON value; the two messages
// pass through Dump, which quotes and escapes them.
Answer Answer::SuccessWithResultsText(std::string_view resultsJson, std::string_view message, std::string_view top)
{
    std::string body;
    // The fixed text and the messages' four quotes take 61 bytes, so 64 spare bytes avoid a
    // regrowth unless a message needs escapes.
    body.reserve(resultsJson.size() + message.size() + top.size() + 64);
    body.append(R"({"message":)").append(Dump(json(top)));
    body.append(R"(,"data":{"status":true,"message":)").append(Dump(json(message)));
    body.append(R"(,"results":)").append(resultsJson).append("}}");
    return Answer {200, std::move(body), "application/json"};
}

Answer Answer::Failure(std::string_view message, std::string_view top)
{
    return Json({{"message", top}, {"data", {{"status", false}, {"message", message}, {"results", json::array()}}}});
}

Answer Answer::TokenRejected(std::string_view reason) { return Failure(reason, reason); }

Answer Answer::TokenIssued(std::string_view token)
{
    return Json({{"success", true}, {"message", "Token generated."}, {"data", {{"token", token}}}});
}

Answer Answer::TokenRefused(std::string_view message) { return Json({{"success", false}, {"message", message}, {"data", json::object()}}); }

Answer Answer::Error(int status, std::string_view message)
{
    Answer answer = Failure(message, message);
    answer.status = status;
    return answer;
}

} // namespace devserver
