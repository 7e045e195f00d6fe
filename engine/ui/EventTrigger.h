#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// Turns the pointer events of its object into events a screen subscribes to
// (a chip that follows the finger, a drop on a blank).
class EventTrigger : public Cloneable<EventTrigger>,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler {
public:
    Event<const PointerEventData&> PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag, Drop;

    void OnPointerDown(const PointerEventData& d) override { PointerDown.Raise(d); }
    void OnPointerUp(const PointerEventData& d) override { PointerUp.Raise(d); }
    void OnPointerClick(const PointerEventData& d) override { PointerClick.Raise(d); }
    void OnBeginDrag(const PointerEventData& d) override { BeginDrag.Raise(d); }
    void OnDrag(const PointerEventData& d) override { Drag.Raise(d); }
    void OnEndDrag(const PointerEventData& d) override { EndDrag.Raise(d); }
    void OnDrop(const PointerEventData& d) override { Drop.Raise(d); }
};

} // namespace engine
