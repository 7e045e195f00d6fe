#pragma once

#include "foundation/WendroWebService.h"

// The sign-up screen's model: the common request tasks (a transport failure
// shows "...: signup wwwget").
class SignUpService : public WendroWebService {
public:
    static constexpr const char* SignupTag = "signup";
};
