#include "engine/platform/GoogleSignInBridge.h"

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformCallbacks.h"
#include "engine/platform/PlatformSlot.h"

namespace engine {

namespace {

// What the app talks to when no bridge is set: nobody ever signs in.
class AbsentGoogleSignIn final : public GoogleSignInBridge, public Object {
public:
    void SetLoggingEnabled(bool) override {}
    void Configure(std::string, std::string) override {}
    void SignIn(SignInCallback callback) override
    {
        Log::Warning("GoogleSignInBridge: none is set, so SignIn reports not logged in");
        // Posted instead of called directly, so the caller gets its answer after SignIn has
        // returned, as it does from the scripted bridge.
        PlatformCallbacks::Post(*this, "GoogleSignInBridge::SignIn", [callback = std::move(callback)] {
            if (callback)
                callback(false);
        });
    }
    void SignOut() override {}
    std::string DisplayName() const override { return {}; }
    std::string Email() const override { return {}; }
    std::string UserId() const override { return {}; }
    std::string PhotoUrl() const override { return {}; }
    std::string IdToken() const override { return {}; }
};

// The static inside is built on first use, and both accessors below go through it, so they share
// one slot.
PlatformSlot<GoogleSignInBridge, AbsentGoogleSignIn>& Slot()
{
    static PlatformSlot<GoogleSignInBridge, AbsentGoogleSignIn> slot;
    return slot;
}

} // namespace

GoogleSignInBridge& GoogleSignInBridge::Current() { return Slot().Current(); }

void GoogleSignInBridge::SetCurrent(std::unique_ptr<GoogleSignInBridge> bridge) { Slot().Set(std::move(bridge)); }

} // namespace engine
