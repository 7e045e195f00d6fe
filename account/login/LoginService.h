#pragma once

#include "foundation/WendroWebService.h"

// The login screen's model: request tasks of its own that hand each answer to
// the LoginController (which picks the handler of its service name).
class LoginService : public WendroWebService {
public:
    static constexpr const char* LoginTag = "login";
    static constexpr const char* ForgotPasswordTag = "forgotPassword";
    static constexpr const char* LoginLogoTag = "loginLogo";
    static constexpr const char* LoginLogoImgTag = "loginLogoImg";

protected:
    // Login and forgotten password; a transport failure shows "...: login wwwpost".
    engine::Task WebServiceCallPOST(std::string url, engine::WebForm formData, std::string serviceName) override;
    // The logo link (text) and the logo picture (decoded); failures are dropped silently.
    engine::Task WebServiceCallGET(std::string url, std::string serviceName) override;
    using WendroWebService::WebServiceCallGET;
    using WendroWebService::WebServiceCallPOST;
};
