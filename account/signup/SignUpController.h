#pragma once

#include <string>

#include "foundation/Controller.h"

// Builds the sign-up request and handles its answer. The answer carries no
// token and is not checked for one.
class SignUpController : public Controller {
public:
    // The password of the request in flight, until a successful answer keeps
    // it in the secure store (then it is emptied).
    std::string userPassword;

    // "users/signup.json" with "email", "password", "name", "dob", "repassword".
    void TavunaiSignUpHandler(const std::string& email, const std::string& password, const std::string& name, const std::string& dob);

    // "True": the user record and the password are stored, the user is a site
    // user, and the learning-path screen opens at once. "False": the server's
    // message; the form keeps its inputs. Anything else: nothing.
    void ReturnResponds(const std::string& jsonString, const std::string& serviceName) override;
};
