// Downloads into the media cache: how much frame-thread time a picture or a
// sound costs between sending the request and its callback, against the work
// the frame thread did before the decoding and encoding moved to workers.
//
// The "FrameThread" cases report, as their time, the time spent inside frames
// from the frame in which the transfer completed to the callback (the frame
// loop waits on the sockets between frames); counters give the wall time and
// the frames' time from the send.
#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioCodec.h"
#include "engine/media/ImageCodec.h"
#include "engine/net/AudioClipDownload.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebService.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Files.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/UserMediaCache.h"
#include "foundation/WendroConstants.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Photo.h"

using namespace engine;
using Steady = std::chrono::steady_clock;

namespace {

struct Owner : Component {};

// 30 seconds of a stereo tone with a slow swell at 44,100 Hz, as OGG Vorbis.
std::string Ogg30Seconds()
{
    constexpr int Rate = 44100, Channels = 2;
    std::vector<float> samples(static_cast<std::size_t>(30 * Rate * Channels));
    for (std::size_t i = 0; i < samples.size() / Channels; ++i) {
        double t = static_cast<double>(i) / Rate;
        auto v = static_cast<float>(0.6 * std::sin(2 * M_PI * 220 * t) * (0.5 + 0.5 * std::sin(2 * M_PI * 0.5 * t)));
        samples[i * Channels] = samples[i * Channels + 1] = v;
    }
    auto path = std::filesystem::temp_directory_path() / ("tavunai-bench-" + std::to_string(::getpid()) + ".ogg");
    SF_INFO info {};
    info.samplerate = Rate;
    info.channels = Channels;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size() / Channels));
    sf_close(file);
    auto bytes = Files::ReadText(path).Value();
    std::filesystem::remove(path);
    return bytes;
}

const std::string& PhotoJpeg()
{
    static const std::string jpeg = testing_support::Jpeg(testing_support::Photo());
    return jpeg;
}

const std::string& PhotoPng()
{
    static const std::string png = [] {
        auto bytes = EncodePng(DecodeImage(std::span(reinterpret_cast<const std::uint8_t*>(PhotoJpeg().data()), PhotoJpeg().size())).Value()).Value();
        return std::string(bytes.begin(), bytes.end());
    }();
    return png;
}

// An engine with a scene holding the owner of the downloads, a data folder of
// its own and a signed-in user id, and a loopback server with the media.
class Fixture {
public:
    Fixture()
    {
        server.server.set_keep_alive_max_count(1'000'000);
        server.server.Get("/img/photo.jpg", [](const httplib::Request&, httplib::Response& res) { res.set_content(PhotoJpeg(), "image/jpeg"); });
        server.server.Get("/img/photo.png", [](const httplib::Request&, httplib::Response& res) { res.set_content(PhotoPng(), "image/png"); });
        server.server.Get(
            "/audio/card.ogg", [ogg = Ogg30Seconds()](const httplib::Request&, httplib::Response& res) { res.set_content(ogg, "audio/ogg"); });
        DataFolder::SetForTests(m_folder);
        (void)PreferenceStore::Shared().SetString(WendroConstants::USERID, "42");
        engine.Scenes().AddScene("Screen", [this](Scene& scene) { owner = &scene.CreateRoot("Screen").AddComponent<Owner>(); });
        engine.Scenes().LoadSceneNow("Screen");
    }
    ~Fixture()
    {
        engine.Scenes().UnloadAll();
        DataFolder::SetForTests({});
        std::filesystem::remove_all(m_folder);
    }

    // Runs frames until `done` holds; returns the seconds spent inside frames
    // from the one in which the transfer completed to the callback. Adds the
    // seconds in every frame since the send to `sendToCallbackSeconds`, and the
    // frame thread's processor time in them to `cpuSeconds`.
    template <class Done>
    double FrameSecondsUntil(Done done)
    {
        WebService& web = WebService::Current();
        double afterCompletion = 0;
        bool completed = false;
        while (!done()) {
            const bool onTheWire = web.InFlightCount() > web.EndedCount();
            auto start = Steady::now();
            double cpuStart = ThreadCpuSeconds();
            engine.Frame();
            cpuSeconds += ThreadCpuSeconds() - cpuStart;
            double seconds = std::chrono::duration<double>(Steady::now() - start).count();
            sendToCallbackSeconds += seconds;
            completed = completed || (onTheWire && web.InFlightCount() == web.EndedCount()) || done();
            if (completed)
                afterCompletion += seconds;
            if (!done())
                web.WaitForActivity(Seconds(0.05));
        }
        return afterCompletion;
    }

