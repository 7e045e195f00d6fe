/*
 * Registers a scene builder for a name found in a small table and leaves other names alone. The
 * canvas, title, message and button are made only when that builder is called, from the name,
 * title and choices copied out of the table row. The row's Reached value picks the message, and
 * its WayOut value picks the one button and what it does.
 */
#include "app/PendingScreens.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "foundation/SceneBack.h"
#include "foundation/SignOutReset.h"
#include "foundation/WendroConstants.h"
#include "widgets/UiBuilder.h"

using namespace engine;

namespace {

// Who reaches a placeholder: a signed-in user or not (the message says whom).
enum class Reached { SignedIn, SignedOut };
// How it is left: by signing out (an onboarding step), or back to the scene it
// was opened from (SceneBack).
enum class WayOut { SignOut, Back };

// Wide enough for the message, narrow enough for the portrait canvas (720 units across).
constexpr float TextWidth = 680;

void BuildPending(Scene& scene, const std::string& name, const std::string& title, Reached reached, WayOut way)
{
    const bool signedIn = reached == Reached::SignedIn;
    SceneObject& canvas = UiBuilder::Canvas(scene);
    SceneObject& heading = UiBuilder::Label(canvas, "Title", title, Theme::TitleSize, TextAnchor::MiddleCenter, Theme::Primary);
    heading.Rect().Place({0.5f, 0.5f}, {TextWidth, 60}, {0, 120});
    heading.GetComponent<Text>()->fontStyle = FontStyle::Bold;
    std::string message = "This screen is not part of this build yet.";
    // The user name is read while the scene is built, so the message keeps the name stored at that
    // moment.
    if (signedIn)
        message = "You are signed in as " + PreferenceStore::Shared().GetString(WendroConstants::USERNAME) + ". " + message;
    UiBuilder::Label(canvas, "Message", message, Theme::BodySize, TextAnchor::MiddleCenter, Theme::Ink).Rect().Place({0.5f, 0.5f}, {TextWidth, 120}, {0, 20});
    auto place = [&](SceneObject& button, float y, float width = 280) { button.Rect().Place({0.5f, 0.5f}, {width, Theme::ControlHeight}, {0, y}); };
    switch (way) {
    case WayOut::SignOut:
        place(UiBuilder::Button(canvas, "SignOutBtn", "Sign out", [] { SignOutReset::Run(SignOutReset::LoginSceneLoad::InBackground); }), -110);
        break;
    case WayOut::Back:
        // name is captured by value because the click comes after this function has returned and
        // its parameter may be gone.
        place(UiBuilder::Button(
                  canvas, "BackBtn", "Back", [name] { SceneBack::Open(name); }, ButtonStyle::Secondary),
            -110);
        break;
    }
}

} // namespace

void AddPendingScreen(SceneManager& scenes, std::string_view scene)
{
    struct Pending {
        std::string_view scene;
        const char* title;
        Reached reached;
        WayOut way;
    };
    using WC = WendroConstants;
    // The rows live only as long as this loop, so the builder below takes copies of what it needs
    // instead of a reference to p.
    for (const Pending& p : {
             Pending {WC::FORUM_SCENE, "The village", Reached::SignedIn, WayOut::Back},
         })
        if (p.scene == scene)
            scenes.AddScene(std::string(p.scene), [name = std::string(p.scene), title = std::string(p.title), reached = p.reached, way = p.way](Scene& built) {
                BuildPending(built, name, title, reached, way);
            });
}
