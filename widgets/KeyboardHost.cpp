/*
 * Routes every key string to one handler of the derived host and does the scaling that the hosts
 * share. ReceivedString is the way in for keys; OnEnable and the orientation event are the way in
 * for fitting, both through the virtual KeyboardAdjust. The derived host works out its factors
 * from ScreenRatio and KeyPanel and passes them to ScaleKeys. A host that overrides OnEnable or
 * OnDisable must call the base method, or the subscription is not made or not ended.
 */
#include "widgets/KeyboardHost.h"

#include <algorithm>
#include <random>

#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/Text.h"
#include "foundation/OrientationAdjust.h"
#include "widgets/UIKeyboard.h"

using namespace engine;

namespace {

std::mt19937& Random()
{
    // Seeded once, on first use, and then shared by all restyles.
    static std::mt19937 generator {std::random_device {}()};
    return generator;
}

} // namespace

void KeyboardHost::ReceivedString(UIKeyboard& whichKeyboard, const std::string& input)
{
    BeforeKey(input);
    // The three key names are plain fields that can be changed; if two were equal, the earlier
    // test would win. Case counts, so "delete" is typed as text.
    if (input == DismissKey)
        Dismissed(whichKeyboard);
    else if (input == DeleteKey)
        Deleted(whichKeyboard);
    else if (input == ReturnKey)
        Returned(whichKeyboard);
    else if (input == ChangeKey)
        RandomRestyle(whichKeyboard);
    else
        Typed(whichKeyboard, input);
    // Runs after Dismissed as well, so an override must cope with a root that has just been
    // hidden.
    AfterKey();
}

void KeyboardHost::RandomRestyle(UIKeyboard& keyboard)
{
    std::uniform_int_distribution<int> size(25, 49);
    std::uniform_real_distribution<float> channel(0, 1);
    auto colour = [&] {
        float r = channel(Random()), g = channel(Random()), b = channel(Random());
        return Color {r, g, b, 1};
    };
    keyboard.FontSize = size(Random());
    keyboard.FontColor = colour();
    keyboard.KeyColor = colour();
    keyboard.ShouldUpdateKeyColor = true;
    keyboard.UpdateRecursiveHelper(keyboard.Owner(), true);
    keyboard.UpdateRecursiveHelper(keyboard.Owner(), false);
}

float KeyboardHost::ScreenRatio() const
{
    const SceneObject* canvas = mainCanvas.Get();
    if (!canvas) {
        // Climbs to the topmost ancestor, or stays on the keyboard's root if that has no parent.
        canvas = &Owner();
        while (canvas->Parent())
            canvas = canvas->Parent();
    }
    Vec2 size = canvas->Rect().Size();
    // A canvas without height counts as square, which keeps the hosts' 1 / (r × 1.3) finite.
    return size.y != 0 ? size.x / size.y : 1;
}

SceneObject* KeyboardHost::KeyPanel() const { return Owner().Child(1); }

float KeyboardHost::percent() const
{
    SceneObject* panel = KeyPanel();
    float screenHeight = Device::ScreenSize().y;
    // The height is taken before scaling, so unlike the hosts' SpaceLeft this leaves out the
    // panel's scale.
    return panel && screenHeight > 0 ? panel->Rect().LocalRect().height / screenHeight : 0;
}

void KeyboardHost::FindAndAdd(std::vector<SceneObject*>& list, SceneObject& parent)
{
    if (parent.GetComponent<engine::Text>())
        list.push_back(&parent);
    for (std::size_t i = 0; i < parent.ChildCount(); ++i)
        FindAndAdd(list, *parent.Child(i));
}

bool KeyboardHost::ScaleKeys(SceneObject& keyboard, float value, float keytextscale)
{
    std::vector<SceneObject*> labels;
    FindAndAdd(labels, keyboard);
    for (SceneObject* object : labels) {
        keyboard.Rect().SetLocalScale({1, value});
        // The label makes up for the panel's distortion. With value 0.43 and factor 2.31 it is
        // narrowed to 0.43, matching the flattened height; with 1.37 and 0.73 its height becomes
        // 1.37 × 0.73 = 1 again.
        object->Rect().SetLocalScale({keytextscale > 1 ? value : 1, std::min(keytextscale, 1.0f)});
        if (SceneObject* parent = object->Parent())
            parent->Rect().SetLocalScale({1, 1});
        auto* label = object->GetComponent<engine::Text>();
        label->fontSize = 40;
        label->resizeTextMaxSize = 100;
        label->fontStyle = FontStyle::Normal;
        label->resizeTextForBestFit = true;
    }
    return !labels.empty();
}

void KeyboardHost::OnEnable()
{
    // Turns of the screen go unnoticed while the keyboard is hidden, so it is fitted anew each
    // time it is shown.
    KeyboardAdjust();
    m_orientationListener = OrientationAdjust::OnOrientationChanged.Subscribe(*this, [this] { KeyboardAdjust(); });
}

void KeyboardHost::OnDisable()
{
    // The listener holds a plain `this`, so it must be gone before the host is.
    OrientationAdjust::OnOrientationChanged.Unsubscribe(m_orientationListener);
    m_orientationListener = 0;
}
