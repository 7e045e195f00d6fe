// Build and frame costs of the settings screen ("SettingScene").
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "account/settings/SettingController.h"
#include "account/settings/SettingUI.h"
#include "bench/engine/ui/BenchEngine.h"
#include "engine/core/ProcessWide.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/net/WebService.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/UiRenderer.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Popups.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"

using namespace engine;
using WC = WendroConstants;
using nlohmann::json;

namespace {

constexpr const char* Media = "http://127.0.0.1:1/backend/img/";

// The demo user's record as the user-record answer carries it, its pictures
// at an address that answers nothing (they are in the media cache).
std::string UserAnswer()
{
    const std::string img = Media;
    json user = {{"id", 1}, {"name", "Mira Talven"}, {"email", "demo@tavunai.test"}, {"fb_status", "0"}, {"google_status", "0"},
        {"learningpath_id", 1}, {"learningspeed_id", 2},
        {"usersetting",
            {{"profile_desc", "Learning Veyari to talk with my grandmother."}, {"location", "Sorrel Bay"}, {"push_notification", "1"},
                {"email_notification", "1"}, {"news_event", "0"}, {"motivation", "1"}, {"FormatedMotivationTime", "07:30:PM"},
                {"age_over_adult", "1"}, {"parental_lock_on", "0"}, {"public_profile", "1"}, {"public_leaderboard", "1"}, {"audio_archive", "1"},
                {"hearing", "0"}, {"FullProfileImageUrl", img + "profile-1.png"}}},
        {"badge",
            {{"socialpoint", 120}, {"firebadges", {{"fire_days", 4}}},
                {"levelbadge", json::array({{{"name", "Level 1"}, {"image", img + "badge-level-1.png"}, {"status", true}}})}}},
        {"userimages",
            json::array({{{"id", 11}, {"image", "gallery-1.png"}, {"FullImageUrl", img + "gallery-1.png"}},
                {{"id", 12}, {"image", "gallery-2.png"}, {"FullImageUrl", img + "gallery-2.png"}}})}};
    return json {{"message", "valid token"}, {"data", {{"status", true}, {"message", ""}, {"results", json::array({user})}}}}.dump();
}

// A signed-in demo user whose pictures are in the media cache, on a network
// that is down: the screen starts without a request (its alert pressed away)
// and is filled from the user-record answer handed to its controller.
struct SignedInSettings {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "tavunai-bench-settings";

