#pragma once

#include <curl/curl.h>

#include "engine/core/Result.h"

// libcurl, opened on the first request rather than at start: it brings its TLS,
// Kerberos, LDAP and SSH libraries, some 8 MB of pages and 5 ms of loading, which
// a run that sends nothing never pays. Internal to engine/net.
namespace engine::detail {

// The functions of libcurl the engine calls, named as libcurl names them
// without "curl_" (curl_easy_setopt is easy_setopt).
struct CurlApi {
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_perform) easy_perform;
    decltype(&::curl_easy_reset) easy_reset;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_perform) multi_perform;
    decltype(&::curl_multi_info_read) multi_info_read;
    decltype(&::curl_multi_poll) multi_poll;
    decltype(&::curl_multi_wakeup) multi_wakeup;
    decltype(&::curl_multi_cleanup) multi_cleanup;
    decltype(&::curl_mime_init) mime_init;
    decltype(&::curl_mime_addpart) mime_addpart;
    decltype(&::curl_mime_name) mime_name;
    decltype(&::curl_mime_data) mime_data;
    decltype(&::curl_mime_filename) mime_filename;
    decltype(&::curl_mime_type) mime_type;
    decltype(&::curl_mime_free) mime_free;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
    decltype(&::curl_url) url;
    decltype(&::curl_url_set) url_set;
    decltype(&::curl_url_get) url_get;
    decltype(&::curl_url_cleanup) url_cleanup;
    decltype(&::curl_free) free;
    decltype(&::curl_strnequal) strnequal;
};

// libcurl, opened and initialised (curl_global_init) by the first call of
// the process, from any thread; the later calls return at once. A failure
// (no libcurl, one that lacks a function) is the same for the whole run.
const Result<CurlApi>& OpenCurl();
// Whether OpenCurl has returned (opened libcurl or failed to): later calls cost nothing.
bool CurlTried();
// libcurl once OpenCurl has succeeded: for code that holds something made by it.
const CurlApi& Curl();

} // namespace engine::detail
