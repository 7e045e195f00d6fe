#pragma once

namespace engine {
class Scene;
}

// Builds "SettingScene": both layouts of the settings screen, its modal
// panels (the parental-lock gate, the code and password panels, the
// reminder-time picker, the loading panel) and its components.
void BuildSettingScene(engine::Scene& scene);
