/*
 * Drives a headless engine by hand: each step moves the manual clock first and then runs one
 * engine frame, and the gestures and keystrokes push input events and step frames so that the
 * engine sees them. The constructor builds the surroundings before the engine, and the destructor
 * takes the engine down before them. Waiting for outside work also steps frames, so it costs game
 * time too.
 */
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <unistd.h>

#include "engine/core/ProcessWide.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/net/WebService.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/DataFolder.h"
#include "engine/store/MemoryCredentialStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiService.h"
#include "engine/ui/WorldFrame.h"

namespace testing_support {

Harness::Harness()
{
    // Must come first: the reset also covers the device, stores and clipboard set below, and a
    // later one would undo them.
    engine::ProcessState::Reset();
    engine::Device::SetScreenSize(1280, 720);
    engine::Device::SetOpenUrlMode(engine::OpenUrlMode::Record);
    static int harnesses = 0;
    // The process id keeps test programs running side by side apart, the counter the harnesses
    // within one: process 4321's second harness gets "tavunai-test-4321-2". Process ids come round
    // again, so a leftover folder of that name is removed next.
    m_dataFolder = std::filesystem::temp_directory_path() / ("tavunai-test-" + std::to_string(::getpid()) + "-" + std::to_string(++harnesses));
    std::filesystem::remove_all(m_dataFolder);
    engine::DataFolder::SetForTests(m_dataFolder);
    (void)engine::DataFolder::Path(); // creates it
    engine::CredentialStore::SetShared(std::make_unique<engine::MemoryCredentialStore>());
    auto clipboard = std::make_unique<engine::MemoryClipboard>();
    // Taken before the move, which leaves the local pointer null. The clock below is handled the
    // same way; the engine receives it, so m_clock is for use only while the engine lives.
    m_clipboard = clipboard.get();
    engine::Clipboard::SetCurrent(std::move(clipboard));
    auto clock = std::make_unique<engine::ManualClock>();
    m_clock = clock.get();
    m_engine = std::make_unique<engine::Engine>(std::move(clock));
    engine::UiService::Install(*m_engine);
}

Harness::~Harness()
{
    // Explicit, because as a member the engine would otherwise be destroyed only after this body,
    // with the process state already reset and the folder gone.
    m_engine.reset();
    // What the test set goes with it: the SDK fakes, the stores, the device's state...
    engine::ProcessState::Reset();
    // With an error code the removal reports a file system error instead of throwing, which would
    // end the program from a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_dataFolder, ignored);
}

engine::Status Harness::SaveScreenshot(const std::filesystem::path& file)
{
    engine::OffscreenTarget target(engine::Device::ScreenWidth(), engine::Device::ScreenHeight());
    if (!target)
        return engine::Status::Failure("screenshot: no off-screen renderer");
    target.Render();
    // A relative file lands in the folder the destructor removes; pass an absolute path to keep
    // the picture.
    return target.SavePng(file.is_absolute() ? file : m_dataFolder / file);
}

void Harness::RunFrames(int count)
{
    for (int i = 0; i < count; ++i) {
        m_clock->Advance(engine::Seconds(FrameStepSeconds));
        m_engine->Frame();
    }
}

void Harness::Advance(engine::Seconds duration)
{
    double left = duration.count();
    // The tolerance stops a rounding remainder from running an extra, almost empty frame. For 0.1
    // s, six full frames cover 0.09375 s and a seventh the last 0.00625 s; zero or less runs none.
    while (left > 1e-9) {
        double step = std::min(left, FrameStepSeconds);
        m_clock->Advance(engine::Seconds(step));
        m_engine->Frame();
        left -= step;
    }
}

// The condition may be called twice in a pass, so it must bear repeated calls. The default 5000
// frames are 78.125 s of game time, enough for timers in the app to fire meanwhile.
bool Harness::RunUntil(const std::function<bool()>& condition, int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i) {
        if (condition())
            return true;
        RunFrames(1);
        if (condition())
            return true;
        // Let work outside the frame loop move on. Transfers in flight or downloads
        // on a worker: wait until a socket is ready (on loopback, microseconds) or
        // the worker is done, never on the manual clock. Otherwise (a decoder): a
        // brief pause.
        auto* web = m_engine->FindService<engine::WebService>();
        if (web && web->InFlightCount() > 0)
            web->WaitForActivity(engine::Seconds(0.05));
        else
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // The last wait may have made it true, and with no frames allowed this is the only check.
    return condition();
}

engine::SceneObject* Harness::Find(std::string_view path) const
{
    auto inScene = [&](const engine::Scene* scene) -> engine::SceneObject* { return scene ? scene->Find(path) : nullptr; };
    if (engine::SceneObject* found = inScene(m_engine->Scenes().ActiveScene()))
        return found;
    return inScene(&m_engine->Scenes().PersistentScene());
}

bool Harness::Tap(std::string_view path)
{
    engine::SceneObject* object = Find(path);
    if (!object) {
        ADD_FAILURE() << "Tap: no object \"" << path << "\"";
        return false;
    }
    return Tap(*object);
}

bool Harness::Tap(engine::SceneObject& object)
{
    if (!object.ActiveInHierarchy()) {
        ADD_FAILURE() << "Tap: \"" << object.Path() << "\" is not active";
        return false;
    }
    // The rectangle is read before any frame runs, and the object is not touched afterwards, as
    // its own click may destroy it. True means the tap was sent, not that this object received it.
    TapAt(engine::WorldFrame::Of(object).rect.Center());
    return true;
}

void Harness::TapAt(engine::Vec2 point)
{
    Input().PushMouseButton(0, true, point);
    RunFrames(1);
    Input().PushMouseButton(0, false, point);
    RunFrames(1);
}

void Harness::Drag(engine::Vec2 from, engine::Vec2 to, int steps)
{
    steps = std::max(1, steps);
    Input().PushMouseButton(0, true, from);
    RunFrames(1);
    for (int i = 1; i <= steps; ++i) {
        // Ends at exactly 1, so the last move is at the release point: four steps from x 100 to
        // 300 give 150, 200, 250 and 300.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        Input().PushMouseMove(from + (to - from) * t);
        RunFrames(1);
    }
    Input().PushMouseButton(0, false, to);
    RunFrames(1);
}

void Harness::FingerDown(int finger, engine::Vec2 at)
{
    Input().PushTouch(finger, engine::TouchPhase::Began, at);
    RunFrames(1);
}

void Harness::FingerMove(int finger, engine::Vec2 to)
{
    Input().PushTouch(finger, engine::TouchPhase::Moved, to);
    RunFrames(1);
}

void Harness::FingerUp(int finger, engine::Vec2 at)
{
    Input().PushTouch(finger, engine::TouchPhase::Ended, at);
    RunFrames(1);
}

void Harness::MoveTwoFingers(engine::Vec2 first, engine::Vec2 second)
{
    // Both moves precede the single frame; two FingerMove calls would put a frame between them
    // with only one finger moved.
    Input().PushTouch(0, engine::TouchPhase::Moved, first);
    Input().PushTouch(1, engine::TouchPhase::Moved, second);
    RunFrames(1);
}

bool Harness::Type(std::string_view path, std::string_view text)
{
    if (!Tap(path))
        return false;
    TypeText(text);
    return true;
}

void Harness::TypeText(std::string_view text)
{
    Input().PushText(std::string(text));
    RunFrames(1);
}

void Harness::PressKey(engine::KeyCode key)
{
    Input().PushKey(key, true);
    RunFrames(1);
    Input().PushKey(key, false);
    RunFrames(1);
}

void Harness::PressKeys(std::initializer_list<engine::KeyCode> keys)
{
    for (engine::KeyCode key : keys)
        Input().PushKey(key, true);
    RunFrames(1);
    // Released in reverse, so a modifier outlasts its key: LeftControl, V goes up as V,
    // LeftControl.
    for (auto it = std::rbegin(keys); it != std::rend(keys); ++it)
        Input().PushKey(*it, false);
    RunFrames(1);
}

bool Harness::PressPopup(std::string_view label)
{
    engine::SceneObject* button = engine::Popups::TopButton(label);
    if (!button) {
        ADD_FAILURE() << "PressPopup: the top popup has no button \"" << label << "\"";
        return false;
    }
    return Tap(*button);
}

std::vector<std::string> ButtonsMeeting(const engine::SceneObject& object, const engine::Rect& area)
{
    std::vector<std::string> met;
    // An inactive object ends the walk for its whole subtree, so checking each object's own flag
    // is enough below the start; the start's ancestors are not checked.
    if (!object.ActiveSelf())
        return met;
    if (object.GetComponent<engine::Button>() && engine::WorldFrame::Of(object).rect.Meets(area))
        met.push_back(object.Path());
    // Children are visited even when the parent's rectangle misses the area, since they may reach
    // outside it. Paths come parent first, then children in order.
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        for (std::string& path : ButtonsMeeting(*object.Child(i), area))
            met.push_back(std::move(path));
    return met;
}

} // namespace testing_support
