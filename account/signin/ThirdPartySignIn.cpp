/*
 * Prepares a provider when its object wakes and passes its finished sign-in to OnSignedIn, if set.
 */
#include "account/signin/ThirdPartySignIn.h"

void ThirdPartySignIn::Awake() { Initialize(); }

void ThirdPartySignIn::SignedIn()
{
    if (OnSignedIn)
        OnSignedIn(*this);
}
