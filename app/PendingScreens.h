#pragma once

namespace engine {
class SceneManager;
}

// Stand-in scenes for the screens the app does not have yet (the unit path,
// find friends, settings, the forum, content pages), so that every scene change of the
// screens that exist lands somewhere: each says what is missing and offers
// the way back (find friends: the way on).
void AddPendingScreens(engine::SceneManager& scenes);
