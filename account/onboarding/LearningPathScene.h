#pragma once

namespace engine {
class Scene;
}

// "LearningPathScene": the first onboarding step, the list of learning paths.
void BuildLearningPathScene(engine::Scene& scene);
