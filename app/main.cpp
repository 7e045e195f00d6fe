// The Tavunai app: a window on the first scene of the build list, or, with
// --screenshot, a headless run that saves its last frame as a PNG; either may
// sign in and open another scene first (--sign-in, --open).
#include <SDL.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "account/login/LoginManager.h"
#include "app/AppSettings.h"
#include "app/BuildList.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/net/WebService.h"
#include "engine/platform/DesktopFacebookSdk.h"
#include "engine/platform/DesktopGoogleSignIn.h"
#include "engine/platform/Device.h"
#include "engine/platform/PlatformCallbacks.h"
#include "engine/render/AppWindow.h"
#include "engine/render/OffscreenScreenCapture.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/UiRenderer.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/DataFolder.h"
#include "engine/store/MemoryCredentialStore.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Popups.h"
#include "engine/ui/UiService.h"
#include "engine/ui/WorldFrame.h"
#include "foundation/SignOutReset.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"
#include "widgets/Theme.h"

namespace {

// The exit status when no window can be opened (no display).
constexpr int NoDisplayStatus = 3;

// The back end, the feedback service and the reachability probe of this run.
void ApplyConnectionSettings(const AppSettings& settings)
{
    WendroServiceConstants::SetBackend(settings.backendUrl);
    WendroServiceConstants::SetFeedbackHost(settings.feedbackUrl);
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

// Runs frames until `done` holds, for at most `limit` of real time, waiting
// on the transfers in flight between frames; returns whether it held.
bool RunUntil(engine::Engine& engine, const std::function<bool()>& done, std::chrono::seconds limit)
{
    auto& web = engine::WebService::Current();
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline || engine.QuitRequested())
            return false;
        if (web.InFlightCount() > 0)
            web.WaitForActivity(engine::Seconds(0.05));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1)); // a timed call due later, or a worker's result
        engine.Frame();
    }
    return true;
}

// No request on the wire or waiting for its download's worker, and no SDK
// result on its way (a sign-in stand-in's answer comes frames after its call).
bool Idle()
{
    auto& web = engine::WebService::Current();
    return web.InFlightCount() == 0 && web.EndedCount() == 0 && engine::PlatformCallbacks::PendingCount() == 0;
}

// Logs in as a user would: the e-mail and password in the login screen's form
// (the app's first scene), then its log-in button: the ordinary login request.
bool SignIn(engine::Engine& engine, const AppSettings::Credentials& credentials)
{
    auto& scenes = engine.Scenes();
    LoginManager* login = scenes.ActiveScene() ? scenes.ActiveScene()->FindComponent<LoginManager>() : nullptr;
    if (!login || !login->emailIF || !login->passwordIF) {
        std::cerr << "tavunai: --sign-in: the first scene has no login form\n";
        return false;
    }
    // The screen's own requests (the logo) first: the loading panel covers the form meanwhile.
    RunUntil(engine, Idle, std::chrono::seconds(5));
    login->emailIF->SetText(credentials.email);
    login->passwordIF->SetText(credentials.password);
    login->SubmitBtnClick();
    auto leftLogin = [&] { return scenes.ActiveSceneName() != WendroConstants::LOGIN_SCENE || engine::Popups::Count() > 0; };
    if (!RunUntil(engine, leftLogin, std::chrono::seconds(15)) || scenes.ActiveSceneName() == WendroConstants::LOGIN_SCENE) {
        auto popup = engine::Popups::Top();
        std::cerr << "tavunai: --sign-in failed" << (popup ? ": " + popup->message : std::string(" (no answer)")) << "\n";
        return false;
    }
    engine::Log::Info("tavunai: signed in as " + credentials.email);
    return true;
}

// The scene the run starts on: the build list's first, after the sign-in and
// then the scene to open, when the command line asks for them. False (with a
// message) when one of them fails.
bool OpenStartScene(engine::Engine& engine, const AppSettings& settings)
{
    auto& scenes = engine.Scenes();
    if (!settings.openScene.empty() && scenes.BuildIndexOf(settings.openScene) < 0) {
        std::cerr << "tavunai: --open: no scene \"" << settings.openScene << "\" in the build list (see --scenes)\n";
        return false;
    }
    // A sign-out that did not reach the disk is finished before the login screen looks at "IsLogIn".
    SignOutReset::FinishPending();
    scenes.LoadSceneNow(scenes.SceneNameAt(0));
    // A sign-in or another scene may reach for the secrets at once: the first
    // scene draws until they have loaded.
    if (settings.signIn || !settings.openScene.empty())
        RunUntil(
            engine, [] { return engine::CredentialStore::Shared().Ready(); }, std::chrono::seconds(60));
    if (settings.signIn && !SignIn(engine, *settings.signIn))
        return false;
    for (const auto& [key, value] : settings.storedTexts)
        if (engine::Status stored = engine::PreferenceStore::Shared().SetString(key, value); !stored) {
            std::cerr << "tavunai: --store " << key << ": " << stored.Error() << "\n";
            return false;
        }
    for (const auto& [key, value] : settings.storedInts)
        if (engine::Status stored = engine::PreferenceStore::Shared().SetInt(key, value); !stored) {
            std::cerr << "tavunai: --store-int " << key << ": " << stored.Error() << "\n";
            return false;
        }
    if (settings.openScene.empty())
        return true;
    // A scene whose builder throws is logged; that is a scene that failed to open.
    bool buildFailed = false;
    engine::ScopedLogCapture watch([&](engine::LogLevel level, std::string_view message) {
        buildFailed |= level == engine::LogLevel::Error && message.starts_with("Building scene");
        std::cerr << "[" << engine::LogLevelName(level) << "] " << message << "\n";
    });
    scenes.LoadScene(settings.openScene);
    if (!RunUntil(
            engine, [&] { return scenes.ActiveSceneName() == settings.openScene; }, std::chrono::seconds(5))
        || buildFailed) {
        std::cerr << "tavunai: --open: \"" << settings.openScene << "\" did not open\n";
        return false;
    }
    return true;
}

