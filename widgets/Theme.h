#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/media/Texture.h"
#include "engine/ui/Look.h"
#include "engine/ui/Popups.h"

// The app's one look: a calm palette, rounded shapes and readable sizes
// (canvas units of the 1280x720 reference).
namespace Theme {

inline constexpr engine::Color Background = engine::Color::FromBytes(244, 241, 234);
inline constexpr engine::Color Surface = engine::Color::FromBytes(255, 255, 255);
inline constexpr engine::Color SurfaceAlt = engine::Color::FromBytes(234, 239, 238);
inline constexpr engine::Color Primary = engine::Color::FromBytes(47, 111, 115);
inline constexpr engine::Color OnPrimary = engine::Color::FromBytes(255, 255, 255);
inline constexpr engine::Color Accent = engine::Color::FromBytes(233, 162, 59);
inline constexpr engine::Color Ink = engine::Color::FromBytes(31, 42, 48);
// Secondary text: at least 4.5:1 against Background, Surface and SurfaceAlt.
inline constexpr engine::Color MutedInk = engine::Color::FromBytes(96, 110, 115);
inline constexpr engine::Color Line = engine::Color::FromBytes(217, 212, 203);
inline constexpr engine::Color Danger = engine::Color::FromBytes(192, 80, 77);
inline constexpr engine::Color Overlay = engine::Color::FromBytes(20, 28, 32, 115);

inline constexpr int TitleSize = 36;
inline constexpr int BodySize = 26;
inline constexpr int SmallSize = 20;
inline constexpr float ControlHeight = 64;

// Nine-slice sprites tinted by the palette.
std::shared_ptr<engine::Sprite> Rounded(); // buttons, fields, panels
std::shared_ptr<engine::Sprite> Pill();    // small chips, scroll handles
std::shared_ptr<engine::Sprite> Circle();
std::shared_ptr<engine::Sprite> Icon(const char* name); // assets/sprites/icon_<name>.png

// The looks of the engine's own composite widgets in this theme.
engine::ScrollLook Scrollbars();
engine::DropdownListLook DropdownList();
engine::PopupLook Popup();

// Gives the engine's popups this theme's look; the app calls it once at start.
void Install();

} // namespace Theme
