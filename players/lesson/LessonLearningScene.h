#pragma once

namespace engine {
class Scene;
}

// "LessonLearningScene": the lesson player in both layouts. Landscape: the
// step list in a column at the left, the lesson or exercise beside it, Next
// and Previous under it. Portrait: the step list in a strip under the header,
// the content below it, the navigation at the bottom.
void BuildLessonLearningScene(engine::Scene& scene);
