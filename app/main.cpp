// The Tavunai app. For now it runs the engine's frame loop headless for a
// number of frames; the window, the devserver and the screens arrive with
// the engine's UI and the app's scenes.
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

int main(int argc, char** argv)
{
    int frames = 60;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--frames" && i + 1 < argc)
            frames = std::atoi(argv[++i]);
        else if (arg == "--help") {
            std::cout << "usage: tavunai [--frames N]\n";
            return 0;
        }
    }
    engine::Engine engine;
    engine.Scenes().AddScene("Empty", [](engine::Scene& scene) { scene.CreateRoot("Canvas"); });
    engine.Scenes().LoadSceneNow("Empty");
    for (int i = 0; i < frames && !engine.QuitRequested(); ++i)
        engine.Frame();
    engine::Log::Info("tavunai: ran " + std::to_string(frames) + " frames");
    return 0;
}
