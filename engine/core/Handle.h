#pragma once

#include <cassert>
#include <concepts>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// Base of everything a weak Handle can point at. Each instance owns a token
// that expires when the instance is destroyed; a copy is a new identity.
class Object {
public:
    Object()
        : m_alive(std::make_shared<char>(0))
    {
    }
    Object(const Object&)
        : Object()
    {
    }
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    std::weak_ptr<void> AliveToken() const { return m_alive; }

private:
    std::shared_ptr<void> m_alive;
};

// A weak reference to an Object (a scene object, a component) that reads empty
// once the object is destroyed. Held by everything that outlives a frame.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object)
        : m_ptr(object)
    {
        if (object)
            m_alive = object->AliveToken();
    }
    Handle(T& object)
        : Handle(&object)
    {
    }

    template <class U>
    requires std::convertible_to<U*, T*> Handle(const Handle<U>& other)
        : m_ptr(other.Get())
    {
        if (m_ptr)
            m_alive = m_ptr->AliveToken();
    }

    T* Get() const { return m_alive.expired() ? nullptr : m_ptr; }
    explicit operator bool() const { return !m_alive.expired(); }
    T* operator->() const
    {
        T* p = Get();
        assert(p && "dereferencing an empty Handle");
        return p;
    }
    T& operator*() const { return *operator->(); }
    void Reset() { *this = Handle(); }

    // Identity of the target it was made from, even after that target is gone.
    const T* Address() const { return m_ptr; }
    bool operator==(const Handle& other) const { return m_ptr == other.m_ptr; }

private:
    T* m_ptr = nullptr;
    std::weak_ptr<void> m_alive;
};

// A callback bound to an owner: it calls `callback` (a member function of the
// owner, or anything invocable with the owner first) with the owner and then its
// own arguments while the owner lives, and does nothing once the owner is gone.
// For everything handed to code that may outlive the owner (buttons, popups,
// SDK results, timed calls):
//     sdk.SignIn(Bind(this, &GoogleSignIn::HandleSignIn));
//     button.OnClick.Subscribe(Bind(manager, &LoginManager::SubmitBtnClick));
template <class T, class F>
auto Bind(Handle<T> owner, F callback)
{
    return [owner = std::move(owner), callback = std::move(callback)](auto&&... args) {
        if (T* alive = owner.Get())
            std::invoke(callback, *alive, std::forward<decltype(args)>(args)...);
    };
}
template <class T, class F>
auto Bind(T* owner, F callback)
{
    return Bind(Handle<T>(owner), std::move(callback));
}
template <class T, class F>
auto Bind(T& owner, F callback)
{
    return Bind(Handle<T>(&owner), std::move(callback));
}

} // namespace engine
