/*
 * Runs the frame and moves components through their lifecycle. Reconcile compares what a
 * component's flags and object ask for with what it was last told, and calls Awake, OnEnable or
 * OnDisable to close the gap. A newly enabled component waits in m_pendingStart until
 * RunStartPhase calls Start and puts it into m_updating, the list that RunUpdatePhase walks.
 * Destruction requested through QueueDestroy waits for EndFrame, so objects queued during a pass
 * stay valid until that pass is over.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
// Destruction and start-up callbacks may queue more of the same; this bounds the rounds.
constexpr int MaxRounds = 64;
} // namespace

Engine::Engine(std::unique_ptr<Clock> clock)
    : m_clock(std::move(clock))
    , m_scenes(*this)
{
    assert(!g_current && "only one Engine may exist at a time");
    g_current = this;
    // Makes the first frame's delta run from construction instead of from the clock's zero.
    m_lastRealSeconds = m_clock->NowSeconds();
    m_time.realSeconds = m_lastRealSeconds;
}

Engine::~Engine()
{
    // Scenes go first, while g_current is still set, because a component's destructor finds the
    // engine through TryCurrent to leave the update list.
    m_scenes.UnloadAll();
    m_tasks.Clear();
    m_services.clear();
    g_current = nullptr;
}

Engine& Engine::Current()
{
    assert(g_current && "no Engine exists");
    return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

void Engine::Frame()
{
    double now = m_clock->NowSeconds();
    double realDelta = std::max(0.0, now - m_lastRealSeconds);
    m_lastRealSeconds = now;
    m_time.unscaledDeltaSeconds = realDelta;
    // After a stall longer than the cap, game time advances by the cap alone, while
    // unscaledDeltaSeconds keeps the whole gap.
    m_time.deltaSeconds = std::min(realDelta, Time::MaximumDeltaSeconds);
    m_time.gameSeconds += m_time.deltaSeconds;
    m_time.realSeconds = now;
    ++m_time.frameCount;

    // Indexed, with the size read each time, because a service may add another from its callback
    // and make the vector reallocate.
    for (std::size_t i = 0; i < m_services.size(); ++i)
        GuardedCall([&] { return TypeNameOf(*m_services[i]) + ": PreUpdate"; }, [&] { m_services[i]->PreUpdate(); });
    RunStartPhase();
    RunUpdatePhase();
    m_timedCalls.Run(m_time.gameSeconds);
    m_tasks.Run(m_time);
    for (std::size_t i = 0; i < m_services.size(); ++i)
        GuardedCall([&] { return TypeNameOf(*m_services[i]) + ": LateUpdate"; }, [&] { m_services[i]->LateUpdate(); });
    EndFrame();
}

void Engine::CallLifecycle(Component& component, const char* name, void (Component::*method)())
{
    GuardedCall(
        [&] { return TypeNameOf(component) + " on \"" + component.Owner().Path() + "\": exception in " + name; }, [&] { (component.*method)(); });
}

void Engine::Reconcile(Component& c)
{
    // A component may be deferred more than once; a later pass over it finds its state already in
    // line and does nothing.
    if (m_constructionDepth > 0) {
        m_deferred.emplace_back(&c);
        return;
    }
    const SceneObject& object = *c.m_owner;
    // Waking needs only an active object: a disabled component still gets Awake, but no OnEnable.
    if (!c.m_awoken && object.m_activeInHierarchy && !c.m_destroying) {
        // Set before the call, so that an Awake which calls SetEnabled, and so re-enters
        // Reconcile, is not run a second time.
        c.m_awoken = true;
        CallLifecycle(c, "Awake", &Component::Awake);
    }
    // Read again: Awake may have changed the object's state.
    bool wanted = object.m_activeInHierarchy && c.m_enabled && !c.m_destroying;
    if (wanted && !c.m_enableState) {
        c.m_enableState = true;
        CallLifecycle(c, "OnEnable", &Component::OnEnable);
        // OnEnable may have disabled the component again through a nested Reconcile; it must then
        // not be queued.
        if (c.m_enableState) {
            if (!c.m_started) {
                // Enabled, disabled and enabled again before the start phase, a component still
                // has one entry in the list and gets one Start.
                if (!c.m_startQueued) {
                    c.m_startQueued = true;
                    m_pendingStart.emplace_back(&c);
                }
            } else {
                AddToUpdate(c);
            }
        }
    } else if (!wanted && c.m_enableState) {
        c.m_enableState = false;
        RemoveFromUpdate(c);
        CallLifecycle(c, "OnDisable", &Component::OnDisable);
        // A deactivated or destroyed object's tasks end; a disabled component's go on.
        if (!object.m_activeInHierarchy || c.m_destroying)
            m_tasks.StopAll(c);
    }
}

void Engine::Reconcile(const std::vector<Handle<Component>>& components)
{
    for (const auto& handle : components)
        if (Component* c = handle.Get())
            Reconcile(*c);
}

Engine::ConstructionScope::ConstructionScope(Engine& engine)
    : m_engine(engine)
{
    ++m_engine.m_constructionDepth;
}

Engine::ConstructionScope::~ConstructionScope()
{
    if (--m_engine.m_constructionDepth > 0)
        return;
    // The depth is now zero, so these calls take effect at once. The list is moved out first
    // because an Awake may open a scope of its own and fill m_deferred while this one is being
    // walked.
    std::vector<Handle<Component>> deferred = std::move(m_engine.m_deferred);
    m_engine.m_deferred.clear();
    m_engine.Reconcile(deferred);
}

void Engine::AddToUpdate(Component& c)
{
    if (c.m_updateSlot >= 0 || c.m_noUpdate)
        return;
    c.m_updateSlot = static_cast<std::ptrdiff_t>(m_updating.size());
    m_updating.push_back(&c);
}

void Engine::RemoveFromUpdate(Component& c)
{
    if (c.m_updateSlot < 0)
        return;
    // The slot is emptied, not erased, so that a running update pass and the other components'
    // slots stay valid. Removing B from [A, B, C] leaves [A, null, C] with C still at slot 2;
    // EndFrame then packs it to [A, C] and moves C to slot 1.
    m_updating[static_cast<std::size_t>(c.m_updateSlot)] = nullptr;
    c.m_updateSlot = -1;
    ++m_updatingNulls;
}

std::size_t Engine::UpdatingComponentCount() const { return m_updating.size() - m_updatingNulls; }

void Engine::RunStartPhase()
{
    // A Start may enable further components; they land in the emptied list and start in the next
    // round of the same frame. Whatever remains after the last round waits for the next frame.
    for (int round = 0; round < MaxRounds && !m_pendingStart.empty(); ++round) {
        std::vector<Handle<Component>> pending = std::move(m_pendingStart);
        m_pendingStart.clear();
        for (const auto& handle : pending) {
            Component* c = handle.Get();
            if (!c)
                continue;
            // Cleared even if the component was disabled meanwhile; otherwise enabling it later
            // would never queue its Start.
            c->m_startQueued = false;
            if (!c->m_enableState || c->m_started)
                continue;
            c->m_started = true;
            CallLifecycle(*c, "Start", &Component::Start);
            if (c->m_enableState)
                AddToUpdate(*c);
        }
    }
}

void Engine::RunUpdatePhase()
{
    // Components enabled during this pass first update in the next frame.
    const std::size_t count = m_updating.size();
    // Each slot is read when its turn comes, so a component disabled by an earlier Update in this
    // pass is skipped.
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = m_updating[i]) {
            CallLifecycle(*c, "Update", &Component::Update);
            // Reached the default: nothing to do each frame (see Component::Update).
            if (c->m_noUpdate)
                RemoveFromUpdate(*c);
        }
}

void Engine::QueueDestroy(SceneObject& object)
{
    if (object.m_destroyPending)
        return;
    object.m_destroyPending = true;
    m_destroyObjects.emplace_back(&object);
}

void Engine::QueueDestroy(Component& component) { m_destroyComponents.emplace_back(&component); }

void Engine::DestroyNow(Component& c)
{
    if (c.m_destroying)
        return;
    // With this flag set Reconcile can no longer want the component enabled, so it delivers
    // OnDisable if OnEnable had run, and does not wake one that never woke.
    c.m_destroying = true;
    Reconcile(c);
    if (c.m_awoken)
        CallLifecycle(c, "OnDestroy", &Component::OnDestroy);
    // Comes after OnDestroy, which may itself have started timed calls or tasks.
    m_timedCalls.CancelAll(c);
    m_tasks.StopAll(c);
    RemoveFromUpdate(c);
    // The owner and role are read now because c must not be touched once it is erased from the
    // list.
    SceneObject& owner = *c.m_owner;
    const ComponentRole role = c.Role();
    auto& list = owner.m_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        list.erase(it);
        owner.ComponentsChanged(role);
    }
}

void Engine::DestroyNow(SceneObject& object)
{
    std::vector<Handle<Component>> components;
    object.CollectComponents(components);
    std::vector<Handle<Component>> unused;
    object.SetHierarchyFlag(false, unused);
    object.m_destroyPending = true;
    for (const auto& handle : components)
        if (Component* c = handle.Get()) {
            // Two passes, so that the whole subtree has been through Reconcile before the first
            // OnDestroy runs. Handles are read again each time, as a callback may have destroyed a
            // component further on.
            c->m_destroying = true;
            Reconcile(*c);
        }
    for (const auto& handle : components)
        if (Component* c = handle.Get()) {
            if (c->m_awoken)
                CallLifecycle(*c, "OnDestroy", &Component::OnDestroy);
            m_timedCalls.CancelAll(*c);
            m_tasks.StopAll(*c);
            RemoveFromUpdate(*c);
        }
    // Detached first so that the tree is consistent while the subtree is freed.
    std::unique_ptr<SceneObject> owned = object.Detach();
    owned.reset();
}

void Engine::EndFrame()
{
    for (int round = 0; round < MaxRounds && (!m_destroyObjects.empty() || !m_destroyComponents.empty()); ++round) {
        // Taking the lists by move lets callbacks queue more destruction, which the next round
        // handles.
        std::vector<Handle<Component>> components = std::move(m_destroyComponents);
        m_destroyComponents.clear();
        for (const auto& handle : components)
            if (Component* c = handle.Get())
                DestroyNow(*c);
        std::vector<Handle<SceneObject>> objects = std::move(m_destroyObjects);
        m_destroyObjects.clear();
        for (const auto& handle : objects)
            if (SceneObject* o = handle.Get())
                DestroyNow(*o);
    }
    m_scenes.ProcessPendingLoad(m_time.frameCount);

    // Packing is done here, when no update pass is walking the list, and after the scene load, so
    // that slots emptied by it go too. Each survivor's slot must be rewritten to its new index.
    if (m_updatingNulls > 0) {
        std::erase(m_updating, nullptr);
        for (std::size_t i = 0; i < m_updating.size(); ++i)
            m_updating[i]->m_updateSlot = static_cast<std::ptrdiff_t>(i);
        m_updatingNulls = 0;
    }
    for (std::size_t i = 0; i < m_services.size(); ++i)
        GuardedCall([&] { return TypeNameOf(*m_services[i]) + ": EndOfFrame"; }, [&] { m_services[i]->EndOfFrame(); });
}

void Engine::BroadcastApplicationEvent(bool value, bool focus)
{
    // Gathered as handles before any call, since a handler may change the tree or destroy
    // components still to be told.
    std::vector<Handle<Component>> components;
    if (Scene* active = m_scenes.ActiveScene())
        for (const auto& root : active->m_roots)
            root->CollectComponents(components);
    for (const auto& root : m_scenes.PersistentScene().m_roots)
        root->CollectComponents(components);
    for (const auto& handle : components) {
        Component* c = handle.Get();
        if (!c || !c->m_enableState)
            continue;
        GuardedCall(
            [&] { return TypeNameOf(*c) + " on \"" + c->Owner().Path() + "\": exception in " + (focus ? "OnApplicationFocus" : "OnApplicationPause"); },
            [&] {
                if (focus)
                    c->OnApplicationFocus(value);
                else
                    c->OnApplicationPause(value);
            });
    }
}

void Engine::SetApplicationFocus(bool hasFocus)
{
    if (m_hasFocus == hasFocus)
        return;
    // Stored before the broadcast, so handlers asking HasFocus() already see the new value.
    m_hasFocus = hasFocus;
    BroadcastApplicationEvent(hasFocus, true);
    ApplicationFocusChanged.Raise(hasFocus);
}

// No state is kept for pausing, so a repeated call with the same value is delivered again.
void Engine::SetApplicationPause(bool paused) { BroadcastApplicationEvent(paused, false); }

} // namespace engine
