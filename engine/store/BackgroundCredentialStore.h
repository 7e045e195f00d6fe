#pragma once

#include <chrono>
#include <memory>
#include <thread>

#include "engine/store/CredentialStore.h"

namespace engine {

// Keeps the app's secrets in memory and leaves every call of a slow store (the
// Secret Service, which can stop for as long as the desktop asks the user to
// unlock or create a keyring) to a worker thread of its own, so that no call
// of the app ever waits for it. The worker first loads every secret the slow
// store holds; then it applies the writes and deletions one by one in the
// order they were made. Changes take effect in memory at once, also while the
// first load is still going on (they win over what it brings), so nothing read
// is lost or reordered. When the slow store first fails, the rest of the run
// keeps secrets in memory only, and a warning says so once (logged on the
// caller's thread, by the next call). Secrets are never written anywhere else.
class BackgroundCredentialStore final : public CredentialStore {
public:
    // How long the end of the store waits for the worker to apply what is
    // queued; after that it asks the slow store to give up its waits
    // (CancelWaits) and waits as long again, then leaves the worker behind.
    static constexpr std::chrono::milliseconds DefaultExitGrace {600};

    explicit BackgroundCredentialStore(std::unique_ptr<CredentialStore> slow, std::chrono::milliseconds exitGrace = DefaultExitGrace);
    // Never waits longer than twice the exit grace, whatever the slow store
    // does; logs what did not reach it (the keys and what was done, never a secret).
    ~BackgroundCredentialStore() override;
    BackgroundCredentialStore(const BackgroundCredentialStore&) = delete;
    BackgroundCredentialStore& operator=(const BackgroundCredentialStore&) = delete;

    // Whether the first load has ended.
    bool Ready() const override;
    // Until Ready, only a key changed since the start can be read; any other
    // read, and ReadAll, is a failure: the store does not know it yet.
    Result<std::optional<std::string>> Read(std::string_view key) override;
    Result<std::map<std::string, std::string>> ReadAll() override;
    // These change memory at once and queue the same change for the slow store.
    Status Write(std::string_view key, std::string_view secret) override;
    Status Delete(std::string_view key) override;
    Status DeleteAll() override;

    // Whether the slow store has failed, so that secrets live in memory only.
    bool InMemory() const;
    // Blocks until the worker has loaded and applied everything queued so far (tests).
    void Flush();

private:
    struct State;

    // Reports a failure of the slow store once.
    void ReportFailure();

    std::shared_ptr<State> m_state; // shared with the worker, which may outlive the store
    std::thread m_worker;
    std::chrono::milliseconds m_exitGrace;
};

} // namespace engine
