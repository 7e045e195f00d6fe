#pragma once

#include <cstdint>

namespace engine {

// What the walks over the tree (drawing, hit tests, subtree bounds) look for
// on an object. A component states it once, when made, so that a walk finds
// an object's graphic or clip without testing every component's type.
enum class ComponentRole : std::uint8_t {
    Other,
    Graphic, // drawn by the renderer (engine::Graphic)
    Clip,    // clips what lies below its object to the object's rectangle (engine::Mask)
    Lift,    // when enabled, its object is drawn above its canvas, unclipped (engine::DrawOnTop)
};

} // namespace engine
