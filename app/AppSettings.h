#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Result.h"

// What the command line sets for one run of the app.
struct AppSettings {
    enum class Shape { Landscape, Portrait };

    Shape shape = Shape::Landscape;
    // Back-end root given with --backend; empty: the compiled-in one.
    std::string backendUrl;
    // Host of the feedback service given with --feedback; empty: the compiled-in one.
    std::string feedbackUrl;
    // Address of the reachability probe given with --probe; empty: the back end's
    // root when --backend is given, else the compiled-in one.
    std::string probeUrl;
    // --screenshot FILE --frames N: render N frames headless, save the last, exit.
    std::string screenshotPath;
    std::optional<int> frames;
    // --sign-in EMAIL:PASSWORD: log in through the login screen first.
    struct Credentials {
        std::string email;
        std::string password;
    };
    std::optional<Credentials> signIn;
    // --open SCENE: the scene to show once started (and signed in).
    std::string openScene;
    // What a screenshot run does, in order, before the picture: the state a
    // learner's taps, typing and pauses make.
    struct Action {
        enum class Kind {
            Tap,      // --tap PATH: the object at PATH of the scene
            TapLabel, // --tap-label TEXT: the shown button whose label reads TEXT (a popup's "OK", an option)
            TapNamed, // --tap-named NAME: the shown object of that name (in either layout)
            Type,     // --type TEXT: typed on the desktop's keyboard
            Wait,     // --wait SECONDS: frames for that long (a recording)
            Pinch,    // --pinch NOTCHES: Ctrl + wheel at the screen's centre (a zoom)
        };
        Kind kind;
        std::string text; // the path, label or text; the seconds or notches as written
        double number = 0;
    };
    std::vector<Action> actions;
    // --store KEY=VALUE (repeatable): texts stored in the preference store
    // before SCENE opens, as the screen before it would (a chosen unit).
    std::vector<std::pair<std::string, std::string>> storedTexts;
    // --store-int KEY=N (repeatable): the same for the integer keys (the
    // minutes left today).
    std::vector<std::pair<std::string, std::int32_t>> storedInts;
    // --script FILE (or -): a run in the window that follows the commands of
    // FILE, or of standard input (app/ScriptRun.h).
    std::string scriptPath;
    // --fake-microphone: recordings hear a steady tone instead of the device.
    bool fakeMicrophone = false;
    // --scenes: print the build list's scene names and exit.
    bool listScenes = false;
    bool help = false;

    int WindowWidth() const { return shape == Shape::Landscape ? 960 : 540; }
    int WindowHeight() const { return shape == Shape::Landscape ? 540 : 960; }

    static engine::Result<AppSettings> Parse(const std::vector<std::string>& arguments);
    static const char* Usage();
};
