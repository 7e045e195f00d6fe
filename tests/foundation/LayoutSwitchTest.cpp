/*
 * Crosses sensor readings, window shapes and preset flags to check two layout switches,
 * OrientationAdjust and LayoutAdjust, and then checks DeviceChange, the watch that runs them.
 * LayoutSwitchTest either calls OrientationChange() on a switch directly or lets Build connect
 * both to the watch, where a change takes effect once CheckDelay seconds have been advanced.
 * Results are read back from which panels are active, so a direct check needs ResetLayouts first
 * to show both layouts. The orientation event is static and shared across scenes, so its listeners
 * have to be ended.
 */
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "foundation/DeviceChange.h"
#include "foundation/LayoutAdjust.h"
#include "foundation/OrientationAdjust.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using testing_support::UiFixture;

namespace {

enum class Shape { Wide, Tall, Square };
// Unchanged means that both layouts are still visible, as ResetLayouts left them, not that an
// earlier choice was kept.
enum class Result { Landscape, Portrait, Unchanged };

constexpr DeviceOrientation Sensors[] = {DeviceOrientation::LandscapeLeft, DeviceOrientation::LandscapeRight, DeviceOrientation::Portrait,
    DeviceOrientation::PortraitUpsideDown, DeviceOrientation::FaceUp, DeviceOrientation::FaceDown, DeviceOrientation::Unknown};

// One starting state and its outcome when the sensor gives no direction. The flags are the values
// set before the switch runs: a wide window with isLandscape set stays as it was, while isPortrait
// alone does not stop it from going to landscape.
struct FlatCase {
    Shape shape;
    bool isLandscape;
    bool isPortrait;
    Result result;
};

// With no usable sensor reading, the shape decides unless its layout's flag is set.
constexpr FlatCase Flat[] = {
    {Shape::Wide, false, false, Result::Landscape},
    {Shape::Wide, true, false, Result::Unchanged},
    {Shape::Wide, false, true, Result::Landscape},
    {Shape::Wide, true, true, Result::Unchanged},
    {Shape::Tall, false, false, Result::Portrait},
    {Shape::Tall, true, false, Result::Portrait},
    {Shape::Tall, false, true, Result::Unchanged},
    {Shape::Tall, true, true, Result::Unchanged},
    {Shape::Square, false, false, Result::Unchanged},
    {Shape::Square, true, false, Result::Unchanged},
    {Shape::Square, false, true, Result::Unchanged},
    {Shape::Square, true, true, Result::Unchanged},
};

// A directional reading overrules the row: LandscapeLeft with {Tall, false, false} expects
// Landscape although c.result says Portrait. The three other readings take the row's own result.
Result Expected(DeviceOrientation sensor, const FlatCase& c)
{
    switch (sensor) {
    case DeviceOrientation::LandscapeLeft:
    case DeviceOrientation::LandscapeRight: return Result::Landscape;
    case DeviceOrientation::Portrait:
    case DeviceOrientation::PortraitUpsideDown: return Result::Portrait;
    default: return c.result;
    }
}

bool IsFlat(DeviceOrientation sensor)
{
    return sensor == DeviceOrientation::FaceUp || sensor == DeviceOrientation::FaceDown || sensor == DeviceOrientation::Unknown;
}

// Counts the raises of the shared event while it lives.
struct RaiseCounter {
    int count = 0;
    // The callback keeps this, so the counter has to stay at one address for as long as it is
    // subscribed.
    SubscriptionId id = OrientationAdjust::OnOrientationChanged.Subscribe([this] { ++count; });
    // The event outlives the counter; without this a later raise would write through a dead
    // pointer.
    ~RaiseCounter() { OrientationAdjust::OnOrientationChanged.Unsubscribe(id); }
};

class LayoutSwitchTest : public UiFixture {
protected:
    void SetShape(Shape shape)
    {
        switch (shape) {
        case Shape::Wide: SetScreen(1280, 720); break;
        case Shape::Tall: SetScreen(720, 1280); break;
        case Shape::Square: SetScreen(900, 900); break;
        }
    }

