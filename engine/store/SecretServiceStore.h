#pragma once

#include "engine/store/CredentialStore.h"

namespace engine {

// Secrets in the desktop's Secret Service (gnome-keyring, KWallet) through
// libsecret (opened by the first call), as items of the schema "org.tavunai.Credentials" with one
// attribute, "key", in the default collection. Calls block until the service
// answers; every failure is returned, nothing is retried.
class SecretServiceStore final : public CredentialStore {
public:
    Result<std::optional<std::string>> Read(std::string_view key) override;
    Status Write(std::string_view key, std::string_view secret) override;
    Status Delete(std::string_view key) override;
    Status DeleteAll() override;
    Result<std::map<std::string, std::string>> ReadAll() override;
};

} // namespace engine
