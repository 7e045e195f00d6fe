/*
 * Builds the parts of the account forms on top of UiBuilder, in the styles the header sets for
 * their canvas. The helpers return the object they made or placed, so a caller can create a
 * control and hand it straight to At for its position.
 */
#include "account/AccountScene.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "widgets/SpriteLibrary.h"

using namespace engine;

namespace AccountScene {

SceneObject& At(SceneObject& object, float y, Vec2 size, float x)
{
    object.Rect().Place({0.5f, 0.5f}, size, {x, y});
    return object;
}

SceneObject& Field(SceneObject& parent, std::string name, std::string placeholder, InputField::ContentType type, float width)
{
    return UiBuilder::InputField(parent, std::move(name), std::move(placeholder), type, {width, ControlHeight}, Body);
}

SceneObject& FormButton(SceneObject& parent, std::string name, std::string label, ButtonStyle style, Vec2 size)
{
    // A Plain button gets the Small style and the others Body, so a link stands back from the real
    // buttons.
    return UiBuilder::Button(parent, std::move(name), std::move(label), {}, style, size, style == ButtonStyle::Plain ? Small : Body);
}

SceneObject& Logo(SceneObject& canvas, const std::string& prefix, const std::string& suffix, Vec2 anchor, Vec2 position, float width)
{
    const Vec2 size {width, width / 3};
    SceneObject& logo = UiBuilder::Image(canvas, prefix + suffix, SpriteLibrary::Get("logo"), Color::White(), size);
    logo.Rect().Place(anchor, size, position);
    // Taken out of pointer hits, like the tagline below, so that neither can block a control it
    // overlaps.
    logo.GetComponent<Image>()->raycastTarget = false;
    SceneObject& tagline = UiBuilder::Label(canvas, "Tagline" + suffix, "Learn Veyari, a few minutes a day.", Small, TextAnchor::UpperCenter, Theme::MutedInk);
    // With a width of 600 the logo is 600 by 200, and the tagline's centre goes 200 / 2 + 70 = 170
    // below the logo's position.
    tagline.Rect().Place(anchor, {width, 100}, position - Vec2 {0, size.y / 2 + 70}, {0.5f, 0.5f});
    tagline.GetComponent<Text>()->raycastTarget = false;
    return logo;
}

SceneObject& LoadingPanel(SceneObject& canvas) { return UiBuilder::LoadingPanel(canvas, "LoadingPanel", Body); }

} // namespace AccountScene
