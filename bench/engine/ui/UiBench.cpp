// Frame and build costs of the UI: the sample scene with its 200-row lists,
// the login screen, and the floor they are measured against: one full-screen
// blended copy on the same software renderer.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/SampleScene.h"
#include "bench/engine/ui/BenchEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/platform/FakeFacebookSdk.h"
#include "engine/platform/FakeGoogleSignIn.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/UiRenderer.h"
#include "engine/store/DataFolder.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

struct SampleEngine : BenchEngine {
    SampleEngine(int width, int height)
        : BenchEngine(width, height, SampleSceneName, BuildSampleScene)
    {
    }
};

// One frame of the sample scene (update, then an off-screen render of every
// widget in view), with the visible list scrolling a little each frame so
// rows enter and leave the view.
void BM_SampleSceneFrame(benchmark::State& state)
{
    int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    SampleEngine sample(width, height);
    OffscreenTarget target(width, height);
    const char* list = width > height ? "Canvas/LandscapePanel/RowListL" : "Canvas/PortraitPanel/RowListP";
    auto* scroll = sample.engine->Scenes().ActiveScene()->Find(list)->GetComponent<ScrollRect>();
    float position = 1;
    for (auto _ : state) {
        position = position <= 0 ? 1 : position - 0.002f;
        scroll->SetVerticalNormalizedPosition(position);
        sample.Step();
        target.Render();
    }
    state.counters["drawn"] = target.Renderer().DrawnGraphics();
}
BENCHMARK(BM_SampleSceneFrame)->Args({960, 540})->Args({540, 960})->Unit(benchmark::kMillisecond);

// Building the sample scene: two layouts of 200 rows each, about 3,000 objects.
void BM_BuildSampleScene(benchmark::State& state)
{
    SampleEngine sample(960, 540);
    for (auto _ : state)
        sample.engine->Scenes().LoadSceneNow(SampleSceneName);
}
BENCHMARK(BM_BuildSampleScene)->Unit(benchmark::kMillisecond);

// The floor: one full-screen copy of a half-transparent picture, blended, on
// the software renderer the off-screen target draws with.
void BM_FullScreenBlendedCopy(benchmark::State& state)
{
    int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    std::vector<Uint32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<Uint32>(i * 2654435761u) | 0x80000000u;
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_FullScreenBlendedCopy)->Args({960, 540})->Args({540, 960})->Unit(benchmark::kMillisecond);

// The login screen with the stand-in sign-in SDKs, on a data folder of its own.
struct LoginScreen {
    struct Setting {
        std::filesystem::path folder = std::filesystem::temp_directory_path() / "tavunai-bench-login-frame";
        Setting()
        {
            DataFolder::SetForTests(folder);
            FakeFacebookSdk::Install();
            FakeGoogleSignIn::Install();
        }
        ~Setting()
        {
            FacebookSdk::SetCurrent(nullptr);
            GoogleSignInBridge::SetCurrent(nullptr);
            DataFolder::SetForTests({});
            std::filesystem::remove_all(folder);
        }
    } setting;
    BenchEngine engine;
    OffscreenTarget target;

    LoginScreen(int width, int height)
        : engine(width, height, "LoginScene")
        , target(width, height)
    {
        engine.Step();
    }
};

// One frame of the login screen (update, then an off-screen render of all of it).
void BM_LoginFrame(benchmark::State& state)
{
    LoginScreen login(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        login.engine.Step();
        login.target.Render();
    }
    state.counters["drawn"] = login.target.Renderer().DrawnGraphics();
}
BENCHMARK(BM_LoginFrame)->Args({960, 540})->Args({540, 960})->Unit(benchmark::kMillisecond);

// A frame of the login screen left alone, as the window runs it: the update,
// then the check that finds no new picture due, so nothing is drawn.
void BM_LoginIdleFrame(benchmark::State& state)
{
    LoginScreen login(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    login.target.Render();
    int drawn = 0;
    for (auto _ : state) {
        login.engine.Step();
        if (login.target.PictureChanged()) {
            login.target.Render();
            ++drawn;
        }
    }
    state.counters["pictures"] = drawn;
}
BENCHMARK(BM_LoginIdleFrame)->Args({960, 540})->Args({540, 960})->Unit(benchmark::kMicrosecond);

} // namespace
