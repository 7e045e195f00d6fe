/*
 * Turns raw platform events into per-frame state that the static getters read. The Push functions
 * only queue; PreUpdate clears the last frame's edges, ages the touches and feeds the queue in
 * order to Apply until an event has to wait. Waiting spreads a press and release that arrive
 * together over two frames, so that readers see both. StepPinch then plays pinch notches as two
 * made-up fingers in the same touch list. The getters share one global instance and return neutral
 * values when there is none.
 */
#include "engine/ui/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/platform/Device.h"

namespace engine {

namespace {
// The instance constructed last; destroying an older one leaves it in place.
Input* g_input = nullptr;
const Input* Get() { return g_input; }

std::size_t KeyIndex(KeyCode key) { return static_cast<std::size_t>(key); }
bool ValidButton(int button) { return button >= 0 && button < 3; }
} // namespace

Input::Input() { g_input = this; }
Input::~Input()
{
    if (g_input == this)
        g_input = nullptr;
}

Input* Input::Instance() { return g_input; }

int Input::TouchCount() { return Get() ? static_cast<int>(Get()->m_touches.size()) : 0; }

Touch Input::GetTouch(int index)
{
    if (!Get() || index < 0 || index >= TouchCount())
        return {};
    return Get()->m_touches[static_cast<std::size_t>(index)];
}

Vec2 Input::MousePosition() { return Get() ? Get()->m_mouse : Vec2 {}; }
bool Input::GetMouseButton(int b) { return Get() && ValidButton(b) && Get()->m_buttons[static_cast<std::size_t>(b)]; }
bool Input::GetMouseButtonDown(int b) { return Get() && ValidButton(b) && Get()->m_buttonsDown[static_cast<std::size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return Get() && ValidButton(b) && Get()->m_buttonsUp[static_cast<std::size_t>(b)]; }
Vec2 Input::MouseScrollDelta() { return Get() ? Get()->m_scroll : Vec2 {}; }

bool Input::GetKey(KeyCode key) { return Get() && Get()->m_keys.test(KeyIndex(key)); }
bool Input::BackKeyTaken() { return Get() && Get()->m_backKeyTaken; }
bool Input::GetKeyDown(KeyCode key) { return Get() && Get()->m_keysDown.test(KeyIndex(key)); }
bool Input::GetKeyUp(KeyCode key) { return Get() && Get()->m_keysUp.test(KeyIndex(key)); }

// A touch that ended this frame still counts, as it stays in the list until the next PreUpdate.
bool Input::AnyKey()
{
    const Input* in = Get();
    return in && (in->m_keys.any() || std::any_of(in->m_buttons.begin(), in->m_buttons.end(), [](bool b) { return b; }) || !in->m_touches.empty());
}

bool Input::AnyKeyDown()
{
    const Input* in = Get();
    if (!in)
        return false;
    bool touchBegan = std::any_of(in->m_touches.begin(), in->m_touches.end(), [](const Touch& t) { return t.phase == TouchPhase::Began; });
    return in->m_keysDown.any() || touchBegan || std::any_of(in->m_buttonsDown.begin(), in->m_buttonsDown.end(), [](bool b) { return b; });
}

const std::string& Input::InputString()
{
    // The getter returns a reference, so the fallback has to outlive the call.
    static const std::string empty;
    return Get() ? Get()->m_text : empty;
}

const std::vector<KeyPress>& Input::KeyPresses()
{
    static const std::vector<KeyPress> none;
    return Get() ? Get()->m_presses : none;
}

SwipeDirection Input::Swipe() { return Get() ? Get()->m_swipeThisFrame : SwipeDirection::None; }

void Input::PushMouseMove(Vec2 position) { Push({RawKind::MouseMove, 0, false, false, TouchPhase::Began, position, {}}); }
void Input::PushMouseButton(int button, bool down, Vec2 position)
{
    // The move goes first so that m_mouse is at the button's position when the edge shows. If the
    // button event has to wait, later moves wait behind it and m_mouse stays there.
    Push({RawKind::MouseMove, 0, false, false, TouchPhase::Began, position, {}});
    Push({RawKind::MouseButton, button, down, false, TouchPhase::Began, position, {}});
}
void Input::PushScroll(Vec2 notches) { Push({RawKind::Scroll, 0, false, false, TouchPhase::Began, notches, {}}); }
void Input::PushKey(KeyCode key, bool down, bool repeat) { Push({RawKind::Key, static_cast<int>(key), down, repeat, TouchPhase::Began, {}, {}}); }
void Input::PushText(std::string utf8) { Push({RawKind::Text, 0, false, false, TouchPhase::Began, {}, std::move(utf8)}); }
void Input::PushTouch(int fingerId, TouchPhase phase, Vec2 position) { Push({RawKind::Touch, fingerId, false, false, phase, position, {}}); }
// The amount travels in position.x, where Apply picks it up.
void Input::PushPinch(float notches) { Push({RawKind::Pinch, 0, false, false, TouchPhase::Began, {notches, 0}, {}}); }

// Lets go of everything without raising up edges: buttons and keys just read as not held, and
// touches turn Canceled until the next PreUpdate removes them. The queue is emptied too, or a
// press still in it would be applied afterwards. Real releases that arrive later match the cleared
// state and are dropped by Apply.
void Input::ReleaseAll()
{
    m_queue.clear();
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i] = false;
    m_keys.reset();
    for (Touch& t : m_touches)
        t.phase = TouchPhase::Canceled;
    m_pinchNotches = 0;
}

// Returns false when the event must stay at the head of the queue for the next frame, and true
// when it is done with, which includes events that are ignored.
bool Input::Apply(const Raw& raw)
{
    double now = Engine::Current().Time().gameSeconds;
    switch (raw.kind) {
    case RawKind::MouseMove: m_mouse = raw.position; return true;
    case RawKind::MouseButton: {
        if (!ValidButton(raw.code))
            return true;
        auto b = static_cast<std::size_t>(raw.code);
        if (m_buttons[b] == raw.down)
            return true;
        // One edge per button and frame. With down and up queued together, the down shows in this
        // frame and the up in the next; otherwise the button would never read as held.
        if (m_buttonsDown[b] || m_buttonsUp[b])
            return false;
        m_buttons[b] = raw.down;
        (raw.down ? m_buttonsDown : m_buttonsUp)[b] = true;
        // The mouse feeds the swipe only while no touch is listed, as the first finger uses the
        // same tracker.
        if (b == 0 && m_touches.empty()) {
            if (raw.down)
                m_swipe.Press(raw.position, now);
            else
                m_swipeThisFrame = m_swipe.Release(raw.position, now, static_cast<float>(Device::ScreenWidth()));
        }
        return true;
    }
    case RawKind::Scroll: m_scroll += raw.position; return true;
    case RawKind::Key: {
        std::size_t k = static_cast<std::size_t>(raw.code);
        // Also catches negative codes, which become huge when cast to an unsigned type.
        if (k == 0 || k >= KeyCount)
            return true;
        // A held key raises no second down edge; a repeat only adds a KeyPress, for readers such
        // as text editing.
        if (raw.down && m_keys.test(k)) {
            if (raw.repeat)
                m_presses.push_back({static_cast<KeyCode>(raw.code), GetKey(KeyCode::LeftShift) || GetKey(KeyCode::RightShift),
                    GetKey(KeyCode::LeftControl) || GetKey(KeyCode::RightControl), true});
            return true;
        }
        if (!raw.down && !m_keys.test(k))
            return true;
        if (m_keysDown.test(k) || m_keysUp.test(k))
            return false;
        m_keys.set(k, raw.down);
        (raw.down ? m_keysDown : m_keysUp).set(k);
        // m_keys is already updated here, so pressing Shift itself is recorded with Shift held.
        if (raw.down)
            m_presses.push_back({static_cast<KeyCode>(raw.code), GetKey(KeyCode::LeftShift) || GetKey(KeyCode::RightShift),
                GetKey(KeyCode::LeftControl) || GetKey(KeyCode::RightControl), false});
        return true;
    }
    case RawKind::Text: m_text += raw.text; return true;
    case RawKind::Pinch: m_pinchNotches += raw.position.x; return true;
    case RawKind::Touch: {
        auto it = std::find_if(m_touches.begin(), m_touches.end(), [&](const Touch& t) { return t.fingerId == raw.code; });
        if (raw.phase == TouchPhase::Began) {
            if (it != m_touches.end())
                return it->phase != TouchPhase::Ended && it->phase != TouchPhase::Canceled; // a new touch of a lifted finger waits
            // Only a finger that lands on an empty list starts a swipe.
            if (m_touches.empty())
                m_swipe.Press(raw.position, now);
            m_touches.push_back({raw.code, raw.position, {}, TouchPhase::Began});
            return true;
        }
        // Moves and lifts of a finger not in the list are dropped, such as those that follow
        // ReleaseAll.
        if (it == m_touches.end())
            return true;
        if (raw.phase == TouchPhase::Moved || raw.phase == TouchPhase::Stationary) {
            // Adds up over the frame: moves from x 100 to 104 and then 110 give a delta of 10.
            it->deltaPosition += raw.position - it->position;
            it->position = raw.position;
            // A touch that began this frame keeps Began even when it moves, so that readers do not
            // miss its start.
            if (it->phase == TouchPhase::Stationary)
                it->phase = TouchPhase::Moved;
            return true;
        }
        // A lift waits while its touch is still Began, so a quick tap shows Began in one frame and
        // its end in the next.
        if (it->phase == TouchPhase::Began)
            return false;
        it->deltaPosition += raw.position - it->position;
        it->position = raw.position;
        it->phase = raw.phase;
        // The swipe is settled only if this is the sole touch listed; a finger lifted earlier in
        // the same frame is still listed and prevents it.
        if (it == m_touches.begin() && m_touches.size() == 1)
            m_swipeThisFrame = m_swipe.Release(raw.position, now, static_cast<float>(Device::ScreenWidth()));
        return true;
    }
    }
    return true;
}

void Input::PreUpdate()
{
    m_buttonsDown = {};
    m_buttonsUp = {};
    m_keysDown.reset();
    m_keysUp.reset();
    m_text.clear();
    m_presses.clear();
    m_backKeyTaken = false;
    m_scroll = {};
    m_swipeThisFrame = SwipeDirection::None;
    // Ended touches go before the queue is read, which lets a waiting Began of the same finger in.
    std::erase_if(m_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : m_touches) {
        // Ageing has to precede the queue, or it would wipe the phases and deltas Apply sets for
        // this frame.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    while (!m_queue.empty()) {
        // An event that waits blocks all behind it, which keeps the order of input; it is popped
        // only once applied.
        if (!Apply(m_queue.front()))
            break;
        m_queue.pop_front();
    }
    StepPinch();
}

// Plays one step per frame. With 2.5 notches queued and no touches, the first frame puts both
// fingers down, the next three use up 1, 1 and 0.5 while spreading them, and the fifth ends both.
void Input::StepPinch()
{
    auto finger = [&](int id) {
        auto it = std::find_if(m_touches.begin(), m_touches.end(), [&](const Touch& t) { return t.fingerId == id; });
        // The pointer goes stale once m_touches grows; the branch that adds fingers returns
        // without using it again.
        return it != m_touches.end() ? &*it : nullptr;
    };
    Touch* first = finger(PinchFirstFinger);
    Touch* second = finger(PinchFirstFinger + 1);
    if (!first || !second) {
        m_pinchDirection = 0;
        if (m_pinchNotches == 0)
            return;
        if (!m_touches.empty()) {
            m_pinchNotches = 0; // a real finger is down: no pinch of the wheel's
            return;
        }
        m_pinchDirection = m_pinchNotches > 0 ? 1.0f : -1.0f;
        m_touches.push_back({PinchFirstFinger, m_mouse, {}, TouchPhase::Began});
        m_touches.push_back({PinchFirstFinger + 1, m_mouse + Vec2 {PinchStartDistance, 0}, {}, TouchPhase::Began});
        return;
    }
    float direction = m_pinchNotches > 0 ? 1.0f : m_pinchNotches < 0 ? -1.0f : 0.0f;
    Vec2 next = second->position + Vec2 {PinchStepPixels * direction, 0};
    // The pair ends when the notches run out, change direction or would bring the fingers too
    // close. Notches left over stay, and with no other touch down a fresh pair starts in the next
    // frame at the starting distance.
    if (direction == 0 || direction != m_pinchDirection || next.x - first->position.x < PinchNearestPixels) {
        first->phase = second->phase = TouchPhase::Ended;
        return;
    }
    // Only the second finger moves; the first stays where the mouse was at the start.
    second->deltaPosition = next - second->position;
    second->position = next;
    second->phase = TouchPhase::Moved;
    // Takes off at most one notch, and a last fraction still moves the finger a full step; the min
    // keeps the count from passing zero and reversing the pinch.
    float step = std::min(std::abs(m_pinchNotches), 1.0f);
    m_pinchNotches -= step * direction;
}

} // namespace engine
