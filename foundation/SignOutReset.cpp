#include "foundation/SignOutReset.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/WendroConstants.h"

void SignOutReset::Run(LoginSceneLoad load)
{
    engine::PreferenceStore& preferences = engine::PreferenceStore::Shared();
    engine::PreferenceStore::Batch batch(preferences);
    (void)preferences.DeleteAll();
    engine::CredentialStore& secrets = engine::CredentialStore::Shared();
    for (auto key : {WendroConstants::USERPASSWORD, WendroConstants::USER_PARENTAL_LOCK_PASS, WendroConstants::USER_PROVIDER_TOKEN})
        if (auto status = secrets.Delete(key); !status)
            engine::Log::Warning("Sign-out: a secret could not be deleted: " + status.Error());
    (void)preferences.SetString(WendroConstants::IS_LOGGED_IN_USER, "false");
    (void)batch.Commit();
    WendroConstants::PARENTAL_PASS.clear();
    // Otherwise the next account signed in during this run would send the
    // previous user's token, or be renewed as the previous user's type.
    WendroConstants::ACCESS_TOKEN.clear();
    WendroConstants::USER_TYPE = WendroConstants::UserType::site;

    auto& scenes = engine::Engine::Current().Scenes();
    if (load == LoginSceneLoad::AtOnce)
        scenes.LoadScene(WendroConstants::LOGIN_SCENE);
    else
        (void)scenes.LoadSceneAsync(WendroConstants::LOGIN_SCENE);
}
