#pragma once

#include "account/signin/ThirdPartySignIn.h"
#include "engine/platform/FacebookSdk.h"

// Sign-in through Facebook: log in with the read permissions, ask the Graph
// API for the user's id, name and picture, and hand the result to the login screen.
class FacebookSignIn : public ThirdPartySignIn {
public:
    void Initialize() override;
    // The Facebook button.
    void SignIn() override;

private:
    void HandleLoginResult(const engine::FacebookResult* result);
    void HandleGraphResult(const engine::FacebookResult* result);
};
