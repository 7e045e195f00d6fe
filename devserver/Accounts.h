#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "devserver/BackendClock.h"
#include "devserver/PasswordHash.h"

namespace devserver {

// How an account signs in; the names are the texts of the form field "type".
enum class UserType { site, fb, google, apple };

std::optional<UserType> ParseUserType(std::string_view name);
std::string_view UserTypeName(UserType type);
// The user object's key that holds the account id at a provider ("fb_id", ...);
// empty for site.
std::string_view SocialIdKey(UserType type);

// One account: how it signs in and the user object the back end sends for it.
// The password lives only as a hash, never in `record`.
struct UserAccount {
    int id = 0;
    UserType type = UserType::site;
    std::string email;        // lower case, as looked up
    std::string passwordHash; // empty for provider accounts
    std::string socialId;     // the provider's account id; empty for site
    nlohmann::json record;    // the user object, "id" included

    // "is_active" of the record: "0" marks a deactivated account.
    bool Active() const;
};

// Every account and bearer token of the devserver. Thread-safe: the server
// answers on several threads at once. Password checks run outside the lock,
// so a slow hash never holds up other requests.
class Accounts {
public:
    using Clock = std::chrono::steady_clock;

    // `cost` is that of the stored hashes: a check for an address without an
    // account runs against a dummy hash of the same cost.
    explicit Accounts(
        PasswordHashing cost = PasswordHashing::Fast, std::chrono::seconds tokenLifetime = std::chrono::hours(12), BackendClock clock = SteadyClock());

    // Adds an account with the id its record gives; false when that id or
    // e-mail (for site accounts) or provider id is taken.
    bool Add(UserAccount account);
    // Adds a new account under the next free id, which it writes into the
    // record's "id" too; nothing when its e-mail or provider id is taken.
    std::optional<int> AddWithNewId(UserAccount account);

    // Runs `read` on the account under the lock and returns its result; no
    // copy of the account is made. Nothing when there is no such account.
    template <class F>
    auto Read(int id, F&& read) const -> std::optional<decltype(read(std::declval<const UserAccount&>()))>
    {
        std::lock_guard lock(m_mutex);
        auto it = m_users.find(id);
        if (it == m_users.end())
            return std::nullopt;
        return read(it->second);
    }
    // Changes the account under the lock; false when there is none. Keep
    // "id" and the sign-in keys as they are.
    template <class F>
    bool Update(int id, F&& change)
    {
        std::lock_guard lock(m_mutex);
        auto it = m_users.find(id);
        if (it == m_users.end())
            return false;
        change(it->second);
        return true;
    }

    // Runs `visit` on every account under the lock, by id.
    template <class F>
    void ForEach(F&& visit) const
    {
        std::lock_guard lock(m_mutex);
        for (const auto& [id, account] : m_users)
            visit(account);
    }

    std::optional<int> FindByEmail(std::string_view email) const;
    std::optional<int> FindBySocialId(UserType type, std::string_view socialId) const;

    // The site account with this e-mail whose password matches. It takes as
    // long for an unknown address as for a known one, so the time does not
    // tell which addresses have accounts.
    std::optional<int> CheckPassword(std::string_view email, std::string_view password) const;
    // Whether the password is that of the account; as slow for an account
    // without a password (or no account) as for one with.
    bool PasswordMatches(int id, std::string_view password) const;
    bool SetPassword(int id, std::string_view password, PasswordHashing cost);
    bool SetActive(int id, bool active);

    // A new random bearer token bound to the user, valid for the token lifetime.
    std::string IssueToken(int userId);
    // The user a live token is bound to; nothing for an unknown or stale token.
    std::optional<int> TokenUser(std::string_view token) const;
    // Makes every token issued so far stale, as if their lifetime had passed.
    void ExpireTokens();

private:
    struct TokenEntry {
        int userId;
        Clock::time_point expires;
    };
    std::optional<std::string> HashOf(int id) const;
    // Checks the password against the hash, or against the dummy when there is none.
    bool MatchesHash(const std::optional<std::string>& hash, std::string_view password) const;
    // Whether another account already signs in with this one's e-mail or provider id.
    bool SignInTakenLocked(const UserAccount& account) const;
    void DropStaleTokensLocked(Clock::time_point now);

    mutable std::mutex m_mutex;
    BackendClock m_now;
    std::chrono::seconds m_tokenLifetime;
    std::string m_dummyHash; // of a random password, at the stored hashes' cost
    std::map<int, UserAccount> m_users;
    std::unordered_map<std::string, TokenEntry> m_tokens;
    std::size_t m_issuedSinceSweep = 0;
};

} // namespace devserver
