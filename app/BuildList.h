#pragma once

namespace engine {
class SceneManager;
}

// The app's build list: every scene once, in build order, the login scene
// first (the app opens on it). The app, the benchmarks and the app's test
// harness all register their scenes here, so a scene added to this list is at
// once reachable from every screen, from `tavunai --open`, from the
// screenshots and from the tests. It also starts what follows the scenes for
// the whole run (PREVIOUS_SCENE), so call it once per engine, before the first
// scene loads.
void RegisterBuildList(engine::SceneManager& scenes);
