#include "app/PendingScreens.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "foundation/SignOutReset.h"
#include "foundation/WendroConstants.h"
#include "widgets/UiBuilder.h"

using namespace engine;

namespace {

// Who reaches a placeholder: a signed-in user (who can sign out) or not (who can go back).
enum class Reached { SignedIn, SignedOut };

// Wide enough for the message, narrow enough for the portrait canvas (720 units across).
constexpr float TextWidth = 680;

void BuildPending(Scene& scene, const std::string& title, Reached reached)
{
    const bool signedIn = reached == Reached::SignedIn;
    SceneObject& canvas = UiBuilder::Canvas(scene);
    SceneObject& heading = UiBuilder::Label(canvas, "Title", title, Theme::TitleSize, TextAnchor::MiddleCenter, Theme::Primary);
    heading.Rect().Place({0.5f, 0.5f}, {TextWidth, 60}, {0, 120});
    heading.GetComponent<Text>()->fontStyle = FontStyle::Bold;
    std::string message = "This screen is not part of this build yet.";
    if (signedIn)
        message = "You are signed in as " + PreferenceStore::Shared().GetString(WendroConstants::USERNAME) + ". " + message;
    UiBuilder::Label(canvas, "Message", message, Theme::BodySize, TextAnchor::MiddleCenter, Theme::Ink).Rect().Place({0.5f, 0.5f}, {TextWidth, 120}, {0, 20});
    if (signedIn)
        UiBuilder::Button(canvas, "SignOutBtn", "Sign out", [] { SignOutReset::Run(SignOutReset::LoginSceneLoad::InBackground); })
            .Rect()
            .Place({0.5f, 0.5f}, {280, Theme::ControlHeight}, {0, -110});
    else
        UiBuilder::Button(
            canvas, "BackBtn", "Back", [] { (void)Engine::Current().Scenes().LoadSceneAsync(WendroConstants::LOGIN_SCENE); }, ButtonStyle::Secondary)
            .Rect()
            .Place({0.5f, 0.5f}, {280, Theme::ControlHeight}, {0, -110});
}

} // namespace

void AddPendingScreens(SceneManager& scenes)
{
    struct Pending {
        std::string_view scene;
        const char* title;
        Reached reached;
    };
    for (const Pending& p : {Pending {WendroConstants::DASHBOARD_SCENE, "Home", Reached::SignedIn},
             Pending {WendroConstants::LEARNING_PATH_SCENE, "Your learning path", Reached::SignedIn},
             Pending {WendroConstants::SIGNUP_SCENE, "Create an account", Reached::SignedOut},
             Pending {WendroConstants::ABOUT_SCENE, "About Tavunai", Reached::SignedOut}})
        scenes.AddScene(
            std::string(p.scene), [title = std::string(p.title), reached = p.reached](Scene& scene) { BuildPending(scene, title, reached); });
}
