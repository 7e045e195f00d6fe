/*
 * Counts failed password checks per account and per client, and refuses further ones for a while
 * once a key reaches the limit. Begin either refuses or marks the attempt as under way on both
 * keys; Succeeded, Failed or the destructor then ends it through End, which takes the marks back
 * once. Methods ending in Locked expect the caller to hold the mutex. An attempt points back to
 * its limiter, so the limiter must outlive it.
 */
#include "devserver/SignInLimiter.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <utility>

namespace devserver {

namespace {
// Keys that hold nothing any more are dropped after this many new ones.
constexpr std::size_t KeysPerSweep = 1024;
} // namespace

SignInLimiter::SignInLimiter(BackendClock clock, SignInLimits limits)
    : m_now(std::move(clock))
    , m_limits(limits)
{
}

std::string SignInLimiter::AccountKey(int id) { return "user:" + std::to_string(id); }

std::string SignInLimiter::EmailKey(std::string_view email)
{
    std::string key = "email:";
    for (const char c : email)
        key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return key;
}

std::string SignInLimiter::ClientKey(std::string_view address) { return "client:" + std::string(address); }

std::string SignInLimiter::RefusalText(std::chrono::seconds left)
{
    // Rounds up to whole minutes: 60 seconds give 119 / 60 = 1, and 61 give 120 / 60 = 2. The
    // minimum of 1 keeps "0 minutes" out of the text.
    const auto minutes = std::max<long long>(1, (left.count() + 59) / 60);
    return "Too many failed sign-in attempts. Please try again in " + std::to_string(minutes) + (minutes == 1 ? " minute." : " minutes.");
}

void SignInLimiter::DropOldLocked(Entry& entry, TimePoint now) const
{
    while (!entry.failures.empty() && entry.failures.front() <= now - m_limits.window)
        entry.failures.pop_front();
}

std::chrono::seconds SignInLimiter::LockLeftLocked(const Entry& entry, TimePoint now) const
{
    if (entry.lockedUntil <= now)
        return std::chrono::seconds(0);
    // Rounded up because Begin reads zero as not locked: 200 ms left must count as 1 s.
    return std::chrono::ceil<std::chrono::seconds>(entry.lockedUntil - now);
}

void SignInLimiter::RecordFailureLocked(Entry& entry, TimePoint now)
{
    DropOldLocked(entry, now);
    entry.failures.push_back(now);
    if (static_cast<int>(entry.failures.size()) >= m_limits.failures) {
        entry.lockedUntil = now + m_limits.coolDown;
        // The lock now stands for these failures; after the cool-down the count starts again from
        // none.
        entry.failures.clear();
    }
}

void SignInLimiter::SweepLocked(TimePoint now)
{
    m_newSinceSweep = 0;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        Entry& entry = it->second;
        DropOldLocked(entry, now);
        // A key with attempts under way must stay: a fresh entry in its place would start at 0 and
        // go negative when they end.
        const bool idle = entry.failures.empty() && entry.underway == 0 && entry.lockedUntil <= now;
        it = idle ? m_entries.erase(it) : std::next(it);
    }
}

SignInLimiter::Attempt SignInLimiter::Begin(std::string accountKey, std::string clientKey)
{
    const TimePoint now = m_now();
    std::lock_guard lock(m_mutex);
    // Sweeping comes before the lookups below, since erasing an entry would leave a reference to
    // it dangling.
    if (m_newSinceSweep >= KeysPerSweep)
        SweepLocked(now);
    const auto entryOf = [&](const std::string& key) -> Entry& {
        auto [it, added] = m_entries.try_emplace(key);
        m_newSinceSweep += added ? 1 : 0;
        DropOldLocked(it->second, now);
        return it->second;
    };
    // This reference survives adding the second key, as a rehash of an unordered_map does not move
    // its elements.
    Entry& account = entryOf(accountKey);
    Entry& client = entryOf(clientKey);
    std::chrono::seconds refused = std::max(LockLeftLocked(account, now), LockLeftLocked(client, now));
    // Once an account has a failure, checks still under way count too, so guesses
    // sent in parallel cannot pass the limit before their failures are in.
    const int pending = static_cast<int>(account.failures.size()) + account.underway;
    // With a limit of 10, 3 failures and 7 checks under way refuse the next attempt. No lock is
    // stored here, so attempts may go on again if those checks end without failing.
    if (refused.count() == 0 && !account.failures.empty() && pending >= m_limits.failures)
        refused = m_limits.coolDown;
    // A refused attempt gets no limiter, which turns its Succeeded, Failed and destructor into
    // no-ops.
    if (refused.count() > 0)
        return Attempt(nullptr, {}, {}, refused);
    ++account.underway;
    ++client.underway;
    return Attempt(this, std::move(accountKey), std::move(clientKey), std::chrono::seconds(0));
}

SignInLimiter::Attempt::Attempt(SignInLimiter* limiter, std::string account, std::string client, std::chrono::seconds refused)
    : m_limiter(limiter)
    , m_account(std::move(account))
    , m_client(std::move(client))
    , m_refused(refused)
{
}

// Clearing the source's limiter leaves one owner, so the marks are not taken back twice.
SignInLimiter::Attempt::Attempt(Attempt&& other) noexcept
    : m_limiter(std::exchange(other.m_limiter, nullptr))
    , m_account(std::move(other.m_account))
    , m_client(std::move(other.m_client))
    , m_refused(other.m_refused)
{
}

SignInLimiter::Attempt::~Attempt() { End(); }

void SignInLimiter::Attempt::End()
{
    if (!m_limiter)
        return;
    std::lock_guard lock(m_limiter->m_mutex);
    for (const std::string* key : {&m_account, &m_client})
        if (auto it = m_limiter->m_entries.find(*key); it != m_limiter->m_entries.end())
            --it->second.underway;
    m_limiter = nullptr;
}

void SignInLimiter::Attempt::Succeeded()
{
    if (!m_limiter)
        return;
    {
        // This block releases the lock before End takes the same non-recursive mutex. The client's
        // failures are kept, so signing in to one account does not reset the count for guesses at
        // others.
        std::lock_guard lock(m_limiter->m_mutex);
        if (auto it = m_limiter->m_entries.find(m_account); it != m_limiter->m_entries.end())
            it->second.failures.clear();
    }
    End();
}

void SignInLimiter::Attempt::Failed()
{
    if (!m_limiter)
        return;
    {
        const TimePoint now = m_limiter->m_now();
        std::lock_guard lock(m_limiter->m_mutex);
        for (const std::string* key : {&m_account, &m_client})
            if (auto it = m_limiter->m_entries.find(*key); it != m_limiter->m_entries.end())
                m_limiter->RecordFailureLocked(it->second, now);
    }
    End();
}

} // namespace devserver
