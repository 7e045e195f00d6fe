#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

// Where secrets live (the password, the parental-lock code): never in a plain
// file, never in a log. The app uses the Secret Service through
// SecretServiceStore, falling back to memory for the run when none answers
// (FallbackCredentialStore); tests use MemoryCredentialStore.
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

    // The app's store: the Secret Service with the in-memory fallback, unless
    // SetShared put another one in its place.
    static CredentialStore& Shared();
    // Replaces the shared store (tests: a MemoryCredentialStore); null restores the default.
    static void SetShared(std::unique_ptr<CredentialStore> store);
};

} // namespace engine
