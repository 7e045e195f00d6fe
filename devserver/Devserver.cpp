#include "devserver/Devserver.h"

#include <httplib.h>

#include <algorithm>
#include <cstdio>

#include "devserver/Text.h"
#include "devserver/endpoints/Endpoints.h"
#include "engine/core/Resources.h"

namespace devserver {

namespace {

constexpr std::string_view ApiPrefix = "/backend/api/";
constexpr std::size_t MaxBodyBytes = 10 * 1024 * 1024;
constexpr std::string_view TokenEndpoint = "users/token.json";
// Every path reaches Serve, decoded line breaks included (a regex '.' stops at those).
constexpr const char* AnyPath = R"([\s\S]*)";

// Headers httplib adds to a request itself; they are not what the client sent.
bool IsHttplibHeader(std::string_view name) { return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT"; }

// The methods httplib hands to the handlers registered in Start; it answers any
// other itself unless the pre-routing handler takes it.
bool HasRouteTable(std::string_view method)
{
    for (std::string_view routed : {"GET", "HEAD", "POST", "PUT", "PATCH", "DELETE", "OPTIONS"})
        if (method == routed)
            return true;
    return false;
}

std::string_view EndpointOf(std::string_view path) { return path.starts_with(ApiPrefix) ? path.substr(ApiPrefix.size()) : path; }

// When a request's handling started on this thread, for the log line that
// httplib's logger writes after the answer has gone out.
thread_local std::chrono::steady_clock::time_point t_requestStart;

Answer TooLarge() { return Answer::Error(413, "Request body too large: at most " + std::to_string(MaxBodyBytes) + " bytes."); }

// Reads a request body with the size cap, into the form (url-encoded, or the
// plain fields of a multipart body) and the multipart parts. An error answer
// when the body is too large or malformed.
std::optional<Answer> ReadBody(
    const httplib::Request& http, httplib::Response& response, const httplib::ContentReader& reader, Form& form, std::vector<RecordedPart>& parts)
{
    std::size_t total = 0;
    bool tooLarge = false;
    auto fits = [&](std::size_t more) {
        total += more;
        tooLarge = total > MaxBodyBytes;
        return !tooLarge;
    };
    if (http.is_multipart_form_data()) {
        const bool ok = reader(
            [&](const httplib::MultipartFormData& header) {
                parts.push_back({header.name, header.filename, header.content_type, {}});
                return true;
            },
            [&](const char* data, std::size_t size) {
                if (!fits(size) || parts.empty())
                    return false;
                parts.back().content.append(data, size);
                return true;
            });
        if (!ok)
            return tooLarge || response.status == 413 ? TooLarge() : Answer::Error(400, "Malformed multipart body.");
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const RecordedPart& part = parts[i];
            const bool plain = part.filename.empty();
            if (!IsValidUtf8(part.name) || !IsValidUtf8(part.filename) || (plain && !IsValidUtf8(part.content)))
                return Answer::Error(400, "Malformed multipart body: part " + std::to_string(i + 1) + " is not valid UTF-8.");
        }
        for (const RecordedPart& part : parts)
            if (part.filename.empty())
                form.Add(part.name, part.content);
        return std::nullopt;
    }
    std::string body;
    const bool ok = reader([&](const char* data, std::size_t size) {
        if (!fits(size))
            return false;
        body.append(data, size);
        return true;
    });
    if (!ok)
        return tooLarge || response.status == 413 ? TooLarge() : Answer::Error(400, "The request body could not be read.");
    const std::string type = http.get_header_value("Content-Type");
    if (body.empty() || !(type.empty() || type.starts_with("application/x-www-form-urlencoded")))
        return std::nullopt;
    std::string error;
    std::optional<Form> parsed = Form::ParseUrlEncoded(body, error);
    if (!parsed)
        return Answer::Error(400, error);
    form = std::move(*parsed);
    return std::nullopt;
}

// A 400 when the decoded path or query is not UTF-8: no answer could quote it.
std::optional<Answer> CheckPathText(const httplib::Request& http)
{
    if (!IsValidUtf8(http.path))
        return Answer::Error(400, "Malformed request: the path is not valid UTF-8.");
    for (const auto& [name, value] : http.params)
        if (!IsValidUtf8(name) || !IsValidUtf8(value))
            return Answer::Error(400, "Malformed request: the query is not valid UTF-8.");
    return std::nullopt;
}

} // namespace

std::filesystem::path DefaultFixturesFolder() { return engine::Resources::Folder("devserver-fixtures"); }

Devserver::Devserver(DevserverOptions options)
    : m_options(std::move(options))
    , m_backend(m_options.hashing, m_options.tokenLifetime, m_options.providerGrantLifetime, m_options.clock, m_options.recordings, m_options.maxShareRecipients)
{
}

Devserver::~Devserver() { Stop(); }

std::string Devserver::Root() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

std::string Devserver::BaseUrl() const { return Root() + std::string(ApiPrefix.substr(1)); }

engine::Status Devserver::Start()
{
    if (m_thread.joinable())
        return engine::Status::Failure("the devserver was already started");
    // Started before: the same port again, with everything the server holds.
    if (m_ready)
        return Listen(m_port);
    if (engine::Status listening = Listen(m_options.port); !listening)
        return listening;
    m_backend.mediaRoot = Root() + "backend/";
    engine::Result<DemoAccount> demo = Fixtures::Load(m_options.fixtures, m_backend);
    if (!demo) {
        Stop();
        return engine::Status::Failure(demo.Error());
    }
    m_demo = std::move(demo).Value();
    if (engine::Status course = m_backend.course.Load(m_options.fixtures / "course.json", m_backend.mediaRoot); !course) {
        Stop();
        return course;
    }
    if (engine::Status progress = m_backend.progress.Seed(m_backend.course.InitialProgress()); !progress) {
        Stop();
        return progress;
    }
    m_backend.forums.Build(m_backend.course);
    const auto knownUser = [this](int id) { return m_backend.accounts.Read(id, [](const UserAccount&) { return true; }).has_value(); };
    if (engine::Status forums = m_backend.forums.Load(m_options.fixtures / "forum.json", m_backend.mediaRoot, knownUser); !forums) {
        Stop();
        return forums;
    }

    AddAccountEndpoints(m_router, m_backend);
    AddSiteSettingEndpoints(m_router, m_backend);
    AddDevProviderEndpoints(m_router, m_backend);
    AddMediaEndpoints(m_router, m_backend);
    AddLessonEndpoints(m_router, m_backend);
    AddUnitPathEndpoints(m_router, m_backend);
    AddOnboardingEndpoints(m_router, m_backend);
    AddFriendEndpoints(m_router, m_backend);
    AddRecordingEndpoints(m_router, m_backend);
    AddReviewEndpoints(m_router, m_backend);
    m_backend.feedback.Configure(m_options.feedbackApplicationId, m_options.feedbackApiKey);
    AddFeedbackEndpoints(m_router, m_backend);
    AddProgressEndpoints(m_router, m_backend);
    AddSettingEndpoints(m_router, m_backend);
    AddForumEndpoints(m_router, m_backend);
    m_ready = true;
    return {};
}

engine::Status Devserver::Listen(int port)
{
    m_server = std::make_unique<httplib::Server>();
    m_listenEnded = false;
    httplib::Server& server = *m_server;
    const std::size_t threads = static_cast<std::size_t>(std::max(1, m_options.threads));
    server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server.set_payload_max_length(MaxBodyBytes);
    server.set_tcp_nodelay(true);
    server.set_keep_alive_max_count(1000);
    // Short, so Stop never waits long for a client that keeps an idle connection open.
    server.set_keep_alive_timeout(1);

    const auto withoutBody = [this](const httplib::Request& http, httplib::Response& response) { Serve(http, response, nullptr); };
    server.Get(AnyPath, withoutBody);
    server.Options(AnyPath, withoutBody);
    const auto withBody
        = [this](const httplib::Request& http, httplib::Response& response, const httplib::ContentReader& reader) { Serve(http, response, &reader); };
    server.Post(AnyPath, withBody);
    server.Put(AnyPath, withBody);
    server.Patch(AnyPath, withBody);
    server.Delete(AnyPath, withBody);
    // The other methods httplib knows (TRACE, CONNECT) have no route table of
    // their own; they are answered here like the rest: 405 on a known path.
    server.set_pre_routing_handler([this](const httplib::Request& http, httplib::Response& response) {
        if (HasRouteTable(http.method))
            return httplib::Server::HandlerResponse::Unhandled;
        Serve(http, response, nullptr);
        return httplib::Server::HandlerResponse::Handled;
    });
    // Errors httplib answers itself (a broken request line, an oversized header)
    // get the same JSON body as ours; answers that carry a body keep it.
    server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (!response.body.empty())
            return;
        Answer answer = response.status == 413 ? TooLarge() : Answer::Error(response.status, "Bad request (HTTP " + std::to_string(response.status) + ").");
        response.set_content(answer.body, answer.contentType);
    });
    server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        Answer answer = Answer::Error(500, "Internal error of the devserver.");
        response.status = answer.status;
        response.set_content(answer.body, answer.contentType);
    });
    server.set_logger([this](const httplib::Request& http, const httplib::Response& response) { WriteLog(http, response); });

    if (port == 0) {
        m_port = server.bind_to_any_port("127.0.0.1");
        if (m_port <= 0)
            return engine::Status::Failure("cannot listen on 127.0.0.1 (no free port)");
    } else {
        if (!server.bind_to_port("127.0.0.1", port))
            return engine::Status::Failure("cannot listen on 127.0.0.1:" + std::to_string(port));
        m_port = port;
    }

    // Listen at once, so a start that fails to load can close the socket with
    // Stop; until the routes are ready nothing reads them (no one knows the port yet).
    m_thread = std::thread([this] {
        m_server->listen_after_bind();
        m_listenEnded = true;
    });
    // Stop must not come before the listen loop runs, or it would miss it.
    while (!m_server->is_running() && !m_listenEnded)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (m_listenEnded) {
        m_thread.join();
        return engine::Status::Failure("the devserver stopped as it started");
    }
    return {};
}

