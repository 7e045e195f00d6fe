#pragma once

#include <memory>

#include "engine/core/EngineService.h"
#include "engine/render/ScreenCapture.h"

namespace engine {

class OffscreenTarget;

// The screen capture of a run without a window (the app's screenshot run, the
// tests): at the end of a frame that asked for one, the screen is drawn
// off-screen at its present size and written as a PNG. Add it after the UI's
// services, so it draws the frame as laid out.
class OffscreenScreenCapture final : public EngineService, public ScreenCaptureService {
public:
    OffscreenScreenCapture();
    ~OffscreenScreenCapture() override;

    void Request(std::filesystem::path file) override { m_writer.Add(std::move(file)); }
    void LateUpdate() override;
    // Captures drawn and not written yet.
    std::size_t WritesInProgress() const { return m_writer.WritesInProgress(); }

private:
    // Kept between captures: its fonts are the UI's text measurer while it lives.
    std::unique_ptr<OffscreenTarget> m_target;
    ScreenshotWriter m_writer;
};

} // namespace engine
