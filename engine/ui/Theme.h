#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/media/Texture.h"

namespace engine {

// The app's one look: a calm palette, rounded shapes and readable sizes
// (canvas units of the 1280x720 reference).
namespace Theme {

inline constexpr Color Background = Color::FromBytes(244, 241, 234);
inline constexpr Color Surface = Color::FromBytes(255, 255, 255);
inline constexpr Color SurfaceAlt = Color::FromBytes(234, 239, 238);
inline constexpr Color Primary = Color::FromBytes(47, 111, 115);
inline constexpr Color OnPrimary = Color::FromBytes(255, 255, 255);
inline constexpr Color Accent = Color::FromBytes(233, 162, 59);
inline constexpr Color Ink = Color::FromBytes(31, 42, 48);
inline constexpr Color MutedInk = Color::FromBytes(107, 122, 128);
inline constexpr Color Line = Color::FromBytes(217, 212, 203);
inline constexpr Color Danger = Color::FromBytes(192, 80, 77);
inline constexpr Color Overlay = Color::FromBytes(20, 28, 32, 115);

inline constexpr int TitleSize = 36;
inline constexpr int BodySize = 26;
inline constexpr int SmallSize = 20;
inline constexpr float ControlHeight = 64;

// Nine-slice sprites tinted by the palette.
std::shared_ptr<Sprite> Rounded(); // buttons, fields, panels
std::shared_ptr<Sprite> Pill();    // small chips, scroll handles
std::shared_ptr<Sprite> Circle();
std::shared_ptr<Sprite> Icon(const char* name); // assets/sprites/icon_<name>.png

} // namespace Theme

} // namespace engine