void Devserver::Stop()
{
    if (!m_thread.joinable())
        return;
    m_server->stop();
    m_thread.join();
}

void Devserver::Serve(const httplib::Request& http, httplib::Response& response, const httplib::ContentReader* reader)
{
    t_requestStart = std::chrono::steady_clock::now();
    const std::string_view endpoint = EndpointOf(http.path);
    Form form;
    std::vector<RecordedPart> parts;
    std::optional<Answer> answer;
    if (reader)
        answer = ReadBody(http, response, *reader, form, parts);
    if (!answer)
        answer = CheckPathText(http);
    if (m_options.recordRequests)
        Record(http, endpoint, form, parts);
    if (!answer)
        answer = Respond(http, endpoint, form, parts);
    response.status = answer->status;
    response.set_content(std::move(answer->body), answer->contentType);
}

Answer Devserver::Respond(const httplib::Request& http, std::string_view endpoint, const Form& form, const std::vector<RecordedPart>& parts)
{
    if (!m_ready)
        return Answer::Error(503, "The devserver is starting.");
    if (std::optional<ScriptedAnswer> script = m_scripts.Take(endpoint)) {
        if (script->delay.count() > 0)
            std::this_thread::sleep_for(script->delay);
        if (std::optional<Answer> scripted = script->Render(endpoint == TokenEndpoint))
            return std::move(*scripted);
    }
    // The site's front page: what the app's reachability probe asks when it runs against the devserver.
    if (http.path == "/" && (http.method == "GET" || http.method == "HEAD"))
        return Answer::Bytes("Tavunai devserver\n", "text/plain");
    const Router::Match match = m_router.Find(http.method, endpoint);
    if (!match.handler) {
        if (match.knownPath)
            return Answer::Error(405, http.method + " is not answered on " + http.path + ".");
        return Answer::Error(404, "Unknown endpoint: " + http.path);
    }
    const Request request {http, http.method, endpoint, match.rest, form, parts};
    try {
        return (*match.handler)(request);
    } catch (const std::exception& error) {
        if (m_options.log) {
            std::lock_guard lock(m_logMutex);
            m_options.log("error answering " + LogEscaped(http.path) + ": " + LogEscaped(error.what()));
        }
        return Answer::Error(500, "Internal error of the devserver while answering " + std::string(endpoint) + ".");
    }
}

void Devserver::Record(const httplib::Request& http, std::string_view endpoint, const Form& form, const std::vector<RecordedPart>& parts)
{
    RecordedRequest record;
    record.method = http.method;
    record.path = http.path;
    record.endpoint = std::string(endpoint);
    for (const auto& [name, value] : http.headers)
        if (!IsHttplibHeader(name))
            record.headers.emplace_back(name, value);
    record.form = form.Fields();
    record.parts = parts;
    m_recorder.Add(std::move(record));
}

void Devserver::WriteLog(const httplib::Request& http, const httplib::Response& response)
{
    if (!m_options.log)
        return;
    char line[160];
    std::string text = LogEscaped(http.method) + " " + LogEscaped(http.path) + " " + std::to_string(response.status);
    if (t_requestStart != std::chrono::steady_clock::time_point()) {
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t_requestStart).count();
        std::snprintf(line, sizeof line, " %.1f ms", ms);
        text += line;
        t_requestStart = {};
    }
    std::lock_guard lock(m_logMutex);
    m_options.log(text);
}

} // namespace devserver
