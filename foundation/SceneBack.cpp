/*
 * Works out where a back button leads and loads that scene, falling back to the dashboard or login
 * scene.
 */
#include "foundation/SceneBack.h"

#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/WendroConstants.h"

using WC = WendroConstants;

std::string SceneBack::Target(std::string_view ownScene)
{
    const std::string& previous = WC::PREVIOUS_SCENE;
    if (!previous.empty() && previous != ownScene && engine::Engine::Current().Scenes().BuildIndexOf(previous) >= 0)
        return previous;
    // The match is exact: a stored "True" or an empty text leads to the login scene.
    const bool signedIn = engine::PreferenceStore::Shared().GetString(WC::IS_LOGGED_IN_USER) == "true";
    return std::string(signedIn ? WC::DASHBOARD_SCENE : WC::LOGIN_SCENE);
}

void SceneBack::Open(std::string_view ownScene) { (void)engine::Engine::Current().Scenes().LoadSceneAsync(Target(ownScene)); }
