/*
 * Fills the table of libsecret and GLib function pointers from the shared library and keeps the
 * outcome, table or error, in one static that OpenSecret hands out by reference.
 */
#include "engine/store/SecretLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace engine::detail {

namespace {
Result<SecretApi> Load()
{
    // Each table member is paired by hand with the name it is looked up by. The compiler checks
    // neither the spelling nor that the name belongs to the member, so the two must be changed
    // together.
    auto bound = SharedLibrary::BindTable<SecretApi>(TAVUNAI_SECRET_SONAME, [](SharedLibrary& secret, SecretApi& api) {
        secret.Bind(api.password_lookup_sync, "secret_password_lookup_sync");
        secret.Bind(api.password_store_sync, "secret_password_store_sync");
        secret.Bind(api.password_clear_sync, "secret_password_clear_sync");
        secret.Bind(api.password_search_sync, "secret_password_search_sync");
        secret.Bind(api.password_free, "secret_password_free");
        secret.Bind(api.retrievable_get_attributes, "secret_retrievable_get_attributes");
        secret.Bind(api.retrievable_retrieve_secret_sync, "secret_retrievable_retrieve_secret_sync");
        secret.Bind(api.value_get_text, "secret_value_get_text");
        secret.Bind(api.value_unref, "secret_value_unref");
        // GLib's, GObject's and GIO's, which libsecret links.
        secret.Bind(api.error_free, "g_error_free");
        secret.Bind(api.hash_table_lookup, "g_hash_table_lookup");
        secret.Bind(api.hash_table_unref, "g_hash_table_unref");
        secret.Bind(api.list_free_full, "g_list_free_full");
        secret.Bind(api.object_unref, "g_object_unref");
        secret.Bind(api.cancellable_new, "g_cancellable_new");
        secret.Bind(api.cancellable_cancel, "g_cancellable_cancel");
    });
    if (!bound)
        return Result<SecretApi>::Failure("libsecret cannot be used: " + bound.Error());
    return bound;
}
} // namespace

const Result<SecretApi>& OpenSecret()
{
    // C++ initialises a local static once: threads that arrive while Load runs wait for it, and a
    // failure is kept like a success.
    static const Result<SecretApi> opened = Load();
    return opened;
}

} // namespace engine::detail
