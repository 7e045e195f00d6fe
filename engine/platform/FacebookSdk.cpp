#include "engine/platform/FacebookSdk.h"

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformCallbacks.h"
#include "engine/platform/PlatformSlot.h"

namespace engine {

namespace {

// What the app talks to when no SDK is set: it never initialises, and every
// login, Graph request and share fails a frame later, so no caller waits forever.
class AbsentFacebookSdk final : public FacebookSdk, public Object {
public:
    bool IsInitialized() const override { return false; }
    // The callback is dropped, not postponed, so steps that follow initialisation must not be the
    // only way forward for a caller.
    void Init(InitCallback) override { Log::Warning("FacebookSdk: none is set, so Init never completes"); }
    void ActivateApp() override {}
    bool IsLoggedIn() const override { return false; }
    void LogOut() override {}
    void LogInWithReadPermissions(std::vector<std::string>, ResultCallback callback) override
    {
        Fail("FacebookSdk::LogInWithReadPermissions", std::move(callback));
    }
    void GraphRequest(std::string, ResultCallback callback) override { Fail("FacebookSdk::GraphRequest", std::move(callback)); }
    void ShareLink(std::string, std::string, std::string, std::string, ResultCallback callback) override
    {
        Fail("FacebookSdk::ShareLink", std::move(callback));
    }
    std::string AccessToken() const override { return {}; }

private:
    void Fail(const char* what, ResultCallback callback)
    {
        Log::Warning(std::string(what) + ": no Facebook SDK is set");
        PlatformCallbacks::Post(*this, what, [callback = std::move(callback)] {
            // The result lives only while the callback runs, so a receiver that needs it later
            // must copy it, not keep the pointer.
            const FacebookResult result {"Facebook is not available here.", false, {}};
            if (callback)
                callback(&result);
        });
    }
};

PlatformSlot<FacebookSdk, AbsentFacebookSdk>& Slot()
{
    // Built on the first call, so the slot does not depend on the order in which other files'
    // statics are initialised.
    static PlatformSlot<FacebookSdk, AbsentFacebookSdk> slot;
    return slot;
}

} // namespace

FacebookSdk& FacebookSdk::Current() { return Slot().Current(); }

void FacebookSdk::SetCurrent(std::unique_ptr<FacebookSdk> sdk) { Slot().Set(std::move(sdk)); }

} // namespace engine
