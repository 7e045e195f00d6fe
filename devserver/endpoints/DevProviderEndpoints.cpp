// The stand-in sign-in provider: the desktop edition's Facebook and Google
// stand-ins and the tests sign a fixture identity in here and get the provider
// token that the login and token requests then carry, with the identity's
// friends at the provider (the desktop Facebook stand-in's friend list).
#include <nlohmann/json.hpp>

#include "devserver/endpoints/Endpoints.h"

namespace devserver {

namespace {
// Form: "provider" ("fb" or "google"), optional "account" (an identity's id;
// the provider's first identity when absent or empty).
Answer SignIn(const Request& request, Backend& backend)
{
    const std::optional<UserType> provider = ParseUserType(request.form.Value("provider"));
    if (!provider || *provider == UserType::site)
        return Answer::Failure("Field \"provider\" must be fb, google or apple.", "Unknown provider.");
    const auto signedIn = backend.provider.SignIn(*provider, request.form.Value("account"));
    if (!signedIn)
        return Answer::Failure("No such account at this provider.", "Unknown account.");
    const auto& [identity, token] = *signedIn;
    nlohmann::json friends = nlohmann::json::array();
    for (const ProviderFriend& contact : identity.friends)
        friends.push_back({{"id", contact.id}, {"name", contact.name}, {"picture", contact.picture}});
    const nlohmann::json results = {
        {"provider", UserTypeName(identity.provider)},
        {"provider_token", token},
        {"id", identity.id},
        {"name", identity.name},
        {"email", identity.email},
        {"picture", identity.picture},
        {"friends", std::move(friends)},
    };
    return Answer::Success(results, "Signed in.", "Signed in.");
}
} // namespace

void AddDevProviderEndpoints(Router& router, Backend& backend) { router.Post("devprovider/signin.json", WithBackend(backend, SignIn)); }

} // namespace devserver
