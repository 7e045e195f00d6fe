#pragma once

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Time.h"

namespace engine {

class Component;

// Runs the tasks that components start: each frame it resumes every task whose
// wait holds. A task belongs to its component; stopping or destroying the owner
// destroys the coroutine, so a stopped task never resumes.
class TaskScheduler {
public:
    TaskScheduler();
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Runs `task` at once up to its first wait. Returns an empty id when it already finished.
    TaskId Start(Component& owner, Task task);
    void Stop(TaskId id);
    void StopAll(const Component& owner);
    bool IsRunning(TaskId id) const;
    std::size_t CountFor(const Component& owner) const;
    std::size_t Count() const;
    // Destroys every task; the engine calls it when it shuts down.
    void Clear();

    // Resumes the tasks whose waits hold; called once per frame.
    void Run(const FrameTime& time);

    // Used by awaiters through detail::SuspendCurrentTask.
    void SuspendCurrent(std::coroutine_handle<> resumeAt, TaskWait wait);

private:
    struct Entry;

    void Resume(Entry& entry, std::coroutine_handle<> at);
    bool Ready(const Entry& entry, const FrameTime& time) const;
    void Collect();

    std::vector<std::unique_ptr<Entry>> m_entries;
    Entry* m_current = nullptr;
    std::uint64_t m_nextId = 0;
    FrameTime m_time;
    bool m_needsCollect = false;
    int m_runDepth = 0;
};

} // namespace engine
