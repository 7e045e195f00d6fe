#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

// The sample rates a microphone reports; 0 and 0 mean that it takes any rate.
struct MicrophoneCaps {
    int minFrequency = 0;
    int maxFrequency = 0;
};

// An open capture from one microphone, in mono float samples at the rate it was opened with.
class CaptureStream {
public:
    virtual ~CaptureStream() = default;
    // Appends the samples captured since the last call.
    virtual void Read(std::vector<float>& samples) = 0;
};

// Where microphones come from: SDL capture on the device, a scripted fake in tests.
class MicrophoneBackend {
public:
    virtual ~MicrophoneBackend() = default;
    virtual std::vector<std::string> Devices() = 0;
    virtual MicrophoneCaps Capabilities(const std::string& device) = 0;
    // Opens `device` (empty: the default one) for capture at `frequency` Hz.
    virtual Result<std::unique_ptr<CaptureStream>> Open(const std::string& device, int frequency) = 0;
};

} // namespace engine
