#include "devserver/DevProvider.h"

#include "devserver/PasswordHash.h"

namespace devserver {

void DevProvider::AddIdentity(ProviderIdentity identity) { m_identities.push_back(std::move(identity)); }

std::optional<std::pair<ProviderIdentity, std::string>> DevProvider::SignIn(UserType provider, std::string_view accountId)
{
    for (const ProviderIdentity& identity : m_identities) {
        if (identity.provider != provider || (!accountId.empty() && identity.id != accountId))
            continue;
        std::string token = RandomHex(32);
        std::lock_guard lock(m_mutex);
        m_grants[token] = Grant {provider, identity.id};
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
    return it != m_grants.end() && it->second.provider == provider && it->second.accountId == accountId;
}

} // namespace devserver
