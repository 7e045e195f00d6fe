#include "engine/ui/LazyRows.h"

#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/WorldFrame.h"

namespace engine {

LazyRows& LazyRows::Of(SceneObject& content)
{
    if (auto* rows = content.GetComponent<LazyRows>())
        return *rows;
    return content.AddComponent<LazyRows>();
}

void LazyRows::Reset(std::size_t count, Build build)
{
    m_count = count;
    m_built = 0;
    m_build = std::move(build);
    m_last = {};
    BuildNearTheView(std::numeric_limits<std::size_t>::max());
}

void LazyRows::BuildThrough(std::size_t index)
{
    while (m_built < m_count && m_built <= index) {
        SceneObject* row = m_build(m_built);
        if (!row) {
            m_count = m_built;
            return;
        }
        ++m_built;
        m_last = row;
    }
}

void LazyRows::Update()
{
    if (m_built < m_count)
        BuildNearTheView(RowsPerFrame);
}

void LazyRows::BuildNearTheView(std::size_t limit)
{
    for (std::size_t made = 0; made < limit && m_built < m_count && LastRowIsNearTheView(); ++made)
        BuildThrough(m_built);
}

bool LazyRows::LastRowIsNearTheView() const
{
    if (!m_last)
        return true; // nothing built yet: the first row always is
    // The view the rows scroll under: the scroll view whose content this is, else the screen (the root's rectangle).
    const SceneObject& content = Owner();
    const SceneObject* viewObject = nullptr;
    bool vertical = true;
    for (const SceneObject* up = content.Parent(); up && !viewObject; up = up->Parent())
        if (const auto* scroll = up->GetComponent<ScrollRect>(); scroll && scroll->content.Get() == &content) {
            viewObject = scroll->viewport ? scroll->viewport.Get() : up;
            vertical = scroll->vertical || !scroll->horizontal;
        }
    if (!viewObject) {
        viewObject = &content;
        while (viewObject->Parent())
            viewObject = viewObject->Parent();
    }
    const engine::Rect view = WorldFrame::Of(*viewObject).rect;
    const engine::Rect last = WorldFrame::Of(*m_last).rect;
    // Screen y runs upwards: a vertical list grows down, a horizontal one to the right.
    if (vertical)
        return last.y > view.y - view.height;
    return last.x + last.width < view.x + 2 * view.width;
}

} // namespace engine
