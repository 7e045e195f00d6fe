#pragma once

#include <memory>

#include "engine/store/MemoryCredentialStore.h"

namespace engine {

// Uses `primary` (the Secret Service) until it first fails to answer; from then
// on, for the rest of the run, secrets live in memory only, and a warning says
// so once. Secrets are never written anywhere else.
class FallbackCredentialStore final : public CredentialStore {
public:
    explicit FallbackCredentialStore(std::unique_ptr<CredentialStore> primary);

    Result<std::optional<std::string>> Read(std::string_view key) override;
    Status Write(std::string_view key, std::string_view secret) override;
    Status Delete(std::string_view key) override;
    Status DeleteAll() override;

    bool InMemory() const { return !m_primary; }

private:
    // Runs `call` on the Secret Service while it answers, else on memory.
    template <class R, class Call>
    R Use(Call call);

    std::unique_ptr<CredentialStore> m_primary;
    MemoryCredentialStore m_memory;
};

} // namespace engine
