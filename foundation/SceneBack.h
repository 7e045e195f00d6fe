#pragma once

#include <string>
#include <string_view>

// The back buttons that return to the scene their screen was opened from (the
// review, the forum, the content pages, the placeholders of screens to come):
// PREVIOUS_SCENE names it. Where it names nothing to return to (empty, a scene
// the build list does not have, or the screen's own scene, as after a scene
// that reloaded itself), the learner goes home when signed in ("IsLogIn"
// "true"), else to the login scene, so no back button ever strands them on a
// scene they cannot use.
struct SceneBack {
    // The scene a back button of `ownScene` opens.
    static std::string Target(std::string_view ownScene);
    // Loads Target(ownScene) in the background.
    static void Open(std::string_view ownScene);
};
