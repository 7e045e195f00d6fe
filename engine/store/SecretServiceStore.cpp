#include "engine/store/SecretServiceStore.h"

#include <libsecret/secret.h>

namespace engine {

namespace {
const SecretSchema* Schema()
{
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
    std::string text = std::string("Secret Service: ") + what + ": " + (error && error->message ? error->message : "unknown error");
    if (error)
        g_error_free(error);
    return text;
}
} // namespace

Result<std::optional<std::string>> SecretServiceStore::Read(std::string_view key)
{
    GError* error = nullptr;
    std::string name(key);
    gchar* secret = secret_password_lookup_sync(Schema(), nullptr, &error, "key", name.c_str(), nullptr);
    if (error)
        return Result<std::optional<std::string>>::Failure(Describe(error, "lookup"));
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
    explicit_bzero(value.data(), value.size());
    if (error)
        return Status::Failure(Describe(error, "store"));
    return {};
}

Status SecretServiceStore::Delete(std::string_view key)
{
    GError* error = nullptr;
    std::string name(key);
    secret_password_clear_sync(Schema(), nullptr, &error, "key", name.c_str(), nullptr);
    if (error)
        return Status::Failure(Describe(error, "delete"));
    return {};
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
