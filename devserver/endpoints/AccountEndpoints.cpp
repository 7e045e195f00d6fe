// Sign-in, sign-up, tokens and the user record.
#include <charconv>
#include <chrono>

#include <nlohmann/json.hpp>

#include "devserver/Caller.h"
#include "devserver/Text.h"
#include "devserver/UserRecords.h"
#include "devserver/endpoints/Endpoints.h"

namespace devserver {

namespace {

constexpr std::string_view BadCredentials = "Invalid email or password.";
constexpr std::string_view UnverifiedSignIn = "The sign-in could not be verified.";

std::string MissingFieldText(std::string_view name) { return "Missing field \"" + std::string(name) + "\"."; }

// The account that a sign-in form names, or the text that refuses it.
struct SignInOutcome {
    std::optional<int> userId;
    std::string refusal;
};

enum class NewProviderAccounts { Refuse, Create };

// Begins a password check of an account for the guessing limits; the attempt
// is refused while that account or the request's client is cooling down.
SignInLimiter::Attempt BeginPasswordCheck(const Request& request, Backend& backend, std::string accountKey)
{
    return backend.signIns.Begin(std::move(accountKey), SignInLimiter::ClientKey(request.ClientAddress()));
}

// Checks the credentials of a token or login form: "email" and "password" for a
// site account, "social_id" with a "provider_token" from the stand-in provider
// for the others. A login creates the account of a provider identity that
// signs in for the first time.
SignInOutcome SignIn(const Request& request, Backend& backend, NewProviderAccounts newAccounts)
{
    const Form& form = request.form;
    if (!form.Has("type"))
        return {std::nullopt, MissingFieldText("type")};
    const std::optional<UserType> type = ParseUserType(form.Value("type"));
    if (!type)
        return {std::nullopt, "Unknown user type."};
    if (*type == UserType::site) {
        if (auto missing = form.FirstMissing({"email", "password"}); !missing.empty())
            return {std::nullopt, MissingFieldText(missing)};
        const std::string_view email = form.Value("email");
        // An address without an account is limited by itself, so a refusal
        // does not tell which addresses have accounts.
        const std::optional<int> known = backend.accounts.FindByEmail(email);
        SignInLimiter::Attempt attempt = BeginPasswordCheck(request, backend, known ? SignInLimiter::AccountKey(*known) : SignInLimiter::EmailKey(email));
        if (attempt.Refused().count() > 0)
            return {std::nullopt, SignInLimiter::RefusalText(attempt.Refused())};
        const std::optional<int> id = backend.accounts.CheckPassword(email, form.Value("password"));
        if (!id) {
            attempt.Failed();
            return {std::nullopt, std::string(BadCredentials)};
        }
        attempt.Succeeded();
        return {id, {}};
    }
    if (auto missing = form.FirstMissing({"social_id", "provider_token"}); !missing.empty())
        return {std::nullopt, MissingFieldText(missing)};
    const std::string_view socialId = form.Value("social_id");
    if (!backend.provider.Verify(*type, socialId, form.Value("provider_token")))
        return {std::nullopt, std::string(UnverifiedSignIn)};
    if (std::optional<int> id = backend.accounts.FindBySocialId(*type, socialId))
        return {id, {}};
    if (newAccounts == NewProviderAccounts::Refuse)
        return {std::nullopt, "No account signs in with this provider account yet; log in first."};
    // The new account's name, e-mail and picture come from the provider, which
    // vouches for them, not from the form. When two first logins race, the
    // loser finds the winner's account.
    const std::optional<ProviderIdentity> identity = backend.provider.Find(*type, socialId);
    if (!identity)
        return {std::nullopt, std::string(UnverifiedSignIn)};
    UserAccount account;
    account.type = *type;
    account.email = identity->email;
    account.socialId = identity->id;
    account.record = UserRecords::New(0, *type, identity->name, identity->email, identity->id, identity->picture);
    if (std::optional<int> id = backend.accounts.AddWithNewId(std::move(account)))
        return {id, {}};
    return {backend.accounts.FindBySocialId(*type, socialId), std::string(UnverifiedSignIn)};
}

bool IsActive(const Backend& backend, int id)
{
    return backend.accounts.Read(id, [](const UserAccount& account) { return account.Active(); }).value_or(false);
}

int FireDaysOf(Backend& backend, int id)
{
    return backend.progress.Update(id, [](const LearnerProgress& learner) { return learner.fireDays; });
}

// The id of "users/getuser/<id>.json" from the path's rest ("42.json").
std::optional<int> UserIdFromPath(std::string_view rest)
{
    constexpr std::string_view suffix = ".json";
    if (!rest.ends_with(suffix))
        return std::nullopt;
    return ParseUserId(rest.substr(0, rest.size() - suffix.size()));
}

Answer Token(const Request& request, Backend& backend)
{
    const SignInOutcome outcome = SignIn(request, backend, NewProviderAccounts::Refuse);
    if (!outcome.userId)
        return Answer::TokenRefused(outcome.refusal);
    // "id" is the user id the app stored; a token is only issued for that user.
    if (const std::string* sent = request.form.Find("id"); sent && !sent->empty() && ParseUserId(*sent) != outcome.userId)
        return Answer::TokenRefused("These credentials do not belong to user " + *sent + ".");
    if (!IsActive(backend, *outcome.userId))
        return Answer::TokenRefused(DeactivatedMessage);
    return Answer::TokenIssued(backend.accounts.IssueToken(*outcome.userId));
}

Answer Login(const Request& request, Backend& backend)
{
    const SignInOutcome outcome = SignIn(request, backend, NewProviderAccounts::Create);
    if (!outcome.userId)
        return Answer::Failure(outcome.refusal, outcome.refusal);
    if (!IsActive(backend, *outcome.userId))
        return Answer::Failure(DeactivatedMessage, DeactivatedMessage);
    constexpr std::string_view message = "Login successfully.";
    return Answer::SuccessWithResultsText("[" + RecordText(backend, *outcome.userId) + "]", message, message);
}

Answer ForgotPassword(const Request& request, Backend&)
{
    if (!request.form.Has("email"))
        return Answer::Failure(MissingFieldText("email"), MissingFieldText("email"));
    if (!LooksLikeEmail(request.form.Value("email")))
        return Answer::Failure("Please enter valid email.", "Please enter valid email.");
    // The same answer whether or not an account uses the address, so the
    // request cannot tell which addresses have accounts.
    constexpr std::string_view message = "If an account uses this email, a link to reset its password has been sent to it.";
    return Answer::Success(nlohmann::json::array(), message, message);
}

// A date of birth "YYYY-MM-DD" that exists; nothing for any other text.
std::optional<std::chrono::year_month_day> DateOfBirth(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    auto number = [&](std::size_t from, std::size_t length) -> std::optional<int> {
        int value = 0;
        const char* first = text.data() + from;
        const auto [end, error] = std::from_chars(first, first + length, value);
        if (error != std::errc() || end != first + length)
            return std::nullopt;
        return value;
    };
    const auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (!year || !month || !day || *month < 1 || *day < 1)
        return std::nullopt;
    const std::chrono::year_month_day date {
        std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)), std::chrono::day(static_cast<unsigned>(*day))};
    return date.ok() ? std::optional(date) : std::nullopt;
}

