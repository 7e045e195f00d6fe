// 1,000 sequential GETs on loopback: through the engine's frame-driven web
// service, and through one plain libcurl easy handle, in the same run.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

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

void BM_EngineSequentialGets(benchmark::State& state)
{
    testing_support::LoopbackServer server;
    ServeText(server);
    engine::Engine engine;
    engine::WebService& web = engine::WebService::Current();
    const std::string url = server.Url("/text");
    for (auto _ : state) {
        for (int i = 0; i < RequestsPerIteration; ++i) {
            engine::WebRequest request = engine::WebRequest::Get(url);
            request.Send();
            // Send is followed by frames until the request reports it is done; the next GET starts
            // after that, so one request is in flight at a time.
            while (!request.IsDone()) {
                engine.Frame();
                // Checked again because the frame may just have finished the request, and waiting
                // then would add idle time to the measurement.
                if (!request.IsDone())
                    web.WaitForActivity(engine::Seconds(0.05));
            }
            if (!request.Succeeded())
                return state.SkipWithError(request.Error().c_str());
            benchmark::DoNotOptimize(request.Text().data());
        }
    }
    // Counts GETs, not loop passes: 5 iterations report 5,000 items.
    state.SetItemsProcessed(state.iterations() * RequestsPerIteration);
}
BENCHMARK(BM_EngineSequentialGets)->Unit(benchmark::kMillisecond);

// libcurl may deliver one body in several calls, so this appends to the string passed as
// CURLOPT_WRITEDATA.
size_t Collect(char* data, size_t size, size_t count, void* body)
{
    static_cast<std::string*>(body)->append(data, size * count);
    // Any count other than the one handed in makes libcurl abort the transfer with a write error.
    return size * count;
}

void BM_CurlEasySequentialGets(benchmark::State& state)
{
    testing_support::LoopbackServer server;
    ServeText(server);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // One handle serves the whole run, since libcurl keeps its connection open for reuse between
    // performs.
    CURL* easy = curl_easy_init();
    const std::string url = server.Url("/text");
    std::string body;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // The option list is variadic and libcurl reads a long here, hence 1L.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    for (auto _ : state) {
        for (int i = 0; i < RequestsPerIteration; ++i) {
            // Without this the callback would go on appending, reaching 12,000 bytes after 1,000
            // requests.
            body.clear();
            CURLcode result = curl_easy_perform(easy);
            if (result != CURLE_OK) {
                // The early return bypasses the cleanup after the loop, so the handle is freed
                // here too.
                curl_easy_cleanup(easy);
                return state.SkipWithError(curl_easy_strerror(result));
            }
            benchmark::DoNotOptimize(body.data());
        }
    }
    curl_easy_cleanup(easy);
    state.SetItemsProcessed(state.iterations() * RequestsPerIteration);
}
BENCHMARK(BM_CurlEasySequentialGets)->Unit(benchmark::kMillisecond);

} // namespace
