#include "players/lesson/LessonStepList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

using engine::Image;
using engine::SceneObject;

namespace {

Image* ImageOf(SceneObject& row, std::string_view name)
{
    SceneObject* part = row.FindChild(name);
    return part ? part->GetComponent<Image>() : nullptr;
}

} // namespace

void LessonStepList::LessonLearningIndexListSetup(const RecordList<UnitResultObj>& steps, int current)
{
    DrawList(unitIndexScrollViewContentL.Get(), unitIndexPrefabL.Get(), placementL, steps, current);
    DrawList(unitIndexScrollViewContentP.Get(), unitIndexPrefabP.Get(), placementP, steps, current);
}

void LessonStepList::DrawList(SceneObject* content, const SceneObject* prefab, const Placement& placement, const RecordList<UnitResultObj>& steps, int current) const
{
    if (!content || !prefab)
        return;
    ClearRows(*content);
    const bool vertical = placement.axis == Axis::Vertical;
    const int count = static_cast<int>(steps.size());
    float scroll = vertical ? 1.0f : 0.0f;
    engine::Engine::ConstructionScope building(engine::Engine::Current());
    for (int i = 0; i < count; ++i) {
        SceneObject& row = SceneObject::Instantiate(*prefab, content);
        row.SetActive(true);
        PlaceRow(row, *content, placement, i);
        const bool reached = i <= current;
        LightRow(row, TextOrEmpty(steps[static_cast<std::size_t>(i)]->flowtype) == "lesson", reached, i == 0);
        if (reached && i >= placement.firstScrolledRow) {
            const float move = 1.0f / (static_cast<float>(count) - placement.rowsInView);
            scroll = vertical ? scroll - move : scroll + move;
        }
    }
    ScrollTo(*content, placement.axis, vertical ? std::max(scroll, 0.0f) : std::min(scroll, 1.0f));
}

void LessonStepList::ClearRows(SceneObject& content)
{
    for (std::size_t i = 0; i < content.ChildCount(); ++i)
        if (SceneObject* row = content.Child(i); row && !row->IsDestroyPending()) {
            row->SetActive(false); // gone from this frame on, destroyed at its end
            SceneObject::Destroy(row);
        }
}

void LessonStepList::PlaceRow(SceneObject& row, SceneObject& content, const Placement& placement, int index)
{
    const float at = static_cast<float>(index);
    row.Rect().SetLocalPosition(placement.firstRow + placement.rowStep * at);
    const engine::Vec2 length {std::abs(placement.rowStep.x), std::abs(placement.rowStep.y)};
    content.Rect().SetSizeDelta(length * (at + 1));
}

void LessonStepList::LightRow(SceneObject& row, bool lesson, bool reached, bool first) const
{
    Image* upper = ImageOf(row, "UpperRopeImage");
    Image* lower = ImageOf(row, "LowerRopeImage");
    if (Image* icon = ImageOf(row, "LessonImage"))
        icon->SetSprite(reached ? (lesson ? lessionEnableImg : exerciseEnableImg) : (lesson ? lessionDisableImg : exerciseDisableImg));
    if (reached)
        for (Image* rope : {upper, lower})
            if (rope)
                rope->color = ReachedRopeColor;
    if (first && upper)
        upper->Owner().SetActive(false);
}

void LessonStepList::ScrollTo(SceneObject& content, Axis axis, float value)
{
    const bool vertical = axis == Axis::Vertical;
    SceneObject* view = content.Parent() ? content.Parent()->Parent() : nullptr;
    SceneObject* barObject = view ? view->FindChild(vertical ? "Scrollbar Vertical" : "Scrollbar Horizontal") : nullptr;
    engine::Scrollbar* bar = barObject ? barObject->GetComponent<engine::Scrollbar>() : nullptr;
    if (!bar)
        return;
    bar->SetValue(value);
    // A hidden list's view does not follow its bar: it is moved here, so
    // that it shows the current step when its layout comes up.
    if (engine::ScrollRect* scroll = view->GetComponent<engine::ScrollRect>()) {
        if (vertical)
            scroll->SetVerticalNormalizedPosition(value);
        else
            scroll->SetHorizontalNormalizedPosition(value);
    }
}
