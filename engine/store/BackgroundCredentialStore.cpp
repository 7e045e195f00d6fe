/*
 * Puts an in-memory mirror in front of a slow store whose calls run on one worker thread. Work()
 * first copies what ReadAll returns into m_memory, then takes jobs from m_jobs in order. Reads and
 * changes go through Settle(), which waits for that load, so callers see the loaded secrets plus
 * later changes. m_mutex guards the memory store, the queue and the flags, and m_changed wakes
 * whoever waits on them.
 */
#include "engine/store/BackgroundCredentialStore.h"

#include <string.h>

#include "engine/core/Log.h"

namespace engine {

// The thread may enter Work() before this constructor returns, so m_worker must stay the last
// member declared: members are built in declaration order, and the worker uses the others.
BackgroundCredentialStore::BackgroundCredentialStore(std::unique_ptr<CredentialStore> slow)
    : m_slow(std::move(slow))
    , m_worker([this] { Work(); })
{
}

BackgroundCredentialStore::~BackgroundCredentialStore()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_worker.join();
}

void BackgroundCredentialStore::Work()
{
    // Unlocking the keyring may ask the user first; nothing else waits meanwhile.
    auto loaded = m_slow->ReadAll();
    {
        std::lock_guard lock(m_mutex);
        if (loaded) {
            for (auto& [key, secret] : loaded.Value()) {
                (void)m_memory.Write(key, secret);
                ::explicit_bzero(secret.data(), secret.size());
            }
        } else {
            m_slowFailed = true;
            m_failure = loaded.Error();
        }
        m_loaded = true;
    }
    m_changed.notify_all();

    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            // Testing the queue and not m_stop lets a stopping worker go on until the last job is
            // taken: with two jobs left at shutdown, both are handled before it returns.
            if (m_jobs.empty())
                return; // stopped, and everything queued is applied
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            // Covers the time when the job has left the queue but has not yet reached the slow
            // store; without it Flush() could see an empty queue and return too early. After a
            // failure the job is only wiped, as memory already holds its change.
            m_busy = !m_slowFailed;
            if (!m_busy) {
                ::explicit_bzero(job.secret.data(), job.secret.size());
                m_changed.notify_all();
                continue;
            }
        }
        Status done;
        // Runs without m_mutex, so reads from memory go on while this call blocks.
        switch (job.kind) {
        case Job::Kind::Write: done = m_slow->Write(job.key, job.secret); break;
        case Job::Kind::Delete: done = m_slow->Delete(job.key); break;
        case Job::Kind::DeleteAll: done = m_slow->DeleteAll(); break;
        }
        ::explicit_bzero(job.secret.data(), job.secret.size());
        {
            std::lock_guard lock(m_mutex);
            m_busy = false;
            if (!done && !m_slowFailed) {
                m_slowFailed = true;
                m_failure = done.Error();
            }
        }
        m_changed.notify_all();
    }
}

void BackgroundCredentialStore::Settle()
{
    std::string failure;
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_loaded; });
        // Swapping empties m_failure, so one caller alone logs the failure, after the lock is
        // released.
        failure.swap(m_failure);
    }
    if (!failure.empty())
        Log::Warning("Credential store: no Secret Service answered (" + failure + "); secrets are kept in memory for this run only");
}

void BackgroundCredentialStore::Queue(Job job)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_changed.notify_all();
}

bool BackgroundCredentialStore::Ready() const
{
    std::lock_guard lock(m_mutex);
    return m_loaded;
}

bool BackgroundCredentialStore::InMemory() const
{
    std::lock_guard lock(m_mutex);
    return m_slowFailed;
}

Result<std::optional<std::string>> BackgroundCredentialStore::Read(std::string_view key)
{
    Settle();
    std::lock_guard lock(m_mutex);
    return m_memory.Read(key);
}

Result<std::map<std::string, std::string>> BackgroundCredentialStore::ReadAll()
{
    Settle();
    std::lock_guard lock(m_mutex);
    return m_memory.ReadAll();
}

Status BackgroundCredentialStore::Write(std::string_view key, std::string_view secret)
{
    // Waiting first keeps the order right: a secret written before the load ended would be
    // overwritten by the older one the worker copies in.
    Settle();
    {
        std::lock_guard lock(m_mutex);
        (void)m_memory.Write(key, secret);
    }
    Queue({Job::Kind::Write, std::string(key), std::string(secret)});
    return {};
}

Status BackgroundCredentialStore::Delete(std::string_view key)
{
    Settle();
    {
        std::lock_guard lock(m_mutex);
        (void)m_memory.Delete(key);
    }
    Queue({Job::Kind::Delete, std::string(key), {}});
    return {};
}

Status BackgroundCredentialStore::DeleteAll()
{
    Settle();
    {
        std::lock_guard lock(m_mutex);
        (void)m_memory.DeleteAll();
    }
    Queue({Job::Kind::DeleteAll, {}, {}});
    return {};
}

void BackgroundCredentialStore::Flush()
{
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_loaded && m_jobs.empty() && !m_busy; });
    }
    Settle(); // a failure the queue met is reported now
}

} // namespace engine
