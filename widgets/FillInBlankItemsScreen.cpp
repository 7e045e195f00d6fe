/*
 * Finds the screen through the running engine's active scene, giving null when engine, scene or
 * screen is absent.
 */
#include "widgets/FillInBlankItemsScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

FillInBlankItemsScreen* FillInBlankItemsScreen::Find()
{
    engine::Engine* engine = engine::Engine::TryCurrent();
    engine::Scene* scene = engine ? engine->Scenes().ActiveScene() : nullptr;
    return scene ? scene->FindComponent<FillInBlankItemsScreen>() : nullptr;
}
