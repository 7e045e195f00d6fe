#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/store/MemoryCredentialStore.h"

namespace engine {

// Keeps the app's secrets in memory and leaves every call of a slow store (the
// Secret Service, which can stop for as long as the desktop asks the user to
// unlock or create a keyring) to a worker thread of its own, so the window
// keeps drawing meanwhile. The worker first loads every secret the slow store
// holds; then it applies the writes and deletions one by one in the order they
// were made. Reads come from memory and see every write at once, so nothing
// read is lost or reordered. When the slow store first fails, the rest of the
// run keeps secrets in memory only, and a warning says so once (logged on the
// main thread, by the next call). Secrets are never written anywhere else.
class BackgroundCredentialStore final : public CredentialStore {
public:
    explicit BackgroundCredentialStore(std::unique_ptr<CredentialStore> slow);
    // Waits for the worker to apply what is queued.
    ~BackgroundCredentialStore() override;
    BackgroundCredentialStore(const BackgroundCredentialStore&) = delete;
    BackgroundCredentialStore& operator=(const BackgroundCredentialStore&) = delete;

    // Whether the first load has ended; until then every call below waits for it.
    bool Ready() const override;
    Result<std::optional<std::string>> Read(std::string_view key) override;
    // These change memory at once and queue the same change for the slow store.
    Status Write(std::string_view key, std::string_view secret) override;
    Status Delete(std::string_view key) override;
    Status DeleteAll() override;
    Result<std::map<std::string, std::string>> ReadAll() override;

    // Whether the slow store has failed, so that secrets live in memory only.
    bool InMemory() const;
    // Blocks until the worker has applied everything queued so far.
    void Flush();

private:
    struct Job {
        enum class Kind { Write, Delete, DeleteAll } kind;
        std::string key;
        std::string secret;
    };

    void Work();
    void Queue(Job job);
    // Waits for the first load, then reports a failure of the slow store once.
    void Settle();

    std::unique_ptr<CredentialStore> m_slow;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    MemoryCredentialStore m_memory;
    std::deque<Job> m_jobs;
    bool m_loaded = false;
    bool m_busy = false;
    bool m_stop = false;
    bool m_slowFailed = false;
    std::string m_failure; // the slow store's error, until it is logged
    std::thread m_worker;
};

} // namespace engine
