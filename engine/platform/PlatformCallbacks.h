#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Handle.h"
#include "engine/net/WebRequest.h"

namespace engine {

// Delivers what the platform stand-ins (the social sign-in fakes and desktop
// stand-ins) report, the way a phone SDK hands its results to the app: on the
// main thread, at the start of a frame later than the call, inside the
// engine's callback guard, and only while the stand-in that sent it lives.
// The engine owns it, so nothing is delivered once the engine is gone.
class PlatformCallbacks final : public EngineService {
public:
    // Runs `callback` at the start of the next frame while `sender` lives.
    // `what` names the operation in the log ("FacebookSdk::Init"). Without an
    // engine the callback is dropped with a warning.
    static void Post(const Object& sender, const char* what, std::function<void()> callback);
    // Sends `request` and runs `done` at the start of the frame in which it
    // ends (a later one than the call), while `sender` lives; a sender
    // destroyed first cancels the transfer.
    static void Send(const Object& sender, const char* what, WebRequest request, std::function<void(WebRequest&)> done);

    // What is waiting to be delivered (a headless run waits for it before its picture).
    static std::size_t PendingCount();

    void PreUpdate() override;

private:
    struct Pending {
        std::weak_ptr<void> sender;
        const char* what;
        std::uint64_t frame; // the frame it was posted in
        std::optional<WebRequest> request;
        std::function<void()> callback;
        std::function<void(WebRequest&)> done;
    };

    static PlatformCallbacks* Current(const char* what);
    void Add(Pending pending);

    std::vector<Pending> m_pending;
};

} // namespace engine
