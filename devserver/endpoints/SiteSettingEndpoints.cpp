// Site-wide settings and pages the app fetches, some before anyone signs in.
#include <nlohmann/json.hpp>

#include "devserver/Caller.h"
#include "devserver/endpoints/Endpoints.h"
#include "devserver/endpoints/LearnerRequest.h"

namespace devserver {

namespace {
// The login-screen logo's address, as the text of "results".
Answer FetchLink(const Request&, Backend& backend)
{
    if (backend.loginLogo.empty())
        return Answer::Failure("No login logo is set.", "No login logo is set.");
    return Answer::Success(backend.loginLogo, "Login logo.", "Login logo.");
}

// Whether the request carries the bearer prefix and no token: the content
// pages opened from the login screen, with nobody signed in.
bool BearerWithoutToken(const Request& request)
{
    const std::string value = request.Header("Authorization");
    return value == "Bearer " || value == "Bearer";
}

// The content pages: to anyone without a token and without a "user_id" (the
// login screen's), or to the holder of a live token ("user_id" empty or the
// caller's own). A user named without a token is asked for one.
Answer FetchCmsContent(const Request& request, Backend& backend)
{
    if (!request.form.Has("user_id"))
        return Answer::Failure(MissingFieldText("user_id"));
    const std::string_view userId = request.form.Value("user_id");
    if (BearerWithoutToken(request)) {
        if (!userId.empty())
            return Answer::TokenRejected("token missing");
    } else {
        const Caller caller = Caller::FromBearer(request, backend.accounts);
        if (!caller)
            return *caller.refusal;
        if (!userId.empty())
            if (auto refusal = caller.RequireSelf(userId))
                return *refusal;
    }
    return Answer::SuccessWithResultsText(backend.contentPages, "Content pages.");
}
} // namespace

void AddSiteSettingEndpoints(Router& router, Backend& backend)
{
    router.Get("sitesetting/fetchlink.json", WithBackend(backend, FetchLink));
    router.Post("sitesetting/fetchCMSContent.json", WithBackend(backend, FetchCmsContent));
}

} // namespace devserver