    // A screen with both switches, both layouts shown, every placement off its values.
    void Build(LayoutAdjust::sceneName scene = LayoutAdjust::sceneName::LoginScene, bool connectDeviceChange = false)
    {
        // The panel names matter: ResetLayouts, Active and CommonPosition look them up under
        // "Canvas/". Each load points orientation and layout at the new scene's components, so
        // both are null before the first Build.
        Load([=, this](SceneObject& c) {
            orientation = &c.AddComponent<OrientationAdjust>();
            orientation->landscapePanel = &UiBuilder::Panel(c, "Landscape", Color::Clear());
            orientation->portraitPanel = &UiBuilder::Panel(c, "Portrait", Color::Clear());
            layout = &c.AddComponent<LayoutAdjust>();
            layout->currentScene = scene;
            layout->commonPanel = &UiBuilder::Panel(c, "Common", Color::Clear());
            layout->landscapeItem = {&UiBuilder::Panel(c, "ItemL", Color::Clear())};
            // Two portrait items, so that a switch which handled only the first of a list is
            // caught by ItemsShown.
            layout->portraitItem = {&UiBuilder::Panel(c, "ItemP", Color::Clear()), &UiBuilder::Panel(c, "ItemP2", Color::Clear())};
            layout->signInText = UiBuilder::Label(c, "SignIn", "Sign in").GetComponent<Text>();
            if (connectDeviceChange) {
                auto& watch = c.AddComponent<DeviceChange>();
                watch.ConnectLayoutSwitch(*orientation);
                watch.ConnectLayoutSwitch(*layout);
            }
        });
    }

    // Puts back a state in which whatever a switch does can be seen: both layouts active, and a
    // position and a colour that no expected outcome uses. Both components get the same flags, so
    // either switch can run next.
    void ResetLayouts(bool isLandscape, bool isPortrait)
    {
        for (const char* name : {"Landscape", "Portrait", "ItemL", "ItemP", "ItemP2"})
            Find(std::string("Canvas/") + name)->SetActive(true);
        orientation->isLandscape = layout->isLandscape = isLandscape;
        orientation->isPortrait = layout->isPortrait = isPortrait;
        Find("Canvas/Common")->Rect().SetLocalPosition(Unplaced);
        layout->signInText->color = Uncoloured;
    }

    bool Active(const char* name) { return Find(std::string("Canvas/") + name)->ActiveSelf(); }

    Result OrientationShown()
    {
        bool l = Active("Landscape"), p = Active("Portrait");
        return l && p ? Result::Unchanged : l ? Result::Landscape : Result::Portrait;
    }
    // Which layout's items the layout switch shows; checks that the portrait items go together.
    Result ItemsShown()
    {
        EXPECT_EQ(Active("ItemP"), Active("ItemP2"));
        bool l = Active("ItemL"), p = Active("ItemP");
        return l && p ? Result::Unchanged : l ? Result::Landscape : Result::Portrait;
    }
    Vec2 CommonPosition() { return Find("Canvas/Common")->Rect().LocalPosition(); }

