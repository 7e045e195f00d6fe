#pragma once

#include <string_view>

namespace engine {
class SceneManager;
}

// A stand-in scene for a screen the app does not have yet (settings, the
// forum), so that every scene change of the screens that exist lands
// somewhere: it says what is missing and offers the way back. The build list
// adds each in its screen's place; a name without a placeholder adds nothing.
void AddPendingScreen(engine::SceneManager& scenes, std::string_view scene);
