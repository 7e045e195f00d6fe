/*
 * Turns the frame's pointer, key and wheel input into calls on UI components. Update follows one
 * press at a time from Press through Move to Release, or to Cancel when it is cut short; the
 * objects that take the press, click and drag are fixed at Press and held in handles, as listeners
 * may destroy them. A target is found by raycasting to the topmost graphic and climbing to the
 * nearest object with a fitting handler. Handlers may disable this system or change the tree, so
 * state is stored or cleared before they are called. RouteEscape is not part of Update and must be
 * called separately.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/core/TypeName.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EscapeDismiss.h"
#include "engine/ui/Form.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Popups.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/WorldFrame.h"

namespace engine {

namespace {

// Used as a stack: the system enabled last is the current one, and when it is disabled the one
// before it takes over.
std::vector<EventSystem*>& EnabledSystems()
{
    static std::vector<EventSystem*> systems;
    return systems;
}

struct Raycast {
    Vec2 point;
    SceneObject* hit = nullptr;

    // Visits parents before children and siblings in order, each hit replacing the one before, so
    // the last graphic drawn at the point wins. The clip is passed by value: a mask narrows it for
    // its own subtree and not for its siblings.
    void Walk(SceneObject& object, const WorldFrame& frame, engine::Rect clip)
    {
        if (!object.ActiveSelf())
            return;
        if (object.Clips()) {
            clip = Rect::Intersect(clip, frame.rect);
            if (!clip.Contains(point))
                return; // nothing below a mask can be hit outside it
        }
        if (auto* graphic = static_cast<Graphic*>(object.FirstWithRole(ComponentRole::Graphic));
            graphic && graphic->raycastTarget && graphic->Enabled() && frame.rect.Contains(point) && clip.Contains(point))
            hit = &object;
        // Only the children whose subtrees hold the point: a tap on a long list costs what it shows.
        std::optional<engine::Rect> region = frame.ToLocal({point.x, point.y, 0, 0});
        // Without local coordinates for the point, the children cannot be tested and are passed
        // over.
        if (!region)
            return;
        for (const ChildArea& child : object.ChildAreasMeeting(frame.size, *region))
            if (child.area.Meets(*region))
                Walk(*child.child, WorldFrame::OfChild(frame, child.child->Rect()), clip);
    }
};

// The component on exactly `object` that implements T.
template <class T>
T* HandlerOn(SceneObject* object)
{
    if (!object)
        return nullptr;
    // The handler types are interfaces, hence the dynamic_cast over all components; a disabled one
    // is skipped and the next is tried.
    for (const auto& c : object->Components())
        if (auto* handler = dynamic_cast<T*>(c.get()); handler && c->IsActiveAndEnabled())
            return handler;
    return nullptr;
}

// The nearest object, from `hit` upwards, with a handler of type T; null when there is none, which
// Dispatch accepts.
template <class T>
SceneObject* ObjectWith(SceneObject* hit)
{
    SceneObject* owner = nullptr;
    FindHandlerInParents<T>(hit, &owner);
    return owner;
}

template <class T, class F>
void Dispatch(SceneObject* object, const char* event, F&& call)
{
    // Looked up again at each dispatch, so a handler disabled since the press is no longer called.
    // The guard's message names the component, object and event.
    T* handler = HandlerOn<T>(object);
    if (!handler)
        return;
    GuardedCall([&] { return TypeNameOf(*handler) + " on \"" + object->Path() + "\": exception in " + event; }, [&] { call(*handler); });
}

// The input fields of the active objects below `object`, in tree order.
void CollectFields(SceneObject& object, std::vector<InputField*>& fields)
{
    if (!object.ActiveSelf())
        return;
    if (auto* field = object.GetComponent<InputField>())
        fields.push_back(field);
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        CollectFields(*object.Child(i), fields);
}

// The fields Tab moves through: those a tap could reach, in tree order.
std::vector<InputField*> TabOrder()
{
    std::vector<InputField*> fields;
    for (Canvas* canvas : Canvas::Sorted())
        CollectFields(canvas->Owner(), fields);
    // Drops fields covered by something else, such as those beneath a popup, so that Tab cannot
    // reach what a tap could not.
    std::erase_if(fields, [](InputField* f) { return !f->IsInteractable() || !EventSystem::IsReachable(f->Owner()); });
    return fields;
}

bool IsEnter(KeyCode key) { return key == KeyCode::Return || key == KeyCode::KeypadEnter; }

} // namespace

EventSystem* EventSystem::Current() { return EnabledSystems().empty() ? nullptr : EnabledSystems().back(); }

SceneObject* EventSystem::RaycastTopmost(Vec2 point)
{
    std::vector<Canvas*> canvases = Canvas::Sorted();
    // From -1e9 to 1e9 on both axes: a starting clip that leaves all limiting to the masks.
    const engine::Rect everywhere {-1e9f, -1e9f, 2e9f, 2e9f};
    // Canvases come in draw order, so the search runs backwards and stops at the first canvas with
    // a hit; those under it are not looked at.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        SceneObject& root = (*it)->Owner();
        Raycast cast {point};
        cast.Walk(root, WorldFrame::Of(root), everywhere);
        if (cast.hit)
            return cast.hit;
    }
    return nullptr;
}

bool EventSystem::IsReachable(const SceneObject& object)
{
    if (!object.ActiveInHierarchy())
        return false;
    // Only the centre is tested. The hit may be a descendant, such as a button's label, so its
    // parents are searched for the object.
    for (const SceneObject* hit = RaycastTopmost(WorldFrame::Of(object).rect.Center()); hit; hit = hit->Parent())
        if (hit == &object)
            return true;
    return false;
}

void EventSystem::SetSelected(SceneObject* object)
{
    SceneObject* previous = m_selected.Get();
    if (previous == object)
        return;
    // Stored before OnDeselect is called, so a handler that reads or changes the selection sees
    // the new one.
    m_selected = object;
    Dispatch<IDeselectHandler>(previous, "OnDeselect", [](IDeselectHandler& h) { h.OnDeselect(); });
}

void EventSystem::OnEnable() { EnabledSystems().push_back(this); }

void EventSystem::OnDisable()
{
    // Ends a press in progress while its objects are still known, so they get their OnPointerUp
    // and OnEndDrag.
    Cancel();
    std::erase(EnabledSystems(), this);
}

std::optional<EventSystem::Pointer> EventSystem::ReadPointer()
{
    if (Input::TouchCount() > 0) {
        Touch t = Input::GetTouch(0);
        // Only the first touch is followed, and a cancelled touch counts as lifted. Without
        // touches the mouse stands in, under id -1.
        return Pointer {t.fingerId, t.position, t.phase == TouchPhase::Began, t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled};
    }
    return Pointer {-1, Input::MousePosition(), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0)};
}

void EventSystem::Update()
{
    // With several systems enabled, only the latest reads input; otherwise each press would be
    // handled more than once.
    if (Current() != this)
        return;
    if (auto pointer = ReadPointer()) {
        // A second finger makes the press a pinch: it ends without a click,
        // whichever finger lifts last.
        if (m_pressed && Input::TouchCount() >= 2)
            m_clickCancelled = true;
        if (pointer->down)
            Press(*pointer);
        else if (m_pressed && pointer->up)
            Release(*pointer);
        else if (m_pressed)
            Move(*pointer);
    }
    HandleKeys();
    Vec2 wheel = Input::MouseScrollDelta();
    if (wheel.x != 0 || wheel.y != 0) {
        PointerEventData data {-1, Input::MousePosition(), Input::MousePosition(), {}, wheel};
        SceneObject* target = ObjectWith<IScrollHandler>(RaycastTopmost(data.position));
        Dispatch<IScrollHandler>(target, "OnScroll", [&](IScrollHandler& h) { h.OnScroll(data); });
    }
}

void EventSystem::HandleKeys()
{
    // A copy: the presses' listeners may open popups or move the focus.
    std::vector<KeyPress> presses = Input::KeyPresses();
    for (const KeyPress& press : presses) {
        // Tab repeats while held and so walks through the fields; a held Enter submits once.
        if (press.key == KeyCode::Tab && !press.control)
            MoveFocus(press.shift);
        else if (IsEnter(press.key) && !press.repeat)
            Submit();
    }
}

void EventSystem::RouteEscape()
{
    Input* input = Input::Instance();
    if (!input || !Input::BackKeyDown() || !IsActiveAndEnabled() || Current() != this)
        return;
    // Looked up before anything is closed. The field is used only when DismissTop returned false,
    // which means it ran no listener that could have removed it.
    SceneObject* selected = m_selected.Get();
    auto* field = selected ? selected->GetComponent<InputField>() : nullptr;
    if (Popups::Count() > 0)
        Popups::PressOnlyButton(); // a popup with a choice takes Escape and does nothing
    else if (!EscapeDismiss::DismissTop() && !(field && field->IsFocused()))
        return; // nothing to close: the screen's back key
    // Reached when a popup, a dismissable object or a focused field has claimed the key; taking it
    // keeps the screen's own back action from running as well.
    input->TakeBackKey();
}

void EventSystem::MoveFocus(bool backwards)
{
    std::vector<InputField*> fields = TabOrder();
    if (fields.empty())
        return;
    std::size_t n = fields.size();
    auto it = std::find_if(fields.begin(), fields.end(), [&](InputField* f) { return &f->Owner() == m_selected.Get(); });
    // With no field selected, Tab starts at the first and Shift+Tab at the last.
    std::size_t next = backwards ? n - 1 : 0;
    if (it != fields.end()) {
        auto at = static_cast<std::size_t>(it - fields.begin());
        // Wraps at both ends: of 3 fields, back from 0 gives (0 + 3 - 1) % 3 = 2 and forward from
        // 2 gives 0. Adding n first keeps the unsigned value from going below zero.
        next = backwards ? (at + n - 1) % n : (at + 1) % n;
    }
    InputField& field = *fields[next];
    if (field.IsFocused())
        return; // the only field, already being edited
    field.ActivateInputField();
    field.SetCaret(field.GetText().size(), 0); // entered by Tab: the whole text selected, so typing replaces it
}

void EventSystem::Submit()
{
    if (Popups::Count() > 0) {
        Popups::PressOnlyButton();
        return; // a popup takes Enter: nothing beneath it is pressed
    }
    SceneObject* selected = m_selected.Get();
    auto* field = selected ? selected->GetComponent<InputField>() : nullptr;
    // A multi-line field needs Enter for its own line breaks, and a covered field must not submit
    // its form.
    if (!field || field->lineType == InputField::LineType::MultiLine || !IsReachable(*selected))
        return;
    auto* form = FindHandlerInParents<Form>(selected);
    Button* button = form ? form->submitButton.Get() : nullptr;
    // The button must pass the same tests as for a tap: Enter presses nothing that is disabled or
    // covered.
    if (!button || !button->IsInteractable() || !IsReachable(button->Owner()))
        return;
    GuardedCall([&] { return "Button on \"" + button->Owner().Path() + "\": exception on Enter"; }, [&] { button->Press(); });
}

void EventSystem::Press(const Pointer& p)
{
    // A new press before the old one was released: the old objects get their endings first,
    // without a click.
    if (m_pressed)
        Cancel();
    SceneObject* hit = RaycastTopmost(p.position);
    m_data = {p.id, p.position, p.position, {}, {}};
    m_pressed = true;
    m_dragging = false;
    m_clickCancelled = false;

    SceneObject* selectable = ObjectWith<Selectable>(hit);
    // A tap on nothing selectable clears the selection. A control with takesFocus off leaves it
    // alone, so a field being edited stays selected when such a control is tapped.
    if (!selectable || selectable->GetComponent<Selectable>()->takesFocus)
        SetSelected(selectable);
    SceneObject* down = ObjectWith<IPointerDownHandler>(hit);
    m_clickObject = ObjectWith<IPointerClickHandler>(hit);
    // Without a down handler the click object stands in, so it can still receive OnPointerUp. All
    // three targets are stored before OnPointerDown runs, since that handler may end the press.
    m_pressObject = down ? down : m_clickObject.Get();
    m_dragObject = ObjectWith<IDragHandler>(hit);
    Dispatch<IPointerDownHandler>(down, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(m_data); });
}

void EventSystem::Move(const Pointer& p)
{
    Vec2 delta = p.position - m_data.position;
    if (delta.x == 0 && delta.y == 0)
        return;
    m_data.delta = delta;
    m_data.position = p.position;
    // Measured from where the press began, not from the last frame: with a threshold of 10, two
    // moves of 6 in one direction start a drag on the second, at 12. OnBeginDrag and the first
    // OnDrag then come in the same frame.
    if (!m_dragging && m_dragObject && (p.position - m_data.pressPosition).Length() >= dragThreshold) {
        m_dragging = true;
        // A drag is never a click, even on the object that takes the drag (a word chip).
        m_clickCancelled = true;
        Dispatch<IBeginDragHandler>(m_dragObject.Get(), "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(m_data); });
        // A drag taken by another object (a list under a button) ends the press.
        if (m_pressObject && m_pressObject.Get() != m_dragObject.Get()) {
            Dispatch<IPointerUpHandler>(m_pressObject.Get(), "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(m_data); });
            m_pressObject.Reset();
        }
    }
    // Tested again because OnBeginDrag may have disabled this system, and Cancel then has already
    // ended the drag.
    if (m_dragging)
        Dispatch<IDragHandler>(m_dragObject.Get(), "OnDrag", [&](IDragHandler& h) { h.OnDrag(m_data); });
}

void EventSystem::Release(const Pointer& p)
{
    m_data.delta = p.position - m_data.position;
    m_data.position = p.position;
    PointerEventData data = m_data;
    // Everything is copied and cleared before the handlers run: one that disables this system then
    // finds no press in Cancel, and OnPointerUp is not sent twice.
    Handle<SceneObject> press = m_pressObject, click = m_clickObject, drag = m_dragObject;
    bool dragging = m_dragging, clickCancelled = m_clickCancelled;
    m_pressed = m_dragging = false;
    m_pressObject.Reset();
    m_clickObject.Reset();
    m_dragObject.Reset();

    Dispatch<IPointerUpHandler>(press.Get(), "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Cast after OnPointerUp, so it sees what that handler changed.
    SceneObject* hit = RaycastTopmost(p.position);
    // A click needs the same click handler under the release as under the press. Pressing a
    // button's label and releasing on its edge counts; sliding off it does not.
    if (!clickCancelled && click && ObjectWith<IPointerClickHandler>(hit) == click.Get())
        Dispatch<IPointerClickHandler>(click.Get(), "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (dragging) {
        // The target hears of the drop before the dragged object hears that the drag ended, so
        // OnEndDrag can act on whether it was accepted.
        Dispatch<IDropHandler>(ObjectWith<IDropHandler>(hit), "OnDrop", [&](IDropHandler& h) { h.OnDrop(data); });
        Dispatch<IEndDragHandler>(drag.Get(), "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    }
}

void EventSystem::Cancel()
{
    if (!m_pressed)
        return;
    // Same order as in Release, copy, clear, then notify, but with neither click nor drop. The
    // last known position is reported.
    PointerEventData data = m_data;
    Handle<SceneObject> press = m_pressObject, drag = m_dragObject;
    bool dragging = m_dragging;
    m_pressed = m_dragging = false;
    m_pressObject.Reset();
    m_clickObject.Reset();
    m_dragObject.Reset();
    Dispatch<IPointerUpHandler>(press.Get(), "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (dragging)
        Dispatch<IEndDragHandler>(drag.Get(), "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

} // namespace engine
