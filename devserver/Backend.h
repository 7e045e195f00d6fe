#pragma once

#include <chrono>
#include <string>

#include "devserver/Accounts.h"
#include "devserver/DevProvider.h"
#include "devserver/MediaStore.h"
#include "devserver/PasswordHash.h"

namespace devserver {

// The state every endpoint group shares: accounts and tokens, the stand-in
// sign-in provider, the media files and the site's addresses. Filled from the
// fixtures before the server accepts requests; its parts guard themselves.
struct Backend {
    Backend(PasswordHashing cost, std::chrono::seconds tokenLifetime)
        : hashing(cost)
        , accounts(tokenLifetime)
    {
    }

    PasswordHashing hashing;
    Accounts accounts;
    DevProvider provider;
    MediaStore media;
    std::string mediaRoot; // "http://127.0.0.1:PORT/backend/": media keys follow it
    std::string loginLogo; // address of the login-screen logo
};

} // namespace devserver
