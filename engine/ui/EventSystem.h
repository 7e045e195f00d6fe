#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class SceneObject;

// Turns the primary pointer (the first touch, else the mouse) into pointer
// events on the UI: down, up and click on the topmost raycast target under it,
// drags once it moves past a threshold (a press that became a drag is no
// click), wheel scrolls, and the selection
// (focus) of the control pressed last. It also serves a desktop keyboard's
// form habits: Tab and Shift+Tab move the focus through the input fields a
// tap could reach, in tree order (canvases by sort order), selecting a field's
// text as they enter it; Enter presses the only button of the top popup, or,
// with no popup open, the main button of the Form around the one-line field
// that has the focus. Escape goes, before any component updates, to the top
// popup (its only button is pressed; a popup with a choice keeps it), else to
// the last shown EscapeDismiss (an open menu or list), else to the field
// being edited (it ends the edit); whichever takes it, the screen's back key
// does not see it (Input::BackKeyTaken). Disabling it, or its object, switches
// pointer and key handling off. Only the most recently enabled event system runs.
class EventSystem : public Cloneable<EventSystem> {
public:
    // Pixels a pressed pointer moves before a drag begins.
    float dragThreshold = 10;

    static EventSystem* Current();

    // The topmost object under a screen point whose graphic takes raycasts,
    // over every enabled canvas; null when there is none.
    static SceneObject* RaycastTopmost(Vec2 screenPoint);
    // Whether a tap at the centre of `object` would reach it: it is active and
    // no other target (an overlay, a popup) covers it there.
    static bool IsReachable(const SceneObject& object);

    SceneObject* Selected() const { return m_selected.Get(); }
    // Hands this frame's Escape to what it closes (see above); the UI service
    // calls it after gathering input, before any component updates.
    void RouteEscape();
    // Moves the focus; the control that loses it is told (an input field ends its edit).
    void SetSelected(SceneObject* object);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Pointer {
        int id = -1;
        Vec2 position;
        bool down = false;
        bool up = false;
    };
    std::optional<Pointer> ReadPointer();
    void HandleKeys();
    void MoveFocus(bool backwards);
    void Submit();
    void Press(const Pointer& p);
    void Move(const Pointer& p);
    void Release(const Pointer& p);
    void Cancel();

    Handle<SceneObject> m_selected;
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_clickCancelled = false;
    Handle<SceneObject> m_pressObject; // takes pointer up
    Handle<SceneObject> m_clickObject; // takes the click when released over it again
    Handle<SceneObject> m_dragObject;  // takes the drag
    PointerEventData m_data;
};

// The first component of type T on `object` or one of its parents, and the
// object it sits on.
template <class T>
T* FindHandlerInParents(SceneObject* object, SceneObject** owner = nullptr);

} // namespace engine

#include "engine/core/SceneObject.h"

template <class T>
T* engine::FindHandlerInParents(SceneObject* object, SceneObject** owner)
{
    for (SceneObject* o = object; o; o = o->Parent())
        for (const auto& c : o->Components())
            if (auto* handler = dynamic_cast<T*>(c.get()); handler && c->IsActiveAndEnabled()) {
                if (owner)
                    *owner = o;
                return handler;
            }
    return nullptr;
}
