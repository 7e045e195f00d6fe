/*
 * Sends each call to the primary store and changes over to memory for good at the first failure.
 * The public methods only wrap their call in a lambda for Use(), which holds the whole policy; an
 * empty m_primary is the sign that the change has happened.
 */
#include "engine/store/FallbackCredentialStore.h"

#include "engine/core/Log.h"

namespace engine {

FallbackCredentialStore::FallbackCredentialStore(std::unique_ptr<CredentialStore> primary)
    : m_primary(std::move(primary))
{
}

// A call that fails on the primary runs a second time on memory, and the caller gets that second
// result. Secrets the primary held are not copied over, so memory knows only what is written from
// then on.
template <class R, class Call>
R FallbackCredentialStore::Use(Call call)
{
    if (m_primary) {
        R result = call(*m_primary);
        if (result)
            return result;
        m_primary.reset();
        Log::Warning("Credential store: no Secret Service answered (" + result.Error() + "); secrets are kept in memory for this run only");
    }
    return call(m_memory);
}

Result<std::optional<std::string>> FallbackCredentialStore::Read(std::string_view key)
{
    return Use<Result<std::optional<std::string>>>([&](CredentialStore& store) { return store.Read(key); });
}

Status FallbackCredentialStore::Write(std::string_view key, std::string_view secret)
{
    return Use<Status>([&](CredentialStore& store) { return store.Write(key, secret); });
}

Status FallbackCredentialStore::Delete(std::string_view key)
{
    return Use<Status>([&](CredentialStore& store) { return store.Delete(key); });
}

Status FallbackCredentialStore::DeleteAll()
{
    return Use<Status>([](CredentialStore& store) { return store.DeleteAll(); });
}

} // namespace engine
