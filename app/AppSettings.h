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
    // --tap PATH (repeatable): before a screenshot, tap these objects in turn.
    std::vector<std::string> taps;
    // --store KEY=VALUE (repeatable): texts stored in the preference store
    // before SCENE opens, as the screen before it would (a chosen unit).
    std::vector<std::pair<std::string, std::string>> storedTexts;
    // --store-int KEY=N (repeatable): the same for the integer keys (the
    // minutes left today).
    std::vector<std::pair<std::string, std::int32_t>> storedInts;
    // --scenes: print the build list's scene names and exit.
    bool listScenes = false;
    bool help = false;

    int WindowWidth() const { return shape == Shape::Landscape ? 960 : 540; }
    int WindowHeight() const { return shape == Shape::Landscape ? 540 : 960; }

    static engine::Result<AppSettings> Parse(const std::vector<std::string>& arguments);
    static const char* Usage();
};
