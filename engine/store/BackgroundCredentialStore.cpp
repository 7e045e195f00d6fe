/*
 * Answers reads from a copy in memory while one worker thread repeats each change on the slow
 * store. A change updates the copy and joins the job queue under one lock, so both get the changes
 * in the same order; the worker runs jobs from the front with the lock released. The condition
 * variable signals new jobs, the end of the load, finished jobs and the worker's return. After
 * stop, the worker still empties the queue before it returns.
 */
#include "engine/store/BackgroundCredentialStore.h"

#include <string.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>

#include "engine/core/Log.h"
#include "engine/store/MemoryCredentialStore.h"

namespace engine {

namespace {

struct Job {
    enum class Kind { Write, Delete, DeleteAll } kind;
    std::string key;
    std::string secret;

    // "write of "password"": what the log may say of it.
    std::string Describe() const
    {
        switch (kind) {
        case Kind::Write: return "write of \"" + key + "\"";
        case Kind::Delete: return "deletion of \"" + key + "\"";
        case Kind::DeleteAll: return "deletion of every secret";
        }
        return {};
    }
    // explicit_bzero, since a compiler may drop a plain memset of a string about to be destroyed.
    // The key stays, so Describe still works afterwards.
    void Wipe() { ::explicit_bzero(secret.data(), secret.size()); }
};

} // namespace

// Everything the worker touches; it holds it too, so a worker left behind at
// exit never reaches freed memory.
struct BackgroundCredentialStore::State {
    // Called without the mutex, so that a call that blocks holds up no reader.
    std::unique_ptr<CredentialStore> slow;
    std::mutex mutex;
    std::condition_variable changed;
    MemoryCredentialStore memory;
    std::deque<Job> jobs;
    // Until the first load ends: the keys changed meanwhile, and whether every secret was deleted.
    std::set<std::string, std::less<>> changedWhileLoading;
    bool deletedAllWhileLoading = false;
    bool loaded = false;
    // An empty queue does not mean the work is done: the last job has left it while its call still
    // runs. Flush therefore checks both.
    bool busy = false;
    std::string current; // what the worker is doing, when busy
    bool stop = false;
    bool finished = false; // the worker has returned
    bool slowFailed = false;
    std::string failure;              // the slow store's error, until it is logged
    std::vector<std::string> dropped; // what never reached the slow store once the end began

    void Work();
    void Load();
    // Call with the mutex held.
    void Changed(std::string_view key)
    {
        if (!loaded)
            changedWhileLoading.emplace(key);
    }
};

void BackgroundCredentialStore::State::Load()
{
    // Unlocking the keyring may ask the user first; nothing else waits meanwhile.
    auto all = slow->ReadAll();
    std::lock_guard lock(mutex);
    if (all) {
        // If the keyring held a=old and b=x and the app wrote a=new during the load, a is skipped
        // and b is copied. After a DeleteAll during the load nothing is copied.
        for (auto& [key, secret] : all.Value()) {
            // What changed meanwhile is newer than what the keyring held.
            if (!deletedAllWhileLoading && !changedWhileLoading.contains(key))
                (void)memory.Write(key, secret);
            ::explicit_bzero(secret.data(), secret.size());
        }
    } else {
        slowFailed = true;
        failure = all.Error();
    }
    // Cleared under the same lock that sets `loaded`, so no read finds the marks gone while the
    // load still counts as running.
    changedWhileLoading.clear();
    loaded = true;
}

void BackgroundCredentialStore::State::Work()
{
    // Changes made during the load wait in the queue until it ends, so ReadAll and the jobs never
    // overlap on the slow store.
    Load();
    changed.notify_all();
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [this] { return stop || !jobs.empty(); });
            if (jobs.empty())
                break; // stopped, and everything queued is applied
            job = std::move(jobs.front());
            jobs.pop_front();
            // After a failure jobs are still taken off and wiped, but not sent: memory already has
            // the change, and Flush needs the queue to run empty.
            busy = !slowFailed;
            if (!busy) {
                if (stop)
                    dropped.push_back(job.Describe());
                job.Wipe();
                changed.notify_all();
                continue;
            }
            current = job.Describe();
        }
        Status done;
        switch (job.kind) {
        case Job::Kind::Write: done = slow->Write(job.key, job.secret); break;
        case Job::Kind::Delete: done = slow->Delete(job.key); break;
        case Job::Kind::DeleteAll: done = slow->DeleteAll(); break;
        }
        job.Wipe();
        {
            std::lock_guard lock(mutex);
            // Cleared in the same locked step that fills `dropped`, so the destructor lists a
            // failed job from `current` or from `dropped`, never from both.
            busy = false;
            if (!done && stop)
                dropped.push_back(job.Describe());
            if (!done && !slowFailed) {
                slowFailed = true;
                failure = done.Error();
            }
        }
        changed.notify_all();
    }
    {
        std::lock_guard lock(mutex);
        finished = true;
    }
    changed.notify_all();
}

