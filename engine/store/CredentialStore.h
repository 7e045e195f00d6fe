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
    // Whether a call now returns without waiting for a slow store (the app
    // draws frames until it does before its first scene).
    virtual bool Ready() const { return true; }

    // The app's store: the Secret Service behind a BackgroundCredentialStore,
    // unless SetShared put another one in its place.
    static CredentialStore& Shared();
    // Replaces the shared store (tests: a MemoryCredentialStore); null restores the default.
    static void SetShared(std::unique_ptr<CredentialStore> store);
};

} // namespace engine
