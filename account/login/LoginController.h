#pragma once

#include <memory>
#include <string>

#include "engine/media/Texture.h"
#include "foundation/AnswerRoutes.h"
#include "foundation/Controller.h"

class ThirdPartySignIn;

// Builds the login screen's requests and handles their answers. None of them
// carries the bearer token or is checked for it, so no answer goes through the
// envelope's checks: each handler reads the status itself.
class LoginController : public Controller {
public:
    // The password of the last login request (empty when it carried none),
    // until the answer keeps it in the secure store (then it is emptied).
    std::string userPassword;

    void ValidateTavunaiLogin(ThirdPartySignIn& signIn);
    void ForgotPasswordHandler(const std::string& email);
    void LoginLogoApiCall();

    // Every text answer of the LoginService, to the handler of its tag in Routes.
    void ReturnResponds(const std::string& jsonString, const std::string& serviceName) override;
    static const AnswerRoutes<LoginController> Routes;

    void ReturnRespondsForLogin(const std::string& jsonString);
    void ReturnRespondsForForgotPassword(const std::string& jsonString);
    void ReturnRespondsForLoginLogo(const std::string& jsonString);
    void ReturnRespondsForLoginLogoTexture(const engine::Texture& logo);

private:
    // The provider's token of the last login request (empty for an e-mail
    // login), kept in the secure store when it succeeds (token renewal sends it).
    std::string m_providerToken;
};
