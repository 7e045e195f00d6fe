#pragma once

namespace engine {
class Scene;
}

// The engine's sample screen, shown until the app's own scenes exist: a
// landscape and a portrait layout, each with an input field, a drop-down, a
// toggle, a popup button, a text with links and a scrolling list of 200 rows.
void BuildSampleScene(engine::Scene& scene);

inline constexpr const char* SampleSceneName = "SampleScene";
