/*
 * Edits one label from the on-screen keys and refits the key panel with two nearby panels. A key
 * enters through KeyboardHost::ReceivedString, which logs it in BeforeKey, runs a handler or the
 * random restyle, and ends in AfterKey, where the placeholder is brought in line with the text.
 * Fitting runs when the root is shown and on each orientation change. It resets the two panels
 * first, because the shrinking applies in landscape only and a turn to portrait must give them
 * their full height back.
 */
#include "widgets/ForumKeyboardController.h"

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Utf8.h"
#include "engine/platform/Device.h"
#include "engine/ui/Text.h"
#include "foundation/WendroConstants.h"
#include "widgets/ForumKeyboardScreen.h"

using namespace engine;

namespace {

std::string Decimal(float value)
{
    // A stream drops trailing zeros, so 0.85 is logged as "0.85", where std::to_string would give
    // "0.850000".
    std::ostringstream out;
    out << value;
    return out.str();
}

void ScaleY(const Handle<SceneObject>& panel, float y)
{
    if (SceneObject* object = panel.Get())
        object->Rect().SetLocalScale({1, y});
}

} // namespace

ForumKeyboardScreen* ForumKeyboardController::ForumScreen()
{
    SceneManager& scenes = Engine::Current().Scenes();
    Scene* scene = scenes.ActiveScene();
    // The name is tested before the search, so a forum component in another scene is not told of a
    // dismissal.
    if (!scene || scenes.ActiveSceneName() != WendroConstants::FORUM_SCENE)
        return nullptr;
    return scene->FindComponent<ForumKeyboardScreen>();
}

void ForumKeyboardController::KeyboardDismiss()
{
    ResetInputPanelScale();
    // The root is hidden before the forum screen is told, the reverse of KeyboardController's
    // order.
    Owner().SetActive(false);
    if (ForumKeyboardScreen* forum = ForumScreen())
        forum->VirtualKeyboardDismiss();
}

void ForumKeyboardController::KeyboardAdjust()
{
    ResetInputPanelScale();
    float r = ScreenRatio();
    // On a canvas of 1600 by 900, r is 1.78, so the panel's height scale is 1 / 2.31 = 0.43 and
    // the label factor 2.31.
    if (Owner().ActiveSelf())
        if (SceneObject* panel = KeyPanel())
            AdjustScale(*panel, 1 / (r * 1.3f), r * 1.3f);
}

void ForumKeyboardController::AdjustScale(SceneObject& keyboard, float value, float keytextscale)
{
    ScaleKeys(keyboard, value, keytextscale);
    Vec2 screen = Device::ScreenSize();
    if (screen.x > screen.y) {
        ScaleDetailsPanel(0.85f);
        // This goes by device pixels, not the canvas: 2400 by 1080 (2.22) shrinks both panels,
        // 1920 by 1080 (1.78) only the details panel. The height test keeps the division from
        // zero.
        if (screen.y > 0 && screen.x / screen.y >= 2)
            ScaleInputPanel(0.85f);
    }
}

void ForumKeyboardController::ScaleDetailsPanel(float value)
{
    Log::Debug("SCALING VALUE: " + Decimal(value));
    ScaleY(detailsPannel, value - 0.1f);
}

void ForumKeyboardController::ScaleInputPanel(float value) { ScaleY(inputPannel, value); }

void ForumKeyboardController::ResetInputPanelScale()
{
    ScaleY(inputPannel, 1);
    ScaleY(detailsPannel, 1);
}

float ForumKeyboardController::SpaceLeft() const
{
    SceneObject* panel = KeyPanel();
    if (!panel)
        return 0;
    float worldScaleY = panel->Rect().WorldScale().y;
    Log::Debug("SIZE OF KEYBOARD " + Decimal(worldScaleY));
    return panel->Rect().LocalRect().height * worldScaleY;
}

void ForumKeyboardController::Dismissed(UIKeyboard&) { KeyboardDismiss(); }

void ForumKeyboardController::Deleted(UIKeyboard&)
{
    engine::Text* label = Text.Get();
    if (!label || label->text->empty())
        return;
    const std::string& typed = label->text;
    // Cuts at the byte where the last code point starts: "né" is three bytes long and is cut at 1,
    // leaving "n". The early return above keeps an empty text out of Utf8Previous.
    label->text = typed.substr(0, Utf8Previous(typed, typed.size()));
}

void ForumKeyboardController::Returned(UIKeyboard&)
{
    if (engine::Text* label = Text.Get())
        label->text = label->text.Get() + "\n";
}

void ForumKeyboardController::Typed(UIKeyboard&, const std::string& text)
{
    if (engine::Text* label = Text.Get())
        label->text = label->text.Get() + text;
}

void ForumKeyboardController::BeforeKey(const std::string& input) { Log::Debug(input); }

void ForumKeyboardController::AfterKey() { ShowPlaceHolder(); }

void ForumKeyboardController::ShowPlaceHolder()
{
    engine::Text* placeHolder = PlaceHolder.Get();
    if (!placeHolder)
        return;
    const engine::Text* label = Text.Get();
    placeHolder->Owner().SetActive(!label || label->text->empty());
}

void ForumKeyboardController::OnDisable()
{
    // Without this the forum screen's panels would stay shrunk after the keyboard is hidden by
    // other means than DISMISS. The base call must stay, since it ends the orientation
    // subscription.
    ResetInputPanelScale();
    KeyboardHost::OnDisable();
}
