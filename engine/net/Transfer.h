#pragma once

#include <curl/curl.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/net/WebRequest.h"

namespace engine {

class WebService;

namespace detail {

// The state of one request, shared by its WebRequest and the WebService that
// runs it. Only the engine's net code sees it; it holds the curl handles.
struct Transfer {
    enum class Phase { Unsent, InFlight, Done };

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() { ReleaseHandles(); }

    void ReleaseHandles()
    {
        if (easy)
            curl_easy_cleanup(easy);
        if (mime)
            curl_mime_free(mime);
        if (headerList)
            curl_slist_free_all(headerList);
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
    std::unique_ptr<DownloadHandler> download;
    std::string refusal; // why the request cannot be sent, when a header was refused

    // While it runs.
    Phase phase = Phase::Unsent;
    WebService* service = nullptr;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    curl_mime* mime = nullptr;
    double deadlineSeconds = 0; // on the engine's real clock; 0 for none
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // The answer.
    long status = 0;
    std::string responseBody;
    std::string error;
    bool succeeded = false;
};

} // namespace detail
} // namespace engine
