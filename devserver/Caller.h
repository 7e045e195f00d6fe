#pragma once

#include <optional>
#include <string_view>

#include "devserver/Accounts.h"
#include "devserver/Answer.h"
#include "devserver/Request.h"

namespace devserver {

// The user whose bearer token a protected request carries, or the answer that
// refuses the request.
struct Caller {
    int userId = 0;
    std::optional<Answer> refusal;

    explicit operator bool() const { return !refusal; }

    // Checks the "Authorization: Bearer <token>" header: a missing, unknown or
    // stale token gets a top-level "message" other than "valid token"; a live
    // token of a deactivated account gets the envelope's deactivation form.
    static Caller FromBearer(const Request& request, const Accounts& accounts);

    // Refuses, in the envelope's failure form, a request about a user other
    // than the caller; `userId` is the id text the request names.
    std::optional<Answer> RequireSelf(std::string_view userId) const;
    // Whether the caller's role is the moderators' ("role"."role" "Moderator").
    bool IsModerator(const Accounts& accounts) const;
    // Refuses, in the envelope's failure form, a caller who is no moderator.
    std::optional<Answer> RequireModerator(const Accounts& accounts) const;
};

// A user id text that is all digits and fits an int; nothing otherwise.
std::optional<int> ParseUserId(std::string_view text);

} // namespace devserver
