#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "devserver/Accounts.h"
#include "devserver/BackendClock.h"

namespace devserver {

// Someone a provider identity is friends with at the provider (Facebook's
// friend list); they need no account of ours.
struct ProviderFriend {
    std::string id; // their account id at the provider
    std::string name;
    std::string picture; // address of their picture; may be empty
};

// A person as a sign-in provider knows them.
struct ProviderIdentity {
    UserType provider = UserType::fb;
    std::string id; // the provider's account id, sent as "social_id"
    std::string name;
    std::string email;   // may be empty (Facebook gives none here)
    std::string picture; // address of the profile picture
    std::vector<ProviderFriend> friends;
};

// The devserver's stand-in for Facebook and Google sign-in. It knows a few
// fixture identities and signs one in by issuing a provider token for it; the
// login and token requests of a provider account must carry such a token in
// "provider_token", so knowing an account id alone signs no one in.
// Thread-safe. A provider token is good for `grantLifetime` after its sign-in,
// as a real provider's access token expires; then the user signs in again.
class DevProvider {
public:
    explicit DevProvider(std::chrono::seconds grantLifetime = std::chrono::hours(12), BackendClock clock = SteadyClock());

    void AddIdentity(ProviderIdentity identity);
    const std::vector<ProviderIdentity>& Identities() const { return m_identities; }

    // Signs in an identity of this provider: the one with `accountId`, or the
    // provider's first when `accountId` is empty. Returns the identity and a
    // new provider token, or nothing when there is no such identity.
    std::optional<std::pair<ProviderIdentity, std::string>> SignIn(UserType provider, std::string_view accountId);

    // The identity of this provider with this account id.
    std::optional<ProviderIdentity> Find(UserType provider, std::string_view accountId) const;

    // Whether `token` was issued by SignIn for this provider and account id and
    // has not expired.
    bool Verify(UserType provider, std::string_view accountId, std::string_view token) const;

private:
    struct Grant {
        UserType provider;
        std::string accountId;
        std::chrono::steady_clock::time_point expires;
    };
    std::vector<ProviderIdentity> m_identities; // filled before the server starts; read-only afterwards
    std::chrono::seconds m_grantLifetime;
    BackendClock m_now;
    mutable std::mutex m_mutex;
    std::unordered_map<std::string, Grant> m_grants;
    std::size_t m_grantsSinceSweep = 0;
};

} // namespace devserver
