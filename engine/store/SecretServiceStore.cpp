/*
 * Carries out the credential operations as blocking libsecret calls on items told apart by their
 * "key" attribute. Each operation passes in a null GError; if it comes back set, Describe turns it
 * into the failure text and frees it. Read, Write and Delete name a key, while ReadAll and
 * DeleteAll give no attributes and so cover the whole schema.
 */
#include "engine/store/SecretServiceStore.h"

#include <libsecret/secret.h>

namespace engine {

namespace {
const SecretSchema* Schema()
{
    // The entry with a null name ends the attribute list. Lookups match on the schema name and
    // "key", so changing either leaves items already stored unfound.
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

// Takes the error's message (never a secret) and frees the error.
std::string Describe(GError* error, const char* what)
{
    // The message is copied before g_error_free releases it; a null error gives "unknown error".
    std::string text = std::string("Secret Service: ") + what + ": " + (error && error->message ? error->message : "unknown error");
    if (error)
        g_error_free(error);
    return text;
}
} // namespace

Result<std::optional<std::string>> SecretServiceStore::Read(std::string_view key)
{
    GError* error = nullptr;
    // A string_view need not end in a null byte, which the C call requires, hence the copy.
    std::string name(key);
    // The last nullptr ends the variadic list of attribute names and values.
    gchar* secret = secret_password_lookup_sync(Schema(), nullptr, &error, "key", name.c_str(), nullptr);
    if (error)
        return Result<std::optional<std::string>>::Failure(Describe(error, "lookup"));
    // Null without an error means that no item matched: a successful read with no value.
    if (!secret)
        return std::optional<std::string>();
    std::optional<std::string> found(secret);
    secret_password_free(secret); // wipes the copy libsecret made
    return found;
}

Status SecretServiceStore::Write(std::string_view key, std::string_view secret)
{
    GError* error = nullptr;
    std::string name(key);
    std::string label = "Tavunai: " + name;
    std::string value(secret);
    secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), value.c_str(), nullptr, &error, "key", name.c_str(), nullptr);
    // Wiped before the error check, so the plain copy is cleared on failure as well as on success.
    explicit_bzero(value.data(), value.size());
    if (error)
        return Status::Failure(Describe(error, "store"));
    return {};
}

Status SecretServiceStore::Delete(std::string_view key)
{
    GError* error = nullptr;
    std::string name(key);
    // Finding nothing to remove sets no error, so deleting an absent key succeeds.
    secret_password_clear_sync(Schema(), nullptr, &error, "key", name.c_str(), nullptr);
    if (error)
        return Status::Failure(Describe(error, "delete"));
    return {};
}

Result<std::map<std::string, std::string>> SecretServiceStore::ReadAll()
{
    using All = Result<std::map<std::string, std::string>>;
    GError* error = nullptr;
    // No attributes: every item of the schema, unlocked (the desktop may ask the user) with its secret.
    auto flags = static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS);
    GList* items = secret_password_search_sync(Schema(), flags, nullptr, &error, nullptr);
    if (error)
        return All::Failure(Describe(error, "search"));
    std::map<std::string, std::string> secrets;
    for (GList* item = items; item; item = item->next) {
        auto* retrievable = static_cast<SecretRetrievable*>(item->data);
        GHashTable* attributes = secret_retrievable_get_attributes(retrievable);
        const auto* key = attributes ? static_cast<const char*>(g_hash_table_lookup(attributes, "key")) : nullptr;
        // An item with no key, or whose secret cannot be fetched or is not text, is left out of
        // the result instead of failing the whole read.
        SecretValue* value = key ? secret_retrievable_retrieve_secret_sync(retrievable, nullptr, nullptr) : nullptr;
        // The key and text point into the attribute table and the secret value, so they are copied
        // into the map before both are released below.
        if (const gchar* text = value ? secret_value_get_text(value) : nullptr)
            secrets.emplace(key, text);
        if (value)
            secret_value_unref(value); // wipes libsecret's copy
        if (attributes)
            g_hash_table_unref(attributes);
    }
    // Frees the list nodes and drops the reference held on each item.
    g_list_free_full(items, g_object_unref);
    return secrets;
}

Status SecretServiceStore::DeleteAll()
{
    GError* error = nullptr;
    // No attributes: every item of the schema.
    secret_password_clear_sync(Schema(), nullptr, &error, nullptr);
    if (error)
        return Status::Failure(Describe(error, "delete all"));
    return {};
}

} // namespace engine
