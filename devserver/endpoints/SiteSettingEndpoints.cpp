// Site-wide settings the app fetches before anyone signs in.
#include <nlohmann/json.hpp>

#include "devserver/endpoints/Endpoints.h"

namespace devserver {

namespace {
// The login-screen logo's address, as the text of "results".
Answer FetchLink(const Request&, Backend& backend)
{
    if (backend.loginLogo.empty())
        return Answer::Failure("No login logo is set.", "No login logo is set.");
    return Answer::Success(backend.loginLogo, "Login logo.", "Login logo.");
}
} // namespace

void AddSiteSettingEndpoints(Router& router, Backend& backend) { router.Get("sitesetting/fetchlink.json", WithBackend(backend, FetchLink)); }

} // namespace devserver
