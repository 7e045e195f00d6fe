/*
 * Reads headers, query parameters and the peer address from the wrapped httplib request, giving
 * empty text when there is no bearer token.
 */
#include "devserver/Request.h"

#include <httplib.h>

namespace devserver {

std::string Request::Header(std::string_view name) const { return http.get_header_value(std::string(name).c_str()); }

std::string Request::BearerToken() const
{
    constexpr std::string_view prefix = "Bearer ";
    std::string value = Header("Authorization");
    if (value.size() <= prefix.size() || value.compare(0, prefix.size(), prefix) != 0)
        return {};
    return value.substr(prefix.size());
}

// Tests for presence first, so "?key=" gives an empty value and a missing key gives nothing.
std::optional<std::string> Request::Query(std::string_view name) const
{
    const std::string key(name);
    if (!http.has_param(key))
        return std::nullopt;
    return http.get_param_value(key);
}

std::string_view Request::ClientAddress() const { return http.remote_addr; }

} // namespace devserver
