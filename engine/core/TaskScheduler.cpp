/*
 * Runs components' coroutines, with one heap entry for each started task. Start runs a task at
 * once up to its first wait; the awaiter reaches SuspendCurrent, which notes on the current entry
 * where and when to go on, and Run resumes the entries whose wait is over. Stopping only marks an
 * entry: Collect destroys it later, when no task is executing and no Run is in progress.
 */
#include "engine/core/TaskScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeName.h"

namespace engine {

struct TaskScheduler::Entry {
    TaskId id;
    Handle<Component> owner;
    // Only compared, never dereferenced, so it still identifies the owner's tasks once the handle
    // is empty.
    const Component* ownerKey = nullptr;
    Task task;
    // The innermost suspended coroutine, which differs from task's own handle while the task
    // awaits another Task.
    std::coroutine_handle<> resumeAt;
    TaskWait wait;
    std::uint64_t suspendedFrame = 0;
    bool stopped = false;
    bool running = false;
    bool waiting = false;
};

namespace detail {
void SuspendCurrentTask(std::coroutine_handle<> resumeAt, TaskWait wait) { Engine::Current().Tasks().SuspendCurrent(resumeAt, std::move(wait)); }
} // namespace detail

void WaitForSeconds::await_suspend(std::coroutine_handle<> h) const
{
    // The wait is stored as a point in time: 2 seconds asked for at 10 resumes at 12 or later.
    detail::SuspendCurrentTask(h, {TaskWait::Kind::GameTime, Time::SecondsSinceStart() + delay.count(), {}});
}

void WaitForRealSeconds::await_suspend(std::coroutine_handle<> h) const
{
    detail::SuspendCurrentTask(h, {TaskWait::Kind::RealTime, Time::RealSecondsSinceStartup() + delay.count(), {}});
}

TaskScheduler::TaskScheduler() = default;

TaskScheduler::~TaskScheduler() { Clear(); }

TaskId TaskScheduler::Start(Component& owner, Task task)
{
    if (!task.Valid())
        return {};
    if (!owner.Owner().ActiveInHierarchy()) {
        Log::Error("Task of " + TypeNameOf(owner) + " on \"" + owner.Owner().Path() + "\" not started: its object is inactive");
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->id = TaskId {++m_nextId};
    entry->owner = Handle<Component>(&owner);
    entry->ownerKey = &owner;
    entry->task = std::move(task);
    // The entry stays at its heap address even if the task starts others in its first step and
    // m_entries regrows.
    Entry& e = *entry;
    m_entries.push_back(std::move(entry));
    Resume(e, e.task.RawHandle());
    // A task that ended in its first step yields an empty id; its entry stays until the next
    // Collect.
    if (e.task.Done() || e.stopped) {
        m_needsCollect = true;
        return {};
    }
    return e.id;
}

void TaskScheduler::Resume(Entry& entry, std::coroutine_handle<> at)
{
    // Saved because a running task may start another, which resumes inside this call.
    Entry* previous = m_current;
    m_current = &entry;
    entry.running = true;
    // Cleared first, so that after the resume it is true only if the task reached SuspendCurrent
    // during this step.
    entry.waiting = false;
    at.resume();
    entry.running = false;
    m_current = previous;

    // An exception from an awaited inner task is rethrown in its awaiter, so what arrives here has
    // escaped the outermost coroutine.
    if (entry.task.Done()) {
        if (auto exception = entry.task.RawHandle().promise().exception) {
            try {
                std::rethrow_exception(exception);
            } catch (const std::exception& e) {
                Log::Error("Task of " + (entry.owner ? TypeNameOf(*entry.owner) : std::string("a destroyed component")) + ": " + e.what());
            } catch (...) {
                Log::Error("Task ended with an unknown exception");
            }
        }
        entry.stopped = true;
        m_needsCollect = true;
    } else if (!entry.waiting) {
        // Suspended on something that is not an engine wait: it can never be resumed.
        Log::Error("A task suspended without an engine wait and was stopped");
        entry.stopped = true;
        m_needsCollect = true;
    }
}

void TaskScheduler::SuspendCurrent(std::coroutine_handle<> resumeAt, TaskWait wait)
{
    if (!m_current) {
        Log::Error("co_await of an engine wait outside a started task");
        return;
    }
    m_current->resumeAt = resumeAt;
    m_current->wait = std::move(wait);
    m_current->suspendedFrame = Time::FrameCount();
    m_current->waiting = true;
}

bool TaskScheduler::Ready(const Entry& e, const FrameTime& time) const
{
    // A task suspended in frame 7 can resume from frame 8 on, even when its delay is zero or its
    // condition already holds.
    if (time.frameCount <= e.suspendedFrame)
        return false;
    switch (e.wait.kind) {
    case TaskWait::Kind::NextFrame: return true;
    case TaskWait::Kind::GameTime: return time.gameSeconds >= e.wait.until;
    case TaskWait::Kind::RealTime: return time.realSeconds >= e.wait.until;
    case TaskWait::Kind::Condition: return !e.wait.condition || e.wait.condition();
    }
    return true;
}

void TaskScheduler::Run(const FrameTime& time)
{
    m_time = time;
    ++m_runDepth;
    // Tasks started during the loop are appended beyond this count and wait for the next Run.
    // Indexing survives the vector regrowing, and m_runDepth keeps Collect from shrinking it.
    std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *m_entries[i];
        if (e.stopped || !e.waiting)
            continue;
        if (!e.owner) {
            e.stopped = true;
            m_needsCollect = true;
            continue;
        }
        bool ready = false;
        GuardedCall("Task wait condition", [&] { ready = Ready(e, time); });
        if (ready)
            Resume(e, e.resumeAt);
    }
    --m_runDepth;
    Collect();
}

void TaskScheduler::Stop(TaskId id)
{
    // A task may stop itself here: it runs on to its next suspension and is not resumed after
    // that.
    for (auto& e : m_entries)
        if (e->id == id && !e->stopped) {
            e->stopped = true;
            m_needsCollect = true;
        }
    Collect();
}

void TaskScheduler::StopAll(const Component& owner)
{
    for (auto& e : m_entries)
        if (e->ownerKey == &owner && !e->stopped) {
            e->stopped = true;
            m_needsCollect = true;
        }
    Collect();
}

bool TaskScheduler::IsRunning(TaskId id) const
{
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e->id == id && !e->stopped; });
}

