/*
 * Drives the app as a child process, one command line out and one JSON line back, and builds the
 * waits, screenshots and checks from such exchanges. Outside Fail, commands go through Try, which
 * logs both lines to road.log, parses the answer and keeps it for failure reports; Do also demands
 * success. Launch has to come before any command, and Step marks the place in the devserver's
 * recorder from which Requests, Sent and NotSent look. Failed expectations end in Fail, which
 * gathers evidence and throws the RoadFailure that Drive hands to GoogleTest.
 */
#include "Road.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace road {

namespace {

// The longest an answer may take: a tap settles within 5 s, a wait asks for less.
constexpr std::chrono::milliseconds AnswerLimit {45'000};

// Letters are lowered and each run of other characters becomes one dash: step 3, "Sign up: the
// form!" gives "03-sign-up-the-form.png".
std::string FileName(int step, const std::string& name)
{
    std::string file = (step < 10 ? "0" : "") + std::to_string(step) + "-";
    for (char c : name) {
        // std::isalnum is undefined for negative values, which a plain char can hold for bytes
        // outside ASCII.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u))
            file += static_cast<char>(std::tolower(u));
        else if (!file.ends_with("-"))
            file += '-';
    }
    // Drops the dash left by closing punctuation; an empty name loses the number's dash too,
    // giving "03.png".
    while (file.ends_with("-"))
        file.pop_back();
    return file + ".png";
}

std::string Describe(const devserver::RecordedRequest& request)
{
    std::string text = request.method + " " + request.endpoint;
    // The first field opens the brace and later ones get a comma, as in "POST x {a=1, b=2}"; with
    // no fields, no brace is opened or closed.
    const char* separator = " {";
    for (const auto& [name, value] : request.form) {
        text += separator + name + "=" + (value.size() > 60 ? value.substr(0, 60) + "..." : value);
        separator = ", ";
    }
    return request.form.empty() ? text : text + "}";
}

} // namespace

// GoogleTest finds this through argument-dependent lookup, so it must stay in Shape's namespace.
void PrintTo(Shape shape, std::ostream* out) { *out << (shape == Shape::Landscape ? "landscape" : "portrait"); }

Road::Road(devserver::Devserver& server, Shape shape, fs::path folder)
    : m_server(server)
    , m_shape(shape)
    , m_current(shape)
    , m_folder(std::move(folder))
{
    // Clears the home folder of an earlier run as well. Only the constructor does this, so a
    // second Launch on the same road finds the data the first one left.
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
}

// Step logs the requests of the step before it, so the last step's are written here. The devserver
// is held by reference and must outlive the road.
Road::~Road() { LogRequests(); }

void Road::LogRequests() const
{
    if (m_step == 0)
        return;
    std::ofstream log(m_folder / "road.log", std::ios::app);
    for (const devserver::RecordedRequest& request : Requests())
        log << "  request: " << Describe(request) << "\n";
}

void Road::Launch(const std::vector<std::string>& extra)
{
    std::vector<std::string> arguments {"--backend", m_server.BaseUrl(), "--feedback", m_server.Root() + "feedback/",
        m_shape == Shape::Landscape ? "--landscape" : "--portrait", "--fake-microphone", "--script", "-"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    // A new process opens in the road's starting shape, even if the window was turned before the
    // last Quit.
    m_current = m_shape;
    m_app = std::make_unique<AppProcess>(AppProcess::Options {m_folder / "home", m_folder / "app.log", arguments});
    if (!m_app->Error().empty())
        Fail(m_app->Error());
    ++m_launches;
    const char* display = std::getenv("DISPLAY");
    std::ofstream(m_folder / "road.log", std::ios::app)
        << "== the app started (" << m_launches << "), "
        << (display && *display ? std::string("on the display ") + display : std::string("on SDL's offscreen driver")) << "\n";
    Do("settle");
}

void Road::Turn(Shape shape)
{
    Do(shape == Shape::Landscape ? "turn landscape" : "turn portrait");
    // Set only once the app has confirmed the turn; m_shape stays as it was, for the next Launch
    // and for failure messages.
    m_current = shape;
}

bool Road::Shows(const std::string& text)
{
    const Answer answer = Do("controls");
    for (const nlohmann::json& control : answer.json.value("controls", nlohmann::json::array())) {
        std::string shown = control.value("text", "");
        const std::size_t first = shown.find_first_not_of(' ');
        // "  Next " has its first non-space at 2 and its last at 5, so substr(2, 4) gives "Next".
        // Text of spaces alone is left as it is. The comparison is with the whole text, so "Next"
        // does not match "Next unit".
        shown = first == std::string::npos ? shown : shown.substr(first, shown.find_last_not_of(' ') - first + 1);
        if (shown == text)
            return true;
    }
    return false;
}

void Road::UntilShows(const std::string& text, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!Shows(text)) {
        if (std::chrono::steady_clock::now() >= deadline)
            Fail("waited " + std::to_string(limit.count()) + " s for a control showing \"" + text + "\"");
        // Waiting through the app instead of sleeping here also reveals at once an app that has
        // ended, since Try then fails.
        Do("wait 0.25");
    }
}

void Road::Quit()
{
    Do("quit");
    // An empty status means that the app did not end by itself within the 15 s.
    const std::optional<int> status = m_app->Finish(std::chrono::seconds(15));
    Check(status && *status == 0, "the app exits with 0 after quit (status " + (status ? std::to_string(*status) : std::string("none: killed")) + ")");
    // From here a command fails with "the app is not running" until the next Launch.
    m_app.reset();
}

void Road::Step(const std::string& name)
{
    // Has to come before m_stepStart moves: it writes the requests of the step that is ending,
    // under that step's heading in the log.
    LogRequests();
    ++m_step;
    m_stepName = name;
    // With 40 requests recorded so far, the new step's requests begin at index 40.
    m_stepStart = m_server.Recorder().All().size();
    m_longestFrame = 0;
    std::ofstream(m_folder / "road.log", std::ios::app) << "== step " << m_step << ": " << name << "\n";
}

Answer Road::Try(const std::string& command)
{
    if (!m_app)
        Fail("the app is not running");
    // The stream is a temporary, closed at the end of the statement, so the command is in the log
    // even if the app then hangs.
    std::ofstream(m_folder / "road.log", std::ios::app) << "> " << command << "\n";
    if (!m_app->Send(command))
        Fail("the app no longer reads its commands (it ended?) at \"" + command + "\"");
    const std::optional<std::string> line = m_app->ReadLine(AnswerLimit);
    if (!line)
        Fail("no answer to \"" + command + "\" within " + std::to_string(AnswerLimit.count() / 1000) + " s (frozen, or ended)");
    std::ofstream(m_folder / "road.log", std::ios::app) << "< " << *line << "\n";
    Answer answer = Parse(command, *line);
    m_longestFrame = std::max(m_longestFrame, answer.longestFrameSeconds);
    // Fail reports the scene and popup from this copy. If Parse fails, it still holds the answer
    // before.
    m_last = answer;
    return answer;
}

Answer Road::Parse(const std::string& command, const std::string& line)
{
    Answer answer;
    // The last argument turns exceptions off, so broken JSON comes back as a discarded value and
    // fails the road with the line quoted.
    answer.json = nlohmann::json::parse(line, nullptr, false);
    if (answer.json.is_discarded() || !answer.json.is_object())
        Fail("the answer to \"" + command + "\" is not JSON: " + line);
    answer.ok = answer.json.value("ok", false);
    answer.scene = answer.json.value("scene", "");
    answer.popups = answer.json.value("popups", 0);
    // Indexing adds a null when the key is absent, which is no object, so the popup fields stay
    // empty.
    if (const auto& popup = answer.json["popup"]; popup.is_object()) {
        answer.popupTitle = popup.value("title", "");
        answer.popupMessage = popup.value("message", "");
        answer.popupButtons = popup.value("buttons", std::vector<std::string> {});
    }
    answer.longestFrameSeconds = answer.json.value("longestFrameSeconds", 0.0);
    answer.text = answer.json.value("text", "");
    return answer;
}

Answer Road::Do(const std::string& command)
{
    Answer answer = Try(command);
    if (!answer.ok)
        Fail("\"" + command + "\" failed: " + answer.json.value("error", "?"));
    return answer;
}

// The condition is tested before the deadline, so an answer that holds is accepted even when it
// comes late. A failing command ends the wait at once.
Answer Road::Until(const std::function<bool(const Answer&)>& holds, const std::string& what, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    Answer answer = Do("settle");
    while (!holds(answer)) {
        if (std::chrono::steady_clock::now() >= deadline)
            Fail("waited " + std::to_string(limit.count()) + " s for " + what);
        answer = Do("wait 0.25");
    }
    return answer;
}

Answer Road::Scene(const std::string& name, std::chrono::seconds limit)
{
    auto open = [&](const Answer& answer) { return answer.scene == name && answer.popups == 0; };
    Until(open, "the scene " + name + " (with no popup)", limit);
    // A screen sends its first requests in the frames after it opens (a
    // loading panel over it meanwhile): a learner taps once it has settled.
    Do("wait 0.3");
    // Asked again because a popup or another scene may have come up during the pause. This wait
    // has a limit of its own, so the default can add up to about 30 s.
    return Until(open, "the scene " + name + " to stay open", limit);
}

Answer Road::Popup(const std::string& message, std::chrono::seconds limit)
{
    // The count is tested first because without a popup the message is empty, and an empty
    // `message` would match it.
    return Until([&](const Answer& answer) { return answer.popups > 0 && answer.popupMessage.starts_with(message); }, "a popup saying \"" + message + "\"", limit);
}

std::string Road::Read(const std::string& name) { return Do("read " + name).text; }

void Road::Shot(const std::string& what)
{
    // In step 3, "Home", Shot("menu") writes "03-home-menu.png"; a repeated `what` within the step
    // gives the same file name.
    Do("shot " + (m_folder / FileName(m_step, what.empty() ? m_stepName : m_stepName + " " + what)).string());
}

std::vector<devserver::RecordedRequest> Road::Requests() const
{
    std::vector<devserver::RecordedRequest> all = m_server.Recorder().All();
    // Both iterators come from the one local copy, and min keeps the start from passing its end.
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(m_stepStart, all.size())), all.end()};
}

