#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What a Facebook login, a Graph request or a share dialog reports. The raw
// result is the SDK's answer text (JSON); none of it is ever logged.
struct FacebookResult {
    std::string error; // non-empty when it failed
    bool cancelled = false;
    std::string rawResult; // empty when there is nothing to report
};

// The Facebook SDK as the app uses it. There is no Facebook SDK on the
// desktop: DesktopFacebookSdk stands in for it (signing in with an identity the
// back end's stand-in provider issues) and FakeFacebookSdk scripts it in tests.
// Every callback arrives on the main thread, in a later frame than the call.
class FacebookSdk {
public:
    using InitCallback = std::function<void()>;
    // Null when the SDK reported no result at all.
    using ResultCallback = std::function<void(const FacebookResult*)>;

    virtual ~FacebookSdk() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Init(InitCallback onInitComplete) = 0;
    // Reports the app's start to Facebook.
    virtual void ActivateApp() = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void LogOut() = 0;
    virtual void LogInWithReadPermissions(std::vector<std::string> permissions, ResultCallback callback) = 0;
    // A Graph API request ("/me?fields=id,name,email,picture"), always a GET here.
    virtual void GraphRequest(std::string query, ResultCallback callback) = 0;
    // The share-link dialog; an empty photo address means no picture.
    virtual void ShareLink(std::string contentUrl, std::string title, std::string description, std::string photoUrl, ResultCallback callback) = 0;
    // The access token of the logged-in user; the back end verifies a
    // Facebook sign-in with it. Empty when nobody is logged in.
    virtual std::string AccessToken() const = 0;

    // The app's SDK; SetCurrent replaces it (tests put a fake in its place, the
    // app the desktop stand-in). Without one set, calls go to a stand-in that
    // never initialises.
    static FacebookSdk& Current();
    static void SetCurrent(std::unique_ptr<FacebookSdk> sdk);
};

} // namespace engine
