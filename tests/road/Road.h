#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "AppProcess.h"
#include "devserver/Devserver.h"

namespace road {

enum class Shape { Landscape, Portrait };
// "landscape" or "portrait", in the tests' names.
void PrintTo(Shape shape, std::ostream* out);

// What ended a road: the step, the scene and the last request are in what().
class RoadFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The app's answer to one command (see app/ScriptRun.h).
struct Answer {
    nlohmann::json json;
    bool ok = false;
    std::string scene;
    int popups = 0;
    std::string popupTitle, popupMessage; // the top popup's, when one is open
    std::vector<std::string> popupButtons;
    double longestFrameSeconds = 0;
    std::string text; // what "read" found
};

// A request the road expects the devserver to have received: the endpoint
// (as the recorder names it), the method when it matters, and form fields
// in the order sent, with their values ("*" for any value).
struct Expected {
    std::string endpoint;
    std::vector<std::pair<std::string, std::string>> fields;
    std::string method;
};

// One learner's afternoon with the real app: it starts the binary against
// the devserver of the test and walks it through named steps. Each step
// sends the app commands, waits for the screens, checks the requests the
// devserver received during the step (in order, with their fields) and what
// it holds, and saves a screenshot into the road's folder under the build
// folder. A check that fails throws RoadFailure naming the step, the scene,
// the top popup, the last request and the app's last log lines.
class Road {
public:
    Road(devserver::Devserver& server, Shape shape, std::filesystem::path folder);
    ~Road();

    // The shape the road started in, and the one the window has now.
    Shape GetShape() const { return m_shape; }
    Shape Current() const { return m_current; }
    // Turns the window to `shape`, as a phone turned.
    void Turn(Shape shape);
    const std::filesystem::path& Folder() const { return m_folder; }
    // The app's data folder (XDG data home + "/tavunai") in the road's session.
    std::filesystem::path DataFolder() const { return m_folder / "home/data/tavunai"; }

    // Starts the app (in the road's shape, on the same home as before), and
    // waits until its first screen has settled.
    void Launch(const std::vector<std::string>& extra = {});
    // Quits the app as its window's close button does; it must exit with 0.
    void Quit();

    // Begins the next step: what it does is named in failures and in the shot's file name.
    void Step(const std::string& name);
    // A command that must succeed; its answer.
    Answer Do(const std::string& command);
    // A command whose failure the road looks at itself.
    Answer Try(const std::string& command);
    // Runs the app's frames a quarter second at a time until `holds`, for
    // `limit` at most; the answer that held. `what` names it in a failure.
    Answer Until(const std::function<bool(const Answer&)>& holds, const std::string& what, std::chrono::seconds limit = std::chrono::seconds(15));
    // Waits until the scene `name` is open without a popup, and has settled.
    Answer Scene(const std::string& name, std::chrono::seconds limit = std::chrono::seconds(15));
    // Waits for a popup whose message starts with `message`; its answer.
    Answer Popup(const std::string& message, std::chrono::seconds limit = std::chrono::seconds(15));
    // The text the named object shows (a field, a label).
    std::string Read(const std::string& name);
    // Saves the screen as STEP-NAME.png in the road's folder (STEP-NAME-WHAT.png).
    void Shot(const std::string& what = {});

    // The requests the devserver received since the step began.
    std::vector<devserver::RecordedRequest> Requests() const;
    // Checks that the step's requests hold `expected`, in that order (others
    // may come between), waiting 10 s at most for them to come.
    void Sent(const std::vector<Expected>& expected);
    // Checks that no request of the step went to `endpoint`.
    void NotSent(const std::string& endpoint);
    // Whether a control a tap can reach shows `text` (trimmed).
    bool Shows(const std::string& text);
    // Runs the app's frames until a control a tap can reach shows `text`.
    void UntilShows(const std::string& text, std::chrono::seconds limit);
    // Fails the road unless `holds`.
    void Check(bool holds, const std::string& what);
    [[noreturn]] void Fail(const std::string& why);

    // The longest time between two frames of the app during the step.
    double LongestFrameSeconds() const { return m_longestFrame; }

private:
    // The step's requests, into the road's log.
    void LogRequests() const;
    // Why the step's requests do not hold `expected`; empty when they do.
    std::string Unmatched(const std::vector<Expected>& expected) const;
    Answer Parse(const std::string& command, const std::string& line);

    devserver::Devserver& m_server;
    Shape m_shape;
    Shape m_current;
    std::filesystem::path m_folder;
    std::unique_ptr<AppProcess> m_app;
    int m_launches = 0;
    int m_step = 0;
    std::string m_stepName;
    std::size_t m_stepStart = 0; // the recorder's count when the step began
    std::optional<Answer> m_last;
    double m_longestFrame = 0;
    bool m_failing = false;
};

// Runs `road` and turns a RoadFailure into a test failure with its message.
void Drive(const std::function<void()>& road);

} // namespace road
