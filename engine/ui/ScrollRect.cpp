/*
 * Scrolls by changing the content's anchored position while the view stays still. Drag and wheel
 * go through MoveContent, which moves, clamps and syncs; a scroll bar's event goes through
 * SetNormalized. Both measure world rectangles with GetBounds and end in Sync, which updates the
 * bars and raises OnValueChanged. Update repeats Clamp and then Sync, in that order, so that the
 * reported position is the corrected one.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/WorldFrame.h"

namespace engine {

namespace {
float& AxisRef(Vec2& v, bool vertical) { return vertical ? v.y : v.x; }
float Axis(Vec2 v, bool vertical) { return vertical ? v.y : v.x; }
} // namespace

bool ScrollRect::GetBounds(Bounds& out) const
{
    SceneObject* c = content.Get();
    if (!c)
        return false;
    SceneObject* view = viewport ? viewport.Get() : &Owner();
    out.view = WorldFrame::Of(*view).rect;
    out.content = WorldFrame::Of(*c).rect;
    // An anchored position is in the parent's units, so world distances are divided by this scale
    // before they are added to it.
    out.scale = c->Parent() ? WorldFrame::Of(*c->Parent()).scale : Vec2 {1, 1};
    return true;
}

float ScrollRect::Normalized(bool vert) const
{
    Bounds b;
    if (!GetBounds(b))
        return vert ? 1.0f : 0.0f;
    float contentSize = Axis(b.content.Size(), vert), viewSize = Axis(b.view.Size(), vert);
    if (contentSize <= viewSize + 0.01f)
        return vert ? 1.0f : 0.0f;
    // With a view from 0 to 100 and content from -50 to 250, this is 50 / 200 = 0.25.
    float value = (Axis(b.view.Min(), vert) - Axis(b.content.Min(), vert)) / (contentSize - viewSize);
    return std::clamp(value, 0.0f, 1.0f);
}

// The inverse of Normalized. It does not look at `horizontal` or `vertical`, so code and bars can
// move an axis that dragging cannot; the limited value keeps the content covering the view, so no
// Clamp follows.
void ScrollRect::SetNormalized(bool vert, float value)
{
    Bounds b;
    if (!GetBounds(b))
        return;
    float contentSize = Axis(b.content.Size(), vert), viewSize = Axis(b.view.Size(), vert);
    if (contentSize <= viewSize)
        return;
    value = std::clamp(value, 0.0f, 1.0f);
    float wantedMin = Axis(b.view.Min(), vert) - value * (contentSize - viewSize);
    Vec2 delta;
    AxisRef(delta, vert) = wantedMin - Axis(b.content.Min(), vert);
    SceneObject* c = content.Get();
    Vec2 p = c->Rect().AnchoredPosition();
    float scale = Axis(b.scale, vert);
    AxisRef(p, vert) += scale != 0 ? Axis(delta, vert) / scale : 0;
    c->Rect().SetAnchoredPosition(p);
    Sync();
}

void ScrollRect::MoveContent(Vec2 worldDelta)
{
    Bounds b;
    if (!GetBounds(b))
        return;
    SceneObject* c = content.Get();
    Vec2 p = c->Rect().AnchoredPosition();
    for (bool vert : {false, true}) {
        bool allowed = vert ? vertical : horizontal;
        if (!allowed || Axis(b.content.Size(), vert) <= Axis(b.view.Size(), vert))
            continue;
        float scale = Axis(b.scale, vert);
        AxisRef(p, vert) += scale != 0 ? Axis(worldDelta, vert) / scale : 0;
    }
    c->Rect().SetAnchoredPosition(p);
    // `b` was measured before the move, so Clamp measures again for itself.
    Clamp();
    Sync();
}

void ScrollRect::Clamp()
{
    Bounds b;
    if (!GetBounds(b))
        return;
    SceneObject* c = content.Get();
    Vec2 p = c->Rect().AnchoredPosition();
    bool moved = false;
    for (bool vert : {false, true}) {
        // A view from 0 to 100 and content from 20 to 220 leave a gap of 20 at the low end, so the
        // shift is -20.
        float cMin = Axis(b.content.Min(), vert), cSize = Axis(b.content.Size(), vert);
        float vMin = Axis(b.view.Min(), vert), vSize = Axis(b.view.Size(), vert);
        float shift = 0;
        if (cSize > vSize) {
            // Cover the viewport: no gap at either end.
            if (cMin > vMin)
                shift = vMin - cMin;
            else if (cMin + cSize < vMin + vSize)
                shift = vMin + vSize - (cMin + cSize);
        } else {
            // Stay inside it.
            if (cMin < vMin)
                shift = vMin - cMin;
            else if (cMin + cSize > vMin + vSize)
                shift = vMin + vSize - (cMin + cSize);
        }
        float scale = Axis(b.scale, vert);
        // Tiny rounding differences are ignored, so that content at rest is not written again on
        // each Update.
        if (std::abs(shift) > 0.001f && scale != 0) {
            AxisRef(p, vert) += shift / scale;
            moved = true;
        }
    }
    if (moved)
        c->Rect().SetAnchoredPosition(p);
}

void ScrollRect::Sync()
{
    Bounds b;
    if (!GetBounds(b))
        return;
    Vec2 now = NormalizedPosition();
    for (bool vert : {false, true}) {
        Scrollbar* bar = (vert ? verticalScrollbar : horizontalScrollbar).Get();
        if (!bar)
            continue;
        float cSize = Axis(b.content.Size(), vert), vSize = Axis(b.view.Size(), vert);
        bar->SetSize(cSize > 0 ? std::min(1.0f, vSize / cSize) : 1.0f);
        // Setting it with notification would come back through the bar's event into SetNormalized
        // and Sync.
        bar->SetValueWithoutNotify(Axis(now, vert));
        if (const bool shown = cSize > vSize + 0.5f; hideBarsThatFit && bar->Owner().ActiveSelf() != shown)
            bar->Owner().SetActive(shown);
    }
    if (std::abs(now.x - m_last.x) > 1e-4f || std::abs(now.y - m_last.y) > 1e-4f) {
        // m_last starts at -1, which no normalised position can be, so the first Sync stores the
        // position without raising the event.
        bool first = m_last.x < 0;
        m_last = now;
        if (!first)
            OnValueChanged.Raise(now);
    }
}

void ScrollRect::OnEnable()
{
    // The handle stops the callback from using a destroyed scroll view; `this` is the key
    // OnDisable unsubscribes by.
    for (bool vert : {false, true})
        if (Scrollbar* bar = (vert ? verticalScrollbar : horizontalScrollbar).Get())
            bar->OnValueChanged.Subscribe(this, [self = Handle<ScrollRect>(this), vert](float v) {
                if (self)
                    self->SetNormalized(vert, v);
            });
    Clamp();
    Sync();
}

void ScrollRect::OnDisable()
{
    for (bool vert : {false, true})
        if (Scrollbar* bar = (vert ? verticalScrollbar : horizontalScrollbar).Get())
            bar->OnValueChanged.UnsubscribeKey(this);
    // Otherwise an OnDrag after enabling again would go on from the old starting points.
    m_dragging = false;
}

void ScrollRect::Update()
{
    // Content may have grown or shrunk since the last frame.
    Clamp();
    Sync();
}

void ScrollRect::OnBeginDrag(const PointerEventData& data)
{
    if (!content)
        return;
    m_dragging = true;
    m_dragStartPointer = data.pressPosition; // the content follows the finger from where it went down
    m_dragStartContent = WorldFrame::Of(*content).rect.Min();
}

void ScrollRect::OnDrag(const PointerEventData& data)
{
    if (!m_dragging || !content)
        return;
    // Where the content would be if it followed the pointer exactly, from the drag's start.
    Vec2 target = m_dragStartContent + (data.position - m_dragStartPointer);
    // Working from the drag's start and not from the last event means that a pointer pulled 30
    // past the end must come back 30 before the content moves.
    MoveContent(target - WorldFrame::Of(*content).rect.Min());
}

void ScrollRect::OnEndDrag(const PointerEventData&) { m_dragging = false; }

// Notches become canvas units and then world units, because MoveContent divides by the parent's
// scale: one notch at sensitivity 40 and scale 2 is 80 in world space and 40 in the anchored
// position.
void ScrollRect::OnScroll(const PointerEventData& data)
{
    Bounds b;
    if (!GetBounds(b))
        return;
    Vec2 wheel = data.scrollDelta;
    if (!vertical && horizontal && wheel.x == 0)
        wheel = {wheel.y, 0};
    // A notch up shows what is above: the content moves down.
    MoveContent({-wheel.x * scrollSensitivity * b.scale.x, -wheel.y * scrollSensitivity * b.scale.y});
}

void ScrollRect::RemapReferences(const CloneMap& map)
{
    content = map.Remap(content);
    viewport = map.Remap(viewport);
    horizontalScrollbar = map.Remap(horizontalScrollbar);
    verticalScrollbar = map.Remap(verticalScrollbar);
}

} // namespace engine
