/*
 * Feeds lines of text as commands to a running engine and prints one JSON line for each. The loop
 * in Run takes a line from ScriptLines, hands it to Command and adds the state of scene and popups
 * to the answer; while no line has come it draws a frame and looks again. Commands that must wait
 * draw their own frames through FramesUntil, so everything that touches the engine stays on the
 * calling thread. The reader of standard input shares with it only a mutex-guarded queue.
 * FrameWatch sits in the engine as a service and keeps the longest gap until an answer takes it.
 */
#include "app/ScriptRun.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/AppSettings.h"
#include "app/SceneLookup.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/net/WebService.h"
#include "engine/platform/Device.h"
#include "engine/render/AppWindow.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Popups.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/DeviceChange.h"

namespace ScriptRun {

namespace {

using Clock = std::chrono::steady_clock;

// The lines of the script: a file's, read at once, or standard input's, read
// on a thread of their own so that the window draws while the driver thinks.
class ScriptLines {
public:
    explicit ScriptLines(const std::string& source)
    {
        if (source != "-") {
            std::ifstream file(source);
            // Noted before the loop, because reading to the end leaves the stream in a failed
            // state even for a good file. An empty file is readable and simply has no lines.
            m_readable = static_cast<bool>(file);
            for (std::string line; std::getline(file, line);)
                m_lines.push_back(std::move(line));
            return;
        }
        // Set for standard input alone: a null m_shared is how the other methods know that the
        // lines came from a file.
        m_shared = std::make_shared<Shared>();
        // The reader may wait on standard input for as long as the app runs:
        // it holds only what it shares with the run, and is left behind at the end.
        std::thread([shared = m_shared] {
            for (std::string line; std::getline(std::cin, line);) {
                // Locked after getline has returned, so Next never waits for the driver, only for
                // another push.
                std::lock_guard lock(shared->mutex);
                shared->lines.push_back(std::move(line));
            }
            std::lock_guard lock(shared->mutex);
            shared->ended = true;
        }).detach();
    }

    bool Readable() const { return m_readable; }
    bool FromFile() const { return !m_shared; }

