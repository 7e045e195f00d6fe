/*
 * Tracks the enabled canvases in one shared list and scales root canvases to the screen. Enabling
 * a canvas registers and fits it at once, disabling removes it, and Sorted returns an ordered copy
 * of the list.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"

namespace engine {

namespace {
std::vector<Canvas*>& EnabledCanvases()
{
    static std::vector<Canvas*> canvases;
    return canvases;
}
} // namespace

void Canvas::Fit(Vec2 screen)
{
    if (Owner().Parent())
        return; // only a root canvas is fitted to the screen
    // The lower bounds of 1 keep a zero-sized window or reference from causing a division by zero.
    float w = std::max(1.0f, screen.x), h = std::max(1.0f, screen.y);
    float longSide = std::max(1.0f, std::max(referenceResolution.x, referenceResolution.y));
    float shortSide = std::max(1.0f, std::min(referenceResolution.x, referenceResolution.y));
    Vec2 reference = w >= h ? Vec2 {longSide, shortSide} : Vec2 {shortSide, longSide};
    // The smaller ratio wins: on a 1080x2400 screen a 1280x720 reference turns to 720x1280, the
    // ratios are 1.5 and 1.875, and the canvas becomes 720x1600 units at scale 1.5.
    m_scale = std::min(w / reference.x, h / reference.y);
    RectTransform& rect = Rect();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({w / m_scale, h / m_scale});
    rect.SetLocalScale({m_scale, m_scale});
    rect.SetAnchoredPosition({w / 2, h / 2});
}

void Canvas::OnEnable()
{
    EnabledCanvases().push_back(this);
    Fit(Device::ScreenSize());
}

void Canvas::OnDisable() { std::erase(EnabledCanvases(), this); }

std::vector<Canvas*> Canvas::Sorted()
{
    std::vector<Canvas*> sorted = EnabledCanvases();
    std::stable_sort(sorted.begin(), sorted.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return sorted;
}

} // namespace engine
