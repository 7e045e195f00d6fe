/*
 * Declares a credential store backed by a map, whose destructor does the same wipe as DeleteAll.
 */
#pragma once

#include <map>

#include "engine/store/CredentialStore.h"

namespace engine {

// Secrets in this process's memory only, wiped when deleted.
class MemoryCredentialStore final : public CredentialStore {
public:
    ~MemoryCredentialStore() override;

    Result<std::optional<std::string>> Read(std::string_view key) override;
    Status Write(std::string_view key, std::string_view secret) override;
    Status Delete(std::string_view key) override;
    Status DeleteAll() override;
    Result<std::map<std::string, std::string>> ReadAll() override;

private:
    // The transparent std::less<> lets find take a string_view without building a temporary
    // string.
    std::map<std::string, std::string, std::less<>> m_secrets;
};

} // namespace engine
