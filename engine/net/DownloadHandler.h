#pragma once

#include <string_view>

#include "engine/core/Result.h"

namespace engine {

// Turns the body of a successful answer into what the caller asked for: a
// picture (TextureDownload), a sound clip. A body it cannot use makes the
// request a failed download with the handler's error text. New kinds of
// download derive from it and are set with WebRequest::SetDownloadHandler.
class DownloadHandler {
public:
    virtual ~DownloadHandler() = default;
    // Called once, on the main thread, when the transfer succeeded.
    virtual Status Receive(std::string_view body) = 0;
};

} // namespace engine
