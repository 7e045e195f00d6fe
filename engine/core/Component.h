#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/ComponentRole.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {

class CloneMap;
class Engine;
class RectTransform;
class SceneObject;

// A behaviour attached to a scene object. The engine calls its lifecycle methods
// as a game engine does: Awake once when the object is first active, OnEnable and
// OnDisable as the component becomes enabled and active in the hierarchy or stops
// being so, Start once before its first Update, Update every frame while enabled,
// OnDestroy when it is destroyed (if it ever woke). An exception from any of them
// ends that call only and is logged.
class Component : public Object {
public:
    Component() = default;
    explicit Component(ComponentRole role)
        : m_role(role)
    {
    }
    // A copy (for Instantiate) keeps the settings, not the identity or the lifecycle state.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    SceneObject& Owner() const { return *m_owner; }
    RectTransform& Rect() const;
    ComponentRole Role() const { return m_role; }

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // The first component of type T on the same object.
    template <class T>
    T* GetComponent() const;

    // Timed calls by method name (see TimedCalls).
    void Invoke(std::string name, Seconds delay, std::function<void()> callback);
    void InvokeRepeating(std::string name, Seconds firstDelay, Seconds period, std::function<void()> callback);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    // Starts a task owned by this component; it runs at once up to its first wait.
    TaskId StartTask(Task task);
    void StopTask(TaskId id);
    void StopAllTasks();

    // Instantiate copies a component through Clone; components that cannot be
    // copied return null and are left out of the copy (with a warning).
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // After a subtree is copied: point references into the original subtree at the copies.
    virtual void RemapReferences(const CloneMap&) {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // Called every frame while enabled. The engine calls it only on
    // components that override it: this default tells it, on the first
    // call, that there is nothing to do (so an override must not call it).
    virtual void Update();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class Engine;
    friend class SceneObject;

    SceneObject* m_owner = nullptr;
    ComponentRole m_role = ComponentRole::Other;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enableState = false; // OnEnable ran and OnDisable has not
    bool m_startQueued = false;
    bool m_destroying = false;
    bool m_noUpdate = false; // Update is not overridden
    std::ptrdiff_t m_updateSlot = -1;
};

// Makes a component copyable by Instantiate with its copy constructor:
// `class Button : public Cloneable<Button> { ... };`
template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Derived>(static_cast<const Derived&>(*this)); }
};

} // namespace engine

#include "engine/core/SceneObject.h"

template <class T>
T* engine::Component::GetComponent() const
{
    return m_owner->GetComponent<T>();
}
