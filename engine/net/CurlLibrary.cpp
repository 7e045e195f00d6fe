/*
 * Loads libcurl at run time into a table of function pointers and initialises it, once per
 * process. OpenCurl keeps the outcome, success or failure, in a function-local static that Load
 * fills; Curl unwraps the table from it, and CurlTried reads a flag raised once that outcome
 * exists.
 */
#include "engine/net/CurlLibrary.h"

#include <atomic>
#include <cassert>

#include "engine/core/SharedLibrary.h"

namespace engine::detail {

namespace {
// Says only that an outcome exists, not that it is a success. The release store pairs with the
// acquire load in CurlTried, so a thread that reads true also sees the finished result.
std::atomic<bool> g_tried {false};

Result<CurlApi> Load()
{
    // The compiler cannot check that a string names the same function as its member; a mismatch
    // would call one function through another's signature. A member added to CurlApi needs its
    // line here too.
    auto bound = SharedLibrary::BindTable<CurlApi>(TAVUNAI_CURL_SONAME, [](SharedLibrary& curl, CurlApi& api) {
        curl.Bind(api.global_init, "curl_global_init");
        curl.Bind(api.easy_init, "curl_easy_init");
        curl.Bind(api.easy_setopt, "curl_easy_setopt");
        curl.Bind(api.easy_getinfo, "curl_easy_getinfo");
        curl.Bind(api.easy_perform, "curl_easy_perform");
        curl.Bind(api.easy_reset, "curl_easy_reset");
        curl.Bind(api.easy_cleanup, "curl_easy_cleanup");
        curl.Bind(api.easy_strerror, "curl_easy_strerror");
        curl.Bind(api.multi_init, "curl_multi_init");
        curl.Bind(api.multi_add_handle, "curl_multi_add_handle");
        curl.Bind(api.multi_remove_handle, "curl_multi_remove_handle");
        curl.Bind(api.multi_perform, "curl_multi_perform");
        curl.Bind(api.multi_info_read, "curl_multi_info_read");
        curl.Bind(api.multi_poll, "curl_multi_poll");
        curl.Bind(api.multi_wakeup, "curl_multi_wakeup");
        curl.Bind(api.multi_cleanup, "curl_multi_cleanup");
        curl.Bind(api.mime_init, "curl_mime_init");
        curl.Bind(api.mime_addpart, "curl_mime_addpart");
        curl.Bind(api.mime_name, "curl_mime_name");
        curl.Bind(api.mime_data, "curl_mime_data");
        curl.Bind(api.mime_filename, "curl_mime_filename");
        curl.Bind(api.mime_type, "curl_mime_type");
        curl.Bind(api.mime_free, "curl_mime_free");
        curl.Bind(api.slist_append, "curl_slist_append");
        curl.Bind(api.slist_free_all, "curl_slist_free_all");
        curl.Bind(api.url, "curl_url");
        curl.Bind(api.url_set, "curl_url_set");
        curl.Bind(api.url_get, "curl_url_get");
        curl.Bind(api.url_cleanup, "curl_url_cleanup");
        curl.Bind(api.free, "curl_free");
        curl.Bind(api.strnequal, "curl_strnequal");
    });
    if (!bound)
        return Result<CurlApi>::Failure("libcurl cannot be used: " + bound.Error());
    // Runs before the table is handed out, so no caller reaches another curl function ahead of the
    // global initialisation.
    if (CURLcode initialised = bound->global_init(CURL_GLOBAL_DEFAULT); initialised != CURLE_OK)
        return Result<CurlApi>::Failure("libcurl could not be initialised: " + std::string(bound->easy_strerror(initialised)));
    return bound;
}
} // namespace

const Result<CurlApi>& OpenCurl()
{
    // Threads that arrive during the first call wait here until Load returns; a failure is kept
    // too, so loading is not tried again.
    static const Result<CurlApi> opened = Load();
    g_tried.store(true, std::memory_order_release);
    return opened;
}

bool CurlTried() { return g_tried.load(std::memory_order_acquire); }

const CurlApi& Curl()
{
    const Result<CurlApi>& opened = OpenCurl();
    // Compiled out under NDEBUG, so callers check OpenCurl first, as ProbeFirstBlock does.
    assert(opened && "libcurl is used though it did not open");
    return opened.Value();
}

} // namespace engine::detail
