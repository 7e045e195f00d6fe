/*
 * Signs the user in with Facebook in a chain of callbacks: Initialize readies the shared SDK,
 * SignIn starts the login, HandleLoginResult asks the Graph API for the profile, and
 * HandleGraphResult copies it into the inherited fields and calls SignedIn. A step that fails ends
 * the chain, so SignedIn runs only with a complete profile.
 */
#include "account/signin/FacebookSignIn.h"

#include "engine/store/Json.h"
#include "foundation/FacebookLogin.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroMessage.h"

namespace {
constexpr const char* GraphQuery = "/me?fields=id,name,email,picture";
}

void FacebookSignIn::Initialize()
{
    // Set here because the base class starts every sign-in as a site user.
    _userType = WendroConstants::UserType::fb;
    engine::FacebookSdk& sdk = engine::FacebookSdk::Current();
    if (sdk.IsInitialized())
        sdk.ActivateApp();
    else
        sdk.Init([] {});
}

void FacebookSignIn::SignIn()
{
    if (!WendroCommon::IsNetworkReachable()) {
        WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_NO_NETWORK));
        return;
    }
    engine::FacebookSdk& sdk = engine::FacebookSdk::Current();
    if (!sdk.IsInitialized()) {
        // The next tap logs in.
        sdk.Init([] {});
        return;
    }
    FacebookLogin::Start({"public_profile", "email"}, engine::Bind(this, &FacebookSignIn::HandleLoginResult));
}

void FacebookSignIn::HandleLoginResult(const engine::FacebookResult* result)
{
    if (FacebookLogin::LoggedIn(result))
        engine::FacebookSdk::Current().GraphRequest(GraphQuery, engine::Bind(this, &FacebookSignIn::HandleGraphResult));
}

void FacebookSignIn::HandleGraphResult(const engine::FacebookResult* result)
{
    namespace Json = engine::Json;
    // A failed request or an answer that is not JSON ends the sign-in without an alert.
    if (!result || !result->error.empty())
        return;
    auto parsed = Json::Parse(result->rawResult);
    if (!parsed)
        return;
    const Json::Value& me = parsed.Value();
    // A key missing from the answer ends the sign-in here, without an alert.
    _name = Json::RequireText(me, "name");
    _socialId = Json::RequireText(me, "id");
    // The address lies two objects deep: {"picture": {"data": {"url": ...}}}.
    img_url = Json::RequireText(Json::Require(Json::Require(me, "picture"), "data"), "url");
    // No e-mail or password is handed on for this provider, and nothing stays from an earlier
    // attempt.
    _email.reset();
    _password.reset();
    _providerToken = engine::FacebookSdk::Current().AccessToken();
    SignedIn();
}