    static double ThreadCpuSeconds()
    {
        timespec now {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    }

    // Per iteration, from send to callback: the wall time, the time in frames
    // (receiving the body included), and the frame thread's processor time in them.
    void Report(benchmark::State& state) const
    {
        auto perIteration = [&](double seconds) { return benchmark::Counter(seconds * 1000 / static_cast<double>(state.iterations())); };
        state.counters["wall_ms"] = perIteration(wallSeconds);
        state.counters["frames_from_send_ms"] = perIteration(sendToCallbackSeconds);
        state.counters["frame_cpu_ms"] = perIteration(cpuSeconds);
    }

    double wallSeconds = 0;
    double sendToCallbackSeconds = 0;
    double cpuSeconds = 0;

    testing_support::LoopbackServer server;
    Engine engine;
    Owner* owner = nullptr;

private:
    std::filesystem::path m_folder = std::filesystem::temp_directory_path() / ("tavunai-bench-media-" + std::to_string(::getpid()));
};

// One picture through the media cache (downloaded, decoded, kept as PNG, shown).
void FetchPicture(benchmark::State& state, const std::string& path)
{
    Fixture fixture;
    const std::string url = fixture.server.Url(path);
    const std::string cacheFile = *UserMediaCache::PathFor(url);
    for (auto _ : state) {
        std::filesystem::remove(cacheFile);
        std::shared_ptr<Sprite> shown;
        bool done = false;
        auto start = Steady::now();
        UserMediaCache::FetchImage(fixture.owner, url, [&](std::shared_ptr<Sprite> sprite) {
            shown = std::move(sprite);
            done = true;
        });
        state.SetIterationTime(fixture.FrameSecondsUntil([&] { return done; }));
        fixture.wallSeconds += std::chrono::duration<double>(Steady::now() - start).count();
        if (!shown)
            return state.SkipWithError("the picture did not arrive");
    }
    const std::string& original = path.ends_with(".png") ? PhotoPng() : PhotoJpeg();
    fixture.Report(state);
    state.counters["original_KB"] = static_cast<double>(original.size()) / 1024;
    state.counters["cached_KB"] = static_cast<double>(std::filesystem::file_size(cacheFile)) / 1024;
}

void BM_FetchJpegPicture1024x768FrameThread(benchmark::State& state) { FetchPicture(state, "/img/photo.jpg"); }
void BM_FetchPngPicture1024x768FrameThread(benchmark::State& state) { FetchPicture(state, "/img/photo.png"); }

// A cached picture's first show (nothing shows the file yet) as every screen
// shows one, through UserMediaCache::LoadCachedImage: read and decoded on the
// picture worker, the sprite made on the frame thread; the time is all the
// frame thread spends in frames from the ask to the sprite.
void BM_ShowCachedPicture1024x768FrameThread(benchmark::State& state)
{
    Fixture fixture;
    const std::string cacheFile = *UserMediaCache::PathFor(fixture.server.Url("/img/photo.png"));
    if (!Files::AtomicWrite(cacheFile, std::span(reinterpret_cast<const std::uint8_t*>(PhotoPng().data()), PhotoPng().size())))
        return state.SkipWithError("the cache file could not be written");
    double longestFrame = 0;
    for (auto _ : state) {
        std::shared_ptr<Sprite> shown;
        double inFrames = 0;
        auto start = Steady::now();
        UserMediaCache::LoadCachedImage(
            *fixture.owner, cacheFile, FilterMode::Point, [&](std::shared_ptr<Sprite> sprite) { shown = std::move(sprite); });
        // A frame every millisecond until the sprite is there, as a window's loop waits between frames.
        while (!shown) {
            auto frameStart = Steady::now();
            fixture.engine.Frame();
            const double frame = std::chrono::duration<double>(Steady::now() - frameStart).count();
            inFrames += frame;
            longestFrame = std::max(longestFrame, frame);
            if (!shown)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        state.SetIterationTime(inFrames);
        fixture.wallSeconds += std::chrono::duration<double>(Steady::now() - start).count();
    }
    state.counters["wall_ms"] = benchmark::Counter(fixture.wallSeconds * 1000 / static_cast<double>(state.iterations()));
    state.counters["longest_frame_ms"] = longestFrame * 1000;
}

// The peer: the same first show decoded on the frame thread, as it was.
void BM_ShowCachedPictureAsOnceOnTheFrameThread(benchmark::State& state)
{
    Fixture fixture;
    const std::string cacheFile = *UserMediaCache::PathFor(fixture.server.Url("/img/photo.png"));
    if (!Files::AtomicWrite(cacheFile, std::span(reinterpret_cast<const std::uint8_t*>(PhotoPng().data()), PhotoPng().size())))
        return state.SkipWithError("the cache file could not be written");
    for (auto _ : state)
        benchmark::DoNotOptimize(UserMediaCache::LoadSprite(cacheFile));
}

// The peer: what the frame thread did with that JPEG before (decode, encode as PNG, durable write).
void BM_JpegPictureWorkAsOnceOnTheFrameThread(benchmark::State& state)
{
    auto file = std::filesystem::temp_directory_path() / ("tavunai-bench-photo-" + std::to_string(::getpid()));
    const std::string& jpeg = PhotoJpeg();
    for (auto _ : state) {
        auto texture = DecodeImage(std::span(reinterpret_cast<const std::uint8_t*>(jpeg.data()), jpeg.size())).Value();
        auto png = EncodePng(texture).Value();
        if (!Files::AtomicWrite(file, png))
            return state.SkipWithError("write failed");
    }
    std::filesystem::remove(file);
}

// A 30-second OGG downloaded as a clip, decoded on the clip loader's worker.
void BM_DownloadOgg30SecondsAsClipFrameThread(benchmark::State& state)
{
    Fixture fixture;
    const std::string url = fixture.server.Url("/audio/card.ogg");
    for (auto _ : state) {
        WebRequest request = WebRequest::Get(url);
        request.SetDownloadHandler(std::make_unique<AudioClipDownload>("card"));
        std::shared_ptr<AudioClip> clip;
        bool done = false;
        auto start = Steady::now();
        std::move(request).Send(fixture.owner, [&](WebRequest& answer) {
            if (auto* download = answer.Download<AudioClipDownload>())
                clip = download->Clip();
            done = true;
        });
        state.SetIterationTime(fixture.FrameSecondsUntil([&] { return done; }));
        fixture.wallSeconds += std::chrono::duration<double>(Steady::now() - start).count();
        if (!clip)
            return state.SkipWithError("the sound did not arrive");
    }
    fixture.Report(state);
}

// The peer: decoding that OGG where the download completed, as before.
void BM_Ogg30SecondsDecodeAsOnceOnTheFrameThread(benchmark::State& state)
{
    const std::string ogg = Ogg30Seconds();
    for (auto _ : state) {
        auto clip = DecodeAudioClip(std::span(reinterpret_cast<const std::uint8_t*>(ogg.data()), ogg.size()), "card");
        if (!clip)
            return state.SkipWithError(clip.Error().c_str());
        benchmark::DoNotOptimize(clip);
    }
}

} // namespace

BENCHMARK(BM_FetchJpegPicture1024x768FrameThread)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FetchPngPicture1024x768FrameThread)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JpegPictureWorkAsOnceOnTheFrameThread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowCachedPicture1024x768FrameThread)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowCachedPictureAsOnceOnTheFrameThread)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DownloadOgg30SecondsAsClipFrameThread)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ogg30SecondsDecodeAsOnceOnTheFrameThread)->Unit(benchmark::kMillisecond);
