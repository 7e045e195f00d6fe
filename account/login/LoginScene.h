#pragma once

namespace engine {
class Scene;
}

// Builds "LoginScene": the form, the logo twins, the forgotten-password panel,
// the loading panel, and the login screen's components on the canvas object.
void BuildLoginScene(engine::Scene& scene);