    // The next line, if one has come.
    std::optional<std::string> Next()
    {
        // With a file there is no second thread, and the lock is an empty one that holds no mutex.
        std::unique_lock lock = m_shared ? std::unique_lock(m_shared->mutex) : std::unique_lock<std::mutex>();
        std::deque<std::string>& lines = m_shared ? m_shared->lines : m_lines;
        if (lines.empty())
            return std::nullopt;
        std::string line = std::move(lines.front());
        lines.pop_front();
        return line;
    }
    // No line is left and none will come.
    bool Ended()
    {
        if (!m_shared)
            return m_lines.empty();
        std::lock_guard lock(m_shared->mutex);
        // Both must hold: input can close while commands still queue. If "settle" and "quit" are
        // piped in at once, ended may be true before the first is taken, yet the script goes on
        // until both are.
        return m_shared->ended && m_shared->lines.empty();
    }

private:
    // What both threads touch; the mutex guards the queue and the flag. Each side holds a
    // shared_ptr, so it lives until the later of the two lets go.
    struct Shared {
        std::mutex mutex;
        std::deque<std::string> lines;
        bool ended = false;
    };
    std::shared_ptr<Shared> m_shared;
    std::deque<std::string> m_lines;
    bool m_readable = true;
};

// The longest time between two frames since it was last read.
class FrameWatch final : public engine::EngineService {
public:
    void PreUpdate() override
    {
        const Clock::time_point now = Clock::now();
        // The first call has no earlier frame to measure from and only stores its time.
        if (m_last)
            m_longest = std::max(m_longest, std::chrono::duration<double>(now - *m_last).count());
        m_last = now;
    }
    // Reading starts a new maximum but keeps m_last. With calls at 0, 16 and 316 ms it gives 0.3,
    // and a gap that is still open counts towards the next reading.
    double TakeLongest()
    {
        const double longest = m_longest;
        m_longest = 0;
        return longest;
    }

private:
    std::optional<Clock::time_point> m_last;
    double m_longest = 0;
};

// Runs frames until `done` holds or `limit` has passed; whether it held.
bool FramesUntil(engine::Engine& engine, const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const Clock::time_point deadline = Clock::now() + limit;
    // The condition is tested before the limit, so one that already holds returns true without
    // drawing a frame. The limit is looked at only between frames, and one slow frame can overrun
    // it.
    while (!done()) {
        // A quit also gives false, which callers cannot tell from the limit passing.
        if (Clock::now() >= deadline || engine.QuitRequested())
            return false;
        engine.Frame();
    }
    return true;
}

// Counts requests in flight and single timed calls. Repeating calls are left out, since a screen
// may keep one for as long as it is open and the wait would then run to its limit.
bool Settled(engine::Engine& engine)
{
    const engine::WebService& web = engine::WebService::Current();
    return web.InFlightCount() == 0 && engine.Timers().SingleCallCount() == 0;
}

// The shown object at a path of the active scene ("Canvas/..."), or by name
// in it or on the popups' layer.
engine::SceneObject* ShownObject(engine::Engine& engine, const std::string& nameOrPath)
{
    // The slash decides: "Next" is searched by name, popups included, while "Canvas/Next" is
    // followed in the active scene alone.
    if (nameOrPath.find('/') == std::string::npos)
        return SceneLookup::ObjectNamed(engine, nameOrPath, SceneLookup::Reach::Shown, SceneLookup::Layers::SceneAndPopups);
    engine::Scene* active = engine.Scenes().ActiveScene();
    engine::SceneObject* object = active ? active->Find(nameOrPath) : nullptr;
    return object && object->ActiveInHierarchy() ? object : nullptr;
}

// The shown controls a tap can reach (buttons, fields, toggles, lists), with
// what they show.
nlohmann::json ReachableControls(engine::Engine& engine)
{
    nlohmann::json controls = nlohmann::json::array();
    for (engine::Scene* scene : {engine.Scenes().ActiveScene(), &engine.Scenes().PersistentScene()})
        for (engine::Selectable* control : scene ? scene->FindComponents<engine::Selectable>() : std::vector<engine::Selectable*> {})
            if (control->Owner().ActiveInHierarchy() && engine::EventSystem::IsReachable(control->Owner())) {
                // The first cast that fits names the kind; any other Selectable is listed as
                // "control". Controls that are not interactable are listed too, with the flag
                // saying so.
                const char* kind = dynamic_cast<engine::Button*>(control) ? "button"
                    : dynamic_cast<engine::InputField*>(control)          ? "field"
                    : dynamic_cast<engine::Toggle*>(control)              ? "toggle"
                    : dynamic_cast<engine::Dropdown*>(control)            ? "list"
                                                                          : "control";
                controls.push_back({{"kind", kind}, {"path", SceneLookup::PathOf(control->Owner())},
                    {"text", SceneLookup::TextOf(control->Owner()).value_or("")}, {"interactable", control->Interactable()}});
            }
    return controls;
}

// One command of the script, and its answer's own fields.
class Command {
public:
    Command(engine::Engine& engine, const Actions& actions)
        : m_engine(engine)
        , m_actions(actions)
    {
    }

    // Runs `line`; fills `answer` with what the command found and "error" when it failed.
    bool Run(const std::string& line, nlohmann::json& answer)
    {
        // Only the first space splits, so "tap-label Log in" gives the word "tap-label" and the
        // argument "Log in". Without a space the whole line is the word.
        const std::size_t space = line.find(' ');
        const std::string word = line.substr(0, space);
        const std::string argument = space == std::string::npos ? std::string() : line.substr(space + 1);
        auto fail = [&](const std::string& why) {
            answer["error"] = why;
            return false;
        };
        if (word == "shot")
            return argument.empty() ? fail("shot needs a file name") : Shot(argument, answer);
        if (word == "turn")
            return Turn(argument, answer);
        if (word == "read") {
            // An empty name is not looked up and ends in the "is not shown" answer.
            engine::SceneObject* object = argument.empty() ? nullptr : ShownObject(m_engine, argument);
            std::optional<std::string> text = object ? SceneLookup::TextOf(*object) : std::nullopt;
            if (!text)
                return fail(object ? "\"" + argument + "\" shows no text" : "\"" + argument + "\" is not shown");
            answer["text"] = *text;
            return true;
        }
        if (word == "controls") {
            answer["controls"] = ReachableControls(m_engine);
            return true;
        }
        if (word == "settle")
            return FramesUntil(
                       m_engine, [&] { return Settled(m_engine); }, std::chrono::seconds(5))
                || fail("still busy after 5 seconds");
        // This only asks: the answer is still printed, and the loop in Run ends at its next test.
        if (word == "quit") {
            m_engine.RequestQuit();
            return true;
        }
        // The actions of a screenshot run, as its command line names them.
        std::vector<std::string> options {"--" + word};
        if (!argument.empty())
            options.push_back(argument);
        // Parsed here for the error message alone; m_actions gets the options themselves, such as
        // {"--tap-label", "Next"}.
        if (auto parsed = AppSettings::Parse(options); !parsed)
            return fail(word.empty() ? "an empty command" : "unknown command or bad argument: " + parsed.Error());
        return m_actions(options) || fail("the action did not happen (the app's log says why)");
    }

private:
    bool Shot(const std::filesystem::path& file, nlohmann::json& answer)
    {
        std::error_code error;
        // An older file must go first, because the wait below takes the file's existence as the
        // sign of the new picture. The error code keeps a failure here from throwing.
        std::filesystem::remove(file, error);
        if (file.has_parent_path())
            std::filesystem::create_directories(file.parent_path(), error);
        engine::ScreenCapture::CaptureScreenshot(file);
        if (!FramesUntil(
                m_engine, [&] { return std::filesystem::exists(file); }, std::chrono::seconds(5))) {
            answer["error"] = "the screenshot " + file.string() + " was not written";
            return false;
        }
        return true;
    }

