#include "foundation/AccessTokenHandler.h"

#include "engine/net/WebRequest.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/Json.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/ScreenRequest.h"
#include "foundation/SignOutReset.h"
#include "foundation/TransportFailureAlert.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"
#include "foundation/WendroServiceConstants.h"

const AnswerRoutes<AccessTokenHandler> AccessTokenHandler::Routes {"AccessTokenHandler", {{TokenTag, &AccessTokenHandler::ReturnResponds}}};

void AccessTokenHandler::AccessTokenRetrieve(std::string _email, std::string _password, std::string /*_type*/, std::string _socialId)
{
    if (!WendroCommon::IsNetworkReachable()) {
        WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_NO_NETWORK));
        return;
    }
    engine::WebForm form;
    form.AddField("type", std::string(WendroConstants::UserTypeName(WendroConstants::USER_TYPE)));
    if (WendroConstants::USER_TYPE == WendroConstants::UserType::site) {
        form.AddField("email", std::move(_email));
        form.AddField("password", std::move(_password));
    } else {
        form.AddField("social_id", std::move(_socialId));
        // The back end accepts a social id only with the provider's token of that sign-in.
        auto token = engine::CredentialStore::Shared().Read(WendroConstants::UserProviderToken);
        form.AddField("provider_token", token && token.Value() ? *token.Value() : std::string());
    }
    form.AddField("id", engine::PreferenceStore::Shared().GetString(WendroConstants::USERID));
    StartTask(WebServiceCallPOST(WendroServiceConstants::BASE_URL + std::string(WendroServiceConstants::ACCESSTOKEN_ENDPOINT), std::move(form), TokenTag));
}

engine::Task AccessTokenHandler::WebServiceCallPOST(std::string url, engine::WebForm form, std::string serviceName)
{
    return SendScreenRequest(engine::WebRequest::Post(std::move(url), form), {}, TransportFailureAlert::Tagged(TransportFailureAlert::TokenHandler),
        [this, serviceName = std::move(serviceName)](engine::WebRequest& answer) { Routes.Dispatch(*this, serviceName, answer.TakeText()); });
}

void AccessTokenHandler::ReturnResponds(const std::string& jsonString)
{
    namespace Json = engine::Json;
    auto parsed = Json::Parse(jsonString);
    if (!parsed)
        throw engine::JsonError("token answer: " + parsed.Error());
    const Json::Value& answer = parsed.Value();
    std::string success = Json::RequireText(answer, "success");
    if (success == "True") {
        // The token is never logged.
        WendroConstants::ACCESS_TOKEN = Json::RequireText(Json::Require(answer, "data"), "token");
    } else if (success == "False") {
        if (Json::RequireText(answer, "message") == WendroMessage::MESSAGE_CHECKING_USER_DEACTIVATE)
            SignOutReset::Run(SignOutReset::LoginSceneLoad::AtOnce);
        else
            SignOutReset::RepeatSignIn(); // asking again with the same credentials is refused again
    }
}
