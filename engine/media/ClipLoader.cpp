/*
 * Moves clip reading and decoding onto a worker thread and hands the outcome back through a shared
 * state. Submit queues the job, the worker fills in the result and sets the done flag, and the
 * awaiting task polls that flag.
 */
#include "engine/media/ClipLoader.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/media/AudioCodec.h"

namespace engine {

ClipLoader& ClipLoader::Current()
{
    Engine& engine = Engine::Current();
    if (auto* loader = engine.FindService<ClipLoader>())
        return *loader;
    return engine.AddService(std::make_unique<ClipLoader>());
}

ClipLoad ClipLoader::Submit(Job job)
{
    auto state = std::make_shared<detail::ClipLoadState>();
    m_worker.Post([state, job = std::move(job)] {
        // Only this job holds it: the task that wanted this clip is gone.
        if (state.use_count() == 1)
            return;
        std::optional<ClipResult> result;
        try {
            result.emplace(job());
        } catch (const std::exception& e) {
            // An exception becomes a failure result, so done is still set and the task does not
            // wait forever.
            result.emplace(ClipResult::Failure(std::string("audio decode: ") + e.what()));
        }
        state->result = std::move(result);
        // The release store follows the result and pairs with the acquire load in await_suspend,
        // making the result visible to the reader.
        state->done.store(true, std::memory_order_release);
    });
    return ClipLoad(state);
}

ClipLoad LoadClip(std::string_view pathOrFileUrl)
{
    constexpr std::string_view FileScheme = "file://";
    std::string_view path = pathOrFileUrl.starts_with(FileScheme) ? pathOrFileUrl.substr(FileScheme.size()) : pathOrFileUrl;
    // The job owns its path, since the caller's view may be gone when it runs.
    return ClipLoader::Current().Submit([file = std::filesystem::path(path)] { return ReadAudioClip(file); });
}

ClipLoad DecodeClip(std::vector<std::uint8_t> bytes, std::string name)
{
    return ClipLoader::Current().Submit([bytes = std::move(bytes), name = std::move(name)] { return DecodeAudioClip(bytes, name); });
}

} // namespace engine
