#include "foundation/SignOutReset.h"

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Files.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Popups.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"

namespace {

std::filesystem::path PendingMarker() { return engine::DataFolder::Path() / "signout-pending"; }

// Deletes every preference and secret and stores "IsLogIn" "false"; true once all of it is on disk.
bool Wipe()
{
    // From here on a run that is killed, or a wipe that fails, is finished at the next start.
    if (auto marked = engine::Files::AtomicWrite(PendingMarker(), std::string_view()); !marked)
        engine::Log::Warning("Sign-out: " + marked.Error());

    engine::PreferenceStore& preferences = engine::PreferenceStore::Shared();
    engine::Status saved;
    {
        engine::PreferenceStore::Batch batch(preferences);
        (void)preferences.DeleteAll();
        (void)preferences.SetString(WendroConstants::IS_LOGGED_IN_USER, "false");
        saved = batch.Commit();
    }
    // A folder that takes no new file can still have its store written over in
    // place; torn by a crash, that file loads as an empty store: signed out too.
    if (!saved)
        saved = preferences.SaveInPlace();

    bool secretsDeleted = true;
    engine::CredentialStore& secrets = engine::CredentialStore::Shared();
    for (auto key : {WendroConstants::USERPASSWORD, WendroConstants::USER_PARENTAL_LOCK_PASS, WendroConstants::UserProviderToken})
        if (auto status = secrets.Delete(key); !status) {
            engine::Log::Warning("Sign-out: a secret could not be deleted: " + status.Error());
            secretsDeleted = false;
        }
    if (!saved || !secretsDeleted)
        return false;
    if (auto cleared = engine::Files::Delete(PendingMarker()); !cleared) {
        engine::Log::Warning("Sign-out: " + cleared.Error());
        return false;
    }
    return true;
}

void ClearRunTimeFields()
{
    WendroConstants::PARENTAL_PASS.clear();
    // Otherwise the next account signed in during this run would send the
    // previous user's token, or be renewed as the previous user's type.
    WendroConstants::ACCESS_TOKEN.clear();
    WendroConstants::USER_TYPE = WendroConstants::UserType::site;
}

} // namespace

void SignOutReset::Run(LoginSceneLoad load)
{
    bool wiped = Wipe();
    ClearRunTimeFields();

    auto& scenes = engine::Engine::Current().Scenes();
    if (load == LoginSceneLoad::AtOnce)
        scenes.LoadScene(WendroConstants::LOGIN_SCENE);
    else
        (void)scenes.LoadSceneAsync(WendroConstants::LOGIN_SCENE);
    // The popup layer outlives the scene change.
    if (!wiped)
        WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_SIGN_OUT_NOT_SAVED));
}

void SignOutReset::RepeatSignIn()
{
    // Two refusals in one frame (two screens' renewals) sign out once.
    if (auto shown = engine::Popups::Top(); shown && shown->message == WendroMessage::MESSAGE_SIGN_IN_AGAIN)
        return;
    engine::Log::Warning("Token renewal: the stored sign-in gets no token; the user signs in again");
    Run(LoginSceneLoad::AtOnce);
    WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_SIGN_IN_AGAIN));
}

bool SignOutReset::FinishPending()
{
    if (!engine::Files::IsRegularFile(PendingMarker()))
        return false;
    engine::Log::Warning("Sign-out: the last one did not reach the disk; finishing it now");
    if (!Wipe())
        WendroCommon::AlertShow(std::string(WendroMessage::MESSAGE_SIGN_OUT_NOT_SAVED));
    ClearRunTimeFields();
    return true;
}
