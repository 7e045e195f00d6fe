#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/CurlLibrary.h"
#include "engine/net/WebRequest.h"

namespace engine {

class WebService;

namespace detail {

// The state of one request, shared by its WebRequest and the WebService that
// runs it. Only the engine's net code sees it; it holds the curl handles.
struct Transfer {
    // Ended: the transfer is over, and the answer waits for its turn to be done
    // (its download handler is at work on a worker, or an earlier one is).
    enum class Phase { Unsent, InFlight, Ended, Done };

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() { ReleaseHandles(); }

    void ReleaseHandles()
    {
        if (easy)
            Curl().easy_cleanup(easy);
        if (mime)
            Curl().mime_free(mime);
        if (headerList)
            Curl().slist_free_all(headerList);
        easy = nullptr;
        mime = nullptr;
        headerList = nullptr;
    }

    // What to send.
    WebRequest::Method method = WebRequest::Method::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::optional<std::string> body;
    std::optional<MultipartForm> multipart;
    std::optional<Seconds> timeout;
    WebRequest::AnswerKind answerKind = WebRequest::AnswerKind::Text;
    std::unique_ptr<DownloadHandler> download;
    std::string refusal; // why the request cannot be sent, when a header was refused

    // While it runs.
    Phase phase = Phase::Unsent;
    WebService* service = nullptr;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    curl_mime* mime = nullptr;
    double deadlineSeconds = 0;  // on the engine's real clock; 0 for none
    std::uint64_t doneOrder = 0; // 1 for the first request of the service to be done, and so on
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::string currentUrl; // where the request goes after redirects
    int redirects = 0;
    bool bodyDropped = false; // a POST that a redirect turned into a GET
    // The limits of this transfer, on the engine's real clock.
    double startSeconds = 0;       // when the current connection attempt began
    bool connected = false;        // the request is about to go out on a connection
    double windowStartSeconds = 0; // the stall limit's current window
    std::uint64_t windowStartBytes = 0;
    std::uint64_t receivedBytes = 0; // headers and body of the current answer
    std::uint64_t maxReceivedBytes = 0;
    std::string abortReason; // why a callback stopped the transfer

    // The answer.
    long status = 0;
    std::string responseBody;
    std::string error;
    bool succeeded = false;
};

} // namespace detail
} // namespace engine
