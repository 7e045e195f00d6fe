#pragma once

namespace engine {
class Scene;
}

// "ProgressScene": both layouts of the progress screen (the progress tab with
// its badges and the leaderboard), the triad on "Canvas".
void BuildProgressScene(engine::Scene& scene);
