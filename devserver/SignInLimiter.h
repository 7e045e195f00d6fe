#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "devserver/BackendClock.h"

namespace devserver {

// How many wrong passwords are allowed in how long, and for how long a key is
// refused after that.
struct SignInLimits {
    int failures = 10;
    std::chrono::seconds window = std::chrono::minutes(10);
    std::chrono::seconds coolDown = std::chrono::minutes(10);
};

// Slows password guessing: after `failures` wrong passwords for one account, or
// from one client, within `window`, that account or client is refused for
// `coolDown` without its password being checked. Site logins, token requests
// and password changes share it. Thread-safe.
class SignInLimiter {
public:
    explicit SignInLimiter(BackendClock clock = SteadyClock(), SignInLimits limits = {});

    // Keys name what is limited: "user:<id>" or "email:<address>" for an
    // account, "client:<address>" for a client.
    static std::string AccountKey(int id);
    static std::string EmailKey(std::string_view email);
    static std::string ClientKey(std::string_view address);

    // One password check. Begin it before the check; a refused attempt must not
    // check the password. Ending it without Succeeded or Failed forgets it.
    class Attempt {
    public:
        Attempt(Attempt&& other) noexcept;
        Attempt& operator=(Attempt&&) = delete;
        ~Attempt();

        // The time left until the account or client may try again; zero when the
        // attempt may go on.
        std::chrono::seconds Refused() const { return m_refused; }
        void Succeeded();
        void Failed();

    private:
        friend class SignInLimiter;
        Attempt(SignInLimiter* limiter, std::string account, std::string client, std::chrono::seconds refused);
        void End();

        SignInLimiter* m_limiter;
        std::string m_account;
        std::string m_client;
        std::chrono::seconds m_refused;
    };
    Attempt Begin(std::string accountKey, std::string clientKey);

    // The text of a refusal that lasts `left` more: "Too many failed sign-in
    // attempts. Please try again in N minutes."
    static std::string RefusalText(std::chrono::seconds left);

private:
    using TimePoint = std::chrono::steady_clock::time_point;
    struct Entry {
        std::deque<TimePoint> failures; // within the window, oldest first
        TimePoint lockedUntil {};
        int underway = 0; // attempts begun and not yet ended
    };
    // The time left of a key's cool-down, zero when it is not locked.
    std::chrono::seconds LockLeftLocked(const Entry& entry, TimePoint now) const;
    void RecordFailureLocked(Entry& entry, TimePoint now);
    void DropOldLocked(Entry& entry, TimePoint now) const;
    void SweepLocked(TimePoint now);

    BackendClock m_now;
    SignInLimits m_limits;
    std::mutex m_mutex;
    std::unordered_map<std::string, Entry> m_entries;
    std::size_t m_newSinceSweep = 0;
};

} // namespace devserver
