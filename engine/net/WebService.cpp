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

size_t AppendBody(char* data, size_t size, size_t count, void* user)
{
    static_cast<Transfer*>(user)->responseBody.append(data, size * count);
    return size * count;
}

bool HasHeader(const Transfer& transfer, std::string_view name)
{
    return std::any_of(transfer.headers.begin(), transfer.headers.end(), [&](const auto& header) {
        return std::equal(header.first.begin(), header.first.end(), name.begin(), name.end(),
            [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
    });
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
    detail::ApplyCommonOptions(easy, transfer.url.c_str(), transfer.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);

    bool sendsBody = transfer.body.has_value() || transfer.multipart.has_value();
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

    for (const auto& [name, value] : transfer.headers) {
        // "Name;" is curl's form of a header with an empty value ("Name:" would remove it).
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        transfer.headerList = curl_slist_append(transfer.headerList, line.c_str());
    }
    if (transfer.method == WebRequest::Method::Put && !HasHeader(transfer, "Content-Type"))
        transfer.headerList = curl_slist_append(transfer.headerList, "Content-Type: application/x-www-form-urlencoded");
    // Send the body at once instead of waiting for "100 Continue".
    if (sendsBody && !HasHeader(transfer, "Expect"))
        transfer.headerList = curl_slist_append(transfer.headerList, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);

    if (transfer.timeout)
        transfer.deadlineSeconds = Time::RealSecondsSinceStartup() + transfer.timeout->count();

    if (curl_multi_add_handle(Multi(m_multi), easy) != CURLM_OK)
        return Fail(transfer, "could not start the transfer");
    transfer.service = this;
    m_inFlight.push_back(&transfer);
    // Start connecting now rather than at the next frame.
    int running = 0;
    curl_multi_perform(Multi(m_multi), &running);
}

void WebService::Fail(Transfer& transfer, std::string error)
{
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
    if (result != CURLE_OK)
        return Fail(transfer, transfer.errorBuffer[0] ? std::string(transfer.errorBuffer) : std::string(curl_easy_strerror(result)));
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
    ExpireDeadlines();
    Drive();
    ReportOwned();
}

void WebService::DropOrphans()
{
    // A request whose owner is gone never reports; destroying it cancels its transfer.
    std::erase_if(m_owned, [](const std::unique_ptr<Owned>& owned) { return !owned->owner; });
}

void WebService::ExpireDeadlines()
{
    double now = Time::RealSecondsSinceStartup();
    std::vector<Transfer*> expired;
    for (Transfer* transfer : m_inFlight)
        if (transfer->deadlineSeconds > 0 && now >= transfer->deadlineSeconds)
            expired.push_back(transfer);
    for (Transfer* transfer : expired) {
        long milliseconds = std::lround(transfer->timeout->count() * 1000);
        Fail(*transfer, "Operation timed out after " + std::to_string(milliseconds) + " milliseconds");
    }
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
