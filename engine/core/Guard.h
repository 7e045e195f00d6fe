#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Log.h"

namespace engine {

// Runs a callback that the engine calls on behalf of app code. An exception
// ends that callback only: it is logged with its context and the caller goes on.
// `context` is a text, or a function that makes the text (called only on failure,
// so the common path builds no string). Returns false when the callback threw.
template <class F, class C>
bool GuardedCall(C&& context, F&& callback)
{
    auto describe = [&]() -> std::string {
        if constexpr (std::is_invocable_v<C>)
            return context();
        else
            return std::string(context);
    };
    try {
        callback();
        return true;
    } catch (const std::exception& e) {
        Log::Error(describe() + ": " + e.what());
    } catch (...) {
        Log::Error(describe() + ": unknown exception");
    }
    return false;
}

} // namespace engine