    SignedInSettings()
    {
        ProcessState::Reset();
        std::filesystem::remove_all(folder);
        DataFolder::SetForTests(folder);
        const std::filesystem::path media = std::filesystem::path(TAVUNAI_FIXTURE_MEDIA) / "img";
        const std::filesystem::path user = folder / "Tavunai_1";
        std::filesystem::create_directories(user / "GalleryImage");
        for (const char* picture : {"profile-1.png", "badge-level-1.png"})
            std::filesystem::copy_file(media / picture, user / picture);
        for (const char* picture : {"gallery-1.png", "gallery-2.png"})
            std::filesystem::copy_file(media / picture, user / "GalleryImage" / picture);
        (void)PreferenceStore::Shared().SetString(WC::USERID, "1");
        (void)PreferenceStore::Shared().SetString(WC::USERTYPEKEY, "site");
        WendroCommon::ProbeAddress = "http://127.0.0.1:1/";
        WendroServiceConstants::SetBackend("http://127.0.0.1:1/backend/api/");
        WC::ACCESS_TOKEN = "bench";
    }
    ~SignedInSettings()
    {
        ProcessState::Reset();
        std::filesystem::remove_all(folder);
    }
};

// The screen filled from the demo user's record handed to its controller.
// The list requests it sends fail at once (nothing answers there): their alerts go.
SettingController& Fill(BenchEngine& bench)
{
    auto& controller = *bench.engine->Scenes().ActiveScene()->Find("Canvas")->GetComponent<SettingController>();
    controller.ReturnResponds(UserAnswer(), SettingController::UserDetailsTag);
    while (WebService::Current().InFlightCount() > 0 || Popups::Count() > 0) {
        bench.Step();
        while (Popups::Count() > 0)
            (void)Popups::PressOnlyButton();
    }
    bench.Step();
    return controller;
}

// Building "SettingScene" (both layouts, the six tabs, the modal panels, every
// component woken), then unloading it for an empty scene.
void BM_BuildSettingScene(benchmark::State& state)
{
    SignedInSettings settings;
    BenchEngine bench(960, 540, "Empty", [](Scene&) {});
    for (auto _ : state) {
        bench.engine->Scenes().LoadSceneNow(WC::SETTING_SCENE);
        bench.engine->Scenes().LoadSceneNow("Empty");
    }
    Popups::CloseAll();
}
BENCHMARK(BM_BuildSettingScene)->Unit(benchmark::kMicrosecond);

// One frame of the filled Profile tab: update, then an off-screen render of all of it.
void BM_SettingFrame(benchmark::State& state)
{
    int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    SignedInSettings settings;
    BenchEngine bench(width, height, std::string(WC::SETTING_SCENE));
    Fill(bench);
    OffscreenTarget target(width, height);
    for (auto _ : state) {
        bench.Step();
        target.Render();
    }
    state.counters["drawn"] = target.Renderer().DrawnGraphics();
}
BENCHMARK(BM_SettingFrame)->Args({960, 540})->Args({540, 960})->Unit(benchmark::kMillisecond);

// A list answer of `count` records, as the devserver sends the paths or (with minutes) the speeds.
std::string ListAnswer(int count, bool speeds)
{
    json results = json::array();
    for (int id = 1; id <= count; ++id) {
        json record = {{"id", id}, {"label", "Learning " + std::to_string(id)}, {"description", "Greetings, home, numbers, colours and stories."}};
        if (speeds)
            record["minutes"] = 10 * id;
        results.push_back(std::move(record));
    }
    return json {{"message", "valid token"}, {"data", {{"status", true}, {"message", ""}, {"results", results}}}}.dump();
}

// One frame of the Learning tab with both lists built (three paths in the
// open drop-down, four speeds): update, then an off-screen render of all of it.
void BM_SettingLearningFrame(benchmark::State& state)
{
    int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    SignedInSettings settings;
    BenchEngine bench(width, height, std::string(WC::SETTING_SCENE));
    SceneObject& canvas = *bench.engine->Scenes().ActiveScene()->Find("Canvas");
    auto& controller = Fill(bench);
    controller.ReturnResponds(ListAnswer(4, true), SettingController::LearningSpeedListTag);
    controller.ReturnResponds(ListAnswer(3, false), SettingController::LearningPathListTag);
    auto& ui = *canvas.GetComponent<SettingUI>();
    ui.LearningBtnClick();
    ui.LearningPathBtnClick();
    for (int i = 0; i < 30; ++i) // the side menu's slide ends
        bench.Step();
    OffscreenTarget target(width, height);
    for (auto _ : state) {
        bench.Step();
        target.Render();
    }
    state.counters["drawn"] = target.Renderer().DrawnGraphics();
}
BENCHMARK(BM_SettingLearningFrame)->Args({960, 540})->Args({540, 960})->Unit(benchmark::kMillisecond);

// A gallery picture's upload from a 4000 x 3000 picture: scaled to 512 x 384,
// encoded as PNG, then as Base64 text.
void BM_GalleryUpload4000x3000(benchmark::State& state)
{
    Texture picture(4000, 3000);
    for (int y = 0; y < 3000; ++y)
        for (int x = 0; x < 4000; ++x)
            picture.SetPixel(x, y, Color {static_cast<float>(x) / 4000, static_cast<float>(y) / 3000, 0.5f, 1});
    std::size_t length = 0;
    for (auto _ : state) {
        const auto [width, height] = SettingUI::GalleryImageSize(picture.Width(), picture.Height());
        std::string text = SettingUI::UploadText(WendroCommon::ScaleTexture(picture, width, height));
        length = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["base64"] = static_cast<double>(length);
}
BENCHMARK(BM_GalleryUpload4000x3000)->Unit(benchmark::kMillisecond);

} // namespace
