#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Handle.h"

namespace engine {

class Component;

// Calls by method name, due on game time: once after a delay, or repeating with a
// first delay and a period. They belong to a component: they go on while its
// object is inactive and end with it. Equal names are not merged; cancelling a
// name cancels every pending call of that name.
class TimedCalls {
public:
    void Invoke(Component& owner, std::string name, Seconds delay, std::function<void()> callback, double now);
    void InvokeRepeating(Component& owner, std::string name, Seconds firstDelay, Seconds period, std::function<void()> callback, double now);
    void Cancel(const Component& owner, std::string_view name);
    void CancelAll(const Component& owner);
    bool IsInvoking(const Component& owner, std::string_view name) const;
    bool IsInvoking(const Component& owner) const;
    std::size_t Count() const;
    // The pending calls that run once (a repeating call never ends by itself).
    std::size_t SingleCallCount() const;

    // Runs every call due at `now`, earliest first; called once per frame.
    void Run(double now);

private:
    struct Entry {
        std::uint64_t sequence;
        Handle<Component> owner;
        const Component* ownerKey;
        std::string name;
        double due;
        double period; // < 0 for a single call
        std::function<void()> callback;
        bool cancelled = false;
    };

    void Add(Component& owner, std::string name, double due, double period, std::function<void()> callback);
    void Compact();

    std::vector<Entry> m_entries;
    std::uint64_t m_nextSequence = 0;
    int m_running = 0;
};

} // namespace engine
