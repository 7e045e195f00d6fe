/*
 * Plays back scripted Facebook outcomes. A call is recorded first, then takes the front outcome of
 * its queue, and PlatformCallbacks delivers that outcome in a later frame. The initialised and
 * logged-in state changes at delivery, not at the call, so a test has to let a frame pass before
 * reading it. LogOut and the setters change the state at once.
 */
#include "engine/platform/FakeFacebookSdk.h"

#include "engine/core/Log.h"
#include "engine/platform/PlatformCallbacks.h"

namespace engine {

FakeFacebookSdk::Outcome FakeFacebookSdk::Outcome::Success(std::string rawResult, std::string accessToken)
{
    return {FacebookResult {{}, false, std::move(rawResult)}, std::move(accessToken)};
}

FakeFacebookSdk::Outcome FakeFacebookSdk::Outcome::Error(std::string error) { return {FacebookResult {std::move(error), false, {}}, {}}; }

FakeFacebookSdk::Outcome FakeFacebookSdk::Outcome::Cancelled(std::string rawResult) { return {FacebookResult {{}, true, std::move(rawResult)}, {}}; }

FakeFacebookSdk::Outcome FakeFacebookSdk::Outcome::NoResult() { return {}; }

FakeFacebookSdk& FakeFacebookSdk::Install()
{
    auto fake = std::make_unique<FakeFacebookSdk>();
    // The reference is taken before the move, which leaves `fake` null; the object itself stays
    // where it is.
    FakeFacebookSdk& installed = *fake;
    SetCurrent(std::move(fake));
    return installed;
}

void FakeFacebookSdk::SetLoggedIn(std::string accessToken)
{
    m_loggedIn = true;
    m_accessToken = std::move(accessToken);
}

void FakeFacebookSdk::Init(InitCallback onInitComplete)
{
    m_calls.Record("Init");
    InitOutcome outcome = InitOutcome::Initialized;
    if (!m_init.empty()) {
        outcome = m_init.front();
        m_init.pop_front();
    }
    // Nothing is posted here, but the script entry is already used up, so the next Init takes the
    // one after it.
    if (outcome == InitOutcome::NoCallback)
        return;
    PlatformCallbacks::Post(*this, "FacebookSdk::Init", [this, outcome, onInitComplete = std::move(onInitComplete)] {
        if (outcome == InitOutcome::Initialized)
            m_initialized = true;
        if (onInitComplete)
            onInitComplete();
    });
}

void FakeFacebookSdk::LogOut()
{
    m_calls.Record("LogOut");
    m_loggedIn = false;
    m_accessToken.clear();
}

void FakeFacebookSdk::LogInWithReadPermissions(std::vector<std::string> permissions, ResultCallback callback)
{
    m_calls.Record("LogInWithReadPermissions", std::move(permissions));
    // The outcome is chosen at the call, so two logins in one frame get the first and second
    // scripted outcomes in that order.
    Report("FacebookSdk::LogInWithReadPermissions", Next(m_logIn, "LogInWithReadPermissions"), true, std::move(callback));
}

void FakeFacebookSdk::GraphRequest(std::string query, ResultCallback callback)
{
    m_calls.Record("GraphRequest", {std::move(query)});
    Report("FacebookSdk::GraphRequest", Next(m_graph, "GraphRequest"), false, std::move(callback));
}

void FakeFacebookSdk::ShareLink(std::string contentUrl, std::string title, std::string description, std::string photoUrl, ResultCallback callback)
{
    m_calls.Record("ShareLink", {std::move(contentUrl), std::move(title), std::move(description), std::move(photoUrl)});
    Report("FacebookSdk::ShareLink", Next(m_share, "ShareLink"), false, std::move(callback));
}

FakeFacebookSdk::Outcome FakeFacebookSdk::Next(std::deque<Outcome>& queue, const char* what)
{
    if (queue.empty()) {
        std::string error = std::string("FakeFacebookSdk: ") + what + " was not scripted";
        Log::Warning(error);
        return Outcome::Error(std::move(error));
    }
    Outcome outcome = std::move(queue.front());
    queue.pop_front();
    return outcome;
}

void FakeFacebookSdk::Report(const char* what, Outcome outcome, bool isLogIn, ResultCallback callback)
{
    PlatformCallbacks::Post(*this, what, [this, outcome = std::move(outcome), isLogIn, callback = std::move(callback)] {
        const FacebookResult* result = outcome.result ? &*outcome.result : nullptr;
        if (isLogIn) {
            // A login counts only with a result that has no error, is not cancelled and carries
            // some raw text. Success("", "t1") therefore leaves nobody logged in and drops the
            // token, and a cancelled login also ends one that was held before.
            m_loggedIn = result && result->error.empty() && !result->cancelled && !result->rawResult.empty();
            m_accessToken = m_loggedIn ? outcome.accessToken : std::string();
        }
        if (callback)
            callback(result);
    });
}

} // namespace engine
