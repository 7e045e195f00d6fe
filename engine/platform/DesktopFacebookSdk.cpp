/*
 * Answers the SDK's calls from one shared piece of state, m_identity: a login fills it from the
 * provider's answer, and Graph requests and shares are refused while it is empty. Outcomes travel
 * as a FacebookResult through PlatformCallbacks, either posted or as the completion of the sign-in
 * web request. A call made before the login's answer arrives still sees the earlier state.
 */
#include "engine/platform/DesktopFacebookSdk.h"

#include "engine/core/Log.h"
#include "engine/platform/PlatformCallbacks.h"
#include "engine/store/Json.h"

namespace engine {

namespace {

// The link as the log may show it: no user information, query or fragment
// (which can carry keys), no control characters.
std::string LoggableLink(std::string_view url)
{
    std::string text(url.substr(0, url.find_first_of("?#")));
    std::size_t scheme = text.find("://");
    std::size_t host = scheme == std::string::npos ? 0 : scheme + 3;
    std::size_t at = text.find('@', host);
    // An '@' behind the first slash belongs to the path and stays. Without a slash find gives
    // npos, which is above every position, so the test still holds.
    if (at != std::string::npos && at < text.find('/', host))
        text.erase(host, at + 1 - host);
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and turn
    // into '?'.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return text;
}

// A picture as Graph gives it: {"data": {"url"}}.
Json::Value GraphPicture(const std::string& url) { return {{"data", {{"url", url}}}}; }

} // namespace

DesktopFacebookSdk::DesktopFacebookSdk(std::string providerUrl, std::string account)
    : m_providerUrl(std::move(providerUrl))
    , m_account(std::move(account))
{
}

void DesktopFacebookSdk::Init(InitCallback onInitComplete)
{
    // The flag changes when the posted job runs, not in this call, and before the callback, which
    // can therefore already rely on IsInitialized.
    PlatformCallbacks::Post(*this, "FacebookSdk::Init", [this, onInitComplete = std::move(onInitComplete)] {
        m_initialized = true;
        if (onInitComplete)
            onInitComplete();
    });
}

void DesktopFacebookSdk::ActivateApp() { Log::Debug("Facebook (desktop stand-in): app activation recorded"); }

void DesktopFacebookSdk::LogInWithReadPermissions(std::vector<std::string> permissions, ResultCallback callback)
{
    auto done = [this, permissions = std::move(permissions), callback = std::move(callback)](WebRequest& answer) {
        Result<ProviderIdentity> identity = StandInProvider::ReadAnswer(answer, "fb");
        FacebookResult result;
        if (identity) {
            m_identity = std::move(identity).Value();
            // The permissions asked for are echoed as granted; none is ever declined here.
            result.rawResult
                = Json::Value {{"access_token", m_identity->providerToken}, {"user_id", m_identity->id}, {"granted_permissions", permissions}}.dump();
            Log::Info("Facebook login (desktop stand-in): signed in");
        } else {
            // A failed login also ends an earlier one: IsLoggedIn turns false and the token empty.
            m_identity.reset();
            result.error = "Facebook login failed: " + identity.Error();
            Log::Info(result.error);
        }
        if (callback)
            callback(&result);
    };
    PlatformCallbacks::Send(*this, "FacebookSdk::LogInWithReadPermissions", StandInProvider::SignInRequest(m_providerUrl, "fb", m_account), std::move(done));
}

void DesktopFacebookSdk::GraphRequest(std::string query, ResultCallback callback)
{
    FacebookResult result;
    if (!m_identity) {
        result.error = "Graph request refused: nobody is logged in to Facebook";
    } else if (query == ProfileQuery) {
        Json::Value profile {{"id", m_identity->id}, {"name", m_identity->name}};
        if (!m_identity->email.empty())
            profile["email"] = m_identity->email;
        profile["picture"] = GraphPicture(m_identity->picture);
        result.rawResult = profile.dump();
    } else if (query == FriendsQuery) {
        Json::Value friends = Json::Value::array();
        for (const ProviderFriend& contact : m_identity->friends)
            friends.push_back({{"id", contact.id}, {"name", contact.name}, {"picture", GraphPicture(contact.picture)}});
        // Counted before the move below, which empties the array; two friends give a total_count
        // of 2.
        const std::size_t count = friends.size();
        result.rawResult = Json::Value {{"friends", {{"data", std::move(friends)}, {"summary", {{"total_count", count}}}}}, {"id", m_identity->id}}.dump();
    } else {
        result.error = "the desktop stand-in answers only the Graph requests " + std::string(ProfileQuery) + " and " + std::string(FriendsQuery);
    }
    // Refusals take this path too, so the caller handles success and error alike, after the call
    // has returned.
    Report("FacebookSdk::GraphRequest", std::move(result), std::move(callback));
}

void DesktopFacebookSdk::ShareLink(std::string contentUrl, std::string, std::string, std::string, ResultCallback callback)
{
    FacebookResult result;
    if (!m_identity) {
        result.error = "share refused: nobody is logged in to Facebook";
    } else {
        // The title and the description name the user: they stay out of the log.
        Log::Info("Facebook share (desktop stand-in, nothing is opened): " + LoggableLink(contentUrl));
        result.rawResult = R"({"postId":"desktop-stand-in"})";
    }
    Report("FacebookSdk::ShareLink", std::move(result), std::move(callback));
}

void DesktopFacebookSdk::Report(const char* what, FacebookResult result, ResultCallback callback)
{
    // The closure owns the result because the caller's local is gone by the time it runs. The
    // pointer is good only during the callback; a receiver that needs the data later must copy it.
    PlatformCallbacks::Post(*this, what, [result = std::move(result), callback = std::move(callback)] {
        if (callback)
            callback(&result);
    });
}

} // namespace engine
