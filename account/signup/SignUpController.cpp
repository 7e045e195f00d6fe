/*
 * Posts the sign-up form through the SignUpService on the same object and acts on the answer. The
 * password is held in userPassword between the two steps, since it is stored only after the server
 * has accepted the account.
 */
#include "account/signup/SignUpController.h"

#include "account/StoredUserRecord.h"
#include "account/signup/SignUpService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/WebForm.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/ServiceResponseEnvelope.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"

namespace Json = engine::Json;

void SignUpController::TavunaiSignUpHandler(const std::string& email, const std::string& password, const std::string& name, const std::string& dob)
{
    userPassword = password;
    engine::WebForm form;
    form.AddField("email", email);
    form.AddField("password", password);
    form.AddField("name", name);
    form.AddField("dob", dob);
    // The server gets the same password twice; comparing the two inputs is not done here.
    form.AddField("repassword", password);
    if (auto* service = GetComponent<SignUpService>())
        service->PostServiceMethod(Endpoint(WendroServiceConstants::SIGNUP_ENDPOINT), std::move(form), SignUpService::SignupTag);
}

void SignUpController::ReturnResponds(const std::string& jsonString, const std::string& /*serviceName*/)
{
    const Json::Value answer = ServiceResponseEnvelope::Parse(jsonString);
    const Json::Value& data = Json::Require(answer, "data");
    const std::string status = Json::RequireText(data, "status");
    if (status == "False") {
        WendroCommon::AlertShow(Json::RequireText(data, "message"));
        return;
    }
    // Store runs only for "True", compared exactly, so "true" would end here. If the record cannot
    // be stored, the password is not written and the screen stays.
    if (status != "True" || !StoredUserRecord::Store(answer))
        return;
    // A failed write is only logged; the sign-up still goes on.
    if (auto kept = engine::CredentialStore::Shared().Write(WendroConstants::USERPASSWORD, userPassword); !kept)
        engine::Log::Warning("Sign-up: the password could not be kept: " + kept.Error());
    userPassword.clear();
    // A new account is a site account, whatever sign-in was begun before in this
    // run: the token renewal of the onboarding screens asks by e-mail and password.
    WendroConstants::USER_TYPE = WendroConstants::UserType::site;
    (void)engine::PreferenceStore::Shared().SetString(WendroConstants::USERTYPEKEY, WendroConstants::UserTypeName(WendroConstants::USER_TYPE));
    // Comes last, so that the next screen finds the record and user type already set.
    engine::Engine::Current().Scenes().LoadScene(WendroConstants::LEARNING_PATH_SCENE);
}