// Today's date where the day began first (UTC+14): a birth date after it lies ahead everywhere.
std::chrono::year_month_day LatestToday()
{
    return std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now() + std::chrono::hours(14)));
}

// A new site account. Refused in the failure form: a missing field, an
// address that is no address or has an account (in any letter case), a
// confirmation that differs from the password, a date of birth that does not
// exist or lies ahead. The password is kept only as its hash.
Answer SignUp(const Request& request, Backend& backend)
{
    const Form& form = request.form;
    auto refuse = [](std::string_view message) { return Answer::Failure(message, message); };
    if (auto missing = form.FirstMissing({"email", "password", "name", "dob", "repassword"}); !missing.empty())
        return refuse(MissingFieldText(missing));
    const std::string_view email = form.Value("email");
    if (!LooksLikeEmail(email))
        return refuse("Please enter valid email.");
    if (backend.accounts.FindByEmail(email))
        return refuse("An account with this email already exists.");
    if (form.Value("password") != form.Value("repassword"))
        return refuse("Password and confirm password should be same.");
    const std::optional<std::chrono::year_month_day> born = DateOfBirth(form.Value("dob"));
    if (!born)
        return refuse("Please enter a date of birth that exists.");
    if (std::chrono::sys_days(*born) > std::chrono::sys_days(LatestToday()))
        return refuse("A date of birth cannot lie in the future.");
    UserAccount account;
    account.type = UserType::site;
    account.email = std::string(email);
    account.passwordHash = PasswordHash::Hash(form.Value("password"), backend.hashing);
    account.record = UserRecords::New(0, UserType::site, form.Value("name"), email, "", "");
    const std::optional<int> id = backend.accounts.AddWithNewId(std::move(account));
    if (!id)
        return refuse("An account with this email already exists.");
    constexpr std::string_view message = "Your account has been created.";
    return Answer::SuccessWithResultsText("[" + RecordText(backend, *id) + "]", message, message);
}

