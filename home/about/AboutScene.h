#pragma once

namespace engine {
class Scene;
}

// "AboutScene", the content pages: the bar with Back, the menu of pages, the
// scrolled page (its text and picture) and the busy line, one set of controls
// anchored to fit both shapes, with the screen's components (AboutUI,
// AboutController, AboutModel, AccessTokenHandler) on the canvas.
void BuildAboutScene(engine::Scene& scene);
