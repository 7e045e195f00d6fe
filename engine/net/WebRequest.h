#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/Handle.h"
#include "engine/net/DownloadHandler.h"
#include "engine/net/MultipartForm.h"
#include "engine/net/WebForm.h"

namespace engine {

class Component;
class Texture;

namespace detail {
struct Transfer;
}

// One HTTP request and, once it is done, its answer. It runs on the engine's
// WebService, driven by the frame loop; nothing blocks.
//
//     WebRequest request = WebRequest::Post(url, form);
//     request.SetHeader("Authorization", bearer);
//     co_await request;                      // inside a task
//     if (request.Succeeded()) Use(request.Text());
//
// or, outside a task, with a callback that runs only while its owner lives:
//
//     std::move(request).Send(this, [](WebRequest& answer) { ... });
//
// A request is a failure when the transfer fails (the error text is the
// transport's description), when the server answers with a status of 400 or
// more (the error text is the status and its reason, "404 Not Found"), when its
// time-out passes, when it breaks one of the web service's limits (connect
// time-out, stall, answer size), when a redirect is refused, or when its
// download handler cannot use the body. The status code and the body stay
// readable after a failure. Only http and https are spoken, redirects included;
// TLS certificates are verified; compressed answers are decoded; nothing is
// retried. Destroying a request that is in flight cancels it.
//
// Redirects (301, 302, 303, 307, 308) are followed, at most 10, never from
// https to http, and never for a POST or PUT to another host. A PUT keeps its
// method and body on every one of them; a POST becomes a GET on 301, 302 and
// 303, as browsers do. Authorization and Cookie headers never go to another host.
class WebRequest {
public:
    enum class Method { Get, Post, Put };
    // Which size limit the answer has (WebService::TransferLimits): an answer
    // read as text (JSON), or a picture or sound.
    enum class AnswerKind { Text, Media };
    using Completion = std::function<void(WebRequest&)>;

    static WebRequest Get(std::string url);
    // A GET whose body is decoded as a PNG or JPEG picture (see DownloadedTexture).
    static WebRequest GetTexture(std::string url);
    // A POST of the form as "application/x-www-form-urlencoded".
    static WebRequest Post(std::string url, const WebForm& form);
    // A POST of the form as "multipart/form-data".
    static WebRequest Post(std::string url, MultipartForm form);
    // A PUT of an already encoded form body, as "application/x-www-form-urlencoded".
    static WebRequest Put(std::string url, std::string urlEncodedBody);
    static WebRequest Put(std::string url, const WebForm& form) { return Put(std::move(url), form.Encode()); }

    WebRequest(WebRequest&&) noexcept;
    WebRequest& operator=(WebRequest&&) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest();

    // Adds a request header. A name that is empty or holds ":", or a name or
    // value that holds a line break or NUL, is refused: the call returns false
    // and the request fails when sent. Names and values are never logged.
    bool SetHeader(std::string_view name, std::string_view value);
    // Both are set before the request is sent.
    // The request fails once this much real time has passed since it was sent.
    void SetTimeout(Seconds timeout);
    // A download handler makes the answer Media.
    void SetDownloadHandler(std::unique_ptr<DownloadHandler> handler);
    void SetAnswerKind(AnswerKind kind);

    // Starts the transfer (co_await starts it too). A request is sent once.
    void Send();
    // Sends the request, which the web service then keeps; `done` runs once it
    // ends, inside the engine's callback guard, on the frame thread. Callbacks
    // run in the order the transfers ended, a download's after its handler's
    // work. When `owner` is destroyed first the transfer is cancelled and `done`
    // never runs.
    void Send(Handle<Component> owner, Completion done) &&;

    Method GetMethod() const;
    const std::string& Url() const;
    bool IsSent() const;
    bool IsDone() const;
    bool Succeeded() const;
    // Empty unless the request failed.
    const std::string& Error() const;
    // The HTTP status of the answer; 0 when no answer came.
    long StatusCode() const;
    std::string_view Text() const;
    // Moves the answer's text out, for a handler that keeps it (a large
    // answer is not copied); Text() and Bytes() read empty after.
    std::string TakeText();
    std::span<const std::uint8_t> Bytes() const;
    DownloadHandler* Download() const;
    template <class H>
    H* Download() const
    {
        return dynamic_cast<H*>(Download());
    }
    // The picture of a GetTexture request that succeeded; null otherwise.
    std::shared_ptr<Texture> DownloadedTexture() const;

    // co_await request: sends it if needed and resumes the task once it is done.
    bool await_ready();
    void await_suspend(std::coroutine_handle<> awaiting);
    void await_resume() const noexcept {}

private:
    friend class WebService;
    WebRequest(Method method, std::string url);
    std::shared_ptr<detail::Transfer> m_transfer;
};

} // namespace engine
