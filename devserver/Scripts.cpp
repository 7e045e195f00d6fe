/*
 * Lets tests replace an endpoint's own answer for a set number of requests. A builder fills one
 * scripted answer through chained calls, and its destructor puts that answer in the book's queue
 * for its key. Take hands out one use per call, and Render turns it into the answer to send, or
 * into nothing when the endpoint should answer itself. One mutex guards the queues.
 */
#include "devserver/Scripts.h"

namespace devserver {

std::optional<Answer> ScriptedAnswer::Render(bool tokenShape) const
{
    std::optional<Answer> answer;
    switch (kind) {
    case Kind::Normal:
        if (status)
            answer = Answer::Error(*status, "Scripted HTTP status " + std::to_string(*status) + ".");
        return answer;
    case Kind::RejectToken: answer = Answer::TokenRejected("invalid token"); break;
    case Kind::Deactivated: answer = tokenShape ? Answer::TokenRefused(DeactivatedMessage) : Answer::Failure(DeactivatedMessage); break;
    case Kind::Failure: answer = tokenShape ? Answer::TokenRefused(text) : Answer::Failure(text); break;
    case Kind::Json: answer = Answer::Json(json); break;
    case Kind::Body: answer = Answer::Bytes(text, contentType); break;
    }
    // Each kind that gets here has set an answer, so the dereference holds; a scripted status
    // replaces the one that answer came with.
    if (status)
        answer->status = *status;
    return answer;
}

void ScriptBook::Add(std::string key, ScriptedAnswer answer)
{
    // Take counts down only positive counts, so a queued zero would answer without end.
    if (answer.times == 0)
        return;
    std::lock_guard lock(m_mutex);
    m_scripts[std::move(key)].push_back(std::move(answer));
}

std::optional<ScriptedAnswer> ScriptBook::Take(std::string_view endpoint)
{
    std::lock_guard lock(m_mutex);
    if (m_scripts.empty())
        return std::nullopt;
    auto chosen = m_scripts.find(endpoint);
    if (chosen == m_scripts.end()) {
        std::size_t longest = 0;
        for (auto it = m_scripts.begin(); it != m_scripts.end(); ++it) {
            const std::string& key = it->first;
            if (key.empty() || key.back() != '*')
                continue;
            const std::string_view prefix(key.data(), key.size() - 1);
            if (endpoint.starts_with(prefix) && (chosen == m_scripts.end() || prefix.size() > longest)) {
                chosen = it;
                longest = prefix.size();
            }
        }
        if (chosen == m_scripts.end())
            return std::nullopt;
    }
    auto& queue = chosen->second;
    ScriptedAnswer answer = queue.front();
    // Times(2) goes to 1, then to 0 and leaves the queue. A negative count stays in front and
    // holds back later scripts of its key until Clear.
    if (queue.front().times > 0 && --queue.front().times == 0) {
        queue.pop_front();
        // No key keeps an empty queue: front() above relies on that, and an exact key left behind
        // would hide a matching '*' key.
        if (queue.empty())
            m_scripts.erase(chosen);
    }
    return answer;
}

void ScriptBook::Clear()
{
    std::lock_guard lock(m_mutex);
    m_scripts.clear();
}

ScriptBuilder::ScriptBuilder(ScriptBook& book, std::string key)
    : m_book(book)
    , m_key(std::move(key))
{
}

ScriptBuilder::~ScriptBuilder() { m_book.Add(std::move(m_key), std::move(m_answer)); }

ScriptBuilder& ScriptBuilder::Status(int httpStatus)
{
    m_answer.status = httpStatus;
    return *this;
}

ScriptBuilder& ScriptBuilder::RejectToken()
{
    m_answer.kind = ScriptedAnswer::Kind::RejectToken;
    return *this;
}

ScriptBuilder& ScriptBuilder::Deactivated()
{
    m_answer.kind = ScriptedAnswer::Kind::Deactivated;
    return *this;
}

ScriptBuilder& ScriptBuilder::Failure(std::string message)
{
    m_answer.kind = ScriptedAnswer::Kind::Failure;
    m_answer.text = std::move(message);
    return *this;
}

ScriptBuilder& ScriptBuilder::Json(nlohmann::json body)
{
    m_answer.kind = ScriptedAnswer::Kind::Json;
    m_answer.json = std::move(body);
    return *this;
}

ScriptBuilder& ScriptBuilder::Body(std::string body, std::string contentType)
{
    m_answer.kind = ScriptedAnswer::Kind::Body;
    m_answer.text = std::move(body);
    m_answer.contentType = std::move(contentType);
    return *this;
}

// The 502 is body text only; the HTTP status is scripted separately, through Status.
ScriptBuilder& ScriptBuilder::NotJson() { return Body("<html><body><h1>502 Bad Gateway</h1></body></html>", "text/html"); }

ScriptBuilder& ScriptBuilder::Delay(std::chrono::milliseconds delay)
{
    m_answer.delay = delay;
    return *this;
}

ScriptBuilder& ScriptBuilder::Times(int count)
{
    m_answer.times = count;
    return *this;
}

ScriptBuilder& ScriptBuilder::Always()
{
    m_answer.times = -1;
    return *this;
}

} // namespace devserver
