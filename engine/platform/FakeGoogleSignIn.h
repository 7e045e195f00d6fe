#pragma once

#include <deque>
#include <optional>

#include "engine/core/Handle.h"
#include "engine/platform/CallRecorder.h"
#include "engine/platform/GoogleSignInBridge.h"

namespace engine {

// A scripted Google sign-in bridge for tests. It records every call in order
// ("SetLoggingEnabled" with "true" or "false", "Configure" with the web and
// iOS client ids, "SignIn", "SignOut"); a test scripts what the next sign-ins
// report, in order. The callback arrives a frame after the call, and the
// user's details are readable from then on:
//
//     FakeGoogleSignIn& google = FakeGoogleSignIn::Install();
//     google.ScriptSignIn({"Lina", "lina@example.org", "1142", "https://example.org/p.png", "id-token"});
//
// An unscripted sign-in reports not logged in.
class FakeGoogleSignIn final : public GoogleSignInBridge, public Object {
public:
    struct User {
        std::string displayName;
        std::string email;
        std::string userId;
        std::string photoUrl;
        std::string idToken;
    };

    // Makes a new fake the current bridge and returns it; it lives until replaced.
    static FakeGoogleSignIn& Install();

    // The next sign-in logs this user in.
    void ScriptSignIn(User user) { m_signIns.emplace_back(std::move(user)); }
    // The next sign-in reports not logged in.
    void ScriptSignInFailure() { m_signIns.emplace_back(std::nullopt); }

    const std::vector<RecordedCall>& Calls() const { return m_calls.Calls(); }
    std::vector<std::string> CallNames() const { return m_calls.Names(); }
    void ClearCalls() { m_calls.Clear(); }

    void SetLoggingEnabled(bool enabled) override { m_calls.Record("SetLoggingEnabled", {enabled ? "true" : "false"}); }
    void Configure(std::string webClientId, std::string iosClientId) override
    {
        m_calls.Record("Configure", {std::move(webClientId), std::move(iosClientId)});
    }
    void SignIn(SignInCallback callback) override;
    void SignOut() override;

    std::string DisplayName() const override { return m_user ? m_user->displayName : std::string(); }
    std::string Email() const override { return m_user ? m_user->email : std::string(); }
    std::string UserId() const override { return m_user ? m_user->userId : std::string(); }
    std::string PhotoUrl() const override { return m_user ? m_user->photoUrl : std::string(); }
    std::string IdToken() const override { return m_user ? m_user->idToken : std::string(); }

private:
    CallRecorder m_calls;
    std::deque<std::optional<User>> m_signIns;
    std::optional<User> m_user;
};

} // namespace engine
