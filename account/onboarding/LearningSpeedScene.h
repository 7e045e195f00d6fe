#pragma once

namespace engine {
class Scene;
}

// "LearningSpeedScene": the second onboarding step, the list of learning speeds.
void BuildLearningSpeedScene(engine::Scene& scene);
