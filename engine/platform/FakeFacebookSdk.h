#pragma once

#include <deque>
#include <optional>

#include "engine/core/Handle.h"
#include "engine/platform/CallRecorder.h"
#include "engine/platform/FacebookSdk.h"

namespace engine {

// A scripted Facebook SDK for tests. It records every call in order with its
// arguments ("Init", "ActivateApp", "LogOut", "LogInWithReadPermissions" with
// the permissions, "GraphRequest" with the query, "ShareLink" with address,
// title, description and picture), and a test scripts the outcome of the next
// Init, login, Graph request and share, each a queue consumed in order.
// Results arrive a frame after the call (never inside it), as an SDK's would;
// a login's outcome sets IsLoggedIn and AccessToken when it arrives.
//
//     FakeFacebookSdk& facebook = FakeFacebookSdk::Install();
//     facebook.ScriptLogIn(FakeFacebookSdk::Outcome::Success(R"({"access_token":"t1"})", "t1"));
//     facebook.ScriptGraph(FakeFacebookSdk::Outcome::Success(R"({"id":"7","name":"Ana","picture":{"data":{"url":"u"}}})"));
//
// Unscripted, Init initialises, and a login, Graph request or share reports
// an error that says it was not scripted.
class FakeFacebookSdk final : public FacebookSdk, public Object {
public:
    enum class InitOutcome {
        Initialized,    // ready, then the callback
        NotInitialized, // the callback, still not ready
        NoCallback,     // nothing happens
    };

    // What a login, Graph request or share reports.
    struct Outcome {
        std::optional<FacebookResult> result; // none: no result at all (a null result)
        std::string accessToken;              // a login's success: the token held from then on

        static Outcome Success(std::string rawResult, std::string accessToken = {});
        static Outcome Error(std::string error);
        static Outcome Cancelled(std::string rawResult = R"({"cancelled":true})");
        static Outcome NoResult();
    };

    // Makes a new fake the current SDK and returns it; it lives until replaced.
    static FakeFacebookSdk& Install();

    void ScriptInit(InitOutcome outcome) { m_init.push_back(outcome); }
    void ScriptLogIn(Outcome outcome) { m_logIn.push_back(std::move(outcome)); }
    void ScriptGraph(Outcome outcome) { m_graph.push_back(std::move(outcome)); }
    void ScriptShare(Outcome outcome) { m_share.push_back(std::move(outcome)); }

    // The state as if the SDK had got there itself; not recorded as calls.
    void SetInitialized(bool initialized) { m_initialized = initialized; }
    void SetLoggedIn(std::string accessToken);

    const std::vector<RecordedCall>& Calls() const { return m_calls.Calls(); }
    std::vector<std::string> CallNames() const { return m_calls.Names(); }
    void ClearCalls() { m_calls.Clear(); }

    bool IsInitialized() const override { return m_initialized; }
    void Init(InitCallback onInitComplete) override;
    void ActivateApp() override { m_calls.Record("ActivateApp"); }
    bool IsLoggedIn() const override { return m_loggedIn; }
    void LogOut() override;
    void LogInWithReadPermissions(std::vector<std::string> permissions, ResultCallback callback) override;
    void GraphRequest(std::string query, ResultCallback callback) override;
    void ShareLink(std::string contentUrl, std::string title, std::string description, std::string photoUrl, ResultCallback callback) override;
    std::string AccessToken() const override { return m_accessToken; }

private:
    static Outcome Next(std::deque<Outcome>& queue, const char* what);
    void Report(const char* what, Outcome outcome, bool isLogIn, ResultCallback callback);

    CallRecorder m_calls;
    std::deque<InitOutcome> m_init;
    std::deque<Outcome> m_logIn;
    std::deque<Outcome> m_graph;
    std::deque<Outcome> m_share;
    bool m_initialized = false;
    bool m_loggedIn = false;
    std::string m_accessToken;
};

} // namespace engine
