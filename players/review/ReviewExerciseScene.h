#pragma once

namespace engine {
class Scene;
}

// "ReviewExerciseScene": the review player in both layouts.
void BuildReviewExerciseScene(engine::Scene& scene);
