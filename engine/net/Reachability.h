#pragma once

#include <optional>
#include <string>

#include "engine/core/Clock.h"

namespace engine {

// Whether `url` answers a GET (redirects followed) with a status from 200 to
// 298 within `wait` (at most 2 s). Blocks the calling thread for that long at
// most; every failure (no network, a refused connection, an error status, a
// time-out) answers false.
bool IsReachable(const std::string& url, Seconds wait = Seconds(2));

// The same probe, giving the first block of the answer's body (at most
// `maxBytes` bytes, possibly none) when it is reachable, and no value otherwise.
std::optional<std::string> ProbeFirstBlock(const std::string& url, std::size_t maxBytes, Seconds wait = Seconds(2));

} // namespace engine
