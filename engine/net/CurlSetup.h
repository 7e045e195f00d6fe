#pragma once

#include <curl/curl.h>

#include <string>
#include <string_view>

// libcurl settings that every transfer of the engine shares. Internal to engine/net.
namespace engine::detail {

// Initialises libcurl once per process.
void EnsureCurlInitialised();

// Sets the URL and the rules every request follows: only http and https (for
// redirects too), redirects followed, TLS peers and host names verified,
// transport errors described in `errorBuffer` (CURL_ERROR_SIZE bytes).
void ApplyCommonOptions(CURL* easy, const char* url, char* errorBuffer);

// The path of an address without its query or fragment, for logs ("?" when it does not parse).
std::string UrlPath(const std::string& url);

} // namespace engine::detail
