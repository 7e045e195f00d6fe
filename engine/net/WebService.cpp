#include "engine/net/WebService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/net/CurlSetup.h"
#include "engine/net/HttpStatus.h"
#include "engine/net/Transfer.h"

namespace engine {

using detail::Transfer;

struct WebService::Owned {
    WebRequest request;
    Handle<Component> owner;
    WebRequest::Completion done;
};

namespace {

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

const char* MethodName(WebRequest::Method method)
{
    switch (method) {
    case WebRequest::Method::Get: return "GET";
    case WebRequest::Method::Post: return "POST";
    case WebRequest::Method::Put: return "PUT";
    }
    return "?";
}

constexpr int MaxRedirects = 10;

// Counts what an answer brings against its size limit; false stops the transfer.
bool Admit(Transfer& transfer, size_t bytes)
{
    transfer.receivedBytes += bytes;
    if (transfer.receivedBytes <= transfer.maxReceivedBytes)
        return true;
    transfer.abortReason = "the answer is larger than " + std::to_string(transfer.maxReceivedBytes) + " bytes";
    return false;
}

// Returning fewer bytes than given makes curl end the transfer with a write error.
size_t AppendBody(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    if (!Admit(*transfer, size * count))
        return 0;
    transfer->responseBody.append(data, size * count);
    return size * count;
}

size_t CountHeader(char*, size_t size, size_t count, void* user) { return Admit(*static_cast<Transfer*>(user), size * count) ? size * count : 0; }

// Called once a connection (new or reused, TLS included) is ready for the request.
int MarkConnected(void* user, char*, char*, int, int)
{
    auto* transfer = static_cast<Transfer*>(user);
    transfer->connected = true;
    transfer->windowStartSeconds = Time::RealSecondsSinceStartup();
    transfer->windowStartBytes = 0;
    return CURL_PREREQFUNC_OK;
}

std::uint64_t BytesMoved(const Transfer& transfer)
{
    curl_off_t uploaded = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_SIZE_UPLOAD_T, &uploaded);
    return transfer.receivedBytes + static_cast<std::uint64_t>(std::max<curl_off_t>(uploaded, 0));
}

bool IsRedirect(long status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

bool SameName(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y)); });
}

std::string Milliseconds(Seconds duration) { return std::to_string(std::lround(duration.count() * 1000)); }

bool HasHeader(const Transfer& transfer, std::string_view name)
{
    return std::any_of(transfer.headers.begin(), transfer.headers.end(), [&](const auto& header) { return SameName(header.first, name); });
}

// The caller's headers, and the ones the method needs, as curl's list.
void ApplyHeaders(Transfer& transfer)
{
    curl_easy_setopt(transfer.easy, CURLOPT_HTTPHEADER, nullptr);
    if (transfer.headerList)
        curl_slist_free_all(transfer.headerList);
    transfer.headerList = nullptr;
    for (const auto& [name, value] : transfer.headers) {
        // "Name;" is curl's form of a header with an empty value ("Name:" would remove it).
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        transfer.headerList = curl_slist_append(transfer.headerList, line.c_str());
    }
    bool sendsBody = !transfer.bodyDropped && (transfer.body.has_value() || transfer.multipart.has_value());
    if (transfer.method == WebRequest::Method::Put && !HasHeader(transfer, "Content-Type"))
        transfer.headerList = curl_slist_append(transfer.headerList, "Content-Type: application/x-www-form-urlencoded");
    // Send the body at once instead of waiting for "100 Continue".
    if (sendsBody && !HasHeader(transfer, "Expect"))
        transfer.headerList = curl_slist_append(transfer.headerList, "Expect:");
    curl_easy_setopt(transfer.easy, CURLOPT_HTTPHEADER, transfer.headerList);
}

// Method, path (never the query, which can carry keys) and outcome; never headers or form values.
void LogOutcome(const Transfer& transfer, std::string_view outcome, bool failed)
{
    if (!failed && !Log::DebugEnabled())
        return;
    std::string line = std::string(MethodName(transfer.method)) + " " + detail::UrlPath(transfer.url) + ": " + std::string(outcome);
    if (failed)
        Log::Info(line);
    else
        Log::Debug(line);
}

} // namespace

WebService::WebService()
{
    detail::EnsureCurlInitialised();
    m_multi = curl_multi_init();
}

WebService::~WebService()
{
    for (Transfer* transfer : m_inFlight) {
        curl_multi_remove_handle(Multi(m_multi), transfer->easy);
        transfer->ReleaseHandles();
        transfer->service = nullptr;
        transfer->phase = Transfer::Phase::Done;
        transfer->error = "the web service stopped";
    }
    m_inFlight.clear();
    m_owned.clear();
    curl_multi_cleanup(Multi(m_multi));
}

WebService& WebService::Current()
{
    Engine& engine = Engine::Current();
    if (auto* service = engine.FindService<WebService>())
        return *service;
    return engine.AddService(std::make_unique<WebService>());
}

