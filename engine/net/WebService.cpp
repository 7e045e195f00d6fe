#include "engine/net/WebService.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/media/ClipLoader.h"
#include "engine/net/CurlSetup.h"
#include "engine/net/HttpStatus.h"
#include "engine/net/Transfer.h"

namespace engine {

using detail::Curl;
using detail::Transfer;

// A request the service keeps on behalf of its sender until the callback has run or the owner is
// gone. Destroying this destroys the request, which cancels a transfer still under way.
struct WebService::Owned {
    WebRequest request;
    Handle<Component> owner;
    WebRequest::Completion done;
};

// Lets a worker wake WaitForActivity; it outlives the service while jobs hold it.
struct WebService::Waker {
    std::mutex mutex;
    CURLM* multi = nullptr;

    void Wake()
    {
        std::lock_guard lock(mutex);
        if (multi)
            Curl().multi_wakeup(multi);
    }
};

// A download handler at work on a worker, with the body it reads. The frame
// thread keeps it until the worker has let go of it, so the handler is
// destroyed on the frame thread.
struct WebService::Receiving {
    std::unique_ptr<DownloadHandler> handler;
    std::string body;
    Status status;
    // Set by the frame thread and read once by the job before it calls the handler; a handler
    // already running is not interrupted.
    std::atomic<bool> cancelled {false};
    // Allocated apart from the Receiving, because the job sets it after dropping its reference,
    // when the frame thread may already have destroyed the rest.
    std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);

