#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

using SubscriptionId = std::uint64_t;

// A multicast event. Listeners run in subscription order. Subscribing or
// unsubscribing while the event is being raised is safe: a listener added during
// delivery is first called by the next Raise, one removed during delivery is not
// called again. A listener subscribed with an owner (a component, a scene
// object) lasts as long as its owner: once the owner is destroyed it is never
// called again and its entry goes, so a static event never calls into a scene
// that is gone. A listener may also carry a key so that it can be removed by
// key, as a delegate removes a method.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    SubscriptionId Subscribe(Listener listener) { return Subscribe(nullptr, std::move(listener)); }
    SubscriptionId Subscribe(const void* key, Listener listener)
    {
        SubscriptionId id = ++m_nextId;
        m_listeners.push_back({id, key, std::move(listener), {}, false});
        return id;
    }

    // A subscription scoped to `owner`: it ends by itself when the owner is destroyed.
    //     OrientationAdjust::OnOrientationChanged.Subscribe(*this, [this] { Refit(); });
    SubscriptionId Subscribe(const Object& owner, Listener listener)
    {
        DropEnded();
        SubscriptionId id = ++m_nextId;
        m_listeners.push_back({id, &owner, std::move(listener), owner.AliveToken(), true});
        return id;
    }
    // The same with a member function of the owner:
    //     button.OnClick.Subscribe(manager, &LoginManager::SubmitBtnClick);
    template <class T, class Method>
    requires std::is_member_function_pointer_v<Method> && std::derived_from<T, Object> SubscriptionId Subscribe(T& owner, Method method)
    {
        return Subscribe(static_cast<const Object&>(owner), Listener(Bind(owner, method)));
    }

    void Unsubscribe(SubscriptionId id)
    {
        for (auto& entry : m_listeners)
            if (entry.id == id)
                Remove(entry);
        Compact();
    }

    // Removes the most recently added listener with this key.
    void UnsubscribeKey(const void* key)
    {
        for (auto it = m_listeners.rbegin(); it != m_listeners.rend(); ++it)
            if (it->id != 0 && it->key == key) {
                Remove(*it);
                break;
            }
        Compact();
    }

    void Clear()
    {
        for (auto& entry : m_listeners)
            Remove(entry);
        Compact();
    }

    bool HasListeners() const { return ListenerCount() > 0; }
    std::size_t ListenerCount() const
    {
        std::size_t n = 0;
        for (const auto& entry : m_listeners)
            n += Live(entry);
        return n;
    }

    // A listener's exception ends the delivery and reaches the caller, as with a delegate.
    void Raise(Args... args)
    {
        struct Delivery {
            Event& event;
            explicit Delivery(Event& e)
                : event(e)
            {
                ++event.m_raising;
            }
            ~Delivery()
            {
                --event.m_raising;
                event.Compact();
            }
        } delivery(*this);
        std::size_t count = m_listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!Live(m_listeners[i])) {
                m_listeners[i].id = 0;
                continue;
            }
            // Copied so that a listener removing itself stays alive while it runs.
            Listener listener = m_listeners[i].listener;
            listener(args...);
        }
    }

private:
    struct Entry {
        SubscriptionId id;
        const void* key;
        Listener listener;
        std::weak_ptr<void> owner;
        bool owned;
    };

    static bool Live(const Entry& entry) { return entry.id != 0 && !(entry.owned && entry.owner.expired()); }
    void Remove(Entry& entry) { entry.id = 0; }
    // The entries whose owner is gone, so that an event subscribed to on every
    // visit of a screen does not grow.
    void DropEnded()
    {
        for (auto& entry : m_listeners)
            if (!Live(entry))
                Remove(entry);
        Compact();
    }
    void Compact()
    {
        if (m_raising == 0)
            std::erase_if(m_listeners, [](const Entry& e) { return e.id == 0; });
    }

    std::vector<Entry> m_listeners;
    SubscriptionId m_nextId = 0;
    int m_raising = 0;
};

} // namespace engine
