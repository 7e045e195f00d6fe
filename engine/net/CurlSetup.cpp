#include "engine/net/CurlSetup.h"

#include <algorithm>
#include <cctype>

namespace engine::detail {

void ApplyCommonOptions(CURL* easy, const char* url, char* errorBuffer)
{
    Curl().easy_setopt(easy, CURLOPT_URL, url);
    Curl().easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    Curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // A secure address is never followed to a plain one.
    bool secure = Curl().strnequal(url, "https:", 6) != 0;
    Curl().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    // Offered: the encodings every server makes cheaply on the fly. Offered
    // brotli, a server may compress each answer at its strongest setting
    // (cpp-httplib's devserver does: 150 µs for a 12-byte answer, seconds for
    // megabytes). Whatever arrives in an encoding curl knows is decoded.
    Curl().easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    Curl().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    Curl().easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    Curl().easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    Curl().easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    Curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    Curl().easy_setopt(easy, CURLOPT_USERAGENT, "Tavunai");
}

namespace {
// Scheme and host of an address, lower case; none when it does not parse.
struct Origin {
    std::string scheme;
    std::string host;
};

std::optional<Origin> OriginOf(const std::string& url)
{
    std::optional<Origin> origin;
    if (CURLU* parsed = Curl().url()) {
        char* scheme = nullptr;
        char* host = nullptr;
        if (Curl().url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK
            && Curl().url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK) {
            // An address without a host (file:) has the empty one.
            origin = Origin {scheme, Curl().url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK ? host : ""};
            for (std::string* part : {&origin->scheme, &origin->host})
                std::transform(part->begin(), part->end(), part->begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        }
        Curl().free(scheme);
        Curl().free(host);
        Curl().url_cleanup(parsed);
    }
    return origin;
}
} // namespace

// The first matching reason wins. Going from http to https on the same host passes, even with a
// body; ports are not compared.
std::optional<std::string> RedirectRefusal(const std::string& from, const std::string& to, const char* bodyMethod)
{
    std::optional<Origin> source = OriginOf(from);
    std::optional<Origin> target = OriginOf(to);
    if (!source || !target)
        return "redirect refused: the address does not parse";
    if (target->scheme != "http" && target->scheme != "https")
        return "redirect refused: only http and https are spoken, not \"" + target->scheme + "\"";
    if (source->scheme == "https" && target->scheme == "http")
        return "redirect refused: from https to plain http";
    if (bodyMethod && source->host != target->host)
        return "redirect refused: a " + std::string(bodyMethod) + " is not sent on to another host";
    return std::nullopt;
}

bool SameHost(const std::string& a, const std::string& b)
{
    std::optional<Origin> first = OriginOf(a);
    std::optional<Origin> second = OriginOf(b);
    // An address that does not parse matches nothing, not even itself.
    return first && second && first->host == second->host;
}

std::string UrlPath(const std::string& url)
{
    std::string path = "?";
    if (!OpenCurl())
        return path;
    if (CURLU* parsed = Curl().url()) {
        char* part = nullptr;
        if (Curl().url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK && Curl().url_get(parsed, CURLUPART_PATH, &part, 0) == CURLUE_OK) {
            path = part;
            Curl().free(part);
        }
        Curl().url_cleanup(parsed);
    }
    return path;
}

} // namespace engine::detail
