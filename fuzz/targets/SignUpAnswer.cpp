// The sign-up answer through its handler, as the common POST task hands it
// over: SignUpController::ReturnResponds on the built "SignUpScene", inside
// the engine's callback guard (a missing key ends the handler there). The
// password goes to the secure store only with a stored record, and then the
// user is a site user and the held password is gone.
#include <string>

#include "account/signup/SignUpController.h"
#include "account/signup/SignUpScene.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"
#include "fuzz/support/FuzzApp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using WC = WendroConstants;
    fuzzing::FuzzApp app;
    WendroCommon::ProbeAddress = "http://127.0.0.1:1/";
    WendroServiceConstants::SetBackend("http://127.0.0.1:1/");
    WC::USER_TYPE = WC::UserType::google;
    app.Engine().Scenes().AddScene(std::string(WC::SIGNUP_SCENE), BuildSignUpScene);
    app.Engine().Scenes().AddScene(std::string(WC::LEARNING_PATH_SCENE), [](engine::Scene& scene) { scene.CreateRoot("Path"); });
    app.Engine().Scenes().LoadSceneNow(WC::SIGNUP_SCENE);
    auto* controller = app.Find("Canvas")->GetComponent<SignUpController>();
    controller->userPassword = "Kala-tresi-9";

    fuzzing::AsAppCallback([&] { controller->ReturnResponds(std::string(fuzzing::TextOf(data, size)), "signup"); });
    const bool stored = engine::PreferenceStore::Shared().HasKey(WC::USERID);
    const auto secret = engine::CredentialStore::Shared().Read(WC::USERPASSWORD);
    const bool passwordKept = secret && secret.Value();
    if (passwordKept != stored)
        fuzzing::Broken("the password is kept exactly when the user record is");
    if (stored && (WC::USER_TYPE != WC::UserType::site || !controller->userPassword.empty()))
        fuzzing::Broken("a stored sign-up makes a site user and lets go of the password");
    // The alert or the scene change runs as the next frame would.
    app.RunFrames(1);
    return 0;
}
