// Build and frame costs of the content pages ("AboutScene").
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/engine/ui/BenchEngine.h"
#include "bench/engine/ui/SceneBench.h"
#include "engine/core/ProcessWide.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/media/ImageCodec.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/UiRenderer.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Files.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popups.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"
#include "home/about/AboutController.h"
#include "home/about/AboutUI.h"

using namespace engine;
using WC = WendroConstants;

namespace {

const std::filesystem::path Fixtures = std::filesystem::path(TAVUNAI_FIXTURE_MEDIA).parent_path();

// A signed-in user on a network that is down: the screen's request fails at
// once (its alert is pressed away) and the fixture's pages are handed to the
// screen as their answer would be.
struct OfflineAbout {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "tavunai-bench-about";

    OfflineAbout()
    {
        ProcessState::Reset();
        std::filesystem::remove_all(folder);
        DataFolder::SetForTests(folder);
        (void)PreferenceStore::Shared().SetString(WC::USERID, "1");
        WendroCommon::ProbeAddress = "http://127.0.0.1:1/";
        WendroServiceConstants::SetBackend("http://127.0.0.1:1/");
        WC::ACCESS_TOKEN = "bench";
    }
    ~OfflineAbout()
    {
        ProcessState::Reset();
        std::filesystem::remove_all(folder);
    }

    // The content pages' answer as the devserver sends it, pictures on a closed port.
    static std::string Answer()
    {
        auto text = Files::ReadText(Fixtures / "pages.json");
        nlohmann::json pages = nlohmann::json::parse(text ? text.Value() : std::string("{}"), nullptr, false)["pages"];
        for (auto& page : pages)
            if (page["imgMobile"].is_string())
                page["imgMobile"] = "http://127.0.0.1:1/backend/img/page-project.png";
        return nlohmann::json {{"message", "valid token"}, {"data", {{"status", true}, {"message", ""}, {"results", pages}}}}.dump();
    }
};

// Building "AboutScene" (the bar, the menu, the page, every component woken),
// then unloading it for an empty scene.
void BM_BuildAboutScene(benchmark::State& state)
{
    OfflineAbout about;
    MeasureSceneBuild(state, WC::ABOUT_SCENE);
}
BENCHMARK(BM_BuildAboutScene)->Unit(benchmark::kMicrosecond);

// One frame of the project page: its text and its picture under it, in the
// scrolled column (update, then an off-screen render of all of it).
void BM_AboutFrame(benchmark::State& state)
{
    int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    OfflineAbout about;
    BenchEngine bench(width, height, std::string(WC::ABOUT_SCENE));
    for (int i = 0; i < 30 && Popups::Count() == 0; ++i)
        bench.Step();
    while (Popups::Count() > 0)
        (void)Popups::PressOnlyButton();
    SceneObject& canvas = *bench.engine->Scenes().ActiveScene()->Find("Canvas");
    canvas.GetComponent<AboutController>()->ReturnResponds(OfflineAbout::Answer(), AboutController::AboutTag);
    for (int i = 0; i < 30; ++i) // the picture's failed download
        bench.Step();
    // The picture as its download would show it.
    auto* ui = canvas.GetComponent<AboutUI>();
    auto bytes = Files::ReadBytes(std::filesystem::path(TAVUNAI_FIXTURE_MEDIA) / "img" / "page-project.png");
    auto picture = bytes ? DecodeImage(bytes.Value()) : Result<Texture>::Failure("no picture");
    if (picture) {
        ui->aboutImage->SetActive(true);
        ui->aboutImage->GetComponent<Image>()->SetSprite(Sprite::FromTexture(std::make_shared<Texture>(std::move(picture).Value())));
    }
    ui->UpdateAboutScroll();
    bench.Step();
    MeasureFrames(state, bench, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_AboutFrame)->Args({960, 540})->Args({540, 960})->Unit(benchmark::kMillisecond);

} // namespace