    static constexpr Vec2 Unplaced {999, 999};
    static constexpr Color Uncoloured {1, 0, 0, 1};
    OrientationAdjust* orientation = nullptr;
    LayoutAdjust* layout = nullptr;
};

TEST_F(LayoutSwitchTest, BothSwitchesFollowTheSensorElseTheScreenShapeAndFlags)
{
    Build();
    RaiseCounter raised;
    for (DeviceOrientation sensor : Sensors)
        for (const FlatCase& c : Flat) {
            SCOPED_TRACE(std::string(DeviceOrientationName(sensor)) + " shape " + std::to_string(static_cast<int>(c.shape)) + " isLandscape "
                + std::to_string(c.isLandscape) + " isPortrait " + std::to_string(c.isPortrait));
            SetOrientation(sensor);
            SetShape(c.shape);
            Result expected = Expected(sensor, c);

            ResetLayouts(c.isLandscape, c.isPortrait);
            int before = raised.count;
            orientation->OrientationChange();
            EXPECT_EQ(OrientationShown(), expected);
            EXPECT_EQ(raised.count, before + 1);                // raised whether or not anything changed
            EXPECT_EQ(orientation->isLandscape, c.isLandscape); // the screen's vetoes, never set by the switch
            EXPECT_EQ(orientation->isPortrait, c.isPortrait);

            ResetLayouts(c.isLandscape, c.isPortrait);
            before = raised.count;
            layout->OrientationChange();
            EXPECT_EQ(ItemsShown(), expected);
            EXPECT_EQ(raised.count, before);
            const bool byShape = IsFlat(sensor);
            // The layout switch marks a layout it chose by shape, but not one the sensor chose.
            // FaceUp with {Wide, false, true} ends with both flags true; LandscapeLeft with the
            // same row leaves them false and true.
            EXPECT_EQ(layout->isLandscape, c.isLandscape || (byShape && expected == Result::Landscape));
            EXPECT_EQ(layout->isPortrait, c.isPortrait || (byShape && expected == Result::Portrait));
            switch (expected) {
            case Result::Landscape:
                EXPECT_EQ(CommonPosition(), (Vec2 {40, 0}));
                EXPECT_EQ(layout->signInText->color, Color::White());
                break;
            case Result::Portrait:
                EXPECT_EQ(CommonPosition(), (Vec2 {226, 50}));
                EXPECT_EQ(layout->signInText->color, Color::Black());
                break;
            case Result::Unchanged:
                EXPECT_EQ(CommonPosition(), Unplaced);
                EXPECT_EQ(layout->signInText->color, Uncoloured);
                break;
            }
        }
}

TEST_F(LayoutSwitchTest, LayoutAdjustPlacesTheCommonPanelPerScene)
{
    using S = LayoutAdjust::sceneName;
    struct Case {
        S scene;
        std::optional<Vec2> landscape, portrait;
        bool colours;
    };
    // An empty position means that the common panel stays at Unplaced. Only the login scene
    // recolours the sign-in text; the value 7 has no placement, yet its items must still switch.
    const Case cases[] = {
        {S::LoginScene, Vec2 {40, 0}, Vec2 {226, 50}, true}, {S::SignUpScene, Vec2 {226, 24}, Vec2 {226, 60}, false},
        {S::LearningPathScene, Vec2 {0, -50}, Vec2 {0, -20}, false}, {S::LearningSpeedScene, Vec2 {0, -50}, Vec2 {0, -20}, false},
        {S::FindFriendsScene, Vec2 {0, -50}, Vec2 {0, -20}, false}, {static_cast<S>(7), std::nullopt, std::nullopt, false}, // only the items change
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.scene));
        Build(c.scene);
        for (DeviceOrientation sensor : {DeviceOrientation::LandscapeRight, DeviceOrientation::PortraitUpsideDown}) {
            const bool landscape = sensor == DeviceOrientation::LandscapeRight;
            SetOrientation(sensor);
            // Without a reset for each reading, the portrait pass would start from the panels and
            // position the landscape pass left.
            ResetLayouts(false, false);
            layout->OrientationChange();
            EXPECT_EQ(CommonPosition(), (landscape ? c.landscape : c.portrait).value_or(Unplaced));
            EXPECT_EQ(layout->signInText->color, !c.colours ? Uncoloured : landscape ? Color::White() : Color::Black());
            EXPECT_EQ(ItemsShown(), landscape ? Result::Landscape : Result::Portrait);
        }
    }
}

