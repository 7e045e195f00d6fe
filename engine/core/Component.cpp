/*
 * Passes a component's requests on to the engine: a changed enabled flag goes to
 * Engine::Reconcile, which decides on the callbacks, while timed calls and tasks go to the
 * engine's shared schedulers with this component as their owner. Those methods need an existing
 * engine, as they use Engine::Current(); the destructor does not.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace engine {

Component::Component(const Component& other)
    : Object(other)
    , m_role(other.m_role)
    , m_enabled(other.m_enabled)
    , m_noUpdate(other.m_noUpdate) // a copy is of the same type
{
}

Component::~Component()
{
    // The engine's update list holds raw pointers, so a component still in it must empty its slot
    // before its memory goes.
    if (m_updateSlot >= 0)
        if (Engine* engine = Engine::TryCurrent())
            engine->RemoveFromUpdate(*this);
}

RectTransform& Component::Rect() const { return m_owner->Rect(); }

void Component::Update() { m_noUpdate = true; }

void Component::SetEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // Without an owner only the flag is stored; Reconcile reads the owner's active state and could
    // not run.
    if (m_owner) {
        m_owner->ComponentsChanged(m_role);
        Engine::Current().Reconcile(*this);
    }
}

bool Component::IsActiveAndEnabled() const { return m_enableState; }

void Component::Invoke(std::string name, Seconds delay, std::function<void()> callback)
{
    Engine& engine = Engine::Current();
    // The delay counts from game time, which advances by the capped frame delta, not by real time.
    engine.Timers().Invoke(*this, std::move(name), delay, std::move(callback), engine.Time().gameSeconds);
}

void Component::InvokeRepeating(std::string name, Seconds firstDelay, Seconds period, std::function<void()> callback)
{
    Engine& engine = Engine::Current();
    engine.Timers().InvokeRepeating(*this, std::move(name), firstDelay, period, std::move(callback), engine.Time().gameSeconds);
}

void Component::CancelInvoke(std::string_view name) { Engine::Current().Timers().Cancel(*this, name); }
void Component::CancelInvoke() { Engine::Current().Timers().CancelAll(*this); }
bool Component::IsInvoking(std::string_view name) const { return Engine::Current().Timers().IsInvoking(*this, name); }
bool Component::IsInvoking() const { return Engine::Current().Timers().IsInvoking(*this); }

TaskId Component::StartTask(Task task) { return Engine::Current().Tasks().Start(*this, std::move(task)); }
void Component::StopTask(TaskId id) { Engine::Current().Tasks().Stop(id); }
void Component::StopAllTasks() { Engine::Current().Tasks().StopAll(*this); }

} // namespace engine
