#pragma once

#include <mutex>

#include "engine/store/CredentialStore.h"

typedef struct _GCancellable GCancellable;

namespace engine {

namespace detail {
struct SecretApi;
}

// Secrets in the desktop's Secret Service (gnome-keyring, KWallet) through
// libsecret (opened by the first call), as items of the schema "org.tavunai.Credentials" with one
// attribute, "key", in the default collection. Calls block until the service
// answers or CancelWaits ends their wait; every failure is returned, nothing
// is retried.
class SecretServiceStore final : public CredentialStore {
public:
    SecretServiceStore();
    ~SecretServiceStore() override;
    SecretServiceStore(const SecretServiceStore&) = delete;
    SecretServiceStore& operator=(const SecretServiceStore&) = delete;

    // Cancels the call in progress (a prompt is dismissed) and every later one.
    void CancelWaits() override;
    Result<std::optional<std::string>> Read(std::string_view key) override;
    Status Write(std::string_view key, std::string_view secret) override;
    Status Delete(std::string_view key) override;
    Status DeleteAll() override;
    Result<std::map<std::string, std::string>> ReadAll() override;

private:
    // The one cancellable of every call, made with libsecret's first call (the
    // library opens then); a cancel asked before that applies to it at once.
    GCancellable* Cancellable(const detail::SecretApi& secret);

    std::mutex m_cancelMutex;
    const detail::SecretApi* m_api = nullptr;
    GCancellable* m_cancellable = nullptr;
    bool m_cancelled = false;
};

} // namespace engine
