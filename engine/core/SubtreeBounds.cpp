/*
 * Computes and caches the areas that object subtrees cover, so that tree walks can pass over what
 * misses a region. Children and Area run Update when the cache is stale or was made for another
 * size, and Update asks each active child for its area, which refreshes the levels below as
 * needed. Meeting then narrows the list using the order that Update found.
 */
#include "engine/core/SubtreeBounds.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// The smallest rectangle holding both (each with a size of 0 or more).
Rect Union(const Rect& a, const Rect& b)
{
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The rectangle from corner `a` to corner `b`, whichever way round they are.
Rect Spanning(Vec2 a, Vec2 b)
{
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x, b.x) - x0, std::max(a.y, b.y) - y0};
}

} // namespace

// Size 100 by 40 with pivot (0.5, 0) gives -50 to 50 across and 0 to 40 upwards.
Rect SubtreeBounds::OwnRect(Vec2 size, Vec2 pivot)
{
    Vec2 min = Vec2::Scale(pivot, size) * -1.0f;
    return Spanning(min, min + size);
}

const std::vector<ChildArea>& SubtreeBounds::Children(const SceneObject& owner, Vec2 size)
{
    if (m_stale || !(size == m_size))
        Update(owner, size);
    return m_children;
}

Rect SubtreeBounds::Area(const SceneObject& owner, Vec2 size)
{
    // A clip answers without touching its cache, which may therefore stay stale below a fresh
    // parent.
    if (owner.Clips())
        return OwnRect(size, owner.Rect().Pivot());
    if (m_stale || !(size == m_size))
        Update(owner, size);
    return m_area;
}

void SubtreeBounds::Update(const SceneObject& owner, Vec2 size)
{
    // The same placement as WorldFrame::OfChild, in the owner's own space.
    const Vec2 pivot = owner.Rect().Pivot();
    const Vec2 ownerMin = Vec2::Scale(pivot, size) * -1.0f;
    Rect area = OwnRect(size, pivot);
    m_children.clear();
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
        SceneObject& child = *owner.Child(i);
        if (!child.ActiveSelf())
            continue;
        const RectTransform& r = child.Rect();
        // Across an owner 200 wide with pivot 0.5, a child with anchors 0 and 1, size delta -20,
        // pivot 0.5 and no offset gets size 180 and position 0, halfway between the reference
        // edges -100 and 100.
        Vec2 childSize = Vec2::Scale(size, r.AnchorMax() - r.AnchorMin()) + r.SizeDelta();
        Vec2 refMin = ownerMin + Vec2::Scale(size, r.AnchorMin());
        Vec2 refMax = ownerMin + Vec2::Scale(size, r.AnchorMax());
        Vec2 position = Vec2::Lerp(refMin, refMax, r.Pivot()) + r.AnchoredPosition();
        Rect inner = child.m_bounds.Area(child, childSize);
        Vec2 scale = r.LocalScale();
        // A negative scale swaps the corners and Spanning reorders them: at scale -1, -30 to 50
        // becomes -50 to 30.
        Rect placed = Spanning(position + Vec2::Scale(scale, inner.Min()), position + Vec2::Scale(scale, inner.Max()));
        m_children.push_back({&child, placed});
        area = Union(area, placed);
    }
    m_area = area;
    m_size = size;
    m_stale = false;
    auto follows = [&](auto&& after) {
        for (std::size_t i = 1; i < m_children.size(); ++i)
            if (!after(m_children[i - 1].area, m_children[i].area))
                return false;
        return true;
    };
    // Both edges must follow, because Meeting halves once on each. A child from 0 to 100 followed
    // by one from 20 to 90 fails: its top is lower but its bottom is higher.
    bool downwards = follows([](const Rect& a, const Rect& b) { return b.y <= a.y && b.y + b.height <= a.y + a.height; });
    bool rightwards = follows([](const Rect& a, const Rect& b) { return b.x >= a.x && b.x + b.width >= a.x + a.width; });
    // Children in one line (a row of cells at one height) follow both ways:
    // the way they spread out is the one worth halving along.
    if (downwards && rightwards && !m_children.empty()) {
        const Rect &first = m_children.front().area, &last = m_children.back().area;
        downwards = first.y - last.y >= last.x - first.x;
        rightwards = !downwards;
    }
    m_order = downwards ? Order::Downwards : rightwards ? Order::Rightwards : Order::None;
}

std::span<const ChildArea> SubtreeBounds::Meeting(const SceneObject& owner, Vec2 size, const Rect& region)
{
    const std::vector<ChildArea>& all = Children(owner, size);
    // A short list is read through faster than it is halved.
    constexpr std::size_t HalvingFrom = 32;
    if (m_order == Order::None || all.size() < HalvingFrom)
        return all;
    auto begin = all.begin(), end = all.end();
    if (m_order == Order::Downwards) {
        // Drops the children wholly above the region, then keeps those whose top lies above its
        // bottom. With rows 20 high going down from 0 and a region from -100 to -50, rows 0 and 1
        // are dropped and rows 2 to 4 kept.
        begin = std::partition_point(begin, end, [&](const ChildArea& c) { return c.area.y >= region.y + region.height; });
        end = std::partition_point(begin, end, [&](const ChildArea& c) { return c.area.y + c.area.height > region.y; });
    } else {
        begin = std::partition_point(begin, end, [&](const ChildArea& c) { return c.area.x + c.area.width <= region.x; });
        end = std::partition_point(begin, end, [&](const ChildArea& c) { return c.area.x < region.x + region.width; });
    }
    return {begin, end};
}

} // namespace engine