// A flat device: the window's shape decides. DeviceChange runs both switches
// on every size change; the layout switch picks each layout once only.
TEST_F(LayoutSwitchTest, FlatDeviceFollowsShapeChangesThroughTheWatch)
{
    // Set before the scene loads, because the switches already decide at start. The landscape
    // expected there relies on the fixture's initial window being wide.
    SetOrientation(DeviceOrientation::FaceUp);
    Build(LayoutAdjust::sceneName::LoginScene, true);
    EXPECT_EQ(OrientationShown(), Result::Landscape); // decided at start
    EXPECT_EQ(ItemsShown(), Result::Landscape);

    struct Step {
        Shape shape;
        Result orientation, layout;
    };
    // The layout switch took landscape at start and takes portrait at the first step, which sets
    // both its flags; after that no shape moves it. OrientationAdjust never sets its flags and
    // follows each wide or tall window, while the square keeps what was shown last, here portrait.
    const Step steps[] = {
        {Shape::Tall, Result::Portrait, Result::Portrait},
        {Shape::Wide, Result::Landscape, Result::Portrait},
        {Shape::Tall, Result::Portrait, Result::Portrait},
        {Shape::Square, Result::Portrait, Result::Portrait},
        {Shape::Wide, Result::Landscape, Result::Portrait},
    };
    for (const Step& s : steps) {
        SetShape(s.shape);
        Advance(Seconds(DeviceChange::CheckDelay));
        EXPECT_EQ(OrientationShown(), s.orientation) << static_cast<int>(s.shape);
        EXPECT_EQ(ItemsShown(), s.layout) << static_cast<int>(s.shape);
    }

    // Once the sensor reports an orientation, it decides for both, whatever the shape.
    SetOrientation(DeviceOrientation::LandscapeLeft);
    // A shape that contradicts the sensor: by shape this would be portrait. The layout switch
    // moves as well, since its flags hold back only decisions made by shape.
    SetShape(Shape::Tall);
    Advance(Seconds(DeviceChange::CheckDelay));
    EXPECT_EQ(OrientationShown(), Result::Landscape);
    EXPECT_EQ(ItemsShown(), Result::Landscape);
}

// The desktop: the orientation follows the window's shape, as a phone held
// that way reports it. A turn changes the size and the orientation at once:
// the switches run once (one OnOrientationChanged), and the layout switch
// follows every turn, not each layout once.
TEST_F(LayoutSwitchTest, EachTurnSwitchesOnceAndTheDesktopFollowsTheWindowShape)
{
    // Has to come before SetShape, so that the shape set next gives the orientation too.
    Device::SetOrientationFollowsShape(true);
    SetShape(Shape::Wide);
    Build(LayoutAdjust::sceneName::LoginScene, true);
    ASSERT_EQ(ItemsShown(), Result::Landscape);
    // Created after the scene is up, so raises made while it starts are not counted.
    RaiseCounter raised;
    int turns = 0;
    for (Shape shape : {Shape::Tall, Shape::Wide, Shape::Tall, Shape::Wide}) {
        SetShape(shape);
        Advance(Seconds(DeviceChange::CheckDelay));
        Result expected = shape == Shape::Wide ? Result::Landscape : Result::Portrait;
        EXPECT_EQ(OrientationShown(), expected) << "turn " << turns;
        EXPECT_EQ(ItemsShown(), expected) << "turn " << turns;
        EXPECT_EQ(CommonPosition(), shape == Shape::Wide ? (Vec2 {40, 0}) : (Vec2 {226, 50})) << "turn " << turns;
        // Incremented here, so the count must be 1 after the first turn and 4 after the last;
        // separate raises for size and orientation would already give 2 on the first.
        EXPECT_EQ(raised.count, ++turns);
    }
}

TEST_F(LayoutSwitchTest, UpsideDownPortraitKeepsPortraitAndStillRaisesTheEvent)
{
    SetShape(Shape::Tall);
    SetOrientation(DeviceOrientation::Portrait);
    Build(LayoutAdjust::sceneName::LoginScene, true);
    ASSERT_EQ(OrientationShown(), Result::Portrait);

    RaiseCounter raised;
    // The size stays the same, so the single raise comes from the changed reading, although both
    // readings lead to portrait.
    SetOrientation(DeviceOrientation::PortraitUpsideDown);
    Advance(Seconds(DeviceChange::CheckDelay));
    EXPECT_EQ(OrientationShown(), Result::Portrait);
    EXPECT_EQ(ItemsShown(), Result::Portrait);
    EXPECT_EQ(raised.count, 1);
}

// A screen's listener of the shared event, subscribed with itself as the owner.
struct OrientationListener : Component {
    // Read through this when the event is raised, not when subscribing, so it can be set after
    // AddComponent has returned but must be set before the first raise.
    int* heard = nullptr;
    void Awake() override
    {
        OrientationAdjust::OnOrientationChanged.Subscribe(*this, [this] { ++*heard; });
    }
};

