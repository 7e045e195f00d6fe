// The Tavunai app: a window on the first scene of the build list, or, with
// --screenshot, a headless run that saves its last frame as a PNG.
#include <SDL.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/AppSettings.h"
#include "app/BuildList.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/WebService.h"
#include "engine/platform/DesktopFacebookSdk.h"
#include "engine/platform/DesktopGoogleSignIn.h"
#include "engine/platform/Device.h"
#include "engine/render/AppWindow.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/store/CredentialStore.h"
#include "engine/ui/UiService.h"
#include "foundation/SignOutReset.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"
#include "widgets/Theme.h"

namespace {

// The exit status when no window can be opened (no display).
constexpr int NoDisplayStatus = 3;

// The back end and the reachability probe of this run.
void ApplyConnectionSettings(const AppSettings& settings)
{
    WendroServiceConstants::SetBackend(settings.backendUrl);
    if (!settings.probeUrl.empty())
        WendroCommon::ProbeAddress = settings.probeUrl;
    else if (!settings.backendUrl.empty())
        WendroCommon::ProbeAddress = WendroServiceConstants::BackendRoot();
}

// Facebook and Google sign-in on the desktop: stand-ins that sign in with an
// identity of the back end's stand-in provider (the devserver has one). They
// live as long as the engine that delivers their answers.
class SignInStandIns {
public:
    SignInStandIns()
    {
        std::string provider = WendroServiceConstants::BASE_URL + "devprovider/signin.json";
        engine::FacebookSdk::SetCurrent(std::make_unique<engine::DesktopFacebookSdk>(provider));
        engine::GoogleSignInBridge::SetCurrent(std::make_unique<engine::DesktopGoogleSignIn>(provider));
    }
    ~SignInStandIns()
    {
        engine::FacebookSdk::SetCurrent(nullptr);
        engine::GoogleSignInBridge::SetCurrent(nullptr);
    }
    SignInStandIns(const SignInStandIns&) = delete;
    SignInStandIns& operator=(const SignInStandIns&) = delete;
};

int RunHeadless(const AppSettings& settings)
{
    engine::Engine engine;
    engine::Device::SetScreenSize(settings.WindowWidth(), settings.WindowHeight());
    engine::UiService::Install(engine);
    Theme::Install();
    SignInStandIns signIn;
    RegisterBuildList(engine.Scenes());
    SignOutReset::FinishPending();
    engine.Scenes().LoadSceneNow(engine.Scenes().SceneNameAt(0));
    engine::OffscreenTarget target(settings.WindowWidth(), settings.WindowHeight());
    if (!target)
        return 1;
    for (int i = 0; i < settings.frames.value_or(3) && !engine.QuitRequested(); ++i)
        engine.Frame();
    // The picture shows the screen once its requests are answered (a few seconds at most).
    auto& web = engine::WebService::Current();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (web.InFlightCount() > 0 && std::chrono::steady_clock::now() < deadline && !engine.QuitRequested()) {
        web.WaitForActivity(engine::Seconds(0.05));
        engine.Frame();
    }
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
    if (!window) {
        std::cerr << "tavunai: " << window.Error() << "\n"
                  << "tavunai: to run without a display, render headless: tavunai --screenshot FILE [--frames N]\n";
        return NoDisplayStatus;
    }
    engine::UiService::Install(engine);
    Theme::Install();
    SignInStandIns signIn;
    RegisterBuildList(engine.Scenes());
    // The secrets load on a worker; the desktop may ask the user to unlock the
    // keyring first, and the window keeps drawing until it is done.
    for (engine::CredentialStore& secrets = engine::CredentialStore::Shared(); !secrets.Ready() && !engine.QuitRequested();)
        engine.Frame();
    // A sign-out that did not reach the disk is finished before the login screen looks at "IsLogIn".
    SignOutReset::FinishPending();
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
    // The desktop has no orientation sensor: the window's shape stands for it.
    engine::Device::SetOrientationFollowsShape(true);
    int rc = settings->screenshotPath.empty() ? RunWindow(settings.Value()) : RunHeadless(settings.Value());
    SDL_Quit();
    return rc;
}
