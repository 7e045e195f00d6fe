#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// One thread that runs posted jobs in the order they were posted, so that slow
// work (decoding, encoding, durable writes) never holds up a frame. A job must
// not touch engine objects or the log: it works on what it was given and hands
// its results back through state it shares with the frame thread. The thread
// starts with the first job.
class WorkerThread {
public:
    using Job = std::function<void()>;

    WorkerThread() = default;
    // Drops the jobs not begun yet and waits for the one running.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void Post(Job job);
    // Jobs posted and not finished yet.
    std::size_t PendingCount() const;

private:
    void Run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_queue;
    std::size_t m_pending = 0;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace engine
