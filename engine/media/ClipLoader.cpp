#include "engine/media/ClipLoader.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/media/AudioCodec.h"

namespace engine {

ClipLoader::ClipLoader() = default;

ClipLoader::~ClipLoader()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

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
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back({state, std::move(job)});
        ++m_pending;
        if (!m_worker.joinable())
            m_worker = std::thread([this] { Work(); });
    }
    m_wake.notify_one();
    return ClipLoad(state);
}

void ClipLoader::Work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
        if (m_stopping)
            return;
        Entry entry = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        // Only the queue held it: the task that wanted this clip is gone.
        if (entry.state.use_count() > 1) {
            std::optional<ClipResult> result;
            try {
                result.emplace(entry.job());
            } catch (const std::exception& e) {
                result.emplace(ClipResult::Failure(std::string("audio decode: ") + e.what()));
            }
            entry.state->result = std::move(result);
            entry.state->done.store(true, std::memory_order_release);
        }
        entry = {};
        --m_pending;
        lock.lock();
    }
}

ClipLoad LoadClip(std::string_view pathOrFileUrl)
{
    constexpr std::string_view FileScheme = "file://";
    std::string_view path = pathOrFileUrl.starts_with(FileScheme) ? pathOrFileUrl.substr(FileScheme.size()) : pathOrFileUrl;
    return ClipLoader::Current().Submit([file = std::filesystem::path(path)] { return ReadAudioClip(file); });
}

ClipLoad DecodeClip(std::vector<std::uint8_t> bytes, std::string name)
{
    return ClipLoader::Current().Submit([bytes = std::move(bytes), name = std::move(name)] { return DecodeAudioClip(bytes, name); });
}

} // namespace engine
