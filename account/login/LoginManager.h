#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {
class Image;
class InputField;
class SceneObject;
struct Sprite;
}
class ThirdPartySignIn;

// The login screen's flow: the stored-login shortcut at start, the form checks
// of the e-mail login, the provider entry, the forgotten-password panel and the
// way to sign-up and the content pages.
class LoginManager : public engine::Component {
public:
    engine::Handle<engine::InputField> emailIF;
    engine::Handle<engine::InputField> passwordIF;
    engine::Handle<engine::SceneObject> forgotPasswordPanel;
    engine::Handle<engine::Image> loginLogoL;
    engine::Handle<engine::Image> loginLogoP;
    // Hidden when the screen starts: no Apple sign-in is offered.
    engine::Handle<engine::SceneObject> appleSignInButton;

    static constexpr std::string_view STORAGE_PERMISSION = "android.permission.READ_EXTERNAL_STORAGE";
    static constexpr std::string_view CAMERA_PERMISSION = "android.permission.CAMERA";
    static constexpr std::string_view RECORD_AUDIO_PERMISSION = "android.permission.RECORD_AUDIO";
    static constexpr std::string_view ACCESS_NETWORK_STATE = "android.permission.ACCESS_NETWORK_STATE";
    // The cached logo: "current_loginlogo" (PNG) in the data folder's "LoginLogo".
    static constexpr std::string_view LogoFolder = "LoginLogo";
    static constexpr std::string_view LogoFile = "current_loginlogo";
    // The cached logo's path (the folder is made when missing).
    static std::string LogoPath();

    // The log-in button: the e-mail login.
    void SubmitBtnClick();
    void SignUpBtnClick();
    void ForgotPasswordBtnClick();
    void ForgotPasswordCancelBtnClick();
    void AboutBtnClick();

    // A provider's entry once it holds the user's data.
    void TavunaiSignIn(ThirdPartySignIn& signIn);

    // True off Android; on Android, whether reading storage is granted.
    bool CheckPermissions() const;
    void AndroidRuntimePermission();
    // Shows a logo picture in both arrangements.
    void LoginLogoUpdate(std::shared_ptr<engine::Sprite> logo);

protected:
    void Start() override;
    void Update() override;

private:
    // The stored-login shortcut: the loading panel, then the home screen.
    engine::Task OpenStoredLogin();
    void ShowCachedLogo();
};
