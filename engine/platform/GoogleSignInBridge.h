#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

// The Google sign-in bridge as the app uses it. There is none on the desktop:
// DesktopGoogleSignIn stands in for it (signing in with an identity the back
// end's stand-in provider issues) and FakeGoogleSignIn scripts it in tests.
// The callback arrives on the main thread, in a later frame than the call.
class GoogleSignInBridge {
public:
    using SignInCallback = std::function<void(bool loggedIn)>;

    virtual ~GoogleSignInBridge() = default;

    virtual void SetLoggingEnabled(bool enabled) = 0;
    virtual void Configure(std::string webClientId, std::string iosClientId) = 0;
    // Interactive sign-in, no server authorisation code, no forced refresh, no extra scopes.
    virtual void SignIn(SignInCallback callback) = 0;
    virtual void SignOut() = 0;

    // The signed-in user; empty texts when nobody is.
    virtual std::string DisplayName() const = 0;
    virtual std::string Email() const = 0;
    virtual std::string UserId() const = 0;
    virtual std::string PhotoUrl() const = 0;
    // The sign-in's token; the back end verifies a Google sign-in with it.
    virtual std::string IdToken() const = 0;

    static GoogleSignInBridge& Current();
    static void SetCurrent(std::unique_ptr<GoogleSignInBridge> bridge);
};

} // namespace engine
