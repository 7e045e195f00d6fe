#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/net/WebRequest.h"

namespace engine {

// Someone a signed-in person is friends with at the provider.
struct ProviderFriend {
    std::string id; // their account id at the provider
    std::string name;
    std::string picture; // address of their picture; may be empty
};

// A person the back end's stand-in sign-in provider signed in, with the token
// it issued for them and their friends there. The token and the details are
// secrets: never logged.
struct ProviderIdentity {
    std::string providerToken;
    std::string id; // the provider's account id
    std::string name;
    std::string email;   // may be empty
    std::string picture; // address of the profile picture; may be empty
    std::vector<ProviderFriend> friends;
};

// The desktop stand-ins' side of the stand-in sign-in provider
// ("devprovider/signin.json" of the devserver), which plays Facebook and Google.
namespace StandInProvider {

// The sign-in request: "provider" = `provider` ("fb", "google"), then
// "account" = `account` (an identity's id) unless it is empty, which signs in
// the provider's first identity.
WebRequest SignInRequest(std::string providerUrl, std::string_view provider, std::string_view account);

// The identity in the provider's answer, or why there is none: the transfer
// failed, the provider refused (its message), or the answer is not a sign-in
// of `provider` with a token and an account id. Its friends are those of the
// answer's "friends" list that have an id.
Result<ProviderIdentity> ReadAnswer(const WebRequest& answer, std::string_view provider);

} // namespace StandInProvider

} // namespace engine