    // Acquire pairs with the job's release store: once this is true, the frame thread sees what
    // the handler wrote, `status` included.
    bool Done() const { return done->load(std::memory_order_acquire); }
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
constexpr std::size_t MaxSpareHandles = 8;

// Counts what an answer brings against its size limit; false stops the transfer.
bool Admit(Transfer& transfer, size_t bytes)
{
    // Exactly the limit still passes: with a limit of 1000, blocks of 600 and 400 bytes are
    // admitted and one more byte is not. The reason is stored because curl itself would report
    // only a write error.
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

// Headers are counted but not kept, so a flood of them meets the same limit as a large body.
size_t CountHeader(char*, size_t size, size_t count, void* user) { return Admit(*static_cast<Transfer*>(user), size * count) ? size * count : 0; }

// Called once a connection (new or reused, TLS included) is ready for the request.
int MarkConnected(void* user, char*, char*, int, int)
{
    auto* transfer = static_cast<Transfer*>(user);
    // From here on EnforceLimits applies the stall limit instead of the connect time-out. The
    // window has to start now, or the time spent connecting would count as stalled.
    transfer->connected = true;
    transfer->windowStartSeconds = Time::RealSecondsSinceStartup();
    transfer->windowStartBytes = 0;
    return CURL_PREREQFUNC_OK;
}

std::uint64_t BytesMoved(const Transfer& transfer)
{
    curl_off_t uploaded = 0;
    Curl().easy_getinfo(transfer.easy, CURLINFO_SIZE_UPLOAD_T, &uploaded);
    return transfer.receivedBytes + static_cast<std::uint64_t>(std::max<curl_off_t>(uploaded, 0));
}

bool IsRedirect(long status) { return status == 301 || status == 302 || status == 303 || status == 307 || status == 308; }

// Header names are compared without regard to case, so "cookie" matches "Cookie". The casts are
// needed because tolower is undefined for negative char values.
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
    Curl().easy_setopt(transfer.easy, CURLOPT_HTTPHEADER, nullptr);
    if (transfer.headerList)
        Curl().slist_free_all(transfer.headerList);
    transfer.headerList = nullptr;
    for (const auto& [name, value] : transfer.headers) {
        // "Name;" is curl's form of a header with an empty value ("Name:" would remove it).
        std::string line = value.empty() ? name + ";" : name + ": " + value;
        transfer.headerList = Curl().slist_append(transfer.headerList, line.c_str());
    }
    bool sendsBody = !transfer.bodyDropped && (transfer.body.has_value() || transfer.multipart.has_value());
    if (transfer.method == WebRequest::Method::Put && !HasHeader(transfer, "Content-Type"))
        transfer.headerList = Curl().slist_append(transfer.headerList, "Content-Type: application/x-www-form-urlencoded");
    // Send the body at once instead of waiting for "100 Continue".
    if (sendsBody && !HasHeader(transfer, "Expect"))
        transfer.headerList = Curl().slist_append(transfer.headerList, "Expect:");
    Curl().easy_setopt(transfer.easy, CURLOPT_HTTPHEADER, transfer.headerList);
}

// Method, path (never the query, which can carry keys) and outcome; never headers or form values.
void LogOutcome(const Transfer& transfer, std::string_view outcome, bool failed)
{
    // Spares building a line that would be dropped; failures are logged at Info whatever the debug
    // setting.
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
    : m_waker(std::make_shared<Waker>())
{
}

Status WebService::OpenMulti()
{
    if (m_multi)
        return {};
    if (const auto& opened = detail::OpenCurl(); !opened)
        return Status::Failure(opened.Error());
    m_multi = Curl().multi_init();
    if (!m_multi)
        return Status::Failure("could not create the transfers' handle");
    std::lock_guard lock(m_waker->mutex);
    m_waker->multi = Multi(m_multi);
    return {};
}

WebService::~WebService()
{
    {
        std::lock_guard lock(m_waker->mutex);
        m_waker->multi = nullptr;
    }
    m_pictureWorker.reset();
    auto stop = [](Transfer& transfer) {
        transfer.service = nullptr;
        transfer.phase = Transfer::Phase::Done;
        transfer.succeeded = false;
        transfer.error = "the web service stopped";
    };
    for (Transfer* transfer : m_inFlight) {
        Curl().multi_remove_handle(Multi(m_multi), transfer->easy);
        transfer->ReleaseHandles();
        stop(*transfer);
    }
    for (Transfer* transfer : m_awaitingCurl)
        stop(*transfer);
    for (Ended& ended : m_ended) {
        if (ended.receiving)
            ended.receiving->cancelled = true;
        stop(*ended.transfer);
    }
    m_inFlight.clear();
    m_awaitingCurl.clear();
    m_ended.clear();
    m_abandoned.clear();
    m_owned.clear();
    for (CURL* easy : m_spareHandles)
        Curl().easy_cleanup(easy);
    if (m_multi)
        Curl().multi_cleanup(Multi(m_multi));
}

WorkerThread& WebService::PictureWorker()
{
    // Made on first use, so requests without a download handler do not create it.
    if (!m_pictureWorker)
        m_pictureWorker = std::make_unique<WorkerThread>();
    return *m_pictureWorker;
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
    // The limits count from the send.
    transfer.startSeconds = Time::RealSecondsSinceStartup();
    if (transfer.timeout)
        transfer.deadlineSeconds = transfer.startSeconds + transfer.timeout->count();
    // libcurl opens at the start of the frame after the first request is sent
    // (StartAwaiting): the frame that sends it, the app's first as a rule,
    // does not wait the milliseconds its loading takes.
    if (!m_multi && !detail::CurlTried()) {
        transfer.service = this;
        m_awaitingCurl.push_back(&transfer);
        return;
    }
    Begin(transfer);
}

void WebService::StartAwaiting()
{
    for (Transfer* transfer : std::exchange(m_awaitingCurl, {})) {
        transfer->service = nullptr;
        Begin(*transfer);
    }
}

void WebService::Begin(Transfer& transfer)
{
    if (Status opened = OpenMulti(); !opened)
        return Fail(transfer, opened.Error());

    CURL* easy = nullptr;
    if (!m_spareHandles.empty()) {
        easy = m_spareHandles.back();
        m_spareHandles.pop_back();
    } else {
        easy = Curl().easy_init();
    }
    if (!easy)
        return Fail(transfer, "could not create a transfer");
    transfer.easy = easy;
    transfer.currentUrl = transfer.url;
    transfer.maxReceivedBytes = transfer.answerKind == WebRequest::AnswerKind::Media ? m_limits.maxMediaAnswerBytes : m_limits.maxTextAnswerBytes;
    detail::ApplyCommonOptions(easy, transfer.url.c_str(), transfer.errorBuffer);
    // Redirects are followed here (Redirect), by rules curl has no option for.
    Curl().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    Curl().easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    Curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendBody);
    Curl().easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    Curl().easy_setopt(easy, CURLOPT_HEADERFUNCTION, &CountHeader);
    Curl().easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    Curl().easy_setopt(easy, CURLOPT_PREREQFUNCTION, &MarkConnected);
    Curl().easy_setopt(easy, CURLOPT_PREREQDATA, &transfer);

    if (transfer.method == WebRequest::Method::Put)
        Curl().easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
    if (transfer.body) {
        Curl().easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.body->size()));
        Curl().easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.body->data());
    } else if (transfer.multipart) {
        transfer.mime = Curl().mime_init(easy);
        for (const MultipartForm::Part& part : transfer.multipart->Parts()) {
            curl_mimepart* mimePart = Curl().mime_addpart(transfer.mime);
            Curl().mime_name(mimePart, part.name.c_str());
            Curl().mime_data(mimePart, part.data.data(), part.data.size());
            if (part.isFile) {
                Curl().mime_filename(mimePart, part.fileName.c_str());
                Curl().mime_type(mimePart, part.contentType.c_str());
            }
        }
        Curl().easy_setopt(easy, CURLOPT_MIMEPOST, transfer.mime);
    }
    ApplyHeaders(transfer);

    if (Curl().multi_add_handle(Multi(m_multi), easy) != CURLM_OK)
        return Fail(transfer, "could not start the transfer");
    transfer.service = this;
    m_inFlight.push_back(&transfer);
    // Start connecting now rather than at the next frame.
    int running = 0;
    Curl().multi_perform(Multi(m_multi), &running);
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
        Curl().easy_setopt(transfer.easy, CURLOPT_HTTPGET, 1L);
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
    Curl().multi_remove_handle(Multi(m_multi), transfer.easy);
    transfer.status = 0;
    transfer.responseBody.clear();
    transfer.receivedBytes = 0;
    transfer.connected = false;
    transfer.abortReason.clear();
    transfer.errorBuffer[0] = '\0';
    transfer.startSeconds = Time::RealSecondsSinceStartup();
    Curl().easy_setopt(transfer.easy, CURLOPT_URL, transfer.currentUrl.c_str());
    if (Curl().multi_add_handle(Multi(m_multi), transfer.easy) != CURLM_OK)
        Fail(transfer, "could not start the transfer");
}

