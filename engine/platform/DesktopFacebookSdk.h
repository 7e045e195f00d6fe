#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/platform/FacebookSdk.h"
#include "engine/platform/StandInProvider.h"

namespace engine {

// The Facebook SDK on the desktop, where there is none. It signs in an
// identity of the back end's stand-in sign-in provider, so the Facebook
// flows run end to end: a login asks the provider (without blocking a frame)
// and its raw result carries the provider token as the access token; the
// profile Graph request answers from the signed-in identity; a share opens
// nothing, logs the link and reports success. Init completes a frame later.
// The friends Graph request answers the identity's friends at the provider.
// An answer arriving after the stand-in is gone reports nothing.
class DesktopFacebookSdk final : public FacebookSdk, public Object {
public:
    // The two Graph requests the stand-in answers: the profile, and the friends.
    static constexpr std::string_view ProfileQuery = "/me?fields=id,name,email,picture";
    static constexpr std::string_view FriendsQuery = "/me?fields=friends.fields(name,picture)";

    // `providerUrl`: the stand-in provider's address (the back end's
    // "devprovider/signin.json"); `account`: the id of the identity to sign
    // in, or empty for the provider's first.
    explicit DesktopFacebookSdk(std::string providerUrl, std::string account = {});

    bool IsInitialized() const override { return m_initialized; }
    void Init(InitCallback onInitComplete) override;
    void ActivateApp() override;
    bool IsLoggedIn() const override { return m_identity.has_value(); }
    void LogOut() override { m_identity.reset(); }
    // The raw result of a success: {"access_token", "user_id", "granted_permissions"}.
    void LogInWithReadPermissions(std::vector<std::string> permissions, ResultCallback callback) override;
    // Answers ProfileQuery as {"id", "name", "email" (when there is one), "picture": {"data": {"url"}}},
    // FriendsQuery as {"friends": {"data": [{"id", "name", "picture": {"data": {"url"}}}, ...],
    // "summary": {"total_count"}}, "id"}.
    void GraphRequest(std::string query, ResultCallback callback) override;
    void ShareLink(std::string contentUrl, std::string title, std::string description, std::string photoUrl, ResultCallback callback) override;
    std::string AccessToken() const override { return m_identity ? m_identity->providerToken : std::string(); }

private:
    void Report(const char* what, FacebookResult result, ResultCallback callback);

    std::string m_providerUrl;
    std::string m_account;
    bool m_initialized = false;
    std::optional<ProviderIdentity> m_identity;
};

} // namespace engine
