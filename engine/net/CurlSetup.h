#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/net/CurlLibrary.h"

// libcurl settings that every transfer of the engine shares. Internal to engine/net.
namespace engine::detail {

// Sets the URL and the rules every request follows: only http and https (for
// redirects too, and only https from an https address), redirects followed,
// compressed answers decoded, TLS peers and host names verified, transport
// errors described in `errorBuffer` (CURL_ERROR_SIZE bytes).
void ApplyCommonOptions(CURL* easy, const char* url, char* errorBuffer);

// Why a redirect from `from` to `to` must not be followed, or none: a scheme
// other than http or https, https to plain http, or a request that carries a
// body (`bodyMethod`: "POST", "PUT"; null for none) to another host.
std::optional<std::string> RedirectRefusal(const std::string& from, const std::string& to, const char* bodyMethod);
// Whether both addresses name the same host (any letter case).
bool SameHost(const std::string& a, const std::string& b);

// The path of an address without its query or fragment, for logs ("?" when
// it does not parse, or libcurl, which parses it, does not open).
std::string UrlPath(const std::string& url);

} // namespace engine::detail
