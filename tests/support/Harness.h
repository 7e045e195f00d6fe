#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Result.h"
#include "engine/platform/Device.h"
#include "engine/platform/MemoryClipboard.h"
#include "engine/ui/Input.h"
#include "engine/ui/Popups.h"

namespace engine {
class SceneObject;
}

namespace testing_support {

// A headless engine on a manual clock: tests step frames by hand and move time
// without sleeping, so a two-second timed call runs at once and deterministically.
// It has the UI installed (input, canvases, an event system, popups) on a
// 1280x720 screen with no orientation reported; addresses are recorded, not opened.
// While it lives, the data folder is a fresh temporary folder (removed at the
// end), the credential store and the clipboard are in-memory ones. The process
// state (engine::ProcessState: the device, the SDKs a test sets, the shared
// stores, the clipboard, the app's run-time fields) is reset when it starts
// and when it ends.
class Harness {
public:
    // Game time each frame advances by.
    // 1/64 s: a binary fraction, so sums of frames are exact and timers fire on the frame they are due.
    static constexpr double FrameStepSeconds = 1.0 / 64.0;

    Harness();
    virtual ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    engine::Engine& Engine() { return *m_engine; }
    engine::ManualClock& Clock() { return *m_clock; }
    engine::Input& Input() { return *engine::Input::Instance(); }
    const std::filesystem::path& DataFolder() const { return m_dataFolder; }
    engine::MemoryClipboard& Clipboard() { return *m_clipboard; }

    // Runs `count` frames, each one FrameStepSeconds later than the last.
    void RunFrames(int count = 1);
    // Runs frames until the clock has moved by `duration` (the last frame may be shorter).
    void Advance(engine::Seconds duration);
    // Runs frames until `condition` holds, at most `maxFrames` frames; returns whether it held.
    // Between frames it waits for the transfers in flight to have something to do
    // (or briefly for other outside work), so answers on loopback arrive.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, int maxFrames = 5000);

    // The screen and the orientation sensor; canvases follow at the next frame.
    void SetScreen(int width, int height) { engine::Device::SetScreenSize(width, height); }
    void SetOrientation(engine::DeviceOrientation o) { engine::Device::SetOrientation(o); }

    // An object by path from a root of the active scene, else of the persistent one
    // ("Canvas/LandscapePanel/LoginBtn").
    engine::SceneObject* Find(std::string_view path) const;

    // Taps (press, a frame, release, a frame) through the event system at the
    // centre of the object's rectangle; false (with a test failure) when the
    // object is missing or inactive.
    bool Tap(std::string_view path);
    bool Tap(engine::SceneObject& object);
    void TapAt(engine::Vec2 screenPoint);
    // Presses at `from`, moves in `steps` frames to `to`, releases there.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 4);
    // Fingers, one frame each: finger `finger` lands at, moves to, lifts at
    // a screen point. MoveTwoFingers moves fingers 0 and 1 in one frame.
    void FingerDown(int finger, engine::Vec2 at);
    void FingerMove(int finger, engine::Vec2 to);
    void FingerUp(int finger, engine::Vec2 at);
    void MoveTwoFingers(engine::Vec2 first, engine::Vec2 second);
    // Taps the input field at `path` and types `text` into it.
    bool Type(std::string_view path, std::string_view text);
    // Types into whatever field has the focus, one frame.
    void TypeText(std::string_view text);
    // A key going down and, a frame later, up.
    void PressKey(engine::KeyCode key);
    // Keys held together (modifiers first: {LeftControl, V}): down in one
    // frame, up in the next.
    void PressKeys(std::initializer_list<engine::KeyCode> keys);

    // Draws the frame as it stands off-screen, at the screen's size, with the
    // real fonts, and saves it as a PNG (`file` relative to DataFolder()
    // unless absolute). The layout of texts is the rendered one from then on.
    engine::Status SaveScreenshot(const std::filesystem::path& file);

    // The popup recorder: what the top popup shows, and a tap on one of its buttons.
    std::optional<engine::PopupInfo> TopPopup() const { return engine::Popups::Top(); }
    bool PressPopup(std::string_view label);

private:
    std::filesystem::path m_dataFolder;
    engine::ManualClock* m_clock;
    engine::MemoryClipboard* m_clipboard;
    std::unique_ptr<engine::Engine> m_engine;
};

// The active buttons under `object` (itself included) whose rectangles meet
// `area` on screen, by path: what a bar or an overlay there would cover.
std::vector<std::string> ButtonsMeeting(const engine::SceneObject& object, const engine::Rect& area);

} // namespace testing_support
