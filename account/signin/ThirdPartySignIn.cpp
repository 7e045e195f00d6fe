/*
 * Looks up the LoginManager before Initialize, so a provider can already use it there.
 */
#include "account/signin/ThirdPartySignIn.h"

#include "account/login/LoginManager.h"

void ThirdPartySignIn::Awake()
{
    loginManager = GetComponent<LoginManager>();
    Initialize();
}
