#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "devserver/Answer.h"

namespace devserver {

// An answer a test has scripted for the next requests to one endpoint.
struct ScriptedAnswer {
    enum class Kind {
        Normal,      // the endpoint's own answer (after the delay), unless a status is set
        RejectToken, // HTTP 200, top-level "message" other than "valid token"
        Deactivated, // the deactivated-account text in the endpoint's failure form
        Failure,     // "status" false (the token answer: "success" false) with `text`
        Json,        // `json` as it stands
        Body,        // `text` as it stands, with `contentType`
    };
    Kind kind = Kind::Normal;
    std::optional<int> status; // HTTP status; with Normal, an error answer of that status
    std::string text;
    std::string contentType = "text/plain";
    nlohmann::json json;
    std::chrono::milliseconds delay {0};
    int times = 1; // requests it answers; negative for every request

    // The answer to send, or nothing when the endpoint answers as usual.
    // `tokenShape`: the endpoint answers in the token request's shape.
    std::optional<Answer> Render(bool tokenShape) const;
};

// The scripted answers of every endpoint, consumed in the order they were added.
// An endpoint key is the path under "/backend/api/" ("users/login.json") or a
// whole path ("/backend/img/login-logo.png"); a key ending in '*' covers every
// endpoint that starts with what precedes it ("users/getuser/*"). Thread-safe.
class ScriptBook {
public:
    void Add(std::string key, ScriptedAnswer answer);
    // Takes one use of the first script for the endpoint (exact key first,
    // then the longest matching '*' key).
    std::optional<ScriptedAnswer> Take(std::string_view endpoint);
    void Clear();

private:
    std::mutex m_mutex;
    std::map<std::string, std::deque<ScriptedAnswer>, std::less<>> m_scripts;
};

// Builds one scripted answer and adds it when the builder goes away, at the end
// of the statement that wrote it:
//     server.Script("users/login.json").Status(500).Times(2);
class ScriptBuilder {
public:
    ScriptBuilder(ScriptBook& book, std::string key);
    ~ScriptBuilder();
    ScriptBuilder(const ScriptBuilder&) = delete;
    ScriptBuilder& operator=(const ScriptBuilder&) = delete;

    ScriptBuilder& Status(int httpStatus);
    ScriptBuilder& RejectToken();
    ScriptBuilder& Deactivated();
    ScriptBuilder& Failure(std::string message);
    ScriptBuilder& Json(nlohmann::json body);
    ScriptBuilder& Body(std::string body, std::string contentType = "text/plain");
    // A body that is not JSON (an HTML error page).
    ScriptBuilder& NotJson();
    ScriptBuilder& Delay(std::chrono::milliseconds delay);
    ScriptBuilder& Times(int count);
    ScriptBuilder& Always();

private:
    ScriptBook& m_book;
    std::string m_key;
    ScriptedAnswer m_answer;
};

} // namespace devserver
