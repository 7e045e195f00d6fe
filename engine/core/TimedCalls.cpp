#include "engine/core/TimedCalls.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace engine {

namespace {
// A repeating call catches up after a long frame, but never loops forever.
constexpr int MaxCatchUpCalls = 100;
// A period shorter than this is raised to it (a zero period would never end).
constexpr double MinimumPeriodSeconds = 1e-3;
} // namespace

void TimedCalls::Add(Component& owner, std::string name, double due, double period, std::function<void()> callback)
{
    m_entries.push_back({++m_nextSequence, Handle<Component>(&owner), &owner, std::move(name), due, period, std::move(callback)});
}

void TimedCalls::Invoke(Component& owner, std::string name, Seconds delay, std::function<void()> callback, double now)
{
    Add(owner, std::move(name), now + std::max(0.0, delay.count()), -1, std::move(callback));
}

void TimedCalls::InvokeRepeating(Component& owner, std::string name, Seconds firstDelay, Seconds period, std::function<void()> callback, double now)
{
    Add(owner, std::move(name), now + std::max(0.0, firstDelay.count()), std::max(MinimumPeriodSeconds, period.count()), std::move(callback));
}

void TimedCalls::Cancel(const Component& owner, std::string_view name)
{
    for (auto& e : m_entries)
        if (e.ownerKey == &owner && e.name == name)
            e.cancelled = true;
    Compact();
}

void TimedCalls::CancelAll(const Component& owner)
{
    for (auto& e : m_entries)
        if (e.ownerKey == &owner)
            e.cancelled = true;
    Compact();
}

bool TimedCalls::IsInvoking(const Component& owner, std::string_view name) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return !e.cancelled && e.ownerKey == &owner && e.name == name; });
}

bool TimedCalls::IsInvoking(const Component& owner) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return !e.cancelled && e.ownerKey == &owner; });
}

std::size_t TimedCalls::Count() const
{
    return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.cancelled; }));
}

std::size_t TimedCalls::SingleCallCount() const
{
    return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.cancelled && e.period < 0; }));
}

void TimedCalls::Run(double now)
{
    ++m_running;
    // Calls made while this runs wait for the next frame.
    const std::uint64_t lastSequence = m_nextSequence;
    for (int round = 0; round < MaxCatchUpCalls; ++round) {
        // The due calls of this round, earliest first, ties in the order they were made.
        std::vector<std::pair<double, std::uint64_t>> due;
        for (const auto& e : m_entries)
            if (!e.cancelled && e.due <= now && e.sequence <= lastSequence)
                due.emplace_back(e.due, e.sequence);
        if (due.empty())
            break;
        std::sort(due.begin(), due.end());
        for (const auto& [when, sequence] : due) {
            // Looked up again each time: a callback may add calls (which can move entries) or cancel them.
            auto it = std::find_if(m_entries.begin(), m_entries.end(), [s = sequence](const Entry& e) { return e.sequence == s; });
            if (it == m_entries.end() || it->cancelled)
                continue;
            Component* owner = it->owner.Get();
            if (!owner) {
                it->cancelled = true;
                continue;
            }
            if (it->period < 0)
                it->cancelled = true;
            else
                it->due += it->period;
            // Copied: the entry may move while the callback runs.
            std::function<void()> callback = it->callback;
            std::string name = it->name;
            GuardedCall([&] { return TypeNameOf(*owner) + " on \"" + owner->Owner().Path() + "\": timed call " + name; }, callback);
        }
    }
    --m_running;
    Compact();
}

void TimedCalls::Compact()
{
    if (m_running == 0)
        std::erase_if(m_entries, [](const Entry& e) { return e.cancelled; });
}

} // namespace engine