void WebService::Start(Transfer& transfer)
{
    transfer.phase = Transfer::Phase::InFlight;
    if (!transfer.refusal.empty())
        return Fail(transfer, transfer.refusal);

    CURL* easy = curl_easy_init();
    if (!easy)
        return Fail(transfer, "could not create a transfer");
    transfer.easy = easy;
    transfer.currentUrl = transfer.url;
    transfer.maxReceivedBytes = transfer.answerKind == WebRequest::AnswerKind::Media ? m_limits.maxMediaAnswerBytes : m_limits.maxTextAnswerBytes;
    detail::ApplyCommonOptions(easy, transfer.url.c_str(), transfer.errorBuffer);
    // Redirects are followed here (Redirect), by rules curl has no option for.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CountHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &MarkConnected);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, &transfer);

    if (transfer.method == WebRequest::Method::Put)
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
    if (transfer.body) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.body->size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.body->data());
    } else if (transfer.multipart) {
        transfer.mime = curl_mime_init(easy);
        for (const MultipartForm::Part& part : transfer.multipart->Parts()) {
            curl_mimepart* mimePart = curl_mime_addpart(transfer.mime);
            curl_mime_name(mimePart, part.name.c_str());
            curl_mime_data(mimePart, part.data.data(), part.data.size());
            if (part.isFile) {
                curl_mime_filename(mimePart, part.fileName.c_str());
                curl_mime_type(mimePart, part.contentType.c_str());
            }
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, transfer.mime);
    }
    ApplyHeaders(transfer);

    transfer.startSeconds = Time::RealSecondsSinceStartup();
    if (transfer.timeout)
        transfer.deadlineSeconds = transfer.startSeconds + transfer.timeout->count();

    if (curl_multi_add_handle(Multi(m_multi), easy) != CURLM_OK)
        return Fail(transfer, "could not start the transfer");
    transfer.service = this;
    m_inFlight.push_back(&transfer);
    // Start connecting now rather than at the next frame.
    int running = 0;
    curl_multi_perform(Multi(m_multi), &running);
}

void WebService::Redirect(Transfer& transfer, const std::string& target)
{
    if (++transfer.redirects > MaxRedirects)
        return Fail(transfer, "Maximum (" + std::to_string(MaxRedirects) + ") redirects followed");
    bool sendsBody = !transfer.bodyDropped && (transfer.body.has_value() || transfer.multipart.has_value());
    if (auto refusal = detail::RedirectRefusal(transfer.currentUrl, target, sendsBody ? MethodName(transfer.method) : nullptr))
        return Fail(transfer, std::move(*refusal));
    bool otherHost = !detail::SameHost(transfer.currentUrl, target);

    // A PUT keeps its method and body on every redirect; a POST answered by 301,
    // 302 or 303 goes on as a GET without its body, as browsers do.
    if (transfer.method == WebRequest::Method::Post && sendsBody && transfer.status != 307 && transfer.status != 308) {
        transfer.bodyDropped = true;
        curl_easy_setopt(transfer.easy, CURLOPT_HTTPGET, 1L);
        ApplyHeaders(transfer);
    }
    if (otherHost) {
        // Credentials meant for one host never go to another.
        std::erase_if(transfer.headers, [](const auto& header) { return SameName(header.first, "Authorization") || SameName(header.first, "Cookie"); });
        ApplyHeaders(transfer);
    }
    LogOutcome(transfer, "redirected (" + std::to_string(transfer.status) + ")", false);
    transfer.currentUrl = target;
    Restart(transfer);
}

void WebService::Restart(Transfer& transfer)
{
    curl_multi_remove_handle(Multi(m_multi), transfer.easy);
    transfer.status = 0;
    transfer.responseBody.clear();
    transfer.receivedBytes = 0;
    transfer.connected = false;
    transfer.abortReason.clear();
    transfer.errorBuffer[0] = '\0';
    transfer.startSeconds = Time::RealSecondsSinceStartup();
    curl_easy_setopt(transfer.easy, CURLOPT_URL, transfer.currentUrl.c_str());
    if (curl_multi_add_handle(Multi(m_multi), transfer.easy) != CURLM_OK)
        Fail(transfer, "could not start the transfer");
}

void WebService::Fail(Transfer& transfer, std::string error)
{
    // A transfer cut off in the middle of its body keeps the status of its status line.
    if (transfer.easy && transfer.status == 0)
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &transfer.status);
    if (transfer.service)
        Remove(transfer);
    transfer.ReleaseHandles();
    transfer.error = std::move(error);
    transfer.succeeded = false;
    transfer.phase = Transfer::Phase::Done;
    LogOutcome(transfer, "failed (" + transfer.error + ")", true);
}

void WebService::Remove(Transfer& transfer)
{
    curl_multi_remove_handle(Multi(m_multi), transfer.easy);
    m_inFlight.erase(std::remove(m_inFlight.begin(), m_inFlight.end(), &transfer), m_inFlight.end());
    transfer.ReleaseHandles();
    transfer.service = nullptr;
}

