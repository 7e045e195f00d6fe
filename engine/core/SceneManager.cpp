/*
 * Keeps the list of scenes that can be built and replaces the active scene with one of them,
 * beside a persistent scene that these swaps leave alone. LoadScene and LoadSceneAsync only record
 * a request, which ProcessPendingLoad carries out once the frame it is given reaches the request's
 * ready frame; LoadSceneNow swaps during the call. Either way the swap ends by raising
 * SceneLoaded, and unloading a scene raises SceneUnloaded.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

SceneManager::SceneManager(Engine& engine)
    : m_engine(engine)
    , m_persistent(std::make_unique<Scene>("Persistent", -1))
{
}

SceneManager::~SceneManager() = default;

void SceneManager::AddScene(std::string name, SceneBuilder builder)
{
    // Names have to be unique because BuildIndexOf returns the first match, which would leave a
    // second entry out of reach by name.
    if (BuildIndexOf(name) >= 0) {
        Log::Error("AddScene: \"" + name + "\" is already in the build list");
        return;
    }
    m_buildList.push_back({std::move(name), std::move(builder)});
}

int SceneManager::BuildIndexOf(std::string_view name) const
{
    for (std::size_t i = 0; i < m_buildList.size(); ++i)
        if (m_buildList[i].name == name)
            return static_cast<int>(i);
    return -1;
}

const std::string& SceneManager::SceneNameAt(int buildIndex) const
{
    // Static, so the reference returned for an index out of range stays valid after the call.
    static const std::string none;
    return buildIndex >= 0 && buildIndex < SceneCount() ? m_buildList[static_cast<std::size_t>(buildIndex)].name : none;
}

bool SceneManager::ValidIndex(int buildIndex, std::string_view what) const
{
    // A name that was not found arrives here as -1 and fails the same check as a bad index.
    if (buildIndex >= 0 && buildIndex < SceneCount())
        return true;
    Log::Error("LoadScene: " + std::string(what) + " is not in the build list");
    return false;
}

void SceneManager::LoadScene(std::string_view name)
{
    int index = BuildIndexOf(name);
    if (ValidIndex(index, "\"" + std::string(name) + "\""))
        Request(index, nullptr);
}

void SceneManager::LoadScene(int buildIndex)
{
    if (ValidIndex(buildIndex, "build index " + std::to_string(buildIndex)))
        Request(buildIndex, nullptr);
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(std::string_view name)
{
    int index = BuildIndexOf(name);
    if (!ValidIndex(index, "\"" + std::string(name) + "\""))
        return nullptr;
    return LoadSceneAsync(index);
}

std::shared_ptr<AsyncSceneLoad> SceneManager::LoadSceneAsync(int buildIndex)
{
    if (!ValidIndex(buildIndex, "build index " + std::to_string(buildIndex)))
        return nullptr;
    auto async = std::make_shared<AsyncSceneLoad>(SceneNameAt(buildIndex));
    Request(buildIndex, async);
    return async;
}

void SceneManager::Request(int buildIndex, std::shared_ptr<AsyncSceneLoad> async)
{
    // The latest request wins; a background load it replaces never completes.
    std::uint64_t frame = m_engine.Time().frameCount;
    m_pending = Pending {buildIndex, std::move(async), frame + 1};
    // Asks the stored request, since the parameter has been moved from. Requested in frame 10, a
    // background load is ready at frame 11 and a plain one still in frame 10.
    if (!m_pending->async)
        m_pending->readyFrame = frame;
}

void SceneManager::ProcessPendingLoad(std::uint64_t frame)
{
    if (!m_pending || frame < m_pending->readyFrame)
        return;
    // Taken out and cleared before the swap starts, so a load requested by a builder or an event
    // handler during it is kept for a later call and not wiped here.
    Pending pending = std::move(*m_pending);
    m_pending.reset();
    if (pending.async) {
        // A background load keeps the old scene until the new one is built, so both exist for a
        // while and the new one is already active when the old objects are destroyed. A plain load
        // unloads first.
        std::unique_ptr<Scene> old = std::move(m_active);
        BuildActive(pending.buildIndex);
        Unload(old);
        // Set before SceneLoaded is raised, so its handlers already see the load as done.
        pending.async->m_done = true;
    } else {
        Unload(m_active);
        BuildActive(pending.buildIndex);
    }
    SceneLoaded.Raise(m_active->Name());
}

void SceneManager::LoadSceneNow(std::string_view name)
{
    int index = BuildIndexOf(name);
    if (!ValidIndex(index, "\"" + std::string(name) + "\""))
        return;
    // Drops a request still waiting, which would otherwise replace this scene at a later frame.
    m_pending.reset();
    Unload(m_active);
    BuildActive(index);
    SceneLoaded.Raise(m_active->Name());
}

std::string SceneManager::ActiveSceneName() const { return m_active ? m_active->Name() : std::string(); }

void SceneManager::DestroyObjects(Scene& scene)
{
    // Bounded: an OnDestroy could keep creating roots.
    for (int guard = 0; guard < 1'000'000 && scene.RootCount() > 0; ++guard)
        m_engine.DestroyNow(*scene.Root(0));
}

void SceneManager::Unload(std::unique_ptr<Scene>& scene)
{
    if (!scene)
        return;
    DestroyObjects(*scene);
    // Copied because the event is raised after the scene, and the name it holds, is gone.
    std::string name = scene->Name();
    scene.reset();
    SceneUnloaded.Raise(name);
}

void SceneManager::BuildActive(int buildIndex)
{
    const Entry& entry = m_buildList[static_cast<std::size_t>(buildIndex)];
    // Made active before its builder runs, so code called from the builder that asks for the
    // active scene's name gets the new one.
    m_active = std::make_unique<Scene>(entry.name, buildIndex);
    Engine::ConstructionScope scope(m_engine);
    GuardedCall("Building scene \"" + entry.name + "\"", [&] { entry.builder(*m_active); });
}

void SceneManager::UnloadAll()
{
    m_pending.reset();
    Unload(m_active);
    // The persistent scene is only emptied: the Scene itself stays and no SceneUnloaded is raised
    // for it.
    DestroyObjects(*m_persistent);
}

} // namespace engine
