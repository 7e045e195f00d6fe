/*
 * Turns the login screen's actions into back-end requests and acts on their answers. Each request
 * leaves through the LoginService with a tag, and its text answer comes back through
 * ReturnResponds, which picks the handler by that tag. A login keeps its password or provider
 * token in memory until the answer arrives; a successful one stores the user's record, then the
 * secret, and only then opens the next scene. Statuses are compared as the exact texts "True" and
 * "False".
 */
#include "account/login/LoginController.h"

#include "account/StoredUserRecord.h"
#include "account/login/ForgotPasswordManager.h"
#include "account/login/LoginManager.h"
#include "account/login/LoginService.h"
#include "account/signin/ThirdPartySignIn.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/WebForm.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/Json.h"
#include "engine/ui/Popups.h"
#include "foundation/ServiceResponseEnvelope.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"
#include "foundation/WendroServiceConstants.h"

namespace Json = engine::Json;

namespace {
// "data"."status" in text form; a missing key ends the handler.
std::string StatusOf(const Json::Value& answer) { return Json::RequireText(Json::Require(answer, "data"), "status"); }
// Read only in the branches that show a message, since a missing text ends the handler there and
// then.
std::string DataMessageOf(const Json::Value& answer) { return Json::RequireText(Json::Require(answer, "data"), "message"); }

// An absent value leaves its field out of the form altogether; a present but empty one is still
// sent, as an empty field.
void AddWhenPresent(engine::WebForm& form, const char* name, const ThirdPartySignIn::Text& value)
{
    if (value)
        form.AddField(name, *value);
}
} // namespace

// Holds the text answers only. The picture requested under LoginLogoImgTag has no entry, as its
// handler takes a texture.
const AnswerRoutes<LoginController> LoginController::Routes {"LoginController",
    {
        {LoginService::LoginTag, &LoginController::ReturnRespondsForLogin},
        {LoginService::ForgotPasswordTag, &LoginController::ReturnRespondsForForgotPassword},
        {LoginService::LoginLogoTag, &LoginController::ReturnRespondsForLoginLogo},
    }};

void LoginController::ReturnResponds(const std::string& jsonString, const std::string& serviceName)
{
    Routes.Dispatch(*this, serviceName, jsonString);
}

// Serves both e-mail and provider logins: what signIn lacks is simply not sent. Nothing keeps a
// reference to signIn, so the caller may pass a local object. The answer handler reads USER_TYPE,
// not this object's type, so callers set USER_TYPE to the same value first.
void LoginController::ValidateTavunaiLogin(ThirdPartySignIn& signIn)
{
    engine::WebForm form;
    form.AddField("type", std::string(WendroConstants::UserTypeName(signIn.UserType())));
    AddWhenPresent(form, "email", signIn.Email());
    AddWhenPresent(form, "password", signIn.Password());
    AddWhenPresent(form, "social_id", signIn.SocailId());
    AddWhenPresent(form, "name", signIn.Name());
    AddWhenPresent(form, "profile_image", signIn.Img_Url());
    // The back end verifies a provider's sign-in by its token.
    if (signIn.UserType() != WendroConstants::UserType::site)
        AddWhenPresent(form, "provider_token", signIn.ProviderToken());
    // Each attempt holds its own secrets only: a refused one's token or password
    // is never stored for the account of the next one.
    userPassword = signIn.Password().value_or(std::string());
    m_providerToken = signIn.UserType() != WendroConstants::UserType::site ? signIn.ProviderToken().value_or(std::string()) : std::string();
    if (auto* service = GetComponent<LoginService>())
        service->PostServiceMethod(Endpoint(WendroServiceConstants::LOGIN_ENDPOINT), std::move(form), LoginService::LoginTag);
}

void LoginController::ForgotPasswordHandler(const std::string& email)
{
    engine::WebForm form;
    form.AddField("email", email);
    if (auto* service = GetComponent<LoginService>())
        service->PostServiceMethod(Endpoint(WendroServiceConstants::FORGOTPASSWORD_ENDPOINT), std::move(form), LoginService::ForgotPasswordTag);
}

