/*
 * Probes an address with one blocking curl GET that is cut off at the first piece of body, so a
 * large answer is not downloaded. IsReachable is the same probe with zero bytes kept: only the
 * presence of a value counts.
 */
#include "engine/net/Reachability.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/net/CurlSetup.h"

namespace engine {

namespace {
constexpr double LongestWaitSeconds = 2.0;

// Filled by the write callback during easy_perform. The started flag is separate because bytes
// stays empty when maxBytes is 0.
struct FirstBlock {
    std::size_t maxBytes = 0;
    bool started = false;
    std::string bytes;
};

// The first block of the body settles the answer: keep what is asked for of it and stop.
size_t StopAtFirstBlock(char* data, size_t size, size_t count, void* context)
{
    auto* block = static_cast<FirstBlock*>(context);
    block->started = true;
    block->bytes.assign(data, std::min(size * count, block->maxBytes));
    // Taking fewer bytes than were delivered makes curl abort the transfer with CURLE_WRITE_ERROR,
    // which ProbeFirstBlock expects.
    return 0;
}
} // namespace

bool IsReachable(const std::string& url, Seconds wait) { return ProbeFirstBlock(url, 0, wait).has_value(); }

std::optional<std::string> ProbeFirstBlock(const std::string& url, std::size_t maxBytes, Seconds wait)
{
    if (const auto& opened = detail::OpenCurl(); !opened) {
        Log::Debug("Reachability probe: " + opened.Error());
        return std::nullopt;
    }
    const detail::CurlApi& curl = detail::Curl();
    CURL* easy = curl.easy_init();
    if (!easy)
        return std::nullopt;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    FirstBlock block;
    block.maxBytes = maxBytes;
    // A wait of 0 becomes 1 ms, since curl reads a timeout of 0 as no limit; 5 s becomes 2000 ms.
    long milliseconds = std::lround(std::clamp(wait.count(), 0.001, LongestWaitSeconds) * 1000);
    detail::ApplyCommonOptions(easy, url.c_str(), errorBuffer);
    curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds);
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &StopAtFirstBlock);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, &block);
    CURLcode result = curl.easy_perform(easy);
    long status = 0;
    curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl.easy_cleanup(easy);

    // An answer without a body ends in CURLE_OK, one with a body in the callback's own abort. A
    // 204 therefore gives an empty string, not nullopt.
    bool answered = result == CURLE_OK || (result == CURLE_WRITE_ERROR && block.started);
    bool reachable = answered && status >= 200 && status <= 298;
    if (!reachable) {
        Log::Debug("Reachability probe: "
            + std::string(answered   ? "status " + std::to_string(status)
                    : errorBuffer[0] ? errorBuffer
                                     : curl.easy_strerror(result)));
        return std::nullopt;
    }
    return std::move(block.bytes);
}

} // namespace engine
