#pragma once

#include <string>
#include <string_view>

namespace engine {

// The standard reason phrase of an HTTP status code ("Not Found" for 404);
// empty for a code without one.
std::string_view HttpReasonPhrase(long status);

// A status as a request's error text: "401 Unauthorized", or "499 HTTP Error"
// for a code without a standard phrase.
std::string HttpStatusText(long status);

} // namespace engine
