#include "engine/net/WebRequest.h"

#include <cassert>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/net/TextureDownload.h"
#include "engine/net/Transfer.h"
#include "engine/net/WebService.h"

namespace engine {

namespace {
// The length is given because a plain literal would end at the NUL and leave it out of the set.
bool HoldsLineBreakOrNul(std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos; }
} // namespace

WebRequest::WebRequest(Method method, std::string url)
    : m_transfer(std::make_shared<detail::Transfer>())
{
    m_transfer->method = method;
    m_transfer->url = std::move(url);
}

WebRequest WebRequest::Get(std::string url) { return WebRequest(Method::Get, std::move(url)); }

WebRequest WebRequest::GetTexture(std::string url)
{
    WebRequest request(Method::Get, std::move(url));
    request.SetDownloadHandler(std::make_unique<TextureDownload>());
    return request;
}

WebRequest WebRequest::Post(std::string url, const WebForm& form)
{
    WebRequest request(Method::Post, std::move(url));
    request.m_transfer->body = form.Encode();
    return request;
}

WebRequest WebRequest::Post(std::string url, MultipartForm form)
{
    WebRequest request(Method::Post, std::move(url));
    request.m_transfer->multipart = std::move(form);
    return request;
}

WebRequest WebRequest::Put(std::string url, std::string urlEncodedBody)
{
    WebRequest request(Method::Put, std::move(url));
    request.m_transfer->body = std::move(urlEncodedBody);
    return request;
}

WebRequest::WebRequest(WebRequest&&) noexcept = default;

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept
{
    if (this != &other) {
        // Cancelled before the pointer is replaced, or the service would keep a pointer to a freed
        // Transfer.
        if (m_transfer && m_transfer->service)
            m_transfer->service->Cancel(*m_transfer);
        m_transfer = std::move(other.m_transfer);
    }
    return *this;
}

WebRequest::~WebRequest()
{
    if (m_transfer && m_transfer->service)
        m_transfer->service->Cancel(*m_transfer);
}

bool WebRequest::SetHeader(std::string_view name, std::string_view value)
{
    if (name.empty() || name.find(':') != std::string_view::npos || HoldsLineBreakOrNul(name) || HoldsLineBreakOrNul(value)) {
        // Remembered as well as returned: a caller that ignores the result still gets a failed
        // request from WebService::Start.
        m_transfer->refusal = "request header refused: an empty name, a \":\" in the name, or a line break or NUL in the name or value";
        return false;
    }
    m_transfer->headers.emplace_back(name, value);
    return true;
}

void WebRequest::SetTimeout(Seconds timeout) { m_transfer->timeout = timeout; }

void WebRequest::SetDownloadHandler(std::unique_ptr<DownloadHandler> handler)
{
    m_transfer->download = std::move(handler);
    if (m_transfer->download)
        m_transfer->answerKind = AnswerKind::Media;
}

void WebRequest::SetAnswerKind(AnswerKind kind) { m_transfer->answerKind = kind; }

void WebRequest::Send()
{
    assert(m_transfer && "Send on a moved-from WebRequest");
    // A second call does nothing, which lets await_ready call this on a request already in flight.
    if (m_transfer->phase != detail::Transfer::Phase::Unsent)
        return;
    WebService::Current().Start(*m_transfer);
}

void WebRequest::Send(Handle<Component> owner, Completion done) &&
{
    WebService::Current().Adopt(std::move(*this), std::move(owner), std::move(done));
}

WebRequest::Method WebRequest::GetMethod() const { return m_transfer->method; }
const std::string& WebRequest::Url() const { return m_transfer->url; }
bool WebRequest::IsSent() const { return m_transfer->phase != detail::Transfer::Phase::Unsent; }
bool WebRequest::IsDone() const { return m_transfer->phase == detail::Transfer::Phase::Done; }
bool WebRequest::Succeeded() const { return m_transfer->succeeded; }
const std::string& WebRequest::Error() const { return m_transfer->error; }
long WebRequest::StatusCode() const { return m_transfer->status; }
// A view into the transfer, so it must not outlive the request. It is empty while a download
// handler has the body.
std::string_view WebRequest::Text() const { return m_transfer->responseBody; }

std::string WebRequest::TakeText() { return std::exchange(m_transfer->responseBody, std::string()); }

std::span<const std::uint8_t> WebRequest::Bytes() const
{
    const std::string& body = m_transfer->responseBody;
    return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
}

DownloadHandler* WebRequest::Download() const { return m_transfer->download.get(); }

std::shared_ptr<Texture> WebRequest::DownloadedTexture() const
{
    auto* download = Download<TextureDownload>();
    // Success is checked as well, because the handler can hold a texture although its HandOver
    // threw.
    return download && m_transfer->succeeded ? download->Texture() : nullptr;
}

bool WebRequest::await_ready()
{
    Send();
    // Already true when the request failed to start, for instance on a refused header; the task
    // then goes on without suspending.
    return IsDone();
}

void WebRequest::await_suspend(std::coroutine_handle<> awaiting)
{
    // Weak, so that waiting does not keep the transfer alive. If the request is destroyed
    // meanwhile, the condition turns true rather than staying false for good.
    std::weak_ptr<detail::Transfer> transfer = m_transfer;
    detail::SuspendCurrentTask(awaiting, {TaskWait::Kind::Condition, 0, [transfer] {
                                              auto t = transfer.lock();
                                              return !t || t->phase == detail::Transfer::Phase::Done;
                                          }});
}

} // namespace engine