Answer GetUser(const Request& request, Backend& backend)
{
    const Caller caller = Caller::FromBearer(request, backend.accounts);
    if (!caller)
        return *caller.refusal;
    const std::optional<int> id = UserIdFromPath(request.rest);
    if (id == caller.userId)
        return Answer::SuccessWithResultsText("[" + RecordText(backend, *id) + "]");
    std::optional<nlohmann::json> profile;
    if (id)
        profile = backend.accounts.Read(*id, [](const UserAccount& account) { return UserRecords::PublicProfile(account.record); });
    if (!profile)
        return Answer::Failure("User not found.");
    UserRecords::ShowFireDays(*profile, FireDaysOf(backend, *id));
    return Answer::Success(nlohmann::json::array({std::move(*profile)}));
}

// The password change: a form POST to the user's record address without a
// bearer token, authorised by the current password. Its answer still carries
// "valid token" on top, since the app checks that before anything else.
Answer ChangePassword(const Request& request, Backend& backend)
{
    const Form& form = request.form;
    if (auto missing = form.FirstMissing({"id", "current_password", "new_password"}); !missing.empty())
        return Answer::Failure(MissingFieldText(missing));
    const std::optional<int> id = UserIdFromPath(request.rest);
    if (!id || ParseUserId(form.Value("id")) != id)
        return Answer::Failure("You may not read or change another user's data.");
    SignInLimiter::Attempt attempt = BeginPasswordCheck(request, backend, SignInLimiter::AccountKey(*id));
    if (attempt.Refused().count() > 0)
        return Answer::Failure(SignInLimiter::RefusalText(attempt.Refused()));
    if (!backend.accounts.PasswordMatches(*id, form.Value("current_password"))) {
        attempt.Failed();
        return Answer::Failure("Current password is incorrect.");
    }
    attempt.Succeeded();
    if (!IsActive(backend, *id))
        return Answer::Failure(DeactivatedMessage);
    if (form.Value("new_password").empty())
        return Answer::Failure("Please enter new password.");
    backend.accounts.SetPassword(*id, form.Value("new_password"), backend.hashing);
    return Answer::Success(nlohmann::json::array(), "Your password has been changed successfully.");
}

} // namespace

// The badge shows the streak kept with the progress, where the streak check changes it.
std::string RecordText(Backend& backend, int id)
{
    std::optional<nlohmann::json> record = backend.accounts.Read(id, [](const UserAccount& account) { return account.record; });
    if (!record)
        return "null";
    UserRecords::ShowFireDays(*record, FireDaysOf(backend, id));
    return record->dump();
}

void AddAccountEndpoints(Router& router, Backend& backend)
{
    router.Post("users/token.json", WithBackend(backend, Token));
    router.Post("users/login.json", WithBackend(backend, Login));
    router.Post("users/forgotpassword.json", WithBackend(backend, ForgotPassword));
    router.Post("users/signup.json", WithBackend(backend, SignUp));
    router.Get("users/getuser/*", WithBackend(backend, GetUser));
    router.Post("users/getuser/*", WithBackend(backend, ChangePassword));
}

} // namespace devserver