std::string Road::Unmatched(const std::vector<Expected>& expected) const
{
    const std::vector<devserver::RecordedRequest> requests = Requests();
    // Shared by all the expectations and never moved back, so each request serves one at most. For
    // received A, B, C, the list A, C matches with B skipped; C, A fails because nothing is left
    // after C.
    std::size_t next = 0;
    for (const Expected& want : expected) {
        std::string closest;
        bool found = false;
        for (; next < requests.size() && !found; ++next) {
            const devserver::RecordedRequest& request = requests[next];
            if (request.endpoint != want.endpoint || (!want.method.empty() && request.method != want.method))
                continue;
            // The fields in the order expected, each with its value.
            std::size_t field = 0;
            std::string mismatch;
            for (const auto& [name, value] : want.fields) {
                // Walks the form forward only: a=1, b=2, c=3 satisfies a then c, but not c then a.
                // The value compared is that of the first field with the name from here on.
                while (field < request.form.size() && request.form[field].first != name)
                    ++field;
                if (field == request.form.size()) {
                    mismatch = "no field \"" + name + "\" (in that order)";
                    break;
                }
                if (value != "*" && request.form[field].second != value) {
                    mismatch = "\"" + name + "\" is \"" + request.form[field].second + "\", not \"" + value + "\"";
                    break;
                }
                ++field;
            }
            // A request with the right endpoint but wrong fields is passed over, and the latest of
            // these is kept to explain the failure.
            if (mismatch.empty())
                found = true;
            else
                closest = Describe(request) + ": " + mismatch;
        }
        if (!found)
            return "the devserver did not receive " + (want.method.empty() ? "" : want.method + " ") + want.endpoint + " as expected"
                + (closest.empty() ? " (no such request in the step, after the ones before it)" : "; closest: " + closest);
    }
    return {};
}

