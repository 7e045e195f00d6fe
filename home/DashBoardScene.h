#pragma once

namespace engine {
class Scene;
}

// "DashBoardScene", the home screen: both layouts, the user menu, the busy
// overlay and the screen's components (DashboardUI, DashboardController,
// DashboardModel, AccessTokenHandler) on the canvas.
void BuildDashBoardScene(engine::Scene& scene);
