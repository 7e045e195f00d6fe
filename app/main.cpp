// The Tavunai app: a window on the first scene of the build list, or, with
// --screenshot, a headless run that saves its last frame as a PNG; either may
// sign in and open another scene first (--sign-in, --open).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "account/login/LoginManager.h"
#include "app/AppSettings.h"
#include "app/BuildList.h"
#include "app/SceneLookup.h"
#include "app/ScriptRun.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/media/FakeMicrophone.h"
#include "engine/media/Microphone.h"
#include "engine/media/SdlMicrophone.h"
#include "engine/net/WebService.h"
#include "engine/platform/DesktopFacebookSdk.h"
#include "engine/platform/DesktopGoogleSignIn.h"
#include "engine/platform/Device.h"
#include "engine/platform/ExitSignals.h"
#include "engine/platform/PlatformCallbacks.h"
#include "engine/render/AppWindow.h"
#include "engine/render/OffscreenScreenCapture.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/UiRenderer.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/DataFolder.h"
#include "engine/store/MemoryCredentialStore.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/DesktopPicturePicker.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Popups.h"
#include "engine/ui/Text.h"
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

// The phone's platform parts on the desktop: Facebook and Google sign-in by
// stand-ins that sign in with an identity of the back end's stand-in provider
// (the devserver has one), and the picture picker by a file chooser. They
// live as long as the engine that delivers their answers.
class SignInStandIns {
public:
    SignInStandIns()
    {
        std::string provider = WendroServiceConstants::BASE_URL + "devprovider/signin.json";
        engine::FacebookSdk::SetCurrent(std::make_unique<engine::DesktopFacebookSdk>(provider));
        engine::GoogleSignInBridge::SetCurrent(std::make_unique<engine::DesktopGoogleSignIn>(provider));
        engine::PicturePicker::SetCurrent(std::make_unique<engine::DesktopPicturePicker>());
    }
    ~SignInStandIns()
    {
        engine::FacebookSdk::SetCurrent(nullptr);
        engine::GoogleSignInBridge::SetCurrent(nullptr);
        engine::PicturePicker::SetCurrent(nullptr);
    }
    SignInStandIns(const SignInStandIns&) = delete;
    SignInStandIns& operator=(const SignInStandIns&) = delete;
};

// The clock of a screenshot run: real time, plus the time it skips while it
// waits with nothing on the wire, so a screen's timed calls (a token check two
// seconds on) and moves come due at once; answers still take their real time.
class SkippingClock final : public engine::Clock {
public:
    double NowSeconds() const override { return m_real.NowSeconds() + m_skipped; }
    void Skip(engine::Seconds by) { m_skipped += by.count(); }

private:
    engine::SystemClock m_real;
    double m_skipped = 0;
};

// Set while a screenshot run's engine lives.
SkippingClock* g_skipping = nullptr;