void WebService::Fail(Transfer& transfer, std::string error)
{
    // A transfer cut off in the middle of its body keeps the status of its status line.
    if (transfer.easy && transfer.status == 0)
        Curl().easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &transfer.status);
    const bool wasInFlight = transfer.service != nullptr;
    if (wasInFlight)
        Remove(transfer);
    transfer.ReleaseHandles();
    transfer.error = std::move(error);
    transfer.succeeded = false;
    if (!wasInFlight)
        return Finish(transfer);
    transfer.phase = Transfer::Phase::Ended;
    transfer.service = this;
    m_ended.push_back({&transfer, nullptr});
}

void WebService::Finish(Transfer& transfer)
{
    transfer.phase = Transfer::Phase::Done;
    transfer.service = nullptr;
    // Requests that failed to start get a number too; ReportOwned sorts callbacks by it.
    transfer.doneOrder = ++m_doneCount;
    if (transfer.succeeded)
        LogOutcome(transfer, std::to_string(transfer.status), false);
    else
        LogOutcome(transfer, "failed (" + transfer.error + ")", true);
}

void WebService::Remove(Transfer& transfer)
{
    std::erase(m_awaitingCurl, &transfer);
    if (transfer.easy)
        Curl().multi_remove_handle(Multi(m_multi), transfer.easy);
    m_inFlight.erase(std::remove(m_inFlight.begin(), m_inFlight.end(), &transfer), m_inFlight.end());
    // A handle is made afresh by reset, without the cost of a new one.
    if (transfer.easy && m_spareHandles.size() < MaxSpareHandles) {
        Curl().easy_reset(transfer.easy);
        m_spareHandles.push_back(transfer.easy);
        transfer.easy = nullptr;
    }
    transfer.ReleaseHandles();
    transfer.service = nullptr;
}

