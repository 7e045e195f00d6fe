/*
 * Builds service addresses from the build's settings or a replacement given at run time. Both
 * setters first bring their text to a trailing "/", so later joins need no separator check.
 * Feedback addresses are assembled anew on each call and so follow a changed host.
 */
#include "foundation/WendroServiceConstants.h"

namespace {
std::string WithSlash(std::string_view text)
{
    std::string s(text);
    if (s.empty() || s.back() != '/')
        s.push_back('/');
    return s;
}

// The feedback service's host, ending in "/".
std::string& FeedbackHost()
{
    static std::string host = WithSlash(BuildSettings::FEEDBACK_HOST);
    return host;
}

std::string FeedbackAddress(std::string_view call)
{
    return FeedbackHost() + "api/applications/" + BuildSettings::FEEDBACK_APPLICATION_ID + "/" + std::string(call) + "?key=" + BuildSettings::FEEDBACK_API_KEY;
}
} // namespace

void WendroServiceConstants::SetBackend(std::string_view address)
{
    std::string root = WithSlash(address.empty() ? std::string_view(BuildSettings::BACKEND_ROOT) : address);
    if (root.size() >= ApiPath.size() && root.compare(root.size() - ApiPath.size(), ApiPath.size(), ApiPath) == 0)
        root.resize(root.size() - ApiPath.size());
    BASE_URL = root + std::string(ApiPath);
}

// Relies on BASE_URL ending in ApiPath; a shorter text would wrap the subtraction.
std::string WendroServiceConstants::BackendRoot() { return BASE_URL.substr(0, BASE_URL.size() - ApiPath.size()); }

void WendroServiceConstants::SetFeedbackHost(std::string_view host)
{
    FeedbackHost() = WithSlash(host.empty() ? std::string_view(BuildSettings::FEEDBACK_HOST) : host);
}

std::string WendroServiceConstants::DOORBELL_FEEDBACK_ENDPOINT() { return FeedbackAddress("submit"); }
std::string WendroServiceConstants::DOORBELL_UPLOAD_ENDPOINT() { return FeedbackAddress("upload"); }
