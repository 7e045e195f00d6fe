#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

// Where secrets live (the password, the parental-lock code): never in a plain
// file, never in a log. The app uses the Secret Service through
// SecretServiceStore, called on a worker thread with the secrets mirrored in
// memory, and memory only for the run when none answers
// (BackgroundCredentialStore); tests use MemoryCredentialStore.
class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    // The secret under `key`, or no value when none is stored; a failure when the store cannot be asked.
    virtual Result<std::optional<std::string>> Read(std::string_view key) = 0;
    virtual Status Write(std::string_view key, std::string_view secret) = 0;
    // Succeeds when there was nothing to delete.
    virtual Status Delete(std::string_view key) = 0;
    // Deletes every secret of the app.
    virtual Status DeleteAll() = 0;
    // Every secret of the app by key.
    virtual Result<std::map<std::string, std::string>> ReadAll() = 0;
    // Whether every secret is known: until then a store that loads them in
    // the background (BackgroundCredentialStore) may refuse reads. Token
    // renewal waits for it; nothing waits on the frame thread.
    virtual bool Ready() const { return true; }
    // Makes calls that wait on another thread for an answer (a keyring
    // prompt) give up soon, as failures; calls made later fail at once. Safe
    // from any thread while the store lives.
    virtual void CancelWaits() {}

    // The app's store: the Secret Service behind a BackgroundCredentialStore,
    // unless SetShared put another one in its place.
    static CredentialStore& Shared();
    // Replaces the shared store (tests: a MemoryCredentialStore); null restores the default.
    static void SetShared(std::unique_ptr<CredentialStore> store);
    // Ends the shared store now, at the app's exit: a store that writes
    // behind has its grace to finish and logs what it could not write.
    static void CloseShared();
};

} // namespace engine
