#pragma once

#include <optional>

#include "engine/core/Handle.h"
#include "engine/platform/GoogleSignInBridge.h"
#include "engine/platform/StandInProvider.h"

namespace engine {

// The Google sign-in bridge on the desktop, where there is none. It signs in
// an identity of the back end's stand-in sign-in provider, so the Google flows
// run end to end: SignIn asks the provider (without blocking a frame), the
// getters then give the identity and IdToken the provider token. A failed
// transfer or a refused answer reports not logged in; an answer arriving
// after the stand-in is gone reports nothing. The client ids are not needed.
class DesktopGoogleSignIn final : public GoogleSignInBridge, public Object {
public:
    // `providerUrl`: the stand-in provider's address (the back end's
    // "devprovider/signin.json"); `account`: the id of the identity to sign
    // in, or empty for the provider's first.
    explicit DesktopGoogleSignIn(std::string providerUrl, std::string account = {});

    // On: the steps of a sign-in go to the debug log (never its details).
    void SetLoggingEnabled(bool enabled) override { m_logging = enabled; }
    void Configure(std::string, std::string) override {}
    void SignIn(SignInCallback callback) override;
    void SignOut() override { m_identity.reset(); }

    std::string DisplayName() const override { return m_identity ? m_identity->name : std::string(); }
    std::string Email() const override { return m_identity ? m_identity->email : std::string(); }
    std::string UserId() const override { return m_identity ? m_identity->id : std::string(); }
    std::string PhotoUrl() const override { return m_identity ? m_identity->picture : std::string(); }
    std::string IdToken() const override { return m_identity ? m_identity->providerToken : std::string(); }

private:
    void Step(std::string_view text) const;

    std::string m_providerUrl;
    std::string m_account;
    bool m_logging = false;
    std::optional<ProviderIdentity> m_identity;
};

} // namespace engine
