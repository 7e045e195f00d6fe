#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "devserver/Backend.h"
#include "devserver/DevserverSettings.h"
#include "devserver/Fixtures.h"
#include "devserver/RequestRecorder.h"
#include "devserver/Router.h"
#include "devserver/Scripts.h"
#include "engine/core/Result.h"

namespace httplib {
class Server;
class ContentReader;
struct Request;
struct Response;
}

namespace devserver {

// The fixture folder: share/tavunai/devserver-fixtures beside the program
// (engine::Resources), the source tree's devserver/fixtures in a build folder.
std::filesystem::path DefaultFixturesFolder();

struct DevserverOptions {
    int port = 0; // 0: a free port
    std::filesystem::path fixtures = DefaultFixturesFolder();
    PasswordHashing hashing = PasswordHashing::Fast;
    std::chrono::seconds tokenLifetime = std::chrono::hours(12);
    std::chrono::seconds providerGrantLifetime = std::chrono::hours(12);
    // The time tokens, provider grants and sign-in cool-downs expire by; tests
    // pass a clock they move by hand.
    BackendClock clock = SteadyClock();
    // What a learner may keep as recordings, and send one by e-mail to.
    RecordingLimits recordings;
    int maxShareRecipients = 20;
    bool recordRequests = true;
    // Receives one line per request (method, path, status, time), control
    // characters escaped; never form values, headers or query texts. No log
    // when empty.
    std::function<void(std::string_view)> log;
    int threads = 32;
    // What the feedback service's stand-in admits: the build's settings, as the app sends them.
    std::string feedbackApplicationId = DevserverSettings::FEEDBACK_APPLICATION_ID;
    std::string feedbackApiKey = DevserverSettings::FEEDBACK_API_KEY;
};

// A local stand-in for the back end on 127.0.0.1: the API under
// "/backend/api/", media under "/backend/img/" and "/backend/audio/". It runs
// on threads of its own, in the tavunai-devserver executable or inside a
// test; a test reads what it received from Recorder() and scripts the next
// answers of an endpoint with Script().
class Devserver {
public:
    explicit Devserver(DevserverOptions options = {});
    ~Devserver();
    Devserver(const Devserver&) = delete;
    Devserver& operator=(const Devserver&) = delete;

    // Binds the port, loads the fixtures and starts answering. After Stop it
    // answers again on the same port, with everything it held (a back end
    // that went away and came back).
    engine::Status Start();
    // Stops answering, closes the port and waits for requests in progress.
    // Safe to call twice.
    void Stop();

    int Port() const { return m_port; }
    // "http://127.0.0.1:PORT/backend/api/"
    std::string BaseUrl() const;
    // "http://127.0.0.1:PORT/"
    std::string Root() const;

    const DemoAccount& Demo() const { return m_demo; }
    Backend& State() { return m_backend; }
    RequestRecorder& Recorder() { return m_recorder; }

    // Scripts the next answer of an endpoint ("users/login.json", a whole
    // path, or a prefix ending in '*'); see ScriptBuilder:
    //     server.Script("users/login.json").Status(500).Times(1);
    ScriptBuilder Script(std::string endpoint) { return ScriptBuilder(m_scripts, std::move(endpoint)); }
    void ClearScripts() { m_scripts.Clear(); }

private:
    // A new listener on `port` (0: a free one), serving on its own thread.
    engine::Status Listen(int port);
    void Serve(const httplib::Request& http, httplib::Response& response, const httplib::ContentReader* reader);
    Answer Respond(const httplib::Request& http, std::string_view endpoint, const Form& form, const std::vector<RecordedPart>& parts);
    void Record(const httplib::Request& http, std::string_view endpoint, const Form& form, const std::vector<RecordedPart>& parts);
    void WriteLog(const httplib::Request& http, const httplib::Response& response);

    DevserverOptions m_options;
    Backend m_backend;
    Router m_router;
    ScriptBook m_scripts;
    RequestRecorder m_recorder;
    DemoAccount m_demo;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    std::atomic<bool> m_listenEnded = false;
    std::atomic<bool> m_ready = false; // the fixtures and routes are in place
    std::mutex m_logMutex;
    int m_port = 0;
};

} // namespace devserver
