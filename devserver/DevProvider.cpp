/*
 * Signs in fixture identities by handing out random tokens, and later checks such tokens. SignIn
 * stores a grant that ties the token to one provider, one account id and an expiry time, and
 * Verify accepts the token only if all three fit. The mutex guards the grants alone, so identities
 * must be added before requests run.
 */
#include "devserver/DevProvider.h"

#include "devserver/PasswordHash.h"

namespace devserver {

namespace {
// Expired grants are dropped after this many new ones.
constexpr std::size_t GrantsPerSweep = 1024;
} // namespace

DevProvider::DevProvider(std::chrono::seconds grantLifetime, BackendClock clock)
    : m_grantLifetime(grantLifetime)
    , m_now(std::move(clock))
{
}

void DevProvider::AddIdentity(ProviderIdentity identity) { m_identities.push_back(std::move(identity)); }

std::optional<std::pair<ProviderIdentity, std::string>> DevProvider::SignIn(UserType provider, std::string_view accountId)
{
    for (const ProviderIdentity& identity : m_identities) {
        // An empty accountId matches any identity of the provider, so the first one is taken.
        if (identity.provider != provider || (!accountId.empty() && identity.id != accountId))
            continue;
        std::string token = RandomHex(32);
        const auto now = m_now();
        std::lock_guard lock(m_mutex);
        if (++m_grantsSinceSweep >= GrantsPerSweep) {
            m_grantsSinceSweep = 0;
            // Sweeping only bounds memory; Verify refuses expired grants whether or not they are
            // swept.
            std::erase_if(m_grants, [now](const auto& item) { return item.second.expires <= now; });
        }
        m_grants[token] = Grant {provider, identity.id, now + m_grantLifetime};
        return std::pair {identity, std::move(token)};
    }
    return std::nullopt;
}

std::optional<ProviderIdentity> DevProvider::Find(UserType provider, std::string_view accountId) const
{
    for (const ProviderIdentity& identity : m_identities)
        if (identity.provider == provider && identity.id == accountId)
            return identity;
    return std::nullopt;
}

bool DevProvider::Verify(UserType provider, std::string_view accountId, std::string_view token) const
{
    if (token.empty() || accountId.empty())
        return false;
    std::lock_guard lock(m_mutex);
    auto it = m_grants.find(std::string(token));
    // A grant expiring exactly now is refused, matching the sweep's <=.
    return it != m_grants.end() && it->second.provider == provider && it->second.accountId == accountId && it->second.expires > m_now();
}

} // namespace devserver
