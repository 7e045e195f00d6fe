/*
 * Keeps a screen's protected requests supplied with a token. WithAccessTokenCheck either sends or
 * goes to InvalidAccessTokenForService, which starts a renewal and schedules the registered repeat
 * on a fixed delay. The renewal reads the stored credentials for the shared USER_TYPE and passes
 * them to the screen's AccessTokenHandler, polling first while the credential store is not ready.
 */
#include "foundation/TokenRenewalRetry.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/AccessTokenHandler.h"
#include "foundation/SignOutReset.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"

void TokenRenewalRetry::Repeat(std::string serviceName, std::string methodName, std::function<void()> method)
{
    // A second registration for the same service name replaces the first.
    m_repeats[std::move(serviceName)] = {std::move(methodName), std::move(method)};
}

void TokenRenewalRetry::ValidAccessTokenRetrieve()
{
    auto* handler = m_screen->GetComponent<AccessTokenHandler>();
    if (!handler) {
        engine::Log::Error("Token renewal: no AccessTokenHandler on \"" + m_screen->Owner().Path() + "\"");
        return;
    }
    engine::CredentialStore& secrets = engine::CredentialStore::Shared();
    if (!secrets.Ready()) {
        // The keyring may be asking the user: renew once it has answered.
        if (!m_screen->IsInvoking(WaitForStore))
            m_screen->InvokeRepeating(WaitForStore, StorePoll, StorePoll, [this] {
                if (!engine::CredentialStore::Shared().Ready())
                    return;
                // Stop the poll before renewing: left running, it would request another token
                // every 0.1 seconds.
                m_screen->CancelInvoke(WaitForStore);
                ValidAccessTokenRetrieve();
            });
        return;
    }
    engine::PreferenceStore& preferences = engine::PreferenceStore::Shared();
    // This writes the shared USER_TYPE, so other screens' renewals use the stored type from here
    // on too.
    if (m_source == UserTypeSource::Stored)
        if (auto stored = WendroConstants::ParseUserType(preferences.GetString(WendroConstants::USERTYPEKEY)))
            WendroConstants::USER_TYPE = *stored;
    const std::string type(WendroConstants::UserTypeName(WendroConstants::USER_TYPE));
    switch (WendroConstants::USER_TYPE) {
    case WendroConstants::UserType::site: {
        auto password = secrets.Read(WendroConstants::USERPASSWORD);
        // Covers three cases: the read failed, it found no entry, or the entry is empty.
        if (!password || !password.Value() || password.Value()->empty()) {
            // Nothing to sign in with (no Secret Service kept it since the last run).
            SignOutReset::RepeatSignIn();
            return;
        }
        handler->AccessTokenRetrieve(preferences.GetString(WendroConstants::USEREMAIL), *password.Value(), type, "");
        break;
    }
    case WendroConstants::UserType::fb: handler->AccessTokenRetrieve("", "", type, preferences.GetString(WendroConstants::FACEBOOKID)); break;
    case WendroConstants::UserType::google: handler->AccessTokenRetrieve("", "", type, preferences.GetString(WendroConstants::GOOGLEID)); break;
    case WendroConstants::UserType::apple: handler->AccessTokenRetrieve("", "", type, preferences.GetString(WendroConstants::APPLEID)); break;
    }
}

void TokenRenewalRetry::InvalidAccessTokenForService(const std::string& serviceName)
{
    // This returns without a result, so the repeat below is scheduled even when no token was
    // requested.
    ValidAccessTokenRetrieve();
    auto it = m_repeats.find(serviceName);
    if (it != m_repeats.end())
        m_screen->Invoke(it->second.methodName, RepeatDelay, it->second.method);
}

void TokenRenewalRetry::WithAccessTokenCheck(const std::string& serviceName, const std::function<void()>& send)
{
    // The token is tested before the network: with neither, this renews and does not show the
    // no-network alert itself.
    if (WendroConstants::ACCESS_TOKEN.empty())
        InvalidAccessTokenForService(serviceName);
    else if (!WendroCommon::IsNetworkReachable())
        WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_NO_NETWORK));
    else
        send();
}

// Both parameters are taken by value, so the coroutine holds its own copies across the wait.
engine::Task TokenRenewalRetry::CheckingAccessTokenAfterDelay(engine::Seconds delay, std::function<void()> requestMethod)
{
    co_await engine::WaitForSeconds {delay};
    requestMethod();
}
