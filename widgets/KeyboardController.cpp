/*
 * Writes each typed key into two copies of a blank and passes RETURN and DISMISS on to the screen
 * that owns the exercise. KeyboardHost::ReceivedString picks the handler. Screen() looks the
 * target up afresh for each of those two keys, so no pointer to a screen is kept between them.
 * Text is the leading copy: a deletion is worked out on it and then copied to TextP.
 */
#include "widgets/KeyboardController.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Utf8.h"
#include "engine/platform/Device.h"
#include "engine/ui/Text.h"
#include "foundation/WendroConstants.h"
#include "widgets/KeyboardScreen.h"

using namespace engine;

KeyboardScreen* KeyboardController::Screen()
{
    SceneManager& scenes = Engine::Current().Scenes();
    Scene* scene = scenes.ActiveScene();
    if (!scene)
        return nullptr;
    // Every scene name other than the lesson's asks for the review kind, so a new scene with this
    // keyboard needs a review screen or a case of its own here.
    KeyboardScreen::Kind wanted = scenes.ActiveSceneName() == WendroConstants::LESSON_LEARNING_SCENE ? KeyboardScreen::Kind::Lesson : KeyboardScreen::Kind::Review;
    // Inactive objects are searched too, so a screen whose object is hidden still gets the key.
    // The first match in root order wins.
    for (std::size_t i = 0; i < scene->RootCount(); ++i)
        for (KeyboardScreen* screen : scene->Root(i)->GetComponentsInChildren<KeyboardScreen>(IncludeInactive::Yes))
            if (screen->KeyboardScreenKind() == wanted)
                return screen;
    Log::Warning("KeyboardController: no " + std::string(wanted == KeyboardScreen::Kind::Lesson ? "lesson" : "review") + " screen in \""
        + scenes.ActiveSceneName() + "\" to hand the key to");
    return nullptr;
}

void KeyboardController::KeyboardDismiss()
{
    // The screen is told while the keyboard's root is still active; hiding follows even when no
    // screen was found.
    if (KeyboardScreen* screen = Screen())
        screen->VirtualKeyboardDismiss();
    Owner().SetActive(false);
}

void KeyboardController::Dismissed(UIKeyboard&) { KeyboardDismiss(); }

void KeyboardController::Deleted(UIKeyboard&)
{
    engine::Text* landscape = Text.Get();
    if (landscape && !landscape->text->empty()) {
        const std::string& typed = landscape->text;
        landscape->text = typed.substr(0, Utf8Previous(typed, typed.size()));
    }
    // Copying the whole text, not cutting TextP by itself, removes any difference between the two:
    // with "abc" and "abd", one DELETE leaves "ab" in both. Without a Text label, TextP stays as
    // it is.
    if (engine::Text* portrait = TextP.Get(); portrait && landscape)
        portrait->text = landscape->text.Get();
}

void KeyboardController::Returned(UIKeyboard&)
{
    if (KeyboardScreen* screen = Screen())
        screen->VirtualKeyboardReturnBtnkey();
    Owner().SetActive(false);
}

void KeyboardController::Typed(UIKeyboard&, const std::string& text)
{
    // Each copy is extended on its own, so either label may be unset.
    if (engine::Text* landscape = Text.Get())
        landscape->text = landscape->text.Get() + text;
    if (engine::Text* portrait = TextP.Get())
        portrait->text = portrait->text.Get() + text;
}

void KeyboardController::KeyboardAdjust()
{
    float r = ScreenRatio();
    // A hidden parent also prevents the fitting here; OnEnable makes up for it when the keyboard
    // appears. On a canvas of 900 by 1600, r is 0.5625, so the panel is stretched to 1.37 and the
    // label factor is 0.73.
    if (Owner().ActiveInHierarchy())
        if (SceneObject* panel = KeyPanel())
            AdjustScale(*panel, 1 / (r * 1.3f), r * 1.3f);
    Log::Debug("adjusting keyboard");
    Vec2 screen = Device::ScreenSize();
    Log::Debug("SCREEN RATIO:" + std::to_string(screen.y > 0 ? screen.x / screen.y : 0));
}

void KeyboardController::AdjustScale(SceneObject& keyboard, float value, float keytextscale) { ScaleKeys(keyboard, value, keytextscale); }

float KeyboardController::SpaceLeft() const
{
    SceneObject* panel = KeyPanel();
    if (!panel)
        return 0;
    float worldScaleY = panel->Rect().WorldScale().y;
    // The world scale includes the fit made by KeyboardAdjust, so measure after fitting: a height
    // of 500 at scale 0.4 gives 200.
    float space = panel->Rect().LocalRect().height * worldScaleY;
    // The texts are built only when debug logging is on. The last figure is the screen height less
    // the canvas's y and the keys' height, not the value returned.
    if (Log::DebugEnabled()) {
        float y = mainCanvas ? mainCanvas->Rect().WorldPosition().y : 0;
        Log::Debug("POSITION: " + std::to_string(y));
        Log::Debug("KEYBOARD SCALE: " + std::to_string(panel->Rect().LocalScale().y));
        Log::Debug("SIZE OF KEYBOARD " + std::to_string(Device::ScreenSize().y - y - space));
    }
    return space;
}
