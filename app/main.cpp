// The Tavunai app: a window on the first scene of the build list, or, with
// --screenshot, a headless run that saves its last frame as a PNG.
#include <SDL.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/AppSettings.h"
#include "app/SampleScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/render/AppWindow.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/UiService.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroServiceConstants.h"

namespace {

// The back end and the reachability probe of this run.
void ApplyConnectionSettings(const AppSettings& settings)
{
    WendroServiceConstants::SetBackend(settings.backendUrl);
    if (!settings.probeUrl.empty())
        WendroCommon::ProbeAddress = settings.probeUrl;
    else if (!settings.backendUrl.empty())
        WendroCommon::ProbeAddress = WendroServiceConstants::BackendRoot();
}

void AddScenes(engine::Engine& engine)
{
    // The login scene takes the first place once it exists.
    engine.Scenes().AddScene(SampleSceneName, BuildSampleScene);
}

int RunHeadless(const AppSettings& settings)
{
    engine::Engine engine;
    engine::Device::SetScreenSize(settings.WindowWidth(), settings.WindowHeight());
    engine::UiService::Install(engine);
    AddScenes(engine);
    engine.Scenes().LoadSceneNow(engine.Scenes().SceneNameAt(0));
    engine::OffscreenTarget target(settings.WindowWidth(), settings.WindowHeight());
    if (!target)
        return 1;
    for (int i = 0; i < settings.frames.value_or(3) && !engine.QuitRequested(); ++i)
        engine.Frame();
    target.Render();
    if (engine::Status saved = target.SavePng(settings.screenshotPath); !saved) {
        std::cerr << "tavunai: " << saved.Error() << "\n";
        return 1;
    }
    engine::Log::Info("tavunai: saved " + settings.screenshotPath);
    return 0;
}

int RunWindow(const AppSettings& settings)
{
    engine::Engine engine;
    auto& window = engine.AddService(std::make_unique<engine::AppWindow>(engine, "Tavunai", settings.WindowWidth(), settings.WindowHeight()));
    if (!window)
        return 1;
    engine::UiService::Install(engine);
    AddScenes(engine);
    engine.Scenes().LoadSceneNow(engine.Scenes().SceneNameAt(0));
    for (int i = 0; !engine.QuitRequested() && (!settings.frames || i < *settings.frames); ++i)
        engine.Frame();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    auto settings = AppSettings::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!settings) {
        std::cerr << "tavunai: " << settings.Error() << "\n" << AppSettings::Usage();
        return 2;
    }
    if (settings->help) {
        std::cout << AppSettings::Usage();
        return 0;
    }
    ApplyConnectionSettings(settings.Value());
    int rc = settings->screenshotPath.empty() ? RunWindow(settings.Value()) : RunHeadless(settings.Value());
    SDL_Quit();
    return rc;
}
