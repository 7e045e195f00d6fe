/*
 * Hands the build-list index unchanged to the current engine's scene loader.
 */
#include "foundation/SwitchScenes.h"

#include "engine/core/Engine.h"

void SwitchScenes::SwitchScene(std::int32_t i) { engine::Engine::Current().Scenes().LoadScene(i); }
