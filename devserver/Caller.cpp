/*
 * Turns a request's bearer token into a user id or a refusal, then judges what that user may do.
 * FromBearer comes first, since the later checks rely on the userId it stores. RequireSelf and
 * RequireModerator return nothing when the request may go on, otherwise the answer to send.
 */
#include "devserver/Caller.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <nlohmann/json.hpp>

namespace devserver {

Caller Caller::FromBearer(const Request& request, const Accounts& accounts)
{
    Caller caller;
    const std::string token = request.BearerToken();
    if (token.empty()) {
        caller.refusal = Answer::TokenRejected("token missing");
        return caller;
    }
    const std::optional<int> userId = accounts.TokenUser(token);
    if (!userId) {
        caller.refusal = Answer::TokenRejected("invalid token");
        return caller;
    }
    caller.userId = *userId;
    // An account that Read does not find counts as inactive.
    const bool active = accounts.Read(*userId, [](const UserAccount& account) { return account.Active(); }).value_or(false);
    if (!active)
        caller.refusal = Answer::Failure(DeactivatedMessage);
    return caller;
}

std::optional<Answer> Caller::RequireSelf(std::string_view userId) const
{
    // Text that is no valid id parses to nothing, which equals no userId, so it is refused like a
    // foreign id.
    if (ParseUserId(userId) == this->userId)
        return std::nullopt;
    return Answer::Failure("You may not read or change another user's data.");
}

bool Caller::IsModerator(const Accounts& accounts) const
{
    return accounts
        .Read(userId,
            [](const UserAccount& account) {
                // A role that is missing, not an object or without a text name means no moderator;
                // value() would throw on a non-object.
                const auto role = account.record.find("role");
                if (role == account.record.end() || !role->is_object() || !role->value("role", nlohmann::json()).is_string())
                    return false;
                std::string name = (*role)["role"].get<std::string>();
                std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                return name == "moderator";
            })
        .value_or(false);
}

std::optional<Answer> Caller::RequireModerator(const Accounts& accounts) const
{
    if (IsModerator(accounts))
        return std::nullopt;
    return Answer::Failure("Only a moderator may do this.");
}

std::optional<int> ParseUserId(std::string_view text)
{
    int id = 0;
    // Nine digits reach at most 999999999, which fits a 32-bit int.
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // "12a" stops before the end and "-5" parses but is not positive, so both give nothing.
    if (error != std::errc() || end != text.data() + text.size() || id <= 0)
        return std::nullopt;
    return id;
}

} // namespace devserver
