#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Drawn.h"
#include "engine/core/Math.h"

namespace engine {

// The root of a screen-space UI tree. It sizes its (root) object to the screen
// in canvas units. The reference resolution is turned to the screen's shape (a
// 1280x720 reference is 720x1280 on a portrait screen) and scaled as much as
// fits: the canvas holds the whole reference rectangle and is larger in one
// direction on a screen of another aspect ratio, so a layout made for its
// reference is never cut off or overlapping (a tablet, a square window).
// World coordinates of everything below it are then screen pixels, y upwards.
class Canvas : public Cloneable<Canvas> {
public:
    Vec2 referenceResolution {1280, 720};
    // Canvases draw and take pointer events in this order, higher on top.
    Drawn<int> sortOrder = 0;

    float ScaleFactor() const { return m_scale; }
    // Sizes the object to `screen` pixels; the UI service calls it every frame.
    void Fit(Vec2 screen);

    // Enabled canvases in draw order (sort order, then the order they were enabled).
    static std::vector<Canvas*> Sorted();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float m_scale = 1;
};

} // namespace engine
