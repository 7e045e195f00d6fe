#pragma once

#include <string>

#include "account/signin/ThirdPartySignIn.h"

// Sign-in through Google: the bridge logs the user in and gives the account's
// id, name, e-mail and photo, which go to the login screen.
class GoogleSignIn : public ThirdPartySignIn {
public:
    // The OAuth client id the bridge is set up with (a setting of the build);
    // it serves as the iOS client id too.
    std::string webClientId;

    void Initialize() override;
    // The Google button; the network check comes in LoginManager::TavunaiSignIn.
    void SignIn() override;

private:
    void HandleSignIn(bool loggedIn);
};
