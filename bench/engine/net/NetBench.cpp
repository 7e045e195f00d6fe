// 1,000 sequential GETs on loopback: through the engine's frame-driven web
// service, and through one plain libcurl easy handle, in the same run; and the
// two side by side in rounds, whose ratio the test EngineGetsAsFastAsPlainCurl
// holds under 1.1.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebService.h"
#include "tests/support/LoopbackServer.h"

namespace {

constexpr int RequestsPerIteration = 1000;

void ServeText(testing_support::LoopbackServer& server)
{
    // Keep one connection for the whole run, as both clients can.
    server.server.set_keep_alive_max_count(1'000'000);
    // The body is a fixed 12 bytes, which leaves the cost of the request itself to dominate.
    server.server.Get("/text", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello, world", "text/plain"); });
}

// `count` GETs through the engine's web service, as a screen waits on them; false with the error on a failure.
bool EngineGets(engine::Engine& engine, const std::string& url, int count, std::string& error)
{
    engine::WebService& web = engine::WebService::Current();
    for (int i = 0; i < count; ++i) {
        engine::WebRequest request = engine::WebRequest::Get(url);
        request.Send();
        while (!request.IsDone()) {
            engine.Frame();
            if (!request.IsDone())
                web.WaitForActivity(engine::Seconds(0.05));
        }
        if (!request.Succeeded()) {
            error = request.Error();
            return false;
        }
        benchmark::DoNotOptimize(request.Text().data());
    }
    return true;
}

// libcurl may deliver one body in several calls, so this appends to the string passed as
// CURLOPT_WRITEDATA.
size_t Collect(char* data, size_t size, size_t count, void* body)
{
    static_cast<std::string*>(body)->append(data, size * count);
    // Any count other than the one handed in makes libcurl abort the transfer with a write error.
    return size * count;
}

// Whether plain curl offers compressed answers as the engine does (a server
// that takes the offer compresses every answer, even of 12 bytes).
enum class Offer { CurlDefaults, GzipAsTheEngine };

// One plain easy handle, reused as curl_easy_perform allows.
class PlainCurl {
public:
    PlainCurl(const std::string& url, Offer offer)
    {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        m_easy = curl_easy_init();
        curl_easy_setopt(m_easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &Collect);
        curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, &m_body);
        if (offer == Offer::GzipAsTheEngine)
            curl_easy_setopt(m_easy, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    }
    ~PlainCurl() { curl_easy_cleanup(m_easy); }
    PlainCurl(const PlainCurl&) = delete;
    PlainCurl& operator=(const PlainCurl&) = delete;

    bool Gets(int count, std::string& error)
    {
        for (int i = 0; i < count; ++i) {
            m_body.clear();
            if (CURLcode result = curl_easy_perform(m_easy); result != CURLE_OK) {
                error = curl_easy_strerror(result);
                return false;
            }
            benchmark::DoNotOptimize(m_body.data());
        }
        return true;
    }

private:
    CURL* m_easy = nullptr;
    std::string m_body;
};

void BM_EngineSequentialGets(benchmark::State& state)
{
    testing_support::LoopbackServer server;
    ServeText(server);
    engine::Engine engine;
    const std::string url = server.Url("/text");
    std::string error;
    for (auto _ : state)
        if (!EngineGets(engine, url, RequestsPerIteration, error))
            return state.SkipWithError(error.c_str());
    state.SetItemsProcessed(state.iterations() * RequestsPerIteration);
}
BENCHMARK(BM_EngineSequentialGets)->Unit(benchmark::kMillisecond);

void BM_CurlEasySequentialGets(benchmark::State& state)
{
    testing_support::LoopbackServer server;
    ServeText(server);
    PlainCurl curl(server.Url("/text"), static_cast<Offer>(state.range(0)));
    std::string error;
    for (auto _ : state)
        if (!curl.Gets(RequestsPerIteration, error))
            return state.SkipWithError(error.c_str());
    state.SetItemsProcessed(state.iterations() * RequestsPerIteration);
}
BENCHMARK(BM_CurlEasySequentialGets)->ArgName("gzip")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Short rounds of the same GETs through each client in turn, on the same
// server, the order changing every round, so that both meet the same machine:
// the ratio of their total times says what the engine adds. It is the counter
// "engine_over_curl"; above the limit (the environment's
// TAVUNAI_NET_RATIO_LIMIT, else 1.1) the benchmark fails.
void BM_EngineOverPlainCurlSequentialGets(benchmark::State& state)
{
    constexpr int Round = 50;
    testing_support::LoopbackServer server;
    ServeText(server);
    engine::Engine engine;
    const std::string url = server.Url("/text");
    PlainCurl curl(url, Offer::GzipAsTheEngine);
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime {};
    Clock::duration curlTime {};
    std::string error;
    bool engineFirst = true;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool engineTurn = (turn == 0) == engineFirst;
            const auto start = Clock::now();
            if (!(engineTurn ? EngineGets(engine, url, Round, error) : curl.Gets(Round, error)))
                return state.SkipWithError(error.c_str());
            (engineTurn ? engineTime : curlTime) += Clock::now() - start;
        }
        engineFirst = !engineFirst;
    }
    const double ratio = std::chrono::duration<double>(engineTime).count() / std::chrono::duration<double>(curlTime).count();
    state.counters["engine_over_curl"] = ratio;
    state.SetItemsProcessed(state.iterations() * 2 * Round);
    const char* setting = std::getenv("TAVUNAI_NET_RATIO_LIMIT");
    const double limit = setting ? std::atof(setting) : 1.1;
    if (ratio > limit)
        state.SkipWithError(("the engine's GETs take " + std::to_string(ratio) + "x plain curl's, over " + std::to_string(limit) + "x").c_str());
}
BENCHMARK(BM_EngineOverPlainCurlSequentialGets)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace
