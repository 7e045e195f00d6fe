/*
 * Keeps the accounts and their bearer tokens in two maps behind one mutex. A password sign-in goes
 * from e-mail to id, then to a copy of the stored hash, which is verified after the lock is
 * released; a token issued for that id is later turned back into it by TokenUser. E-mails are
 * lowered both when stored and when looked up, so plain comparison is enough. Methods ending in
 * "Locked" expect the caller to hold the mutex, which is not recursive, so they must not call the
 * public methods that take it.
 */
#include "devserver/Accounts.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace devserver {

namespace {
std::string Lower(std::string_view text)
{
    std::string out(text);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which bytes above 127 can be as plain char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Stale tokens are swept after this many new ones, so the table stays small
// without a sweep on every request.
constexpr std::size_t TokensPerSweep = 1024;
} // namespace

// The names of the user types as requests and records write them. The back end
// keeps its own table rather than the app's, so a slip on one side shows.
constexpr std::pair<UserType, std::string_view> UserTypeNames[]
    = {{UserType::site, "site"}, {UserType::fb, "fb"}, {UserType::google, "google"}, {UserType::apple, "apple"}};

// The match is exact and case-sensitive: "fb" is found, "FB" gives nothing.
std::optional<UserType> ParseUserType(std::string_view name)
{
    for (const auto& [type, typeName] : UserTypeNames)
        if (typeName == name)
            return type;
    return std::nullopt;
}

std::string_view UserTypeName(UserType type)
{
    for (const auto& [known, typeName] : UserTypeNames)
        if (known == type)
            return typeName;
    return "site";
}

std::string_view SocialIdKey(UserType type)
{
    switch (type) {
    case UserType::site: return "";
    case UserType::fb: return "fb_id";
    case UserType::google: return "google_id";
    case UserType::apple: return "apple_id";
    }
    return "";
}

bool UserAccount::Active() const
{
    auto it = record.find("is_active");
    // Only the string "0" deactivates. A missing key or a value of another type, such as the
    // number 0, leaves the account active.
    return it == record.end() || !it->is_string() || it->get_ref<const std::string&>() != "0";
}

Accounts::Accounts(PasswordHashing cost, std::chrono::seconds tokenLifetime, BackendClock clock)
    : m_now(std::move(clock))
    , m_tokenLifetime(tokenLifetime)
    , m_dummyHash(PasswordHash::Hash(RandomHex(16), cost))
{
}

// Site accounts clash by e-mail, provider accounts by type and provider id together. The same
// e-mail may thus belong to a site account and a google one. The e-mail must already be lowered,
// and the scan covers every account.
bool Accounts::SignInTakenLocked(const UserAccount& account) const
{
    for (const auto& [id, other] : m_users) {
        if (account.type == UserType::site && other.type == UserType::site && other.email == account.email)
            return true;
        if (account.type != UserType::site && other.type == account.type && other.socialId == account.socialId)
            return true;
    }
    return false;
}

bool Accounts::Add(UserAccount account)
{
    account.email = Lower(account.email);
    std::lock_guard lock(m_mutex);
    // The check and the insertion share one lock, so two simultaneous requests cannot both claim
    // the same sign-in.
    if (m_users.count(account.id) || SignInTakenLocked(account))
        return false;
    const int id = account.id;
    m_users.emplace(id, std::move(account));
    return true;
}

std::optional<int> Accounts::AddWithNewId(UserAccount account)
{
    account.email = Lower(account.email);
    std::lock_guard lock(m_mutex);
    if (SignInTakenLocked(account))
        return std::nullopt;
    // The map is ordered by id, so its last key is the highest. Ids 1, 2 and 7 give 8; gaps are
    // not refilled.
    const int id = m_users.empty() ? 1 : m_users.rbegin()->first + 1;
    account.id = id;
    account.record["id"] = id;
    m_users.emplace(id, std::move(account));
    return id;
}

std::optional<int> Accounts::FindByEmail(std::string_view email) const
{
    const std::string wanted = Lower(email);
    std::lock_guard lock(m_mutex);
    for (const auto& [id, account] : m_users)
        if (account.type == UserType::site && account.email == wanted)
            return id;
    return std::nullopt;
}

std::optional<int> Accounts::FindBySocialId(UserType type, std::string_view socialId) const
{
    // Site accounts have no provider id, and an empty one would match any account of that type
    // stored without one.
    if (type == UserType::site || socialId.empty())
        return std::nullopt;
    std::lock_guard lock(m_mutex);
    for (const auto& [id, account] : m_users)
        if (account.type == type && account.socialId == socialId)
            return id;
    return std::nullopt;
}

std::optional<std::string> Accounts::HashOf(int id) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_users.find(id);
    if (it == m_users.end())
        return std::nullopt;
    // Returns a copy, so the caller can verify it without holding the lock.
    return it->second.passwordHash;
}

