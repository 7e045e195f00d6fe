#include "engine/net/Reachability.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/net/CurlSetup.h"

namespace engine {

namespace {
constexpr double LongestWaitSeconds = 2.0;

// The first block of the body settles the answer: stop there.
size_t StopAtFirstBlock(char*, size_t, size_t, void* received)
{
    *static_cast<bool*>(received) = true;
    return 0;
}
} // namespace

bool IsReachable(const std::string& url, Seconds wait)
{
    detail::EnsureCurlInitialised();
    CURL* easy = curl_easy_init();
    if (!easy)
        return false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool bodyStarted = false;
    long milliseconds = std::lround(std::clamp(wait.count(), 0.001, LongestWaitSeconds) * 1000);
    detail::ApplyCommonOptions(easy, url.c_str(), errorBuffer);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &StopAtFirstBlock);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &bodyStarted);
    CURLcode result = curl_easy_perform(easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(easy);

    bool answered = result == CURLE_OK || (result == CURLE_WRITE_ERROR && bodyStarted);
    bool reachable = answered && status >= 200 && status <= 298;
    if (!reachable)
        Log::Debug("Reachability probe: " + std::string(answered ? "status " + std::to_string(status) : errorBuffer[0] ? errorBuffer : curl_easy_strerror(result)));
    return reachable;
}

} // namespace engine
