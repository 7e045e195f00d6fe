/*
 * Checks the limit on failed sign-ins at two levels: the limiter alone, with string keys for
 * account and client, and the running server, through form POSTs. In the limiter tests, Begin
 * hands out an attempt that holds its place until it is told Failed or Succeeded or is dropped,
 * and Refused gives the wait left. Time passes by moving a manual clock, so the ten-minute steps
 * need no sleeping. The last group runs with the interactive hashing cost and measures the
 * processor time and peak memory of the whole process, which holds both the server and the test's
 * clients.
 */
#include <sys/resource.h>

#include <algorithm>
#include <ctime>
#include <thread>

#include "DevserverFixture.h"
#include "devserver/SignInLimiter.h"

using devserver_test::DevserverTest;
using devserver_test::Fields;
using devserver_test::ManualClock;
using nlohmann::json;
using std::chrono::minutes;
using std::chrono::seconds;

namespace {

constexpr const char* DemoEmail = "demo@tavunai.test";
constexpr const char* DemoPassword = "Veyari-demo-1";
// The wording for a wait of the full cool-down. It fits while the clock stands where the tenth
// failure left it; four minutes later the text says 6 minutes.
const std::string TenMinutes = "Too many failed sign-in attempts. Please try again in 10 minutes.";

Fields SiteLogin(const std::string& email, const std::string& password) { return {{"type", "site"}, {"email", email}, {"password", password}}; }

TEST(SignInLimiter, TenFailuresInTheWindowLockTheKeyForTheCoolDown)
{
    ManualClock clock;
    devserver::SignInLimiter limiter(clock.Source());
    // Returns the wait the attempt was told when it began, read before the failure is reported, so
    // the failure that completes the ten still returns zero.
    const auto fail = [&](const std::string& account, const std::string& client) {
        auto attempt = limiter.Begin(account, client);
        const seconds refused = attempt.Refused();
        attempt.Failed();
        return refused;
    };
    // Nine failures, one short of the limit. Each comes from a new client, so the account's count
    // is the one that grows.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(fail("user:1", "client:a" + std::to_string(i)), seconds(0));
    // A failure leaves the window after 10 minutes: the count starts again.
    clock.Advance(minutes(10));
    // If the nine old failures still counted, i = 0 would make ten and i = 1 would be refused. All
    // ten passing shows that the count began again from zero.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(fail("user:1", "client:b" + std::to_string(i)), seconds(0)) << i;
    EXPECT_EQ(limiter.Begin("user:1", "client:c").Refused(), minutes(10)) << "the 11th attempt is refused";
    // 10:00 less 9:30 leaves 30 seconds: the wait runs from the tenth failure, and the refused
    // attempt above did not prolong it.
    clock.Advance(minutes(9) + seconds(30));
    EXPECT_EQ(limiter.Begin("user:1", "client:c").Refused(), seconds(30));
    EXPECT_EQ(devserver::SignInLimiter::RefusalText(seconds(30)), "Too many failed sign-in attempts. Please try again in 1 minute.");
    EXPECT_EQ(limiter.Begin("user:2", "client:c").Refused(), seconds(0)) << "other accounts go on";
    // 9:30 and 0:30 make exactly ten minutes, and at that moment the key is already free.
    clock.Advance(seconds(30));
    EXPECT_EQ(limiter.Begin("user:1", "client:c").Refused(), seconds(0)) << "the cool-down is over";
}

TEST(SignInLimiter, ASuccessClearsTheAccountsFailuresButNotTheClients)
{
    ManualClock clock;
    devserver::SignInLimiter limiter(clock.Source());
    // These nine count against both user:1 and client:x. The client's nine are needed again at the
    // end of the test.
    for (int i = 0; i < 9; ++i)
        limiter.Begin("user:1", "client:x").Failed();
    limiter.Begin("user:1", "client:y").Succeeded();
    // With the nine from before the success the account would have 18 failures and be refused; it
    // has nine, so the next attempt passes.
    for (int i = 0; i < 9; ++i)
        limiter.Begin("user:1", "client:z").Failed();
    EXPECT_EQ(limiter.Begin("user:1", "client:y").Refused(), seconds(0)) << "9 failures since the success";
    // The tenth failure for client:x, 9 + 1, but the first for user:2. As user:3 has none at all,
    // the refusal that follows can come from the client's count alone.
    limiter.Begin("user:2", "client:x").Failed();
    EXPECT_EQ(limiter.Begin("user:3", "client:x").Refused(), minutes(10)) << "the client's tenth failure";
}

TEST(SignInLimiter, GuessesSentInParallelCannotPassTheLimit)
{
    ManualClock clock;
    devserver::SignInLimiter limiter(clock.Source());
    // This one failure matters: checks under way are held to the limit here, while the account
    // without a failure further down lets sixteen through.
    limiter.Begin("user:1", "client:x").Failed();
    std::vector<devserver::SignInLimiter::Attempt> underway;
    // The bound of 20 ends the loop should no attempt be refused. The expected way out is the
    // break, with nine attempts held.
    while (underway.size() < 20) {
        auto attempt = limiter.Begin("user:1", "client:" + std::to_string(underway.size()));
        if (attempt.Refused().count() > 0)
            break;
        // Moved into the vector to keep the check under way; an attempt left to die at the end of
        // the turn would free its place.
        underway.push_back(std::move(attempt));
    }
    EXPECT_EQ(underway.size(), 9u) << "one failure and nine checks under way make ten";
    underway.clear(); // ended without an outcome: forgotten
    EXPECT_EQ(limiter.Begin("user:1", "client:x").Refused(), seconds(0));

    // Without a failure yet, parallel logins of one account all go ahead.
    std::vector<devserver::SignInLimiter::Attempt> logins;
    for (int i = 0; i < 16; ++i)
        logins.push_back(limiter.Begin("user:2", "client:x"));
    EXPECT_TRUE(std::all_of(logins.begin(), logins.end(), [](const auto& a) { return a.Refused().count() == 0; }));
}

class SignInLimitsTest : public DevserverTest {};

TEST_F(SignInLimitsTest, TenWrongPasswordsRefuseEvenTheRightOneUntilTheCoolDownEnds)
{
    // All ten guesses, the tenth included, get the ordinary answer. The refusal starts with the
    // request after them.
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(PostJson("users/login.json", SiteLogin(DemoEmail, "guess-" + std::to_string(i)))["data"]["message"], "Invalid email or password.");
    // The login handler shows "data"."message" of a "False" status as an alert.
    const json refused = PostJson("users/login.json", SiteLogin("Demo@Tavunai.test", DemoPassword));
    EXPECT_EQ(refused, json({{"message", TenMinutes}, {"data", {{"status", false}, {"message", TenMinutes}, {"results", json::array()}}}}));
    // The failures came in through login.json, yet token.json refuses too: both use one count.
    // Only the shape of the reply differs, with "success" at the top and an empty object as data.
    const json token = PostJson("users/token.json", SiteLogin(DemoEmail, DemoPassword));
    EXPECT_EQ(token, json({{"success", false}, {"message", TenMinutes}, {"data", json::object()}}));

    // Four of the ten minutes pass, so 6 are left; the two refused requests did not start the
    // cool-down anew.
    clock.Advance(minutes(4));
    EXPECT_EQ(PostJson("users/login.json", SiteLogin(DemoEmail, DemoPassword))["data"]["message"], "Too many failed sign-in attempts. Please try again in 6 minutes.");
    clock.Advance(minutes(6));
    EXPECT_EQ(PostJson("users/login.json", SiteLogin(DemoEmail, DemoPassword))["data"]["status"], true);
}

TEST_F(SignInLimitsTest, PasswordChangesCountTowardTheSameLimit)
{
    // Two failures a round, one by login and one by password change, so five rounds reach the
    // limit of ten.
    for (int i = 0; i < 5; ++i) {
        PostJson("users/login.json", SiteLogin(DemoEmail, "guess"));
        const json change = PostJson("users/getuser/1.json", {{"id", "1"}, {"current_password", "guess"}, {"new_password", "Veyari-x"}});
        ASSERT_EQ(change["data"]["message"], "Current password is incorrect.");
    }
    const json change = PostJson("users/getuser/1.json", {{"id", "1"}, {"current_password", DemoPassword}, {"new_password", "Veyari-x"}});
    EXPECT_EQ(change["message"], "valid token") << "the settings screen checks this first";
    EXPECT_EQ(change["data"]["status"], false);
    EXPECT_EQ(change["data"]["message"], TenMinutes);
    EXPECT_EQ(PostJson("users/login.json", SiteLogin(DemoEmail, DemoPassword))["data"]["message"], TenMinutes);
    // This account has no failures of its own and the password is right, so the refusal rests on
    // the client's count.
    EXPECT_EQ(PostJson("users/login.json", SiteLogin("moderator@tavunai.test", "Veyari-mod-5"))["data"]["message"], TenMinutes)
        << "the client's ten failures refuse it too";
}

TEST_F(SignInLimitsTest, UnknownAddressesAreLimitedLikeKnownOnes)
{
    for (int i = 0; i < 10; ++i)
        PostJson("users/token.json", SiteLogin("nobody@tavunai.test", "guess"));
    EXPECT_EQ(PostJson("users/token.json", SiteLogin("nobody@tavunai.test", "guess"))["message"], TenMinutes)
        << "a refusal does not tell which addresses have accounts";

    // Only wrong passwords count: missing fields and provider sign-ins do not.
    clock.Advance(minutes(10));
    // Twelve requests without a password are more than the limit allows, so if they counted, the
    // login after them would be refused.
    for (int i = 0; i < 12; ++i)
        PostJson("users/login.json", {{"type", "site"}, {"email", DemoEmail}});
    EXPECT_EQ(PostJson("users/login.json", SiteLogin(DemoEmail, DemoPassword))["data"]["status"], true);
}

TEST_F(SignInLimitsTest, AProviderTokenExpires)
{
    const std::string token = ProviderSignIn("fb")["provider_token"];
    const Fields login = {{"type", "fb"}, {"social_id", "10002345678901"}, {"provider_token", token}};
    EXPECT_EQ(PostJson("users/login.json", login)["data"]["status"], true);
    clock.Advance(std::chrono::hours(12));
    const json late = PostJson("users/login.json", login);
    EXPECT_EQ(late["data"]["status"], false);
    EXPECT_EQ(late["data"]["message"], "The sign-in could not be verified.");
    EXPECT_EQ(PostJson("users/token.json", {{"type", "fb"}, {"social_id", "10002345678901"}, {"id", "3"}, {"provider_token", token}})["success"], false);
}

// Completes the options before they reach the base class constructor, which runs ahead of the
// fixture's own body.
devserver::DevserverOptions InteractiveHashing()
{
    devserver::DevserverOptions options;
    options.hashing = devserver::PasswordHashing::Interactive;
    return options;
}

// At the executable's hashing cost.
class InteractiveHashingTest : public DevserverTest {
protected:
    InteractiveHashingTest()
        : DevserverTest(InteractiveHashing())
    {
    }

