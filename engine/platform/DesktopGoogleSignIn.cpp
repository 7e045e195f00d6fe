/*
 * Signs in by asking StandInProvider for an identity and keeping it in m_identity, which the
 * getters read. SignIn returns before the answer is there; the closure it sends stores the
 * identity first and calls back second, so a callback can use the getters at once.
 */
#include "engine/platform/DesktopGoogleSignIn.h"

#include "engine/core/Log.h"
#include "engine/platform/PlatformCallbacks.h"

namespace engine {

DesktopGoogleSignIn::DesktopGoogleSignIn(std::string providerUrl, std::string account)
    : m_providerUrl(std::move(providerUrl))
    , m_account(std::move(account))
{
}

void DesktopGoogleSignIn::SignIn(SignInCallback callback)
{
    Step("asking the stand-in sign-in provider");
    auto done = [this, callback = std::move(callback)](WebRequest& answer) {
        Result<ProviderIdentity> identity = StandInProvider::ReadAnswer(answer, "google");
        if (identity) {
            m_identity = std::move(identity).Value();
            Step("signed in");
        } else {
            // A failed attempt signs out whoever was signed in before. Its log line does not
            // depend on m_logging, unlike those of Step.
            m_identity.reset();
            Log::Info("Google sign-in (desktop stand-in) failed: " + identity.Error());
        }
        if (callback)
            callback(m_identity.has_value());
    };
    PlatformCallbacks::Send(*this, "GoogleSignInBridge::SignIn", StandInProvider::SignInRequest(m_providerUrl, "google", m_account), std::move(done));
}

void DesktopGoogleSignIn::Step(std::string_view text) const
{
    if (m_logging)
        Log::Debug("Google sign-in (desktop stand-in): " + std::string(text));
}

} // namespace engine
