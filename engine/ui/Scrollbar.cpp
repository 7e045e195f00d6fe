/*
 * Keeps a value and a handle size, both from 0 to 1, and shows them by setting the handle's
 * anchors along the bar. Both setters end in PlaceHandle. A press sets m_grab, and it and later
 * drags go through Follow, which turns the pointer into a value for SetValue.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/WorldFrame.h"

namespace engine {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Along(Vec2 v, bool vertical) { return vertical ? v.y : v.x; }
} // namespace

void Scrollbar::OnEnable()
{
    Selectable::OnEnable();
    PlaceHandle();
}

void Scrollbar::SetValueWithoutNotify(float value)
{
    m_value = Clamp01(value);
    PlaceHandle();
}

void Scrollbar::SetValue(float value)
{
    // Compared after limiting, so SetValue(1.5) on a bar already at 1 raises nothing.
    float before = m_value;
    SetValueWithoutNotify(value);
    if (m_value != before)
        OnValueChanged.Raise(m_value);
}

void Scrollbar::SetSize(float size)
{
    m_size = Clamp01(size);
    PlaceHandle();
}

void Scrollbar::PlaceHandle()
{
    SceneObject* handle = handleRect.Get();
    if (!handle)
        return;
    // The value covers only the part of the track the handle leaves free: size 0.2 and value 0.5
    // give anchors 0.4 to 0.6; reversed, value 0.25 gives 0.6 to 0.8.
    float start = (Reversed() ? 1 - m_value : m_value) * (1 - m_size);
    RectTransform& r = handle->Rect();
    Vec2 min = r.AnchorMin(), max = r.AnchorMax();
    if (Vertical()) {
        min.y = start;
        max.y = start + m_size;
    } else {
        min.x = start;
        max.x = start + m_size;
    }
    r.SetAnchors(min, max);
}

void Scrollbar::OnPointerDown(const PointerEventData& data)
{
    Selectable::OnPointerDown(data);
    SceneObject* handle = handleRect.Get();
    if (!IsInteractable() || !handle)
        return;
    engine::Rect h = WorldFrame::Of(*handle).rect;
    bool vertical = Vertical();
    float p = Along(data.position, vertical), lo = Along(h.Min(), vertical), length = Along(h.Size(), vertical);
    // Held where it was taken, or, taken beside the handle, by its middle.
    m_grab = (p >= lo && p < lo + length) ? p - lo : length / 2;
    Follow(data.position);
}

// Nothing to prepare here: OnPointerDown has already set m_grab.
void Scrollbar::OnBeginDrag(const PointerEventData&) {}

void Scrollbar::OnDrag(const PointerEventData& data)
{
    if (IsInteractable())
        Follow(data.position);
}

void Scrollbar::Follow(Vec2 pointer)
{
    SceneObject* handle = handleRect.Get();
    if (!handle || !handle->Parent())
        return;
    bool vertical = Vertical();
    engine::Rect track = WorldFrame::Of(*handle->Parent()).rect;
    float travel = Along(track.Size(), vertical) * (1 - m_size);
    // A handle filling the track cannot move, and the division below needs a positive travel.
    if (travel <= 0)
        return;
    // On a track from 0 to 200 with size 0.2, travel is 160; a pointer at 90 holding the handle at
    // 10 gives 80 / 160 = 0.5.
    float t = (Along(pointer, vertical) - m_grab - Along(track.Min(), vertical)) / travel;
    SetValue(Reversed() ? 1 - Clamp01(t) : Clamp01(t));
}

void Scrollbar::RemapReferences(const CloneMap& map)
{
    Selectable::RemapReferences(map);
    handleRect = map.Remap(handleRect);
}

} // namespace engine
