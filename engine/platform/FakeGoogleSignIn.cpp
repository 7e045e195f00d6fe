/*
 * Plays back scripted Google sign-ins: SignIn takes the next user or failure from the queue, and
 * the posted callback makes it the current state.
 */
#include "engine/platform/FakeGoogleSignIn.h"

#include "engine/core/Log.h"
#include "engine/platform/PlatformCallbacks.h"

namespace engine {

FakeGoogleSignIn& FakeGoogleSignIn::Install()
{
    auto fake = std::make_unique<FakeGoogleSignIn>();
    FakeGoogleSignIn& installed = *fake;
    SetCurrent(std::move(fake));
    return installed;
}

void FakeGoogleSignIn::SignIn(SignInCallback callback)
{
    m_calls.Record("SignIn");
    std::optional<User> user;
    if (m_signIns.empty()) {
        Log::Warning("FakeGoogleSignIn: SignIn was not scripted, so it reports not logged in");
    } else {
        user = std::move(m_signIns.front());
        m_signIns.pop_front();
    }
    PlatformCallbacks::Post(*this, "GoogleSignInBridge::SignIn", [this, user = std::move(user), callback = std::move(callback)] {
        // Set before the callback runs, so the callback can already read the user's details. A
        // failed sign-in clears the user of an earlier one.
        m_user = user;
        if (callback)
            callback(m_user.has_value());
    });
}

void FakeGoogleSignIn::SignOut()
{
    m_calls.Record("SignOut");
    m_user.reset();
}

} // namespace engine