void WebService::Cancel(Transfer& transfer)
{
    // An ended transfer has no curl handles left, only an entry in m_ended that must not outlive
    // it; otherwise it is in flight and comes off the multi handle.
    if (transfer.phase == Transfer::Phase::Ended) {
        auto it = std::find_if(m_ended.begin(), m_ended.end(), [&](const Ended& ended) { return ended.transfer == &transfer; });
        if (it != m_ended.end()) {
            if (it->receiving) {
                it->receiving->cancelled = true;
                // A handler still at work is parked, so that the frame thread holds the last
                // reference and PreUpdate destroys it once the job is done. A handler that is done
                // goes with the entry erased below.
                if (!it->receiving->Done())
                    m_abandoned.push_back(std::move(it->receiving));
            }
            m_ended.erase(it);
        }
        transfer.service = nullptr;
    } else {
        Remove(transfer);
    }
    transfer.phase = Transfer::Phase::Done;
    transfer.error = "cancelled";
    LogOutcome(transfer, "cancelled", false);
}

void WebService::Adopt(WebRequest request, Handle<Component> owner, WebRequest::Completion done)
{
    auto owned = std::make_unique<Owned>(Owned {std::move(request), std::move(owner), std::move(done)});
    owned->request.Send();
    // A request that failed to start is done already, but its callback waits for ReportOwned and
    // so does not run inside the caller's Send.
    m_owned.push_back(std::move(owned));
}

void WebService::Complete(Transfer& transfer, int curlResult)
{
    auto result = static_cast<CURLcode>(curlResult);
    Curl().easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &transfer.status);
    if (result != CURLE_OK) {
        if (!transfer.abortReason.empty())
            return Fail(transfer, transfer.abortReason);
        return Fail(transfer, transfer.errorBuffer[0] ? std::string(transfer.errorBuffer) : std::string(Curl().easy_strerror(result)));
    }
    if (IsRedirect(transfer.status)) {
        char* location = nullptr;
        if (Curl().easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
            return Redirect(transfer, std::string(location));
    }
    if (transfer.status >= 400)
        return Fail(transfer, HttpStatusText(transfer.status));
    Remove(transfer);
    transfer.succeeded = true;
    transfer.phase = Transfer::Phase::Ended;
    transfer.service = this;
    if (!transfer.download)
        return m_ended.push_back({&transfer, nullptr});
    Receive(transfer);
}

void WebService::Receive(Transfer& transfer)
{
    auto receiving = std::make_shared<Receiving>();
    // Both move out of the Transfer, so the job keeps its data even if the request is destroyed
    // meanwhile. HandOverEnded moves them back.
    receiving->handler = std::move(transfer.download);
    receiving->body = std::move(transfer.responseBody);
    const bool sound = receiving->handler->RunsOn() == DownloadHandler::Worker::Sounds;
    // Queued before the handler has run, so the answer keeps its place in the order however long
    // the work takes.
    m_ended.push_back({&transfer, receiving});
    auto job = [receiving, waker = m_waker]() mutable {
        if (!receiving->cancelled) {
            // An exception becomes a failed status, which later fails the request on the frame
            // thread, and does not escape into the worker.
            try {
                receiving->status = receiving->handler->Receive(receiving->body);
            } catch (const std::exception& e) {
                receiving->status = Status::Failure(std::string("the download handler threw: ") + e.what());
            } catch (...) {
                receiving->status = Status::Failure("the download handler threw");
            }
        }
        // Let go before saying so: the frame thread, which still holds it, destroys it.
        auto done = receiving->done;
        receiving.reset();
        done->store(true, std::memory_order_release);
        // Comes after the flag, so a frame thread woken by it finds the answer ready.
        waker->Wake();
    };
    if (sound)
        ClipLoader::Current().Post(std::move(job));
    else
        PictureWorker().Post(std::move(job));
}

void WebService::HandOverEnded()
{
    // Stops at the first answer still with a worker, even if later ones are ready: a text answer
    // that ended after a picture waits until the picture is decoded.
    while (!m_ended.empty() && (!m_ended.front().receiving || m_ended.front().receiving->Done())) {
        Ended ended = std::move(m_ended.front());
        m_ended.pop_front();
        Transfer& transfer = *ended.transfer;
        if (Receiving* receiving = ended.receiving.get()) {
            transfer.download = std::move(receiving->handler);
            transfer.responseBody = std::move(receiving->body);
            // The handler and the body are back in the transfer by now, so they can be read after
            // a failure too. HandOver runs only when Receive succeeded, and an exception in it
            // turns the success into a failure.
            if (!receiving->status) {
                transfer.succeeded = false;
                transfer.error = receiving->status.Error();
            } else if (!GuardedCall("Download handler", [&] { transfer.download->HandOver(); })) {
                transfer.succeeded = false;
                transfer.error = "the download handler threw";
            }
        }
        Finish(transfer);
    }
}

