#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Drawn.h"
#include "engine/core/Math.h"

namespace engine {

// The root of a screen-space UI tree. It sizes its (root) object to the screen
// in canvas units: the screen is scaled from the reference resolution by
// width^(1-m) * height^m with m = MatchWidthOrHeight, so with m = 0.5 a
// landscape reference fits a portrait window of the swapped size at scale 1.
// World coordinates of everything below it are then screen pixels, y upwards.
class Canvas : public Cloneable<Canvas> {
public:
    Vec2 referenceResolution {1280, 720};
    float matchWidthOrHeight = 0.5f;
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
