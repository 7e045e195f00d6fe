#pragma once

namespace engine {
class Scene;
}

// Builds "ForumScene": the forum screen (ForumUI with its controller, model
// and token handler on "Canvas") in both layouts, and the parts it holds once.
void BuildForumScene(engine::Scene& scene);