TEST_F(LayoutSwitchTest, AScreensOrientationListenerEndsWithItsScene)
{
    int heard = 0;
    for (int visit = 0; visit < 3; ++visit) {
        Build();
        canvas->AddComponent<OrientationListener>().heard = &heard;
    }
    // Each visit's listener went with its scene: only the last one's is left.
    EXPECT_EQ(OrientationAdjust::OnOrientationChanged.ListenerCount(), 1u);
    // This switch belongs to the last scene built. Listeners left from the two earlier visits
    // would bring heard to 3.
    orientation->OrientationChange();
    EXPECT_EQ(heard, 1);
}

// Hooks counters to the events of one watch. Each Build makes a new watch and subscribes again,
// while the counters belong to the test and add up over its scenes.
class DeviceChangeTest : public UiFixture {
protected:
    void Build()
    {
        Load([this](SceneObject& c) {
            watch = &c.AddComponent<DeviceChange>();
            watch->OnResolutionChange.Subscribe([this] { ++resolutionChanges; });
            watch->OnOrientationChange.Subscribe([this] { ++orientationChanges; });
        });
    }
    // Runs the watch's next pass (it looks every CheckDelay seconds).
    void NextPass() { Advance(Seconds(DeviceChange::CheckDelay)); }

    DeviceChange* watch = nullptr;
    int resolutionChanges = 0;
    int orientationChanges = 0;
};

TEST_F(DeviceChangeTest, RaisesOneEventPerKindOfChange)
{
    SetScreen(720, 1280);
    SetOrientation(DeviceOrientation::Portrait);
    Build();
    EXPECT_EQ(DeviceChange::resolution, (Vec2 {720, 1280}));

    // A fold or a split screen: a new size, the same orientation.
    SetScreen(720, 1000);
    RunFrames(1);
    EXPECT_EQ(resolutionChanges, 0); // not before the next pass
    NextPass();
    EXPECT_EQ(resolutionChanges, 1);
    EXPECT_EQ(orientationChanges, 0);
    EXPECT_EQ(DeviceChange::resolution, (Vec2 {720, 1000}));

    // Lying flat is no change and is not recorded: back upright is none either.
    SetOrientation(DeviceOrientation::FaceUp);
    // This pass runs while the device lies flat. Had it recorded FaceUp, the return to Portrait
    // would count as a change in the next pass.
    NextPass();
    SetOrientation(DeviceOrientation::Portrait);
    NextPass();
    EXPECT_EQ(orientationChanges, 0);
    EXPECT_EQ(DeviceChange::orientation, DeviceOrientation::Portrait);

    SetOrientation(DeviceOrientation::LandscapeLeft);
    NextPass();
    EXPECT_EQ(orientationChanges, 1);
    EXPECT_EQ(resolutionChanges, 1);

    // A listener's exception is logged; the watch goes on.
    watch->OnResolutionChange.Subscribe([] { throw std::runtime_error("refit failed"); });
    {
        ScopedLogCapture quiet;
        SetScreen(1280, 720);
        NextPass();
        EXPECT_TRUE(quiet.Contains("refit failed"));
    }
    // The count was 1 after 720x1000 and 2 after 1280x720, the pass with the exception. This size
    // makes it 3, so neither that pass nor the counting listener was lost.
    SetScreen(1000, 720);
    NextPass();
    EXPECT_EQ(resolutionChanges, 3);
}

TEST_F(DeviceChangeTest, EachScenesWatchStartsFromTheCurrentValues)
{
    Build();
    // The recorded values are static and outlive the first scene. A new watch that compared
    // against them without refreshing them first would raise both events in its first pass.
    SetScreen(720, 1280);
    SetOrientation(DeviceOrientation::Portrait);
    Build(); // a new scene: what changed before it is no change for its watch
    NextPass();
    EXPECT_EQ(resolutionChanges, 0);
    EXPECT_EQ(orientationChanges, 0);
    EXPECT_EQ(DeviceChange::resolution, (Vec2 {720, 1280}));
    EXPECT_EQ(DeviceChange::orientation, DeviceOrientation::Portrait);
}

} // namespace
