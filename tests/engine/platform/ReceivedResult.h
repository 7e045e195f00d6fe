#pragma once

#include <optional>

#include "engine/platform/FacebookSdk.h"

// What a Facebook result callback received: how often it ran and its last result.
struct ReceivedResult {
    int calls = 0;
    std::optional<engine::FacebookResult> result; // none: the last call reported no result

    engine::FacebookSdk::ResultCallback Callback()
    {
        return [this](const engine::FacebookResult* reported) {
            ++calls;
            result = reported ? std::optional(*reported) : std::nullopt;
        };
    }
};