// Runs frames until `done` holds, for at most `limit` of real time, waiting
// on the transfers in flight between frames; returns whether it held.
bool RunUntil(engine::Engine& engine, const std::function<bool()>& done, std::chrono::seconds limit)
{
    auto& web = engine::WebService::Current();
    auto deadline = std::chrono::steady_clock::now() + limit;
    // Skipped time stays well short of what the idle check waits for (two minutes).
    constexpr double SkipFrame = 1.0 / 30;
    int skips = 0;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline || engine.QuitRequested())
            return false;
        if (web.InFlightCount() > 0)
            web.WaitForActivity(engine::Seconds(0.05));
        else if (g_skipping && ++skips * SkipFrame <= 20)
            g_skipping->Skip(engine::Seconds(SkipFrame)); // a frame of a 30th of a second, at once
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
    auto leftLogin = [&] { return scenes.ActiveSceneName() != WendroConstants::LOGIN_SCENE || engine::Popups::Count() > 0; };
    login->SubmitBtnClick();
    (void)RunUntil(engine, leftLogin, std::chrono::seconds(15));
    if (scenes.ActiveSceneName() == WendroConstants::LOGIN_SCENE) {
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

// What runs before an action and goes on (a screen's layout watch, its
// minute check): what the action starts is waited for beyond it.
struct Running {
    std::size_t tasks = 0;
    std::size_t repeating = 0;

    static std::size_t RepeatingCalls(engine::Engine& engine) { return engine.Timers().Count() - engine.Timers().SingleCallCount(); }
    static Running Now(engine::Engine& engine) { return {engine.Tasks().Count(), RepeatingCalls(engine)}; }
};

// Lets what an action started settle: the requests it sent, the timed calls
// it set, the moves and other tasks it began (a panel sliding in, a sound)
// and a repeating check that ends itself (the feedback form shows once its
// screenshot is written), five seconds at most.
void Settle(engine::Engine& engine, Running before)
{
    RunUntil(
        engine,
        [&] {
            return Idle() && engine.Tasks().Count() <= before.tasks && Running::RepeatingCalls(engine) <= before.repeating
                && engine.Timers().SingleCallCount() == 0;
        },
        std::chrono::seconds(5));
}

// A tap as a finger makes it, at the centre of `object`, then what it started settles.
void TapAtCentre(engine::Engine& engine, const engine::SceneObject& object)
{
    const Running before = Running::Now(engine);
    const engine::Vec2 centre = engine::WorldFrame::Of(object).rect.Center();
    for (bool down : {true, false}) {
        engine::Input::Instance()->PushMouseButton(0, down, centre);
        engine.Frame();
    }
    Settle(engine, before);
}

// What a tap action aims at, once it shows: the shown button of the label,
// the shown object of the name (in either layout), or the object at the path.
engine::SceneObject* TapTarget(engine::Engine& engine, const AppSettings::Action& action)
{
    using Kind = AppSettings::Action::Kind;
    engine::Scene* active = engine.Scenes().ActiveScene();
    if (action.kind == Kind::TapLabel)
        return SceneLookup::ButtonLabelled(engine, action.text);
    if (action.kind == Kind::TapNamed)
        return SceneLookup::ObjectNamed(engine, action.text, SceneLookup::Reach::Tappable);
    engine::SceneObject* object = active ? active->Find(action.text) : nullptr;
    return object && object->ActiveInHierarchy() ? object : nullptr;
}

// Taps the action's target once it shows, within 5 seconds; false (with a message) when it never does.
bool Tap(engine::Engine& engine, const AppSettings::Action& action)
{
    using Kind = AppSettings::Action::Kind;
    const std::string scene = engine.Scenes().ActiveSceneName();
    if (!RunUntil(
            engine, [&] { return TapTarget(engine, action) != nullptr; }, std::chrono::seconds(5))) {
        std::cerr << "tavunai: "
                  << (action.kind == Kind::Tap               ? "--tap: nothing at \""
                             : action.kind == Kind::TapLabel ? "--tap-label: no button \""
                                                             : "--tap-named: nothing named \"")
                  << action.text << "\" is shown in \"" << scene << "\"\n";
        return false;
    }
    TapAtCentre(engine, *TapTarget(engine, action));
    return true;
}

// Ctrl + wheel at the screen's centre: a notch a frame, then the fingers lift.
void Pinch(engine::Engine& engine, double notches)
{
    const Running before = Running::Now(engine);
    engine::Input& input = *engine::Input::Instance();
    const engine::Vec2 screen = engine::Device::ScreenSize();
    input.PushMouseMove({screen.x / 2, screen.y / 2});
    input.PushPinch(static_cast<float>(notches));
    for (int i = 0; i < static_cast<int>(std::abs(notches)) + 3; ++i)
        engine.Frame();
    Settle(engine, before);
}

// One action of a screenshot run (see AppSettings::Action). False (with a
// message) when what it taps never shows.
bool Act(engine::Engine& engine, const AppSettings::Action& action)
{
    using Kind = AppSettings::Action::Kind;
    switch (action.kind) {
    case Kind::Tap:
    case Kind::TapLabel:
    case Kind::TapNamed: return Tap(engine, action);
    case Kind::Type: {
        const Running before = Running::Now(engine);
        engine::Input::Instance()->PushText(action.text);
        engine.Frame();
        Settle(engine, before);
        return true;
    }
    case Kind::Wait: {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(action.number);
        RunUntil(
            engine, [&] { return std::chrono::steady_clock::now() >= until; }, std::chrono::seconds(61));
        return true;
    }
    case Kind::Pinch: Pinch(engine, action.number); return true;
    }
    return true;
}

int RunHeadless(const AppSettings& settings)
{
    // A screenshot run keeps to a data folder and secrets of its own, never the user's.
    engine::DataFolder::TemporaryForRun dataFolder;
    if (!dataFolder)
        return 1;
    engine::CredentialStore::SetShared(std::make_unique<engine::MemoryCredentialStore>());
    auto clock = std::make_unique<SkippingClock>();
    struct Skipping {
        explicit Skipping(SkippingClock* clock) { g_skipping = clock; }
        ~Skipping() { g_skipping = nullptr; }
        Skipping(const Skipping&) = delete;
        Skipping& operator=(const Skipping&) = delete;
    } skipping(clock.get());
    engine::Engine engine(std::move(clock));
    // No sound card either: the microphone records silence (a recording's states can be shown).
    engine.AddService(std::make_unique<engine::Microphone>(std::make_unique<engine::SdlMicrophone>(engine::AudioDriver::Dummy)));
    engine.AddService(std::make_unique<engine::ExitSignals>(engine));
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
    if (engine.QuitRequested()) {
        std::cerr << "tavunai: stopped before the screenshot\n";
        return 1;
    }
    for (const AppSettings::Action& action : settings.actions)
        if (!Act(engine, action))
            return 1;
    engine.Frame();
    target.Render();
    if (target.Renderer().DrawnGraphics() == 0 || target.OneColour()) { // a blank picture fails the run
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

// A microphone for a machine without one (a driven run in CI): it hears a steady 440 Hz tone.
void AddFakeMicrophone(engine::Engine& engine)
{
    auto tone = [](double seconds) { return 0.3f * static_cast<float>(std::sin(2 * 3.14159265358979 * 440 * seconds)); };
    engine.AddService(std::make_unique<engine::Microphone>(
        std::make_unique<engine::FakeMicrophone>(std::vector<std::string> {"Fake microphone"}, engine::MicrophoneCaps {}, tone)));
}

int RunWindow(const AppSettings& settings)
{
    engine::Engine engine;
    // A scripted run ends with its script, so it may run where nothing shows.
    const auto offscreen = settings.scriptPath.empty() ? engine::AppWindow::Offscreen::Refused : engine::AppWindow::Offscreen::Allowed;
    // Before the window: SDL then leaves the two signals to it.
    engine.AddService(std::make_unique<engine::ExitSignals>(engine));
    auto& window = engine.AddService(std::make_unique<engine::AppWindow>(engine, "Tavunai", settings.WindowWidth(), settings.WindowHeight(), offscreen));
    if (!window) {
        std::cerr << "tavunai: " << window.Error() << "\n"
                  << "tavunai: to run without a display, render headless: tavunai --screenshot FILE [--frames N]\n";
        return NoDisplayStatus;
    }
    engine::UiService::Install(engine);
    if (settings.fakeMicrophone)
        AddFakeMicrophone(engine);
    Theme::Install();
    SignInStandIns signIn;
    RegisterBuildList(engine.Scenes());
    // The first scene shows at once. The secrets load on a worker meanwhile
    // (the desktop may ask the user to unlock the keyring first): the login
    // screen's stored-login shortcut waits for them under "Please wait...",
    // and a token renewal waits for them too.
    (void)engine::CredentialStore::Shared();
    if (!OpenStartScene(engine, settings))
        return 1;
    if (!settings.scriptPath.empty())
        return ScriptRun::Run(engine, settings.scriptPath, [&](const std::vector<std::string>& options) {
            auto actions = AppSettings::Parse(options);
            for (const AppSettings::Action& action : actions ? actions->actions : std::vector<AppSettings::Action> {})
                if (!Act(engine, action))
                    return false;
            return static_cast<bool>(actions);
        });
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
    // Whatever the keyring does, the exit waits for it a second at most.
    engine::CredentialStore::CloseShared();
    SDL_Quit();
    return rc;
}
