/*
 * Queues results in one engine service and hands them out in PreUpdate. Post and Send find or
 * create that service and stamp each entry with the current frame and a weak token of its sender.
 * PreUpdate splits the queue into due, waiting and orphaned entries, then runs the due ones in the
 * order they were queued. With no engine running, both drop the callback, and Send starts no
 * transfer.
 */
#include "engine/platform/PlatformCallbacks.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/WebService.h"

namespace engine {

PlatformCallbacks* PlatformCallbacks::Current(const char* what)
{
    Engine* engine = Engine::TryCurrent();
    if (!engine) {
        Log::Warning(std::string(what) + ": no engine runs, so its result is dropped");
        return nullptr;
    }
    if (auto* service = engine->FindService<PlatformCallbacks>())
        return service;
    // The web service goes first, so an answer is delivered in the frame it completes.
    WebService::Current();
    return &engine->AddService(std::make_unique<PlatformCallbacks>());
}

void PlatformCallbacks::Post(const Object& sender, const char* what, std::function<void()> callback)
{
    if (PlatformCallbacks* service = Current(what))
        service->Add({sender.AliveToken(), what, Time::FrameCount(), std::nullopt, std::move(callback), {}});
}

void PlatformCallbacks::Send(const Object& sender, const char* what, WebRequest request, std::function<void(WebRequest&)> done)
{
    PlatformCallbacks* service = Current(what);
    if (!service)
        return;
    request.Send();
    service->Add({sender.AliveToken(), what, Time::FrameCount(), std::move(request), {}, std::move(done)});
}

void PlatformCallbacks::Add(Pending pending) { m_pending.push_back(std::move(pending)); }

// Only looks the service up and never creates it: without an engine or a service the count is 0.
std::size_t PlatformCallbacks::PendingCount()
{
    Engine* engine = Engine::TryCurrent();
    PlatformCallbacks* service = engine ? engine->FindService<PlatformCallbacks>() : nullptr;
    return service ? service->m_pending.size() : 0;
}

void PlatformCallbacks::PreUpdate()
{
    if (m_pending.empty())
        return;
    const std::uint64_t frame = Time::FrameCount();
    // What a callback posts while these run waits for a later frame.
    std::vector<Pending> due;
    std::vector<Pending> waiting;
    for (Pending& pending : m_pending) {
        // An entry posted in frame 7 is ready in frame 8 at the earliest; one with a request also
        // waits until that is done, however many frames it takes.
        bool ready = pending.frame < frame && (!pending.request || pending.request->IsDone());
        if (pending.sender.expired())
            continue; // dropped; a request in flight is cancelled with it
        (ready ? due : waiting).push_back(std::move(pending));
    }
    // The queue is put back before any callback runs, because a callback that posts appends to
    // m_pending while `due` is being looped over.
    m_pending = std::move(waiting);
    for (Pending& pending : due) {
        // An earlier callback may have destroyed the sender.
        if (pending.sender.expired())
            continue;
        GuardedCall([&] { return std::string("Callback of ") + pending.what; },
            [&] {
                if (pending.request)
                    pending.done(*pending.request);
                else
                    pending.callback();
            });
    }
}

} // namespace engine
