/*
 * Drives the UI event system with simulated taps, drags and fingers and checks which listeners
 * run. Each test builds a small scene in Load, finds objects by their path below "Canvas", and
 * sends input at screen positions. Buttons made by AddButton append their name to clicks, so that
 * list shows what was clicked and in which order. The drag tests record the events of an
 * EventTrigger instead. Together they fix when a press becomes a click: the topmost target must be
 * pressed and released by a single finger without a drag.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using testing_support::UiFixture;

namespace {

class EventSystemTest : public UiFixture {
protected:
    SceneObject& AddButton(SceneObject& parent, std::string name, Vec2 position)
    {
        // The handler copies the name, because the parameter is gone by the time a click arrives.
        // It also keeps a pointer to the fixture, whose clicks list it fills.
        SceneObject& b = UiBuilder::Button(parent, name, name, [this, name] { clicks.push_back(name); });
        b.Rect().Place({0.5f, 0.5f}, {200, 80}, position);
        return b;
    }
    std::vector<std::string> clicks;
};

TEST_F(EventSystemTest, ClickReachesOnlyTheTopmostTarget)
{
    Load([this](SceneObject& c) {
        AddButton(c, "Under", {0, 0});
        AddButton(c, "Over", {50, 0}); // drawn later: on top where they overlap
    });
    // Over sits 50 to the right of Under and both are 200 wide, so the centre of Over lies on both
    // buttons and only the drawing order decides.
    TapAt(WorldRect(*Find("Canvas/Over")).Center());
    // Ten in from Under's corner is still left of Over, which starts 50 further right.
    TapAt(WorldRect(*Find("Canvas/Under")).Min() + Vec2 {10, 10}); // only Under is there
    EXPECT_EQ(clicks, (std::vector<std::string> {"Over", "Under"}));

    // An overlay image (a lock, a popup's dim layer) blocks what lies beneath.
    SceneObject* overlay = nullptr;
    clicks.clear();
    Load([&](SceneObject& c) {
        AddButton(c, "Under", {0, 0});
        overlay = &UiBuilder::Panel(c, "Overlay", Color::Clear());
        // The image is fully transparent yet still blocks: what counts is that it is a raycast
        // target, not that it can be seen.
        overlay->AddComponent<Image>().color = Color::Clear();
    });
    // Tap returns true although the overlay takes the input, so its result does not prove a click.
    // Only the clicks list does.
    EXPECT_TRUE(Tap("Canvas/Under"));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(EventSystem::RaycastTopmost(WorldRect(*Find("Canvas/Under")).Center()), overlay);

    // With the flag off, the pointer passes through the image to the button below.
    overlay->GetComponent<Image>()->raycastTarget = false;
    Tap("Canvas/Under");
    EXPECT_EQ(clicks, (std::vector<std::string> {"Under"}));
}

TEST_F(EventSystemTest, ReleaseOutsideThePressedButtonIsNoClick)
{
    Load([this](SceneObject& c) {
        AddButton(c, "A", {-300, 0});
        AddButton(c, "B", {300, 0});
    });
    Vec2 a = WorldRect(*Find("Canvas/A")).Center(), b = WorldRect(*Find("Canvas/B")).Center();
    // Pressed on A and released on B: A loses the click, and B does not gain one.
    Drag(a, b);
    EXPECT_TRUE(clicks.empty());
}

// A press that a second finger joined is a pinch: whichever finger lifts
// last, on the button it pressed, nothing is clicked. A finger alone still taps.
TEST_F(EventSystemTest, APressJoinedByASecondFingerEndsWithoutAClick)
{
    Load([this](SceneObject& c) { AddButton(c, "A", {0, 0}); });
    Vec2 a = WorldRect(*Find("Canvas/A")).Center(), elsewhere {100, 100};
    for (bool pressingFingerLiftsLast : {true, false}) {
        SCOPED_TRACE(pressingFingerLiftsLast ? "pressing finger last" : "second finger last");
        FingerDown(0, a);
        FingerDown(1, elsewhere);
        // Finger 0 pressed the button and finger 1 is elsewhere. In the first round finger 1 lifts
        // first and finger 0 last, on the button; the second round swaps the order.
        FingerUp(pressingFingerLiftsLast ? 1 : 0, pressingFingerLiftsLast ? elsewhere : a);
        FingerUp(pressingFingerLiftsLast ? 0 : 1, pressingFingerLiftsLast ? a : elsewhere);
        RunFrames(1);
        EXPECT_TRUE(clicks.empty());
    }
    // A lone finger must click again afterwards, so the cancelled presses may leave nothing behind
    // in the event system.
    FingerDown(0, a);
    FingerUp(0, a);
    EXPECT_EQ(clicks, (std::vector<std::string> {"A"}));
}

TEST_F(EventSystemTest, ButtonsThatCannotBeUsedIgnoreClicks)
{
    struct Case {
        const char* what;
        std::function<void(SceneObject&)> disable;
    };
    const std::vector<Case> cases {
        {"inactive object", [](SceneObject& b) { b.SetActive(false); }},
        {"not interactable", [](SceneObject& b) { b.GetComponent<Button>()->SetInteractable(false); }},
        {"disabled component", [](SceneObject& b) { b.GetComponent<Button>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks.clear();
        Load([this](SceneObject& canvasObject) { AddButton(canvasObject, "B", {0, 0}); });
        SceneObject& b = *Find("Canvas/B");
        // The position is taken while the button is still usable, and the tap then goes to that
        // point whatever state the button is in.
        Vec2 centre = WorldRect(b).Center();
        c.disable(b);
        TapAt(centre);
        // Press skips the pointer path, so the button itself must refuse and not rely on the event
        // system to filter the tap.
        b.GetComponent<Button>()->Press();
        EXPECT_TRUE(clicks.empty());
    }
    // Not interactable also shows: the tint is the disabled colour.
    Load([this](SceneObject& c) { AddButton(c, "B", {0, 0}); });
    auto* button = Find("Canvas/B")->GetComponent<Button>();
    button->SetInteractable(false);
    EXPECT_EQ(button->targetGraphic->Tint(), button->colors.disabledColor);
}

TEST_F(EventSystemTest, ReplacedListenersAreTheOnlyOnesCalled)
{
    Load([this](SceneObject& c) { AddButton(c, "B", {0, 0}); });
    auto& onClick = Find("Canvas/B")->GetComponent<Button>()->OnClick;
    // Clear removes the listener from AddButton as well; if it survived, "B" would be in the list
    // too.
    onClick.Clear();
    onClick.Subscribe([this] { clicks.push_back("new"); });
    Tap("Canvas/B");
    EXPECT_EQ(clicks, (std::vector<std::string> {"new"}));
}

TEST_F(EventSystemTest, DragReportsBeginMoveAndEndWithScreenPositions)
{
    std::vector<std::string> events;
    Load([&](SceneObject& c) {
        SceneObject& chip = UiBuilder::Image(c, "Chip", nullptr, Color::White(), {100, 100});
        auto& trigger = chip.AddComponent<EventTrigger>();
        // Builds one listener per event kind. The name is a pointer to a string literal and events
        // is captured by reference, and both outlive the scene's listeners in this test.
        auto record = [&events](const char* name) {
            return [&events, name](const PointerEventData& d) {
                events.push_back(std::string(name) + " " + std::to_string(int(d.position.x)) + "," + std::to_string(int(d.position.y)));
            };
        };
        trigger.BeginDrag.Subscribe(record("begin"));
        trigger.Drag.Subscribe(record("drag"));
        trigger.EndDrag.Subscribe(record("end"));
        // The chip follows the pointer, as a word chip does.
        trigger.Drag.Subscribe([&chip](const PointerEventData& d) { chip.Rect().SetWorldPosition(d.position); });
    });
    // Four steps of (50, -25). The first move raises begin and then drag at the same point,
    // 690,335, and not at the press position. The release raises end at the last point without
    // another drag.
    Drag({640, 360}, {840, 260}, 4);
    EXPECT_EQ(events, (std::vector<std::string> {"begin 690,335", "drag 690,335", "drag 740,310", "drag 790,285", "drag 840,260", "end 840,260"}));
    EXPECT_EQ(WorldRect(*Find("Canvas/Chip")).Center(), (Vec2 {840, 260}));
}

TEST_F(EventSystemTest, ADraggedButtonIsNotClickedWhereItIsReleased)
{
    std::vector<std::string> events;
    Load([&](SceneObject& c) {
        // A word chip: a button that takes its own drag and follows the pointer.
        SceneObject& chip = AddButton(c, "Chip", {0, 0});
        auto& trigger = chip.AddComponent<EventTrigger>();
        trigger.Drag.Subscribe([&chip](const PointerEventData& d) { chip.Rect().SetWorldPosition(d.position); });
        trigger.EndDrag.Subscribe([&events](const PointerEventData&) { events.push_back("end"); });
    });
    // Because the chip follows, press and release hit the same button, which would otherwise make
    // a click. The drag alone has to cancel it.
    Drag({640, 360}, {700, 360}, 3); // released over the chip, which followed
    EXPECT_EQ(events, (std::vector<std::string> {"end"}));
    EXPECT_TRUE(clicks.empty());
    Tap("Canvas/Chip"); // a tap still clicks
    EXPECT_EQ(clicks, (std::vector<std::string> {"Chip"}));
}

TEST_F(EventSystemTest, SwitchedOffEventSystemDeliversNothing)
{
    Load([this](SceneObject& c) { AddButton(c, "B", {0, 0}); });
    EventSystem* events = EventSystem::Current();
    // Stops the test here if there is no event system, since the next line uses the pointer.
    ASSERT_NE(events, nullptr);
    events->SetEnabled(false);
    Tap("Canvas/B");
    EXPECT_TRUE(clicks.empty());
    events->SetEnabled(true);
    Tap("Canvas/B");
    // A single "B" also shows that the tap made while the system was off was dropped, not queued
    // for later.
    EXPECT_EQ(clicks, (std::vector<std::string> {"B"}));
}

TEST_F(EventSystemTest, ExceptionInAClickListenerIsLoggedAndTheFrameGoesOn)
{
    Load([this](SceneObject& c) { AddButton(c, "B", {0, 0}); });
    // Added after the listener from AddButton, so each tap first records the click and then
    // throws.
    Find("Canvas/B")->GetComponent<Button>()->OnClick.Subscribe([] { throw std::runtime_error("missing key"); });
    ScopedLogCapture log;
    Tap("Canvas/B");
    EXPECT_TRUE(log.Contains("missing key"));
    Tap("Canvas/B");
    // One click per tap: the exception neither removes the listeners nor stops later input.
    EXPECT_EQ(clicks.size(), 2u);
}

} // namespace
