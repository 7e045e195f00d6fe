/*
 * Moves a chip with the pointer, raises it for the length of the drag and hands the drop to the
 * lesson screen.
 */
#include "widgets/DragDropScript.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/DrawOnTop.h"
#include "widgets/FillInBlankItemsScreen.h"

void DragDropScript::Lift(bool lifted)
{
    // Added at the first lift and merely disabled afterwards, so later drags reuse the same
    // component.
    auto* lift = GetComponent<engine::DrawOnTop>();
    if (!lift && lifted)
        lift = &Owner().AddComponent<engine::DrawOnTop>();
    if (lift)
        lift->SetEnabled(lifted);
}

void DragDropScript::OnBeginDrag(const engine::PointerEventData&) { Lift(true); }

void DragDropScript::OnDrag(const engine::PointerEventData& data) { Rect().SetWorldPosition(data.position); }

void DragDropScript::OnEndDrag(const engine::PointerEventData& data)
{
    Lift(false);
    if (FillInBlankItemsScreen* screen = FillInBlankItemsScreen::Find())
        screen->PlaceTheDragObj_in_ProperPlace(Owner(), data.position);
}
