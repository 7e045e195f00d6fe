#pragma once

namespace engine {
class Scene;
}

// "LessonLearningPathDetailsScene", the unit path: both layouts (the portrait
// one with its side panel of levels), the row templates, the loading panel and
// the screen's components (LessonLearningPathUI, LessonLearningPathController,
// LessonLearningPathModel, AccessTokenHandler) on the canvas.
void BuildLessonLearningPathDetailsScene(engine::Scene& scene);