// Taps the object at `path` of the active scene (as a finger would, at its
// centre) once it shows, for five seconds at most, then lets the requests and
// moves it started settle. False (with a message) when it never shows.
bool TapWhenShown(engine::Engine& engine, const std::string& path)
{
    auto shown = [&]() -> engine::SceneObject* {
        engine::Scene* scene = engine.Scenes().ActiveScene();
        engine::SceneObject* object = scene ? scene->Find(path) : nullptr;
        return object && object->ActiveInHierarchy() ? object : nullptr;
    };
    if (!RunUntil(
            engine, [&] { return shown() != nullptr; }, std::chrono::seconds(5))) {
        std::cerr << "tavunai: --tap: \"" << path << "\" is not shown in \"" << engine.Scenes().ActiveSceneName() << "\"\n";
        return false;
    }
    const engine::Vec2 centre = engine::WorldFrame::Of(*shown()).rect.Center();
    // What runs before the tap goes on (a layout watch): what the tap starts is waited for.
    auto repeating = [&] { return engine.Timers().Count() - engine.Timers().SingleCallCount(); };
    const std::size_t tasksBefore = engine.Tasks().Count(), repeatingBefore = repeating();
    for (bool down : {true, false}) {
        engine::Input::Instance()->PushMouseButton(0, down, centre);
        engine.Frame();
    }
    // A tap may also start a move (a panel sliding in), or a repeating check
    // that ends itself (the feedback form shows once its screenshot is
    // written): they end too, within the five seconds.
    RunUntil(
        engine, [&] { return Idle() && engine.Tasks().Count() <= tasksBefore && repeating() <= repeatingBefore; }, std::chrono::seconds(5));
    return true;
}

int RunHeadless(const AppSettings& settings)
{
    // A screenshot run keeps to a data folder and secrets of its own, never the user's.
    engine::DataFolder::TemporaryForRun dataFolder;
    if (!dataFolder)
        return 1;
    engine::CredentialStore::SetShared(std::make_unique<engine::MemoryCredentialStore>());
    engine::Engine engine;
    engine::Device::SetScreenSize(settings.WindowWidth(), settings.WindowHeight());
    engine::UiService::Install(engine);
    // The screen capture draws off-screen: the run has no window to read back.
    engine.AddService(std::make_unique<engine::OffscreenScreenCapture>());
    Theme::Install();
    SignInStandIns signIn;
    RegisterBuildList(engine.Scenes());
    if (!OpenStartScene(engine, settings))
        return 1;
    engine::OffscreenTarget target(settings.WindowWidth(), settings.WindowHeight());
    if (!target)
        return 1;
    for (int i = 0; i < settings.frames.value_or(3) && !engine.QuitRequested(); ++i)
        engine.Frame();
    // The picture shows the screen once its requests are answered and its
    // timed calls have run (the home screen's request 2 seconds after a token
    // renewal), a few seconds at most. Repeating calls (a player's minute
    // check) go on for as long as the screen.
    RunUntil(
        engine, [&] { return Idle() && engine.Timers().SingleCallCount() == 0; }, std::chrono::seconds(5));
    for (const std::string& path : settings.taps)
        if (!TapWhenShown(engine, path))
            return 1;
    engine.Frame();
    target.Render();
    if (target.Renderer().DrawnGraphics() == 0) {
        std::cerr << "tavunai: \"" << engine.Scenes().ActiveSceneName() << "\" draws nothing\n";
        return 1;
    }
    if (engine::Status saved = target.SavePng(settings.screenshotPath); !saved) {
        std::cerr << "tavunai: " << saved.Error() << "\n";
        return 1;
    }
    engine::Log::Info("tavunai: saved " + settings.screenshotPath);
    return 0;
}

int ListScenes()
{
    engine::Engine engine;
    RegisterBuildList(engine.Scenes());
    for (int i = 0; i < engine.Scenes().SceneCount(); ++i)
        std::cout << engine.Scenes().SceneNameAt(i) << "\n";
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
    // The first scene shows at once. The secrets load on a worker meanwhile
    // (the desktop may ask the user to unlock the keyring first): the login
    // screen's stored-login shortcut waits for them under "Please wait...".
    if (!OpenStartScene(engine, settings))
        return 1;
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
    if (settings->listScenes)
        return ListScenes();
    ApplyConnectionSettings(settings.Value());
    // The desktop has no orientation sensor: the window's shape stands for it.
    engine::Device::SetOrientationFollowsShape(true);
    int rc = settings->screenshotPath.empty() ? RunWindow(settings.Value()) : RunHeadless(settings.Value());
    SDL_Quit();
    return rc;
}
