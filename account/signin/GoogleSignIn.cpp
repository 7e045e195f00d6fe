/*
 * Signs the user in through the Google bridge: Initialize configures it, SignIn starts it, and
 * HandleSignIn copies the account's data into the inherited fields before SignedIn passes them on.
 */
#include "account/signin/GoogleSignIn.h"

#include "engine/core/Log.h"
#include "engine/platform/GoogleSignInBridge.h"
#include "foundation/BuildSettings.h"

void GoogleSignIn::Initialize()
{
    _userType = WendroConstants::UserType::google;
    // An id set before Initialize wins over the build's setting.
    if (webClientId.empty())
        webClientId = BuildSettings::GOOGLE_WEB_CLIENT_ID;
    engine::GoogleSignInBridge& bridge = engine::GoogleSignInBridge::Current();
    bridge.SetLoggingEnabled(true);
    const std::string& iosClientID = webClientId;
    bridge.Configure(webClientId, iosClientID);
}

void GoogleSignIn::SignIn() { engine::GoogleSignInBridge::Current().SignIn(engine::Bind(this, &GoogleSignIn::HandleSignIn)); }

void GoogleSignIn::HandleSignIn(bool loggedIn)
{
    // A failed login is only logged: no alert, and OnSignedIn is not called.
    if (!loggedIn) {
        engine::Log::Debug("Google Login Failed");
        return;
    }
    engine::GoogleSignInBridge& bridge = engine::GoogleSignInBridge::Current();
    _name = bridge.DisplayName();
    _email = bridge.Email();
    _socialId = bridge.UserId();
    img_url = bridge.PhotoUrl();
    _password.reset();
    _providerToken = bridge.IdToken();
    SignedIn();
}
