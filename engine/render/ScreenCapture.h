#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/WorkerThread.h"

namespace engine {

class Texture;

// "Capture the whole screen into a file", as a phone's engine offers it:
// asked during a frame, the picture is that frame once it is drawn, written
// as a PNG some time later. The file is written atomically, so whoever waits
// for it never sees half a file; a capture that fails is logged and writes
// nothing. What draws the screen does the capture, as a service of the engine:
// the app's window reads its own picture back (AppWindow), a headless run
// draws the screen off-screen (OffscreenScreenCapture), and tests script one
// (FakeScreenCapture).
class ScreenCapture {
public:
    // Asks the current engine's capture for the screen as this frame draws it,
    // into `file`; returns at once. Without one nothing is written and the log says so.
    static void CaptureScreenshot(std::filesystem::path file);
};

// A service of the engine that can capture the screen (it is also an EngineService).
class ScreenCaptureService {
public:
    virtual ~ScreenCaptureService() = default;
    // The screen as this frame draws it, into `file`, some time later.
    virtual void Request(std::filesystem::path file) = 0;
};

// What the real captures share: the files asked for during a frame and, once
// the frame is drawn, its picture encoded and written on a worker thread (a
// PNG of a screen takes longer to encode than a frame lasts). Failures are
// logged on the frame thread, at the next Pending().
class ScreenshotWriter {
public:
    ScreenshotWriter();
    ~ScreenshotWriter();
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    void Add(std::filesystem::path file) { m_files.push_back(std::move(file)); }
    // Whether a file waits for this frame's picture; logs the failures of earlier writes.
    bool Pending();
    // Hands the drawn frame to the worker for every file waiting; an empty picture fails them.
    void Write(Texture frame);
    // Writes posted and not finished yet.
    std::size_t WritesInProgress() const;

private:
    struct Failures {
        std::mutex mutex;
        std::vector<std::string> texts;
    };
    std::vector<std::filesystem::path> m_files;
    std::shared_ptr<Failures> m_failures;
    WorkerThread m_worker;
};

} // namespace engine
