#include "widgets/Theme.h"

#include <string>

#include "widgets/SpriteLibrary.h"

namespace Theme {

using engine::BoxLook;
using engine::Color;
using engine::FontStyle;
using engine::TextAnchor;

std::shared_ptr<engine::Sprite> Rounded() { return SpriteLibrary::Get("rounded", 20); }
std::shared_ptr<engine::Sprite> Pill() { return SpriteLibrary::Get("pill", 15); }
std::shared_ptr<engine::Sprite> Circle() { return SpriteLibrary::Get("circle"); }
// Icon("check") asks for the sprite "icon_check" and gives no border, so an icon is not
// nine-sliced.
std::shared_ptr<engine::Sprite> Icon(const char* name) { return SpriteLibrary::Get(std::string("icon_") + name); }

engine::ScrollLook Scrollbars() { return {{Pill(), Color {Line.r, Line.g, Line.b, 0.6f}}, {Pill(), MutedInk}}; }

engine::DropdownListLook DropdownList() { return {{Rounded(), Surface}, {Rounded(), Color::Clear()}, {Rounded(), SurfaceAlt}, Ink, Scrollbars()}; }

engine::PopupLook Popup()
{
    return {Overlay, {Rounded(), Surface}, {TitleSize, Ink, FontStyle::Bold, TextAnchor::MiddleCenter},
        {BodySize, Ink, FontStyle::Normal, TextAnchor::UpperCenter}, {Rounded(), Primary}, {BodySize, OnPrimary, FontStyle::Bold, TextAnchor::MiddleCenter},
        {Rounded(), SurfaceAlt}, {BodySize, Ink, FontStyle::Bold, TextAnchor::MiddleCenter}, Scrollbars()};
}

void Install() { engine::Popups::SetLook(Popup()); }

} // namespace Theme