void Road::Sent(const std::vector<Expected>& expected)
{
    // A screen may send a moment after it shows: the app runs on meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Each pass matches the whole list afresh against the requests received by then; an empty list
    // passes at once.
    for (std::string missing = Unmatched(expected); !missing.empty(); missing = Unmatched(expected)) {
        if (std::chrono::steady_clock::now() >= deadline)
            Fail(missing);
        Do("wait 0.25");
    }
}

// Looks once, without waiting, so call it after the waits that show the step's requests have gone
// out.
void Road::NotSent(const std::string& endpoint)
{
    for (const devserver::RecordedRequest& request : Requests())
        if (request.endpoint == endpoint)
            Fail("the step sent " + Describe(request) + ", which it must not");
}

void Road::Check(bool holds, const std::string& what)
{
    if (!holds)
        Fail("expected " + what);
}

void Road::Fail(const std::string& why)
{
    std::string message = "road (" + std::string(m_shape == Shape::Landscape ? "landscape" : "portrait") + ") step " + std::to_string(m_step) + " \""
        + m_stepName + "\": " + why + "\n";
    if (m_last) {
        message += "  scene: " + m_last->scene + "\n";
        if (m_last->popups > 0)
            message += "  popup: \"" + m_last->popupTitle + "\": \"" + m_last->popupMessage + "\"\n";
    }
    const std::optional<devserver::RecordedRequest> last = m_server.Recorder().Last();
    message += "  last request: " + (last ? Describe(*last) : std::string("none")) + "\n";
    // Talks to the app directly, since a failing Do would call Fail again. The flag keeps any
    // later Fail from asking the app a second time.
    if (m_app && !m_failing) {
        // What a learner saw and could have tapped there.
        m_failing = true;
        const fs::path picture = m_folder / ("failed-" + FileName(m_step, m_stepName));
        if (m_app->Send("shot " + picture.string()) && m_app->ReadLine(std::chrono::seconds(10)))
            message += "  the screen: " + picture.string() + "\n";
        if (m_app->Send("controls"))
            if (std::optional<std::string> line = m_app->ReadLine(std::chrono::seconds(10))) {
                const nlohmann::json answer = nlohmann::json::parse(*line, nullptr, false);
                message += "  shown controls:";
                // value() throws on anything but an object, which would replace the road's own
                // failure; a broken answer lists no controls instead.
                for (const nlohmann::json& control : answer.is_object() ? answer.value("controls", nlohmann::json::array()) : nlohmann::json::array())
                    message += " [" + control.value("kind", "") + " \"" + control.value("text", "") + "\" " + control.value("path", "") + "]";
                message += "\n";
            }
    }
    if (m_app)
        message += "  the app's log, last lines:\n" + m_app->LogTail(12);
    message += "  (commands and answers: " + (m_folder / "road.log").string() + ")";
    throw RoadFailure(message);
}

void Drive(const std::function<void()>& road)
{
    try {
        road();
    } catch (const RoadFailure& failure) {
        // FAIL returns from Drive only, so statements after Drive in the test still run; the rest
        // of the road was skipped by the throw. Other exceptions pass through.
        FAIL() << failure.what();
    }
}

} // namespace road