    // The processor time a wrong-password login costs the process (the server
    // and this client), in milliseconds: the work done, which a busy machine
    // does not blur as it does the time on the wall.
    double WrongLogin(const std::string& email)
    {
        // std::clock adds up the processor time of all threads in the process, so the hash is
        // counted whichever thread computes it.
        const std::clock_t start = std::clock();
        PostJson("users/login.json", SiteLogin(email, "wrong"));
        return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    }
};

TEST_F(InteractiveHashingTest, AWrongPasswordTakesAsLongForAnUnknownAddress)
{
    double known = 1e9, unknown = 1e9, provider = 1e9;
    // Three rounds of three logins make nine wrong passwords from one client, one below the limit.
    // A fourth round would run into refusals and no longer time the password check. The smallest
    // of the three times is kept, to drop rounds that other work made longer.
    for (int round = 0; round < 3; ++round) {
        known = std::min(known, WrongLogin(DemoEmail));
        unknown = std::min(unknown, WrongLogin("nobody@tavunai.test"));
        provider = std::min(provider, WrongLogin("lina.iskarrow@tavunai.test")); // a Google account: no password
    }
    // Shows first that a costly hash really ran; without that, the two ratios below would compare
    // mere request overhead.
    EXPECT_GT(known, 10.0) << "an interactive-cost check takes tens of milliseconds";
    // Without the dummy hash the unknown address cost a hundredth as much.
    EXPECT_GT(unknown, known / 2) << known << " ms for a known address, " << unknown << " ms for an unknown one";
    EXPECT_GT(provider, known / 2) << known << " ms for a known address, " << provider << " ms for a provider account's";
}

TEST_F(InteractiveHashingTest, SixteenThreadsOfLoginsAddUnder200MB)
{
    // The peak resident memory so far: the process before any hash (its size
    // depends on the build: the sanitizers' builds start far larger).
    auto peakMB = [] {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        // Linux gives ru_maxrss in KiB: 102400 becomes about 104.9 MB. It is a high-water mark
        // that does not fall, so the difference of two readings is what the work between them
        // added to the peak.
        return static_cast<double>(usage.ru_maxrss) * 1024.0 / 1e6;
    };
    const double beforeMB = peakMB();
    std::vector<std::thread> threads;
    std::atomic<int> signedIn = 0;
    for (int t = 0; t < 16; ++t) {
        threads.emplace_back([&] {
            // Each thread has its own connection, so that the logins reach the server side by
            // side.
            httplib::Client local("127.0.0.1", server.Port());
            local.set_read_timeout(std::chrono::seconds(120)); // logins wait their turn to hash
            const std::string body = devserver_test::FormBody(SiteLogin(DemoEmail, DemoPassword));
            for (int i = 0; i < 2; ++i) {
                auto result = local.Post("/backend/api/users/login.json", body, "application/x-www-form-urlencoded");
                // Adds 1 for a login that succeeded and 0 when no response came. The counter is
                // atomic because sixteen threads add to it.
                signedIn += result && json::parse(result->body, nullptr, false)["data"]["status"] == true;
            }
        });
    }
    // The threads use this function's locals by reference, so they must end before the count is
    // read and before the locals go.
    for (auto& thread : threads)
        thread.join();
    // 16 threads with 2 logins each.
    EXPECT_EQ(signedIn, 32);
    // Three hashes at 64 MiB each at the most; sixteen at once would add a gigabyte.
    const double addedMB = peakMB() - beforeMB;
    RecordProperty("peak_rss_mb", std::to_string(beforeMB + addedMB));
    RecordProperty("added_rss_mb", std::to_string(addedMB));
    EXPECT_LT(addedMB, 200.0) << "peak resident memory the logins added to the test process";
}

} // namespace