    bool Turn(const std::string& shape, nlohmann::json& answer)
    {
        // A fresh AppSettings supplies the size for each shape; "landscape" keeps its default
        // shape.
        AppSettings settings;
        if (shape == "portrait")
            settings.shape = AppSettings::Shape::Portrait;
        else if (shape != "landscape") {
            answer["error"] = "turn needs landscape or portrait";
            return false;
        }
        auto* window = m_engine.FindService<engine::AppWindow>();
        if (!window) {
            answer["error"] = "no window to turn";
            return false;
        }
        window->Resize(settings.WindowWidth(), settings.WindowHeight());
        // Asks the device for its size, not the window, since the request to resize may take
        // effect some frames later. The casts compare whole pixels.
        const auto turned = [&] {
            const engine::Vec2 size = engine::Device::ScreenSize();
            return static_cast<int>(size.x) == settings.WindowWidth() && static_cast<int>(size.y) == settings.WindowHeight();
        };
        if (!FramesUntil(m_engine, turned, std::chrono::seconds(5))) {
            answer["error"] = "the window did not take the " + shape + " shape";
            return false;
        }
        // The screens look for a turn every DeviceChange::CheckDelay and then
        // switch their layouts: a tap before that could land on the old one.
        const Clock::time_point noticed
            = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(2 * DeviceChange::CheckDelay));
        // Two delays leave room for a full check wherever in its cycle the turn fell: with a delay
        // of 0.5 s, the wait is at least 1 s. The result is dropped, so a screen still busy after
        // 5 seconds does not fail the turn.
        FramesUntil(
            m_engine, [&] { return Clock::now() >= noticed && Settled(m_engine); }, std::chrono::seconds(5));
        return true;
    }

    engine::Engine& m_engine;
    // A reference: the function given to Run must outlive this object.
    const Actions& m_actions;
};

nlohmann::json PopupAnswer()
{
    std::optional<engine::PopupInfo> top = engine::Popups::Top();
    // The null pointer becomes a JSON null, so "popup" is present in the answer even when none is
    // open.
    if (!top)
        return nullptr;
    return {{"title", top->title}, {"message", top->message}, {"buttons", top->labels}};
}

} // namespace

int Run(engine::Engine& engine, const std::string& source, const Actions& actions)
{
    ScriptLines lines(source);
    if (!lines.Readable()) {
        std::cerr << "tavunai: --script: cannot read " << source << "\n";
        return 1;
    }
    FrameWatch& watch = engine.AddService(std::make_unique<FrameWatch>());
    Command command(engine, actions);
    while (!engine.QuitRequested()) {
        std::optional<std::string> line = lines.Next();
        if (!line) {
            // Asked only after Next came back empty. A file's lines are all there from the start,
            // so its commands follow each other with no idle frames between.
            if (lines.Ended())
                break;
            engine.Frame();
            continue;
        }
        nlohmann::json answer = {{"command", *line}};
        const bool ok = command.Run(*line, answer);
        answer["ok"] = ok;
        answer["scene"] = engine.Scenes().ActiveSceneName();
        answer["popups"] = engine::Popups::Count();
        answer["popup"] = PopupAnswer();
        answer["longestFrameSeconds"] = watch.TakeLongest();
        // Stays on one line, and bytes that are not valid UTF-8 are replaced where dump would
        // otherwise throw. std::endl flushes, without which a driver on a pipe could wait for an
        // answer still in the buffer.
        std::cout << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << std::endl;
        // On standard input a failed command does not end the run: the driver reads "ok" and
        // decides what to send next.
        if (!ok && lines.FromFile())
            return 1;
    }
    return 0;
}

} // namespace ScriptRun
