/*
 * Draws a unit's steps once for each of the two layouts, from the same records and current index.
 * Each drawing clears the old rows, gives the content its full length, hands LazyRows a function
 * that makes one row, and then moves the scroll bar. A row is lit when it is made, with the index
 * captured at that drawing, so a changed index shows only after the lists are set up again.
 */
#include "players/lesson/LessonStepList.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LazyRows.h"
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

void LessonStepList::DrawList(SceneObject* content, SceneObject* prefab, const Placement& placement, const RecordList<UnitResultObj>& steps, int current) const
{
    // A layout without its content or row template is passed over, and the other one is still
    // drawn.
    if (!content || !prefab)
        return;
    ClearRows(*content);
    const bool vertical = placement.axis == Axis::Vertical;
    const int count = static_cast<int>(steps.size());
    float scroll = vertical ? 1.0f : 0.0f;
    // Walks the reached rows from `firstScrolledRow` on and moves the bar once for each. With 10
    // steps, `rowsInView` 5, `firstScrolledRow` 3 and `current` 5, rows 3, 4 and 5 move it by 0.2
    // each, so a vertical bar goes from 1 to about 0.4 and a horizontal one from 0 to about 0.6.
    for (int i = placement.firstScrolledRow; i < count && i <= current; ++i) {
        const float move = 1.0f / (static_cast<float>(count) - placement.rowsInView);
        scroll = vertical ? scroll - move : scroll + move;
    }
    // The content holds every step from the start; the rows are made as they
    // come into view, those up to the current step at once.
    const engine::Vec2 length {std::abs(placement.rowStep.x), std::abs(placement.rowStep.y)};
    content->Rect().SetSizeDelta(length * static_cast<float>(count));
    // The row function needs only this flag of a step, so it can run later without holding on to
    // `steps`.
    std::vector<bool> lessons;
    lessons.reserve(steps.size());
    for (const auto& step : steps)
        lessons.push_back(TextOrEmpty(step->flowtype) == "lesson");
    engine::LazyRows& rows = engine::LazyRows::Of(*content);
    // This function can run after DrawList has returned, so it owns copies of the placement and
    // flags, and checks both handles each time before it makes a row.
    rows.Reset(steps.size(),
        [this, list = engine::Handle<SceneObject>(content), rowTemplate = engine::Handle<SceneObject>(prefab), placement,
            lessons = std::move(lessons), current](std::size_t n) -> SceneObject* {
            if (!list || !rowTemplate)
                return nullptr;
            const int i = static_cast<int>(n);
            engine::Engine::ConstructionScope building(engine::Engine::Current());
            SceneObject& row = SceneObject::Instantiate(*rowTemplate, list.Get());
            row.SetActive(true);
            row.Rect().SetLocalPosition(placement.firstRow + placement.rowStep * static_cast<float>(i));
            LightRow(row, lessons[n], i <= current, i == 0);
            return &row;
        });
    // A negative index lights no row and must not reach the cast, which would turn it into a huge
    // count.
    if (current >= 0)
        rows.BuildThrough(static_cast<std::size_t>(current));
    // The moves can add up past the end of the bar: in the example above, `current` 9 gives seven
    // moves, 1.4 in all, hence the clamp to 0 or 1.
    ScrollTo(*content, placement.axis, vertical ? std::max(scroll, 0.0f) : std::min(scroll, 1.0f));
}

void LessonStepList::ClearRows(SceneObject& content)
{
    // A destroyed row remains a child until the frame ends, so the index can simply go up, and a
    // second drawing in the same frame skips the rows already on their way out.
    for (std::size_t i = 0; i < content.ChildCount(); ++i)
        if (SceneObject* row = content.Child(i); row && !row->IsDestroyPending()) {
            row->SetActive(false); // gone from this frame on, destroyed at its end
            SceneObject::Destroy(row);
        }
}

void LessonStepList::LightRow(SceneObject& row, bool lesson, bool reached, bool first) const
{
    Image* upper = ImageOf(row, "UpperRopeImage");
    Image* lower = ImageOf(row, "LowerRopeImage");
    if (Image* icon = ImageOf(row, "LessonImage"))
        icon->SetSprite(reached ? (lesson ? lessionEnableImg : exerciseEnableImg) : (lesson ? lessionDisableImg : exerciseDisableImg));
    // Ropes of rows not yet reached keep the template's colour.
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
    // The content sits two levels below its scroll view, and the bar is looked up by name under
    // that view.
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
