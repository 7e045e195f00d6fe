/*
 * Runs the login screen: at the start it either opens the home screen for a stored login or
 * prepares the form and its logo. Both ways of signing in, the e-mail form and a provider, record
 * the user type first and then hand a ThirdPartySignIn to the LoginController, which sends it. The
 * rest opens other scenes, shows or hides the forgotten-password panel and draws the cached logo.
 */
#include "account/login/LoginManager.h"

#include "account/login/ForgotPasswordManager.h"
#include "account/login/FormChecks.h"
#include "account/login/LoginController.h"
#include "account/login/LoginService.h"
#include "account/signin/ThirdPartySignIn.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "foundation/UserMediaCache.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"

namespace {
// A missing field reads as empty text, so the form checks treat it like an input left blank.
std::string TextOf(const engine::Handle<engine::InputField>& field) { return field ? field->GetText() : std::string(); }
}

void LoginManager::Start()
{
    // Only the storage permission decides whether to ask. With storage granted but the camera
    // refused, none of the four is requested at the next start.
    if (engine::Device::Platform() == engine::PlatformId::Android && !CheckPermissions())
        AndroidRuntimePermission();
    if (appleSignInButton)
        appleSignInButton->SetActive(false);
    if (auto* forgot = GetComponent<ForgotPasswordManager>(); forgot && forgot->emailIF)
        forgot->emailIF->SetText({});

    // The flag is stored as text. A stored login returns early, so it neither draws the cached
    // logo nor requests a new one.
    if (engine::PreferenceStore::Shared().GetString(WendroConstants::IS_LOGGED_IN_USER) == "true") {
        StartTask(OpenStoredLogin());
        return;
    }
    // The cached logo is drawn from the file an earlier run left; the request after it refreshes
    // that file for the next start.
    ShowCachedLogo();
    if (auto* controller = GetComponent<LoginController>())
        controller->LoginLogoApiCall();
}

engine::Task LoginManager::OpenStoredLogin()
{
    // "Please wait..." over the form while the stored login is checked: the
    // home screen renews the token with the stored password, so it opens once
    // the secrets have loaded (the desktop may first ask to unlock its keyring).
    if (auto* service = GetComponent<LoginService>(); service && service->loadingPanel)
        service->loadingPanel->SetActive(true);
    // Has no time limit: the panel stays up until the store is ready, and is not hidden here
    // because the home scene replaces this one.
    co_await engine::WaitUntil {[] { return engine::CredentialStore::Shared().Ready(); }};
    (void)engine::Engine::Current().Scenes().LoadSceneAsync(WendroConstants::DASHBOARD_SCENE);
}

void LoginManager::Update()
{
    if (WendroCommon::BackKeyPressed())
        WendroCommon::AndroidBackBtnFunction();
}

// Off Android there is nothing to grant, so the answer is true without asking the device.
bool LoginManager::CheckPermissions() const
{
    return engine::Device::Platform() != engine::PlatformId::Android || engine::Device::HasAndroidPermission(STORAGE_PERMISSION);
}

void LoginManager::AndroidRuntimePermission()
{
    // One request for all four; the answers are not awaited.
    for (auto permission : {STORAGE_PERMISSION, CAMERA_PERMISSION, RECORD_AUDIO_PERMISSION, ACCESS_NETWORK_STATE})
        engine::Device::RequestAndroidPermission(permission);
}

// The checks run in the order email, password, network, and the first that fails ends the action.
// With no password and no network, only the password alert shows.
void LoginManager::SubmitBtnClick()
{
    // The user type changes before the checks, whatever they find.
    WendroConstants::USER_TYPE = WendroConstants::UserType::site;
    (void)engine::PreferenceStore::Shared().SetString(WendroConstants::USERTYPEKEY, WendroConstants::UserTypeName(WendroConstants::USER_TYPE));

    const std::string email = TextOf(emailIF);
    const std::string password = TextOf(passwordIF);
    if (!FormChecks::EmailAccepted(email))
        return;
    if (password.empty()) {
        WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_ENTER_PASSWORD));
        return;
    }
    if (!FormChecks::NetworkReachable())
        return;
    // A local object is enough, since the controller copies what it needs into the form and its
    // own fields before it returns.
    SiteLoginType site(WendroConstants::UserType::site, std::string(), email, password, std::string(), std::string());
    if (auto* controller = GetComponent<LoginController>())
        controller->ValidateTavunaiLogin(site);
}

// The provider has already identified the user, so there are no inputs to check, only the network.
// The type is set and stored before that check, so an attempt made offline changes it too; the
// controller later picks the next scene by it.
void LoginManager::TavunaiSignIn(ThirdPartySignIn& signIn)
{
    WendroConstants::USER_TYPE = signIn.UserType();
    (void)engine::PreferenceStore::Shared().SetString(WendroConstants::USERTYPEKEY, WendroConstants::UserTypeName(signIn.UserType()));
    if (!FormChecks::NetworkReachable())
        return;
    if (auto* controller = GetComponent<LoginController>())
        controller->ValidateTavunaiLogin(signIn);
}

void LoginManager::SignUpBtnClick() { (void)engine::Engine::Current().Scenes().LoadSceneAsync(WendroConstants::SIGNUP_SCENE); }

void LoginManager::AboutBtnClick() { (void)engine::Engine::Current().Scenes().LoadSceneAsync(WendroConstants::ABOUT_SCENE); }

// The input is emptied on each opening, so an address typed earlier does not reappear.
void LoginManager::ForgotPasswordBtnClick()
{
    if (forgotPasswordPanel)
        forgotPasswordPanel->SetActive(true);
    if (auto* forgot = GetComponent<ForgotPasswordManager>(); forgot && forgot->emailIF)
        forgot->emailIF->SetText({});
}

void LoginManager::ForgotPasswordCancelBtnClick()
{
    if (forgotPasswordPanel)
        forgotPasswordPanel->SetActive(false);
}

// Without a sprite the logo already on screen stays. Otherwise both images share the one sprite,
// and either of them may be absent.
void LoginManager::LoginLogoUpdate(std::shared_ptr<engine::Sprite> logo)
{
    if (!logo)
        return;
    for (const auto& image : {loginLogoL, loginLogoP})
        if (image)
            image->SetSprite(logo);
}

// Goes through FolderCreate on each call, so the folder is seen to before the path is used.
std::string LoginManager::LogoPath() { return WendroCommon::FolderCreate(LogoFolder) + "/" + std::string(LogoFile); }

void LoginManager::ShowCachedLogo()
{
    // A logo is drawn smoothly, unlike the cached pictures of the lessons. The
    // bundled logo shows until the picture worker has decoded the cached one.
    UserMediaCache::LoadCachedImage(*this, LogoPath(), engine::FilterMode::Bilinear, engine::Bind(this, &LoginManager::LoginLogoUpdate));
}