void WebService::Cancel(Transfer& transfer)
{
    Remove(transfer);
    transfer.phase = Transfer::Phase::Done;
    transfer.error = "cancelled";
    LogOutcome(transfer, "cancelled", false);
}

void WebService::Adopt(WebRequest request, Handle<Component> owner, WebRequest::Completion done)
{
    auto owned = std::make_unique<Owned>(Owned {std::move(request), std::move(owner), std::move(done)});
    owned->request.Send();
    m_owned.push_back(std::move(owned));
}

void WebService::Complete(Transfer& transfer, int curlResult)
{
    auto result = static_cast<CURLcode>(curlResult);
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &transfer.status);
    if (result != CURLE_OK) {
        if (!transfer.abortReason.empty())
            return Fail(transfer, transfer.abortReason);
        return Fail(transfer, transfer.errorBuffer[0] ? std::string(transfer.errorBuffer) : std::string(curl_easy_strerror(result)));
    }
    if (IsRedirect(transfer.status)) {
        char* location = nullptr;
        if (curl_easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
            return Redirect(transfer, std::string(location));
    }
    if (transfer.status >= 400)
        return Fail(transfer, HttpStatusText(transfer.status));
    if (transfer.download) {
        Status received = Status::Failure("the download handler threw");
        GuardedCall("Download handler", [&] { received = transfer.download->Receive(transfer.responseBody); });
        if (!received)
            return Fail(transfer, received.Error());
    }
    Remove(transfer);
    transfer.succeeded = true;
    transfer.phase = Transfer::Phase::Done;
    LogOutcome(transfer, std::to_string(transfer.status), false);
}

void WebService::PreUpdate()
{
    if (m_inFlight.empty() && m_owned.empty())
        return;
    DropOrphans();
    EnforceLimits();
    Drive();
    ReportOwned();
}

void WebService::DropOrphans()
{
    // A request whose owner is gone never reports; destroying it cancels its transfer.
    std::erase_if(m_owned, [](const std::unique_ptr<Owned>& owned) { return !owned->owner; });
}

void WebService::EnforceLimits()
{
    const double now = Time::RealSecondsSinceStartup();
    const TransferLimits& limits = m_limits;
    std::vector<std::pair<Transfer*, std::string>> broken;
    for (Transfer* transfer : m_inFlight) {
        if (transfer->deadlineSeconds > 0 && now >= transfer->deadlineSeconds) {
            broken.emplace_back(transfer, "Operation timed out after " + Milliseconds(*transfer->timeout) + " milliseconds");
        } else if (!transfer->connected) {
            if (limits.connectTimeout.count() > 0 && now - transfer->startSeconds >= limits.connectTimeout.count())
                broken.emplace_back(transfer, "Connection timed out after " + Milliseconds(limits.connectTimeout) + " milliseconds");
        } else if (double window = now - transfer->windowStartSeconds; limits.stallTime.count() > 0 && window >= limits.stallTime.count()) {
            std::uint64_t moved = BytesMoved(*transfer);
            if (static_cast<double>(moved - transfer->windowStartBytes) < limits.stallBytesPerSecond * window) {
                broken.emplace_back(transfer,
                    "Transfer stalled: less than " + std::to_string(std::lround(limits.stallBytesPerSecond)) + " bytes a second for "
                        + std::to_string(std::lround(window)) + " seconds");
            } else {
                transfer->windowStartSeconds = now;
                transfer->windowStartBytes = moved;
            }
        }
    }
    for (auto& [transfer, error] : broken)
        Fail(*transfer, std::move(error));
}

void WebService::Drive()
{
    if (m_inFlight.empty())
        return;
    int running = 0;
    curl_multi_perform(Multi(m_multi), &running);
    std::vector<std::pair<Transfer*, CURLcode>> finished;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(m_multi), &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        char* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        finished.emplace_back(reinterpret_cast<Transfer*>(transfer), message->data.result);
    }
    for (auto [transfer, result] : finished)
        Complete(*transfer, result);
}

void WebService::ReportOwned()
{
    std::vector<std::unique_ptr<Owned>> done;
    for (auto& owned : m_owned)
        if (owned->request.IsDone())
            done.push_back(std::move(owned));
    std::erase(m_owned, nullptr);
    for (auto& owned : done) {
        Component* owner = owned->owner.Get();
        if (!owner)
            continue;
        GuardedCall([&] { return "Web request completion of " + TypeNameOf(*owner) + " on \"" + owner->Owner().Path() + "\""; },
            [&] { owned->done(owned->request); });
    }
}

void WebService::WaitForActivity(Seconds limit)
{
    if (m_inFlight.empty())
        return;
    int milliseconds = static_cast<int>(std::max(0.0, std::ceil(limit.count() * 1000)));
    curl_multi_poll(Multi(m_multi), nullptr, 0, milliseconds, nullptr);
}

} // namespace engine
