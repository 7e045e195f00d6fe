/*
 * Keeps secrets in an ordered map and zeroes a secret's bytes before they are replaced, erased or
 * freed with the store.
 */
#include "engine/store/MemoryCredentialStore.h"

#include <string.h>

namespace engine {

namespace {
// explicit_bzero is used because a plain memset on memory about to be freed may be optimised away.
void Wipe(std::string& secret) { ::explicit_bzero(secret.data(), secret.size()); }
} // namespace

MemoryCredentialStore::~MemoryCredentialStore() { (void)DeleteAll(); }

Result<std::optional<std::string>> MemoryCredentialStore::Read(std::string_view key)
{
    auto it = m_secrets.find(key);
    return it == m_secrets.end() ? std::optional<std::string>() : std::optional<std::string>(it->second);
}

Status MemoryCredentialStore::Write(std::string_view key, std::string_view secret)
{
    auto it = m_secrets.find(key);
    if (it == m_secrets.end()) {
        m_secrets.emplace(std::string(key), std::string(secret));
    } else {
        // Without this wipe, a shorter new secret could leave the old one's tail in the reused
        // buffer.
        Wipe(it->second);
        it->second.assign(secret);
    }
    return {};
}

Status MemoryCredentialStore::Delete(std::string_view key)
{
    auto it = m_secrets.find(key);
    if (it != m_secrets.end()) {
        Wipe(it->second);
        m_secrets.erase(it);
    }
    return {};
}

Status MemoryCredentialStore::DeleteAll()
{
    // clear() frees the strings without overwriting them, so the wipe has to come first.
    for (auto& [key, secret] : m_secrets)
        Wipe(secret);
    m_secrets.clear();
    return {};
}

Result<std::map<std::string, std::string>> MemoryCredentialStore::ReadAll()
{
    return std::map<std::string, std::string>(m_secrets.begin(), m_secrets.end());
}

} // namespace engine
