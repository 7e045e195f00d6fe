#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

// Sits on a word chip of the chips exercise: its home in the options area,
// the blank it belongs to and whether it sits in a blank. While dragged the
// chip follows the pointer (drawn above everything on its canvas, outside the
// options area's clip; its parent does not change); when the drag ends the
// lesson screen's drop rule places it.
class DragDropScript : public engine::Cloneable<DragDropScript>, public engine::IBeginDragHandler, public engine::IDragHandler, public engine::IEndDragHandler {
public:
    // The chip's local position in the options area, where it returns whenever it leaves a blank.
    engine::Vec2 originPosOnOptionArea;
    // The number of the blank the chip belongs to (its option's position; 0 when sent without one).
    int position = 0;
    bool isAlreadyPlacedOn_BlankPos = false;

    void OnBeginDrag(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
    void OnEndDrag(const engine::PointerEventData& data) override;

private:
    void Lift(bool lifted);
};
