#pragma once

#include <atomic>
#include <coroutine>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/core/Result.h"
#include "engine/core/Task.h"
#include "engine/core/WorkerThread.h"
#include "engine/media/AudioClip.h"

namespace engine {

namespace detail {
// One clip load, shared by the decoder thread (which fills it) and the awaiting task.
struct ClipLoadState {
    std::optional<ClipResult> result;
    std::atomic<bool> done {false};
};
} // namespace detail

// What `co_await LoadClip(path)` waits on: it resumes the task on a later frame
// with the clip or the error text. A task stopped meanwhile is never resumed, and
// its load is dropped.
class [[nodiscard]] ClipLoad {
public:
    explicit ClipLoad(std::shared_ptr<detail::ClipLoadState> state)
        : m_state(std::move(state))
    {
    }

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const
    {
        detail::SuspendCurrentTask(h, {TaskWait::Kind::Condition, 0, [state = m_state] { return state->done.load(std::memory_order_acquire); }});
    }
    ClipResult await_resume() const { return std::move(*m_state->result); }

private:
    std::shared_ptr<detail::ClipLoadState> m_state;
};

// Decodes sound files on one worker thread of the engine, so that a long file
// never holds up a frame; tasks await the results on the main thread. The web
// service decodes and stores downloaded sounds on the same worker, so a sound
// written to a file is there before a later load of that file reads it.
class ClipLoader final : public EngineService {
public:
    using Job = std::function<ClipResult()>;

    ClipLoader() = default;
    ClipLoader(const ClipLoader&) = delete;
    ClipLoader& operator=(const ClipLoader&) = delete;

    // The engine's loader, added to the engine on first use.
    static ClipLoader& Current();

    // Runs `job` (reading and decoding; it must not touch engine objects) on the worker.
    ClipLoad Submit(Job job);
    // Runs any other job on the worker, after those submitted before it.
    void Post(WorkerThread::Job job) { m_worker.Post(std::move(job)); }
    // Jobs that have not finished yet, including loads nobody awaits any more.
    std::size_t PendingCount() const { return m_worker.PendingCount(); }

private:
    WorkerThread m_worker;
};

// Loads a sound file as a clip: a path, or a "file://" address of one. The
// format (WAV, OGG, FLAC, MP3) is read from the content.
ClipLoad LoadClip(std::string_view pathOrFileUrl);
// Decodes the bytes of a sound (a download) as a clip on the loader's worker.
ClipLoad DecodeClip(std::vector<std::uint8_t> bytes, std::string name);

} // namespace engine
