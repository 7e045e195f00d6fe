#pragma once

#include <cstddef>

#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

// Where the rows of a list go: row i at local position (0, first - step * i)
// inside the list's content, the content as high as its rows' steps and `margin`.
struct RowSpacing {
    float first;
    float step;
    float margin = 0;

    constexpr engine::Vec2 Position(std::size_t i) const { return {0, first - step * static_cast<float>(i)}; }
    constexpr float Height(std::size_t rows) const { return margin + step * static_cast<float>(rows); }
};

// Destroys every row of a list's content (they go at the frame's end).
void DestroyRows(engine::SceneObject& content);
