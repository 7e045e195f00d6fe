#pragma once

#include <string_view>

#include "engine/core/Result.h"

namespace engine {

// Turns the body of a successful answer into what the caller asked for: a
// picture (TextureDownload), a sound clip (AudioClipDownload). A body it cannot
// use makes the request a failed download with the handler's error text. New
// kinds of download derive from it and are set with WebRequest::SetDownloadHandler.
//
// The work runs off the frame thread: Receive on a worker, then HandOver on the
// frame thread just before the request reports, so a frame only ever pays for
// the hand-over.
class DownloadHandler {
public:
    // The worker that runs Receive: the web service's picture worker, or the
    // clip loader's worker, which decodes sound files too.
    enum class Worker { Pictures, Sounds };

    virtual ~DownloadHandler() = default;
    // Called once, on a worker thread, when the transfer succeeded. It may use
    // the body and its own members, decoders and files; no engine object and
    // no log (it reports through its members, which HandOver may log). It may
    // throw: the request then fails.
    virtual Status Receive(std::string_view body) = 0;
    // Called on the frame thread after Receive succeeded, before the request
    // is done: hands over what Receive made.
    virtual void HandOver() {}
    virtual Worker RunsOn() const { return Worker::Pictures; }
};

} // namespace engine
