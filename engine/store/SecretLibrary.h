#pragma once

#include <libsecret/secret.h>

#include "engine/core/Result.h"

// libsecret, opened when the Secret Service is first used rather than at
// start: with GIO and GObject it is some 1.5 MB of pages and 1.5 ms of
// loading that a run keeping its secrets in memory (a headless run, the
// tests) or signed out never pays. Internal to engine/store.
namespace engine::detail {

// The functions of libsecret and of the GLib it links that the store calls,
// named as they are named without "secret_" or "g_".
struct SecretApi {
    decltype(&::secret_password_lookup_sync) password_lookup_sync;
    decltype(&::secret_password_store_sync) password_store_sync;
    decltype(&::secret_password_clear_sync) password_clear_sync;
    decltype(&::secret_password_search_sync) password_search_sync;
    decltype(&::secret_password_free) password_free;
    decltype(&::secret_retrievable_get_attributes) retrievable_get_attributes;
    decltype(&::secret_retrievable_retrieve_secret_sync) retrievable_retrieve_secret_sync;
    decltype(&::secret_value_get_text) value_get_text;
    decltype(&::secret_value_unref) value_unref;
    decltype(&::g_error_free) error_free;
    decltype(&::g_hash_table_lookup) hash_table_lookup;
    decltype(&::g_hash_table_unref) hash_table_unref;
    decltype(&::g_list_free_full) list_free_full;
    decltype(&::g_object_unref) object_unref;
    decltype(&::g_cancellable_new) cancellable_new;
    decltype(&::g_cancellable_cancel) cancellable_cancel;
};

// libsecret, opened by the first call of the process, from any thread; the
// later calls return at once. A failure is the same for the whole run.
const Result<SecretApi>& OpenSecret();

} // namespace engine::detail