BackgroundCredentialStore::BackgroundCredentialStore(std::unique_ptr<CredentialStore> slow, std::chrono::milliseconds exitGrace)
    : m_state(std::make_shared<State>())
    , m_exitGrace(exitGrace)
{
    // Must be set before the thread starts, as Load uses it at once. The thread captures the
    // shared state and not `this`.
    m_state->slow = std::move(slow);
    m_worker = std::thread([state = m_state] { state->Work(); });
}

BackgroundCredentialStore::~BackgroundCredentialStore()
{
    State& state = *m_state;
    std::unique_lock lock(state.mutex);
    state.stop = true;
    state.changed.notify_all();
    auto finished = [&] { return state.finished; };
    bool done = state.changed.wait_for(lock, m_exitGrace, finished);
    // With the default grace of 600 ms this is reached after 600 ms, and the second wait ends by
    // about 1200 ms. The lock is released around CancelWaits so that the worker can take it and
    // finish.
    if (!done) {
        // A keyring prompt nobody answers: the slow store gives up its wait.
        lock.unlock();
        state.slow->CancelWaits();
        lock.lock();
        done = state.changed.wait_for(lock, m_exitGrace, finished);
    }
    std::vector<std::string> lost = std::move(state.dropped);
    if (!done) {
        // Still inside the slow store: it stays with the worker, which the end of the process stops.
        if (state.busy)
            lost.push_back(state.current);
        else if (!state.loaded)
            lost.push_back("the first load");
        for (Job& job : state.jobs) {
            lost.push_back(job.Describe());
            job.Wipe();
        }
        // A worker that comes back later finds stop set and no jobs, so it leaves its loop without
        // starting another call.
        state.jobs.clear();
    }
    lock.unlock();
    if (!lost.empty()) {
        std::string list;
        for (const std::string& what : lost)
            list += (list.empty() ? "" : "; ") + what;
        Log::Warning("Credential store: the Secret Service did not take these before the app ended: " + list);
    }
    // A std::thread destroyed while still joinable terminates the program, so each path must join
    // or detach.
    if (done)
        m_worker.join();
    else
        m_worker.detach();
}

// Call without the mutex, which it takes itself. The swap leaves the stored text empty, so later
// calls log nothing.
void BackgroundCredentialStore::ReportFailure()
{
    std::string failure;
    {
        std::lock_guard lock(m_state->mutex);
        failure.swap(m_state->failure);
    }
    if (!failure.empty())
        Log::Warning("Credential store: no Secret Service answered (" + failure + "); secrets are kept in memory for this run only");
}

bool BackgroundCredentialStore::Ready() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->loaded;
}

bool BackgroundCredentialStore::InMemory() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->slowFailed;
}

Result<std::optional<std::string>> BackgroundCredentialStore::Read(std::string_view key)
{
    ReportFailure();
    std::lock_guard lock(m_state->mutex);
    State& state = *m_state;
    // During the load, a key just written or deleted is answered from memory and others fail.
    // After a DeleteAll every key can be answered, as nothing from the keyring will be merged.
    if (!state.loaded && !state.deletedAllWhileLoading && !state.changedWhileLoading.contains(key))
        return Result<std::optional<std::string>>::Failure("the credential store is still loading");
    return state.memory.Read(key);
}

Result<std::map<std::string, std::string>> BackgroundCredentialStore::ReadAll()
{
    ReportFailure();
    std::lock_guard lock(m_state->mutex);
    if (!m_state->loaded)
        return Result<std::map<std::string, std::string>>::Failure("the credential store is still loading");
    return m_state->memory.ReadAll();
}

Status BackgroundCredentialStore::Write(std::string_view key, std::string_view secret)
{
    ReportFailure();
    {
        std::lock_guard lock(m_state->mutex);
        (void)m_state->memory.Write(key, secret);
        m_state->Changed(key);
        m_state->jobs.push_back({Job::Kind::Write, std::string(key), std::string(secret)});
    }
    m_state->changed.notify_all();
    // Success means the change is in memory and queued; an error of the slow store surfaces only
    // through ReportFailure.
    return {};
}

Status BackgroundCredentialStore::Delete(std::string_view key)
{
    ReportFailure();
    {
        std::lock_guard lock(m_state->mutex);
        (void)m_state->memory.Delete(key);
        // Without this mark the load would bring the deleted secret back.
        m_state->Changed(key);
        m_state->jobs.push_back({Job::Kind::Delete, std::string(key), {}});
    }
    m_state->changed.notify_all();
    return {};
}

Status BackgroundCredentialStore::DeleteAll()
{
    ReportFailure();
    {
        std::lock_guard lock(m_state->mutex);
        (void)m_state->memory.DeleteAll();
        // A flag, because the keys the keyring holds are not known yet and cannot be marked one by
        // one.
        if (!m_state->loaded)
            m_state->deletedAllWhileLoading = true;
        m_state->jobs.push_back({Job::Kind::DeleteAll, {}, {}});
    }
    m_state->changed.notify_all();
    return {};
}

void BackgroundCredentialStore::Flush()
{
    {
        std::unique_lock lock(m_state->mutex);
        m_state->changed.wait(lock, [this] { return m_state->loaded && m_state->jobs.empty() && !m_state->busy; });
    }
    ReportFailure(); // a failure the queue met is reported now
}

} // namespace engine