bool Accounts::MatchesHash(const std::optional<std::string>& hash, std::string_view password) const
{
    // Covers both an unknown account (no value) and an account without a password (empty hash).
    if (!hash || hash->empty()) {
        // Spend the time of a real check; the dummy's password is random, so it never matches.
        PasswordHash::Verify(m_dummyHash, password);
        return false;
    }
    return PasswordHash::Verify(*hash, password);
}

std::optional<int> Accounts::CheckPassword(std::string_view email, std::string_view password) const
{
    const std::optional<int> id = FindByEmail(email);
    // An unknown e-mail still goes through MatchesHash, which then fails, so past this line `id`
    // always holds a value.
    if (!MatchesHash(id ? HashOf(*id) : std::nullopt, password))
        return std::nullopt;
    return id;
}

bool Accounts::PasswordMatches(int id, std::string_view password) const { return MatchesHash(HashOf(id), password); }

bool Accounts::SetPassword(int id, std::string_view password, PasswordHashing cost)
{
    // Hashed before Update takes the lock, so other requests do not wait for it; the cost is paid
    // even when the id turns out to be unknown.
    std::string hash = PasswordHash::Hash(password, cost);
    return Update(id, [&](UserAccount& account) { account.passwordHash = std::move(hash); });
}

bool Accounts::SetActive(int id, bool active)
{
    // Written as text because Active() recognises only the string "0".
    return Update(id, [&](UserAccount& account) { account.record["is_active"] = active ? "1" : "0"; });
}

std::string Accounts::IssueToken(int userId)
{
    std::string token = RandomHex(32);
    const auto now = m_now();
    std::lock_guard lock(m_mutex);
    // The 1024th token since the last sweep triggers the next one, before it is stored itself.
    if (++m_issuedSinceSweep >= TokensPerSweep)
        DropStaleTokensLocked(now);
    m_tokens[token] = TokenEntry {userId, now + m_tokenLifetime};
    return token;
}

std::optional<int> Accounts::TokenUser(std::string_view token) const
{
    if (token.empty())
        return std::nullopt;
    std::lock_guard lock(m_mutex);
    auto it = m_tokens.find(std::string(token));
    // A token is stale from the very instant it expires. It is only refused here; its entry stays
    // in the table until a sweep.
    if (it == m_tokens.end() || it->second.expires <= m_now())
        return std::nullopt;
    return it->second.userId;
}

void Accounts::ExpireTokens()
{
    std::lock_guard lock(m_mutex);
    const auto now = m_now();
    // Expiry at the current time is enough, because the checks treat `expires <= now` as stale.
    for (auto& [token, entry] : m_tokens)
        entry.expires = now;
}

void Accounts::DropStaleTokensLocked(Clock::time_point now)
{
    // The count restarts here, so the next sweep comes after another 1024 tokens. The caller holds
    // the mutex.
    m_issuedSinceSweep = 0;
    std::erase_if(m_tokens, [now](const auto& item) { return item.second.expires <= now; });
}

} // namespace devserver
