/*
 * Keeps each credential as one Secret Service item, found again by its "key" attribute. Each
 * operation gets the function table through Library, or fails with its reason, then makes a
 * blocking libsecret call and turns that call's GError into a failure through Describe. All of
 * them wait on one shared cancellable, which is never reset, so a cancelled store stays cancelled.
 * The mutex lets CancelWaits run on another thread while a call blocks.
 */
#include "engine/store/SecretServiceStore.h"

#include "engine/store/SecretLibrary.h"

namespace engine {

namespace {
const SecretSchema* Schema()
{
    // With SECRET_SCHEMA_NONE the schema name is part of every match, which confines ReadAll and
    // DeleteAll, though they give no attributes, to this schema's items. The null name ends the
    // attribute list.
    static const SecretSchema schema = {
        "org.tavunai.Credentials",
        SECRET_SCHEMA_NONE,
        {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return &schema;
}

// libsecret, opened by the store's first call; null, with the reason in `error`, when it does not open.
const detail::SecretApi* Library(std::string& error)
{
    const auto& opened = detail::OpenSecret();
    if (!opened)
        error = "Secret Service: " + opened.Error();
    return opened ? &opened.Value() : nullptr;
}

// Takes the error's message (never a secret) and frees the error.
std::string Describe(const detail::SecretApi& secret, GError* error, const char* what)
{
    // The message is copied first, since freeing the error frees it too.
    std::string text = std::string("Secret Service: ") + what + ": " + (error && error->message ? error->message : "unknown error");
    if (error)
        secret.error_free(error);
    return text;
}
} // namespace

SecretServiceStore::SecretServiceStore() = default;

SecretServiceStore::~SecretServiceStore()
{
    if (m_cancellable)
        m_api->object_unref(m_cancellable);
}

GCancellable* SecretServiceStore::Cancellable(const detail::SecretApi& secret)
{
    // m_api and m_cancellable are set together under the lock, so a non-null m_cancellable means
    // m_api can be called; the destructor and CancelWaits rely on that. A CancelWaits that came
    // earlier only set m_cancelled, which is applied here before any call can wait.
    std::lock_guard lock(m_cancelMutex);
    if (!m_cancellable) {
        m_api = &secret;
        m_cancellable = secret.cancellable_new();
        if (m_cancelled)
            secret.cancellable_cancel(m_cancellable);
    }
    return m_cancellable;
}

void SecretServiceStore::CancelWaits()
{
    std::lock_guard lock(m_cancelMutex);
    m_cancelled = true;
    if (m_cancellable)
        m_api->cancellable_cancel(m_cancellable);
}

Result<std::optional<std::string>> SecretServiceStore::Read(std::string_view key)
{
    std::string unopened;
    const detail::SecretApi* secret = Library(unopened);
    if (!secret)
        return Result<std::optional<std::string>>::Failure(unopened);
    GError* error = nullptr;
    // The C call needs a terminated string, which a string_view need not be. The final nullptr
    // below ends the attribute pairs.
    std::string name(key);
    gchar* found = secret->password_lookup_sync(Schema(), Cancellable(*secret), &error, "key", name.c_str(), nullptr);
    if (error)
        return Result<std::optional<std::string>>::Failure(Describe(*secret, error, "lookup"));
    // Neither error nor text means no such item: a success holding an empty optional.
    if (!found)
        return std::optional<std::string>();
    std::optional<std::string> value(found);
    secret->password_free(found); // wipes the copy libsecret made
    return value;
}

Status SecretServiceStore::Write(std::string_view key, std::string_view value)
{
    std::string unopened;
    const detail::SecretApi* secret = Library(unopened);
    if (!secret)
        return Status::Failure(unopened);
    GError* error = nullptr;
    std::string name(key);
    std::string label = "Tavunai: " + name;
    std::string copy(value);
    secret->password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), copy.c_str(), Cancellable(*secret), &error, "key", name.c_str(), nullptr);
    // Wiped before the error check, so both outcomes do it; a compiler may drop a plain memset of
    // memory that is not read again.
    explicit_bzero(copy.data(), copy.size());
    if (error)
        return Status::Failure(Describe(*secret, error, "store"));
    return {};
}

Status SecretServiceStore::Delete(std::string_view key)
{
    std::string unopened;
    const detail::SecretApi* secret = Library(unopened);
    if (!secret)
        return Status::Failure(unopened);
    GError* error = nullptr;
    std::string name(key);
    // Whether anything was removed is not looked at, so deleting a missing key succeeds.
    secret->password_clear_sync(Schema(), Cancellable(*secret), &error, "key", name.c_str(), nullptr);
    if (error)
        return Status::Failure(Describe(*secret, error, "delete"));
    return {};
}

Result<std::map<std::string, std::string>> SecretServiceStore::ReadAll()
{
    using All = Result<std::map<std::string, std::string>>;
    std::string unopened;
    const detail::SecretApi* secret = Library(unopened);
    if (!secret)
        return All::Failure(unopened);
    GError* error = nullptr;
    // No attributes: every item of the schema, unlocked (the desktop may ask the user) with its secret.
    auto flags = static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS);
    GList* items = secret->password_search_sync(Schema(), flags, Cancellable(*secret), &error, nullptr);
    if (error)
        return All::Failure(Describe(*secret, error, "search"));
    std::map<std::string, std::string> secrets;
    for (GList* item = items; item; item = item->next) {
        auto* retrievable = static_cast<SecretRetrievable*>(item->data);
        GHashTable* attributes = secret->retrievable_get_attributes(retrievable);
        // An item without a "key" attribute is skipped. The key text belongs to the attribute
        // table, so the table is released only after emplace has copied it; when two items share a
        // key, the first one stays.
        const auto* key = attributes ? static_cast<const char*>(secret->hash_table_lookup(attributes, "key")) : nullptr;
        SecretValue* value = key ? secret->retrievable_retrieve_secret_sync(retrievable, Cancellable(*secret), nullptr) : nullptr;
        if (const gchar* text = value ? secret->value_get_text(value) : nullptr)
            secrets.emplace(key, text);
        if (value)
            secret->value_unref(value); // wipes libsecret's copy
        if (attributes)
            secret->hash_table_unref(attributes);
    }
    // Drops the reference on each item and frees the list nodes; an empty list is null, which GLib
    // accepts.
    secret->list_free_full(items, secret->object_unref);
    return secrets;
}

Status SecretServiceStore::DeleteAll()
{
    std::string unopened;
    const detail::SecretApi* secret = Library(unopened);
    if (!secret)
        return Status::Failure(unopened);
    GError* error = nullptr;
    // No attributes: every item of the schema.
    secret->password_clear_sync(Schema(), Cancellable(*secret), &error, nullptr);
    if (error)
        return Status::Failure(Describe(*secret, error, "delete all"));
    return {};
}

} // namespace engine
