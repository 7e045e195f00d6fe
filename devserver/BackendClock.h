#pragma once

#include <chrono>
#include <functional>

namespace devserver {

// Where the back end reads the time for what expires (bearer tokens, provider
// grants, sign-in cool-downs): the steady clock, or a clock a test moves by hand.
using BackendClock = std::function<std::chrono::steady_clock::time_point()>;

inline BackendClock SteadyClock()
{
    return [] { return std::chrono::steady_clock::now(); };
}

} // namespace devserver
