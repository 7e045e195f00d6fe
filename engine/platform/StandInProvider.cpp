/*
 * Builds the form post that asks for a sign-in and turns the answer into an identity or a failure
 * text. ReadAnswer checks from the outside in: the transfer, the "data" object, the status, the
 * provider, then token and id; the first check to fail decides the message. TextOf turns absent
 * and null fields into empty text, which these checks rely on.
 */
#include "engine/platform/StandInProvider.h"

#include "engine/store/Json.h"

namespace engine {

namespace {

// The text form of `object[key]`; empty when it is absent or null.
std::string TextOf(const Json::Value& object, std::string_view key)
{
    if (!Json::Has(object, key) || Json::IsNull(object, key))
        return {};
    return Json::TextForm(Json::Require(object, key)).value_or("");
}

} // namespace

WebRequest StandInProvider::SignInRequest(std::string providerUrl, std::string_view provider, std::string_view account)
{
    WebForm form;
    form.AddField("provider", std::string(provider));
    if (!account.empty())
        form.AddField("account", std::string(account));
    return WebRequest::Post(std::move(providerUrl), form);
}

Result<ProviderIdentity> StandInProvider::ReadAnswer(const WebRequest& answer, std::string_view provider)
{
    using Failure = Result<ProviderIdentity>;
    if (!answer.Succeeded())
        return Failure::Failure("the sign-in provider could not be reached (" + answer.Error() + ")");
    Result<Json::Value> parsed = Json::Parse(answer.Text());
    if (!parsed || !Json::IsObject(parsed.Value(), "data"))
        return Failure::Failure("the sign-in provider's answer is not a sign-in answer");
    const Json::Value& data = Json::Require(parsed.Value(), "data");
    // A missing status reads as empty text and so counts as a refusal.
    if (TextOf(data, "status") != "True") {
        std::string message = TextOf(data, "message");
        return Failure::Failure(message.empty() ? "the sign-in provider refused the sign-in" : "the sign-in provider refused: " + message);
    }
    // Null when "results" is missing or no object; that fails just as an answer naming "google"
    // does when "fb" was asked for.
    const Json::Value* results = Json::IsObject(data, "results") ? &Json::Require(data, "results") : nullptr;
    if (!results || TextOf(*results, "provider") != provider)
        return Failure::Failure("the sign-in provider's answer holds no sign-in of \"" + std::string(provider) + "\"");
    // Filled by position, so the order must match ProviderIdentity's fields; friends start empty.
    ProviderIdentity identity {TextOf(*results, "provider_token"), TextOf(*results, "id"), TextOf(*results, "name"), TextOf(*results, "email"),
        TextOf(*results, "picture"), {}};
    if (identity.providerToken.empty() || identity.id.empty())
        return Failure::Failure("the sign-in provider's answer lacks the provider token or the account id");
    // Without an array here the sign-in still succeeds, with no friends.
    if (Json::IsArray(*results, "friends"))
        for (const Json::Value& contact : Json::Require(*results, "friends"))
            if (std::string id = TextOf(contact, "id"); !id.empty())
                identity.friends.push_back({std::move(id), TextOf(contact, "name"), TextOf(contact, "picture")});
    return identity;
}

} // namespace engine