std::size_t TaskScheduler::CountFor(const Component& owner) const
{
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e->ownerKey == &owner && !e->stopped; }));
}

std::size_t TaskScheduler::Count() const
{
    return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(), [](const auto& e) { return !e->stopped; }));
}

void TaskScheduler::Clear()
{
    while (!m_entries.empty()) {
        // Taken out of the list before it is destroyed, so that locals of the coroutine that call
        // back into the scheduler find a consistent list.
        std::unique_ptr<Entry> last = std::move(m_entries.back());
        m_entries.pop_back();
    }
}

void TaskScheduler::Collect()
{
    // A running task (its frame is on the stack) is destroyed once it suspends.
    if (!m_needsCollect || m_current || m_runDepth > 0)
        return;
    // Reset before anything is destroyed, so that a stop made by a dying coroutine sets it again
    // and is collected too.
    m_needsCollect = false;
    std::vector<std::unique_ptr<Entry>> dead;
    auto keep = std::stable_partition(m_entries.begin(), m_entries.end(), [](const auto& e) { return !e->stopped; });
    std::move(keep, m_entries.end(), std::back_inserter(dead));
    m_entries.erase(keep, m_entries.end());
    // Destroyed after the list is consistent: a coroutine's locals may stop other tasks.
    dead.clear();
}

} // namespace engine
