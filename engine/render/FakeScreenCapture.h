#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/render/ScreenCapture.h"

namespace engine {

// A screen capture for tests: each request writes the given PNG bytes to its
// file `frames` frames later (0: at the end of the frame that asked), or never
// (WriteNever), and every file asked for is recorded in order.
class FakeScreenCapture final : public EngineService, public ScreenCaptureService {
public:
    explicit FakeScreenCapture(std::vector<std::uint8_t> png, int frames = 0)
        : m_png(std::move(png))
        , m_frames(frames)
    {
    }

    // From now on, requests are written `frames` frames later, or never.
    void WriteAfter(int frames) { m_frames = frames; }
    void WriteNever() { m_frames.reset(); }

    const std::vector<std::filesystem::path>& Requests() const { return m_requests; }
    void Request(std::filesystem::path file) override;
    void LateUpdate() override;

private:
    struct Waiting {
        std::filesystem::path file;
        int framesLeft;
    };
    std::vector<std::uint8_t> m_png;
    std::optional<int> m_frames;
    std::vector<std::filesystem::path> m_requests;
    std::vector<Waiting> m_waiting;
};

} // namespace engine
