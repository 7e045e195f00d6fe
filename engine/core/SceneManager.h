#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Engine;
class Scene;

// Builds a scene's tree and components; called with the empty scene.
using SceneBuilder = std::function<void(Scene&)>;

// The progress of a background scene load.
class AsyncSceneLoad {
public:
    explicit AsyncSceneLoad(std::string sceneName)
        : m_sceneName(std::move(sceneName))
    {
    }
    const std::string& SceneName() const { return m_sceneName; }
    bool IsDone() const { return m_done; }

private:
    friend class SceneManager;
    std::string m_sceneName;
    bool m_done = false;
};

// The build list and the one active scene. A load by name or index swaps the
// scene at the end of the current frame: the old scene is unloaded (its objects
// disabled and destroyed, then SceneUnloaded) before the new one is built. A
// background load lets the old scene run on until the new one is ready a frame
// later; then the new scene is built first and the old one unloaded after it.
class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void AddScene(std::string name, SceneBuilder builder);
    int SceneCount() const { return static_cast<int>(m_buildList.size()); }
    // -1 when the name is not in the build list.
    int BuildIndexOf(std::string_view name) const;
    const std::string& SceneNameAt(int buildIndex) const;

    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(int buildIndex);
    // Swaps at once; for start-up and tests, never from inside a frame.
    void LoadSceneNow(std::string_view name);

    // Whether a load has been asked for and not yet swapped in: the active
    // scene is on its way out (a background load keeps it running meanwhile).
    bool IsLoadPending() const { return m_pending.has_value(); }

    Scene* ActiveScene() const { return m_active.get(); }
    std::string ActiveSceneName() const;
    // Objects that outlive every scene (the popup layer, the event system's input).
    Scene& PersistentScene() { return *m_persistent; }

    Event<const std::string&> SceneUnloaded;
    Event<const std::string&> SceneLoaded;

    // Called by the engine at the end of every frame.
    void ProcessPendingLoad(std::uint64_t frame);
    // Destroys every scene's objects; called when the engine shuts down.
    void UnloadAll();

private:
    struct Pending {
        int buildIndex;
        std::shared_ptr<AsyncSceneLoad> async;
        std::uint64_t readyFrame;
    };
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };

    bool ValidIndex(int buildIndex, std::string_view what) const;
    void Request(int buildIndex, std::shared_ptr<AsyncSceneLoad> async);
    void Unload(std::unique_ptr<Scene>& scene);
    void DestroyObjects(Scene& scene);
    void BuildActive(int buildIndex);

    Engine& m_engine;
    std::vector<Entry> m_buildList;
    std::unique_ptr<Scene> m_active;
    std::unique_ptr<Scene> m_persistent;
    std::optional<Pending> m_pending;
};

} // namespace engine
