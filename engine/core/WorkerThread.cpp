/*
 * Runs posted jobs one at a time on a lazily started thread. The mutex guards the queue, the
 * pending count and the stop flag, but is released while a job runs, so posting never waits for
 * one.
 */
#include "engine/core/WorkerThread.h"

namespace engine {

WorkerThread::~WorkerThread()
{
    std::deque<Job> dropped;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        dropped.swap(m_queue);
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void WorkerThread::Post(Job job)
{
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(job));
        ++m_pending;
        if (!m_thread.joinable())
            m_thread = std::thread([this] { Run(); });
    }
    m_wake.notify_one();
}

std::size_t WorkerThread::PendingCount() const
{
    std::lock_guard lock(m_mutex);
    return m_pending;
}

void WorkerThread::Run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
        if (m_stopping)
            return;
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        job();
        // What the job holds is let go here, off the lock.
        job = nullptr;
        lock.lock();
        // Lowered only after the job and its captures are gone, so a count of zero means no job
        // still holds anything.
        --m_pending;
    }
}

} // namespace engine