void LoginController::LoginLogoApiCall()
{
    if (auto* service = GetComponent<LoginService>())
        service->GetServiceMethod(Endpoint(WendroServiceConstants::LOGIN_LOGO_ENDPOINT), LoginService::LoginLogoTag);
}

// "False" shows the back end's message and leaves the user on the form; a status other than the
// two known ones does nothing. The order after "True" matters: the scene loads last, when record
// and secret have been dealt with.
void LoginController::ReturnRespondsForLogin(const std::string& jsonString)
{
    Json::Value answer = ServiceResponseEnvelope::Parse(jsonString);
    const std::string status = StatusOf(answer);
    if (status == "False") {
        WendroCommon::AlertShow(DataMessageOf(answer));
        return;
    }
    if (status != "True")
        return;
    // A record that is not stored ends the login here, before a secret is written or a scene
    // opened.
    if (!StoredUserRecord::Store(answer))
        return;
    engine::CredentialStore& secrets = engine::CredentialStore::Shared();
    // An empty secret is not written, so a provider login without a password leaves the stored
    // password as it was. A failed write costs a warning, not the login, and the copy in memory is
    // emptied either way.
    if (!userPassword.empty()) {
        if (auto kept = secrets.Write(WendroConstants::USERPASSWORD, userPassword); !kept)
            engine::Log::Warning("Login: the password could not be kept: " + kept.Error());
        userPassword.clear();
    }
    if (!m_providerToken.empty()) {
        if (auto kept = secrets.Write(WendroConstants::UserProviderToken, m_providerToken); !kept)
            engine::Log::Warning("Login: the sign-in token could not be kept: " + kept.Error());
        m_providerToken.clear();
    }

    std::string_view next = WendroConstants::DASHBOARD_SCENE;
    // Only provider logins can be sent to choose a learning path; an e-mail login goes to the
    // dashboard whatever the record holds.
    if (WendroConstants::USER_TYPE != WendroConstants::UserType::site) {
        // Dereferenced without a test: this relies on Store having accepted the same answer above.
        const Json::Value& user = *StoredUserRecord::UserObject(answer);
        // A missing key and a null both mean that no path was chosen. With "learningpath_id": null
        // a provider login opens the learning path scene, with 7 the dashboard.
        if (!Json::Has(user, "learningpath_id") || Json::IsNull(user, "learningpath_id"))
            next = WendroConstants::LEARNING_PATH_SCENE;
    }
    engine::Engine::Current().Scenes().LoadScene(next);
}

// On success the popup's OK runs the panel's own cancel action. On "False" only the message shows,
// and the panel is left alone for another try.
void LoginController::ReturnRespondsForForgotPassword(const std::string& jsonString)
{
    Json::Value answer = ServiceResponseEnvelope::Parse(jsonString);
    const std::string status = StatusOf(answer);
    if (status == "True") {
        engine::Popups::Show(*this, std::string(WendroMessage::TITLE_APP), DataMessageOf(answer),
            {{"OK", engine::Bind(GetComponent<ForgotPasswordManager>(), &ForgotPasswordManager::CancelBtnClick)}});
    } else if (status == "False") {
        WendroCommon::AlertShow(DataMessageOf(answer));
    }
}

// First of two steps: this answer carries just the picture's address, which a second request then
// downloads. A failure stays silent, as the screen already has a logo to show.
void LoginController::ReturnRespondsForLoginLogo(const std::string& jsonString)
{
    Json::Value answer = ServiceResponseEnvelope::Parse(jsonString);
    if (StatusOf(answer) != "True")
        return;
    // Used as it stands, without Endpoint, because the back end sends the address to fetch and not
    // a path of its own.
    std::string address = Json::RequireText(Json::Require(answer, "data"), "results");
    if (auto* service = GetComponent<LoginService>())
        service->GetServiceMethod(std::move(address), LoginService::LoginLogoImgTag);
}

void LoginController::ReturnRespondsForLoginLogoTexture(const engine::Texture&)
{
    // The download has kept the logo in its cache file already; the screen
    // shows the cached logo from its next start.
}
