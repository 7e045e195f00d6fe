// Load test of the devserver on loopback: 10,000 requests (a token request and
// a user-record request, in turns) from 8 client threads with keep-alive
// connections, every answer checked. Reports requests per second.
#include <httplib.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "devserver/Devserver.h"

namespace {

constexpr int Threads = 8;
constexpr int Requests = 10'000;
// 10,000 / 8 / 2 gives 625 rounds, and 625 x 2 x 8 is exactly 10,000. The division truncates, so
// Requests must stay a multiple of 2 x Threads or the reported rate counts requests that were not
// sent.
constexpr int RoundsPerThread = Requests / Threads / 2; // each round: token, then user record

struct SiteUser {
    // Already URL-encoded (%40 is @), as it is posted unchanged; its id is the one in `record`.
    const char* form;
    const char* record;
};
// Fixture accounts, one per thread in turn.
constexpr SiteUser Users[] = {
    {"type=site&email=demo%40tavunai.test&password=Veyari-demo-1&id=1", "/backend/api/users/getuser/1.json"},
    {"type=site&email=moderator%40tavunai.test&password=Veyari-mod-5&id=5", "/backend/api/users/getuser/5.json"},
    {"type=site&email=newcomer%40tavunai.test&password=Veyari-new-2&id=2", "/backend/api/users/getuser/2.json"},
};

// One client thread's rounds; returns the number of failed requests.
int RunClient(int port, const SiteUser& user)
{
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    int failures = 0;
    for (int round = 0; round < RoundsPerThread; ++round) {
        auto token = client.Post("/backend/api/users/token.json", user.form, "application/x-www-form-urlencoded");
        const std::string_view key = R"("token":")";
        const std::size_t at = token ? token->body.find(key) : std::string::npos;
        // Without a token the record request cannot be made, so the round ends with one failure
        // counted.
        if (!token || token->status != 200 || at == std::string::npos) {
            ++failures;
            continue;
        }
        // Takes a fixed 64 characters after the opening quote instead of looking for the closing
        // one, so it relies on tokens of that length.
        const std::string value = token->body.substr(at + key.size(), 64);
        auto record = client.Get(user.record, {{"Authorization", "Bearer " + value}});
        // Position 1 is just after the opening brace: the message must be the answer's first
        // member, written without spaces.
        if (!record || record->status != 200 || record->body.find(R"("message":"valid token")") != 1)
            ++failures;
    }
    return failures;
}

void BM_TokenAndUserRecordFrom8Threads(benchmark::State& state)
{
    devserver::DevserverOptions options;
    options.recordRequests = false;
    devserver::Devserver server(options);
    if (engine::Status started = server.Start(); !started) {
        state.SkipWithError(started.Error().c_str());
        return;
    }
    int failures = 0;
    for (auto _ : state) {
        std::atomic<int> failed = 0;
        std::vector<std::thread> threads;
        // `t` is copied because the loop goes on changing it; the references stay valid because
        // the threads are joined within the iteration. With three accounts, threads 0, 3 and 6
        // share the first.
        for (int t = 0; t < Threads; ++t)
            threads.emplace_back([&, t] { failed += RunClient(server.Port(), Users[t % std::size(Users)]); });
        for (auto& thread : threads)
            thread.join();
        failures += failed;
    }
    if (failures > 0)
        state.SkipWithError((std::to_string(failures) + " requests failed").c_str());
    state.counters["requests_per_second"]
        = benchmark::Counter(static_cast<double>(Requests) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// The main thread mostly waits in join, so wall time is measured, not its CPU time; the rate
// counter divides by it too.
BENCHMARK(BM_TokenAndUserRecordFrom8Threads)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