void WebService::PreUpdate()
{
    if (m_inFlight.empty() && m_awaitingCurl.empty() && m_owned.empty() && m_ended.empty() && m_abandoned.empty())
        return;
    std::erase_if(m_abandoned, [](const std::shared_ptr<Receiving>& receiving) { return receiving->Done(); });
    DropOrphans();
    StartAwaiting();
    EnforceLimits();
    Drive();
    HandOverEnded();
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
    // Collected first and failed after the loop, because Fail erases from m_inFlight, which the
    // loop is walking.
    std::vector<std::pair<Transfer*, std::string>> broken;
    for (Transfer* transfer : m_inFlight) {
        // The request's own time-out comes first and holds whether or not it is connected. A
        // deadline is set only together with `timeout`, so the dereference has a value.
        if (transfer->deadlineSeconds > 0 && now >= transfer->deadlineSeconds) {
            broken.emplace_back(transfer, "Operation timed out after " + Milliseconds(*transfer->timeout) + " milliseconds");
        } else if (!transfer->connected) {
            if (limits.connectTimeout.count() > 0 && now - transfer->startSeconds >= limits.connectTimeout.count())
                broken.emplace_back(transfer, "Connection timed out after " + Milliseconds(limits.connectTimeout) + " milliseconds");
        } else if (double window = now - transfer->windowStartSeconds; limits.stallTime.count() > 0 && window >= limits.stallTime.count()) {
            std::uint64_t moved = BytesMoved(*transfer);
            // With a stall time of 20 s and 100 bytes a second, for instance, a window of 20 s
            // needs 2000 bytes: 1500 is a stall, 2500 opens a new window from the present count.
            // Windows follow one another and do not slide, so bytes early in one window can put
            // off the verdict to the end of the next.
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
    Curl().multi_perform(Multi(m_multi), &running);
    std::vector<std::pair<Transfer*, CURLcode>> finished;
    int left = 0;
    while (CURLMsg* message = Curl().multi_info_read(Multi(m_multi), &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        char* transfer = nullptr;
        Curl().easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        finished.emplace_back(reinterpret_cast<Transfer*>(transfer), message->data.result);
    }
    for (auto [transfer, result] : finished)
        Complete(*transfer, result);
}

void WebService::ReportOwned()
{
    // Finished requests leave m_owned before any callback runs, since a callback may send another
    // request and so add to m_owned.
    std::vector<std::unique_ptr<Owned>> done;
    for (auto& owned : m_owned)
        if (owned->request.IsDone())
            done.push_back(std::move(owned));
    // Drops the null pointers that the moves above left behind.
    std::erase(m_owned, nullptr);
    std::sort(
        done.begin(), done.end(), [](const auto& a, const auto& b) { return a->request.m_transfer->doneOrder < b->request.m_transfer->doneOrder; });
    for (auto& owned : done) {
        // Looked up again for each request: an earlier callback in this loop may have destroyed
        // this owner.
        Component* owner = owned->owner.Get();
        if (!owner)
            continue;
        GuardedCall([&] { return "Web request completion of " + TypeNameOf(*owner) + " on \"" + owner->Owner().Path() + "\""; },
            [&] { owned->done(owned->request); });
    }
}

void WebService::WaitForActivity(Seconds limit)
{
    // Requests awaiting libcurl start with the next frame: nothing to wait for.
    if (!m_multi || (m_inFlight.empty() && m_ended.empty()))
        return;
    // The next answer can be done now: nothing to wait for.
    if (!m_ended.empty() && (!m_ended.front().receiving || m_ended.front().receiving->Done()))
        return;
    int milliseconds = static_cast<int>(std::max(0.0, std::ceil(limit.count() * 1000)));
    Curl().multi_poll(Multi(m_multi), nullptr, 0, milliseconds, nullptr);
}

} // namespace engine
