#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/EngineService.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/TimedCalls.h"

namespace engine {

class Component;
class SceneObject;

// The frame loop and the owner of every engine part. One engine exists at a time
// (the app's, or a test's); app code reaches it through Engine::Current().
//
// A frame: services' PreUpdate; Start of components enabled since the last frame;
// Update; timed calls; tasks; services' LateUpdate; then the end of the frame:
// pending destruction, scene swaps and services' EndOfFrame.
class Engine {
public:
    explicit Engine(std::unique_ptr<Clock> clock = std::make_unique<SystemClock>());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    void Frame();

    const FrameTime& Time() const { return m_time; }
    Clock& GetClock() { return *m_clock; }
    SceneManager& Scenes() { return m_scenes; }
    TimedCalls& Timers() { return m_timedCalls; }
    TaskScheduler& Tasks() { return m_tasks; }

    // Services are owned by the engine and called every frame in the order added.
    template <class S>
    S& AddService(std::unique_ptr<S> service)
    {
        S& ref = *service;
        m_services.push_back(std::move(service));
        return ref;
    }
    template <class S>
    S* FindService() const
    {
        for (const auto& s : m_services)
            if (auto* found = dynamic_cast<S*>(s.get()))
                return found;
        return nullptr;
    }

    // The window gaining or losing focus, the app going to or coming from the background.
    void SetApplicationFocus(bool hasFocus);
    void SetApplicationPause(bool paused);
    bool HasFocus() const { return m_hasFocus; }
    Event<bool> ApplicationFocusChanged;

    void RequestQuit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }

    // Number of components that run Update each frame.
    std::size_t UpdatingComponentCount() const;

    // While a scope lives, components that wake or change state wait; when the
    // outermost scope ends they are woken and enabled in the order they were
    // reached. Scene builds and Instantiate use it, so a component's Awake sees
    // the whole tree with its fields set.
    class ConstructionScope {
    public:
        explicit ConstructionScope(Engine& engine);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        Engine& m_engine;
    };

private:
    friend class Component;
    friend class SceneObject;
    friend class SceneManager;

    // Brings a component's lifecycle in line with its enabled flag and its object's state.
    void Reconcile(Component& component);
    void Reconcile(const std::vector<Handle<Component>>& components);
    void CallLifecycle(Component& component, const char* name, void (Component::*method)());
    void QueueDestroy(SceneObject& object);
    void QueueDestroy(Component& component);
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void RunStartPhase();
    void RunUpdatePhase();
    void EndFrame();
    void AddToUpdate(Component& component);
    void RemoveFromUpdate(Component& component);
    void BroadcastApplicationEvent(bool value, bool focus);

    std::unique_ptr<Clock> m_clock;
    FrameTime m_time;
    double m_lastRealSeconds = 0;
    TimedCalls m_timedCalls;
    TaskScheduler m_tasks;
    SceneManager m_scenes;
    std::vector<std::unique_ptr<EngineService>> m_services;

    std::vector<Handle<Component>> m_pendingStart;
    std::vector<Component*> m_updating; // null slots are compacted at the end of the frame
    std::size_t m_updatingNulls = 0;
    std::vector<Handle<SceneObject>> m_destroyObjects;
    std::vector<Handle<Component>> m_destroyComponents;
    int m_constructionDepth = 0;
    std::vector<Handle<Component>> m_deferred;
    bool m_hasFocus = true;
    bool m_quitRequested = false;
};

} // namespace engine
