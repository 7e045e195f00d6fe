/*
 * Builds small scenes around a Veyari keyboard and checks what reaches the two copies of a blank,
 * the screens and the panel's scale. The fixture registers its scenes in the constructor; Open
 * loads one, shows the keyboard and runs a frame, and from then on a key press goes from the
 * button through UIKeyboard to the KeyboardController, which writes both copies. Return and
 * dismiss end in the TestScreen objects, which append to the fixture's shared list of calls. Tests
 * that need further objects register a scene of their own, mostly on top of the same Build.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Utf8.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/store/Files.h"
#include "engine/store/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Popups.h"
#include "engine/ui/Text.h"
#include "foundation/OrientationAdjust.h"
#include "foundation/WendroConstants.h"
#include "tests/support/Harness.h"
#include "widgets/InputFieldWithoutKeyboard.h"
#include "widgets/KeyboardController.h"
#include "widgets/KeyboardScreen.h"
#include "widgets/UIKeyboard.h"
#include "widgets/UiBuilder.h"
#include "widgets/VeyariKeyboard.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// A lesson or review screen, until those screens take the keyboard's keys.
class TestScreen : public Component, public KeyboardScreen {
public:
    Kind kind = Kind::Lesson;
    // Borrowed from the fixture. Build sets it right after creating the screen, because the two
    // callbacks below dereference it without a check.
    std::vector<std::string>* calls = nullptr;

    Kind KeyboardScreenKind() const override { return kind; }
    // The entry carries the screen's kind as well as the action, so a call that went to the wrong
    // screen shows as "review return" where "lesson return" was expected.
    void VirtualKeyboardReturnBtnkey() override { calls->push_back(Name() + " return"); }
    void VirtualKeyboardDismiss() override { calls->push_back(Name() + " dismiss"); }
    std::string Name() const { return kind == Kind::Lesson ? "lesson" : "review"; }
};

// The Veyari keyboard on a scene of the lesson's name, typing into a blank's
// two copies, with a lesson screen and a review screen to tell.
class KeyboardTest : public ::testing::Test, public testing_support::Harness {
protected:
    KeyboardTest()
    {
        // Both scenes get the same content, with a screen of each kind, so the scene's name is the
        // one thing that can decide which screen is told.
        for (std::string_view name : {WendroConstants::LESSON_LEARNING_SCENE, WendroConstants::REVIEW_EXERCISE_SCENE})
            Engine().Scenes().AddScene(std::string(name), [this](Scene& scene) { Build(scene); });
    }
    // TearDown comes before the fixture's destructor, so the screens that point to `calls` are
    // unloaded while the list still exists.
    void TearDown() override { Engine().Scenes().UnloadAll(); }

    void Build(Scene& scene)
    {
        SceneObject& canvas = UiBuilder::Canvas(scene);
        SceneObject& blankL = UiBuilder::Label(canvas, "BlankL", "");
        SceneObject& blankP = UiBuilder::Label(canvas, "BlankP", "");
        // The review screen is created first on purpose: a controller that took the first
        // KeyboardScreen it met would tell the wrong one in the lesson scene.
        for (KeyboardScreen::Kind kind : {KeyboardScreen::Kind::Review, KeyboardScreen::Kind::Lesson}) {
            auto& screen = canvas.CreateChild("Screen").AddComponent<TestScreen>();
            screen.kind = kind;
            screen.calls = &calls;
        }
        SceneObject& root = VeyariKeyboard::Build(canvas);
        auto& host = root.AddComponent<KeyboardController>();
        host.mainCanvas = &canvas;
        host.Text = blankL.GetComponent<Text>();
        host.TextP = blankP.GetComponent<Text>();
        VeyariKeyboard::Connect(root, host);
    }

    // Goes from a scene name to a keyboard that accepts presses. Calling it again reloads the
    // scene, which gives a test with several cases empty blanks, a shown keyboard and the lower
    // case each time.
    void Open(std::string_view scene = WendroConstants::LESSON_LEARNING_SCENE)
    {
        Engine().Scenes().LoadSceneNow(scene);
        RunFrames(1);
        Root().SetActive(true);
        RunFrames(1); // the keys are wired at their start
    }
    SceneObject& Root() { return *Find("Canvas/KeyboardObj"); }
    SceneObject& Panel() { return *Find("Canvas/KeyboardObj/KeyPanel"); }
    UIKeyboard& Keyboard() { return *Panel().GetComponent<UIKeyboard>(); }
    KeyboardController& Host() { return *Root().GetComponent<KeyboardController>(); }
    SceneObject& Key(std::string_view path) { return *Panel().Find(path); }
    // Presses the button component itself, wherever it lies on the screen. Tests that depend on
    // what covers a key, or on who gets the focus, use Tap instead.
    void Press(std::string_view path) { Key(path).GetComponent<Button>()->Press(); }
    std::string Typed() { return Find("Canvas/BlankL")->GetComponent<Text>()->text; }
    std::string TypedP() { return Find("Canvas/BlankP")->GetComponent<Text>()->text; }
    // Upper and Lower each check both sub-keyboards. With both shown or both hidden the two
    // functions return false, so a half-finished switch fails either check.
    bool Upper() { return Key("Upper").ActiveSelf() && !Key("Lower").ActiveSelf(); }
    bool Lower() { return Key("Lower").ActiveSelf() && !Key("Upper").ActiveSelf(); }
    // Calls the cycle directly instead of tapping, so the time between two shifts is what the test
    // itself advances the clock by.
    void Shift() { Keyboard().CycleSubkeyboard(); }

    std::vector<std::string> calls;
};

// Typing Ō also drops the shift, so the r that follows has to come from Lower again. The
// apostrophe, the space and the digit sit on the panel outside the two letter sub-keyboards and
// can be pressed in either case.
TEST_F(KeyboardTest, OneShiftTapTypesOneUpperCaseLetter)
{
    Open();
    EXPECT_TRUE(Lower());
    EXPECT_TRUE(Tap(Key("ShiftKey")));
    EXPECT_TRUE(Upper());
    EXPECT_EQ(Keyboard().cycleKeyState(), UIKeyboard::CycleKeyState::SHIFTED);
    EXPECT_FALSE(Key("ShiftKey").ActiveSelf());
    EXPECT_TRUE(Key("ShiftKeyShifted").ActiveSelf());
    EXPECT_TRUE(Tap(Key("Upper/Row2/Ō")));
    EXPECT_TRUE(Lower());
    EXPECT_TRUE(Key("ShiftKey").ActiveSelf());
    EXPECT_TRUE(Tap(Key("Lower/Row1/r")));
    Press("'");
    Press("BottomRow/Space");
    Press("DigitRow/7");
    EXPECT_EQ(Typed(), "Ōr' 7");
    EXPECT_EQ(TypedP(), "Ōr' 7");
}

// The second shift tap locks the caps when it comes less than 0.25 s after
// the first, on the engine's real-time clock.
TEST_F(KeyboardTest, ADoubleTapWithinAQuarterSecondLocksTheCaps)
{
    Open();
    Shift();
    // One millisecond inside the limit. The second half of the test waits exactly 0.25 s, which
    // already counts as too late.
    Clock().Advance(0.249s);
    Shift();
    EXPECT_EQ(Keyboard().cycleKeyState(), UIKeyboard::CycleKeyState::CAPPED);
    EXPECT_TRUE(Key("ShiftKeyCapped").ActiveSelf());
    EXPECT_FALSE(Key("ShiftKeyShifted").ActiveSelf());
    RunFrames(1); // the upper case is wired at its start
    Press("Upper/Row1/Q");
    Press("Upper/Row3/Ñ");
    EXPECT_TRUE(Upper()); // the lock stays
    EXPECT_EQ(Typed(), "QÑ");
    // With quick taps the shift key goes from NORMAL to SHIFTED to CAPPED, and one more tap leads
    // back to NORMAL.
    Shift();
    EXPECT_EQ(Keyboard().cycleKeyState(), UIKeyboard::CycleKeyState::NORMAL);
    EXPECT_TRUE(Lower());

    // A slow second tap goes from SHIFTED straight back to NORMAL: it takes the shift back and
    // locks nothing.
    Shift();
    Clock().Advance(0.25s);
    Shift();
    EXPECT_EQ(Keyboard().cycleKeyState(), UIKeyboard::CycleKeyState::NORMAL);
    EXPECT_TRUE(Lower());
}

// Uses a bare UIKeyboard without the Veyari layout. Subkeyboards and CycleKeys run in parallel:
// the entry of each list at SelectedPanel is shown and the others are hidden.
TEST_F(KeyboardTest, CycleKeysStepThroughThreeSubKeyboardsAndWrap)
{
    // The scene builder fills these locals through references when the scene is loaded, so the
    // keyboard pointer is null until LoadSceneNow, and the "Cycle" scene may be loaded only while
    // this test body runs.
    UIKeyboard* keyboard = nullptr;
    std::vector<SceneObject*> subs, keys;
    Engine().Scenes().AddScene("Cycle", [&](Scene& scene) {
        SceneObject& canvas = UiBuilder::Canvas(scene);
        keyboard = &canvas.CreateChild("Keyboard").AddComponent<UIKeyboard>();
        for (const char* name : {"Letters", "Digits", "Signs"}) {
            SceneObject& sub = keyboard->Owner().CreateChild(name);
            keyboard->Subkeyboards.push_back(&sub.AddComponent<UIKeyboard>());
            SceneObject& key = UiBuilder::Button(keyboard->Owner(), std::string("Next") + name, "next");
            keyboard->CycleKeys.push_back(key.GetComponent<Button>());
            subs.push_back(&sub);
            keys.push_back(&key);
        }
    });
    Engine().Scenes().LoadSceneNow("Cycle");
    RunFrames(1);
    // Writes one digit per object in list order. "010" says that the second is shown and also that
    // no other is, which a check of the selected object alone would miss.
    auto shown = [&](std::vector<SceneObject*>& objects) {
        std::string s;
        for (SceneObject* o : objects)
            s += o->ActiveSelf() ? "1" : "0";
        return s;
    };
    EXPECT_EQ(shown(subs), "100");
    EXPECT_EQ(shown(keys), "100");
    // From "100" the three taps move SelectedPanel from 0 to 1, from 1 to 2, and from 2 round to
    // 0. Each tap has to go to the key shown at that moment, since the other two are inactive.
    for (const char* expected : {"010", "001", "100"}) {
        EXPECT_TRUE(Tap(*keys[static_cast<std::size_t>(keyboard->SelectedPanel)]));
        EXPECT_EQ(shown(subs), expected);
        EXPECT_EQ(shown(keys), expected);
    }
}

TEST_F(KeyboardTest, WithOneSubKeyboardAShiftTapWarnsAndThePanelStays)
{
    Open();
    // Takes the second entry off the list, which leaves nothing to cycle to. The list holds
    // pointers, so the Upper object stays in the scene and Lower() can still check that it is
    // hidden.
    Keyboard().Subkeyboards.resize(1);
    ScopedLogCapture log;
    Shift();
    EXPECT_TRUE(log.Contains("Cannot cycle keyboards with less than two keyboards!"));
    EXPECT_EQ(Keyboard().cycleKeyState(), UIKeyboard::CycleKeyState::SHIFTED); // the state moved
    EXPECT_TRUE(Key("ShiftKeyShifted").ActiveSelf());
    EXPECT_TRUE(Lower());
    EXPECT_EQ(Keyboard().SelectedPanel, 0);
}

TEST_F(KeyboardTest, ASubKeyboardsMappingIsMappedAgainByTheParent)
{
    Open();
    // Pressing q is mapped twice: Lower turns it into "kw", then the panel turns "kw" into "ḱ". Of
    // two mappings for the same key the first counts, so "never" must not come through.
    Key("Lower").GetComponent<UIKeyboard>()->CustomMappings = {{"q", "kw"}, {"q", "never"}};
    Keyboard().CustomMappings.push_back({"kw", "ḱ"});
    std::vector<const UIKeyboard*> sources;
    // The listener records who sends each input. A letter pressed on Lower arrives with the panel
    // as its sender, whether or not a mapping changed it.
    Keyboard().OnKeyboardInput.Subscribe([&](UIKeyboard& from, const std::string&) { sources.push_back(&from); });
    Press("Lower/Row1/q");
    Press("Lower/Row1/w"); // no mapping: its name
    EXPECT_EQ(Typed(), "ḱw");
    EXPECT_EQ(sources, (std::vector<const UIKeyboard*> {&Keyboard(), &Keyboard()}));
}

TEST_F(KeyboardTest, DeleteRemovesWholeCharactersAndMakesBothCopiesEqual)
{
    Open();
    Press("DELETE"); // on an empty answer
    EXPECT_EQ(Typed(), "");
    EXPECT_EQ(TypedP(), "");
    // In UTF-8 the ō takes two bytes and the 𐐷 four, so the first DELETE has to remove two bytes
    // and the second four. Removing single bytes would leave a broken sequence, which the validity
    // check at the end would catch.
    Find("Canvas/BlankL")->GetComponent<Text>()->text = "ta𐐷ō"; // one beyond the basic plane
    // The copies differ on purpose. The shortened text comes from BlankL and replaces this one
    // entirely, so copies that have drifted apart agree again after one DELETE.
    Find("Canvas/BlankP")->GetComponent<Text>()->text = "typed in the other layout";
    Press("DELETE");
    EXPECT_EQ(Typed(), "ta𐐷");
    EXPECT_EQ(TypedP(), "ta𐐷");
    Press("DELETE");
    EXPECT_EQ(Typed(), "ta");
    EXPECT_TRUE(IsValidUtf8(Typed()));
}

TEST_F(KeyboardTest, ChangeRestylesWithinItsBounds)
{
    Open();
    Image& key = *Key("Lower/Row1/q").GetComponent<Image>();
    Text& label = *Key("Lower/Row1/q/Label").GetComponent<Text>();
    Color before = key.color;
    std::set<int> sizes;
    // Each "Change" may give another style, so the bounds are checked over sixty rounds. Sizes 25
    // to 49 make 25 possible values, and more than five different ones must turn up, which a fixed
    // size inside the bounds would fail.
    for (int i = 0; i < 60; ++i) {
        // Hands the string straight to the host. "Change" is a command and not text, so the blanks
        // have to stay empty after all the rounds.
        Host().ReceivedString(Keyboard(), "Change");
        EXPECT_GE(Keyboard().FontSize, 25);
        EXPECT_LE(Keyboard().FontSize, 49);
        EXPECT_EQ(label.fontSize, Keyboard().FontSize);
        EXPECT_EQ(Key("Lower").GetComponent<UIKeyboard>()->FontSize, Keyboard().FontSize); // the sub-keyboards keep the style
        for (Color c : {Keyboard().FontColor, Keyboard().KeyColor}) {
            EXPECT_GE(std::min({c.r, c.g, c.b}), 0);
            EXPECT_LE(std::max({c.r, c.g, c.b}), 1);
            EXPECT_EQ(c.a, 1);
        }
        sizes.insert(Keyboard().FontSize);
    }
    EXPECT_GT(sizes.size(), 5u);
    // ShouldUpdateKeyColor is raised although UpdateKeyColor is off. The key's own colour
    // therefore has to be looked at to know whether the new one was applied.
    EXPECT_TRUE(Keyboard().ShouldUpdateKeyColor);
    EXPECT_EQ(label.color, Keyboard().FontColor);
    EXPECT_EQ(key.color, before); // key colours only with UpdateKeyColor
    EXPECT_EQ(Typed(), "");
    Keyboard().UpdateKeyColor = true;
    Host().ReceivedString(Keyboard(), "Change");
    EXPECT_EQ(key.color, Keyboard().KeyColor);
}

TEST_F(KeyboardTest, ReturnAndDismissGoToTheScreenOfTheSceneAndHideTheKeyboard)
{
    struct Case {
        std::string_view scene;
        const char* key;
        const char* call;
    };
    for (const Case& c : {Case {WendroConstants::LESSON_LEARNING_SCENE, "BottomRow/RETURN", "lesson return"},
             Case {WendroConstants::LESSON_LEARNING_SCENE, "BottomRow/DISMISS", "lesson dismiss"},
             Case {WendroConstants::REVIEW_EXERCISE_SCENE, "BottomRow/RETURN", "review return"},
             Case {WendroConstants::REVIEW_EXERCISE_SCENE, "BottomRow/DISMISS", "review dismiss"}}) {
        SCOPED_TRACE(c.call);
        // The list belongs to the fixture and would otherwise carry the calls of the earlier cases
        // into this one.
        calls.clear();
        Open(c.scene);
        Press(c.key);
        // Comparing with a list of one entry also rules out that the other screen was told too, or
        // the same one twice.
        EXPECT_EQ(calls, (std::vector<std::string> {c.call}));
        EXPECT_FALSE(Root().ActiveSelf());
        EXPECT_EQ(Typed(), "");
    }
}

// r × 1.3 of a 16:9 canvas: 2.31 in landscape, 0.73 in portrait.
TEST_F(KeyboardTest, TheKeysAreFittedToTheScreensProportions)
{
    Open();
    SceneObject& label = Key("Lower/Row1/q/Label");
    // The panel's height is scaled by 1 / (r × 1.3), here 1 / 2.311 = 0.433, while its width stays
    // at 1.
    EXPECT_NEAR(Panel().Rect().LocalScale().y, 0.433f, 0.001f);
    EXPECT_FLOAT_EQ(Panel().Rect().LocalScale().x, 1);
    // The label is narrowed by the same 0.433 by which the panel is flattened, so the letters
    // shrink evenly and keep their shape. The key between them keeps scale 1, or the factor would
    // apply twice.
    EXPECT_NEAR(label.Rect().LocalScale().x, 0.433f, 0.001f);
    EXPECT_FLOAT_EQ(label.Rect().LocalScale().y, 1);
    EXPECT_EQ(Key("Lower/Row1/q").Rect().LocalScale(), (Vec2 {1, 1}));
    Text& text = *label.GetComponent<Text>();
    EXPECT_EQ(text.fontSize, 40);
    EXPECT_EQ(text.resizeTextMaxSize, 100);
    EXPECT_TRUE(text.resizeTextForBestFit);
    // The hidden upper case is fitted too, so the shift shows fitted keys.
    EXPECT_NEAR(Key("Upper/Row1/Q/Label").Rect().LocalScale().x, 0.433f, 0.001f);
    // SpaceLeft gives the panel's height after scaling, not the height it was built with.
    EXPECT_NEAR(Host().SpaceLeft(), VeyariKeyboard::PanelHeight * 0.433f, 0.5f);

    // With the sides swapped r is 0.5625 and r × 1.3 is 0.731. The panel is stretched by 1 / 0.731
    // = 1.367 and the label's height is pressed by 0.731, which cancels the stretch: 1.367 × 0.731
    // = 1.
    SetScreen(720, 1280);
    RunFrames(1);
    Root().SetActive(false); // shown again in the new shape: fitted again
    Root().SetActive(true);
    EXPECT_NEAR(Panel().Rect().LocalScale().y, 1.367f, 0.001f);
    EXPECT_FLOAT_EQ(label.Rect().LocalScale().x, 1);
    EXPECT_NEAR(label.Rect().LocalScale().y, 0.731f, 0.001f);
}

TEST_F(KeyboardTest, AShownKeyboardFollowsATurnAndAHiddenOneDoesNot)
{
    Open();
    SetScreen(720, 1280);
    RunFrames(1);
    // Raised by hand, because Build puts no OrientationAdjust into the scene.
    OrientationAdjust::OnOrientationChanged.Raise();
    EXPECT_NEAR(Panel().Rect().LocalScale().y, 1.367f, 0.001f);

    Press("BottomRow/DISMISS");
    SetScreen(1280, 720);
    RunFrames(1);
    OrientationAdjust::OnOrientationChanged.Raise();
    EXPECT_NEAR(Panel().Rect().LocalScale().y, 1.367f, 0.001f); // hidden: not refitted
    // The event is static and outlives the scene's objects, so a keyboard has to take its listener
    // off when it is hidden.
    EXPECT_EQ(OrientationAdjust::OnOrientationChanged.ListenerCount(), 0u);
}

// On the desktop the keyboard's typing goes to the host while the keyboard
// shows, unless a field that takes typing has the focus; a blank's field
// without system keyboard may have it.
TEST_F(KeyboardTest, DesktopTypingGoesToTheHostUnlessAnOrdinaryFieldHasTheFocus)
{
    SceneObject* blankField = nullptr;
    Engine().Scenes().AddScene("Fields", [&](Scene& scene) {
        // Build comes first, because it creates the canvas that the fields are then added to.
        Build(scene);
        SceneObject& canvas = *scene.Find("Canvas");
        UiBuilder::InputField(canvas, "Ordinary", "Ordinary").Rect().Place({0.5f, 0.5f}, {300, 60}, {0, 300});
        blankField = &canvas.CreateChild("Blank");
        blankField->Rect().Place({0.5f, 0.5f}, {300, 60}, {0, 200});
        blankField->AddComponent<Image>();
        blankField->AddComponent<InputFieldWithoutKeyboard>();
    });
    Open("Fields");
    TypeText("ta ō'");
    EXPECT_EQ(Typed(), "ta ō'");
    PressKey(KeyCode::Backspace);
    EXPECT_EQ(Typed(), "ta ō");

    EXPECT_TRUE(Tap(*blankField));
    EXPECT_TRUE(Tap(Key("Lower/Row1/q"))); // a key takes no focus: the blank's field keeps it
    EXPECT_TRUE(blankField->GetComponent<InputField>()->IsFocused());
    // The q was tapped and the x typed on the desktop, and each reaches the host once. The focused
    // blank field stays empty; if it took the x as well, the letter would be typed twice.
    TypeText("x");
    EXPECT_EQ(Typed(), "ta ōqx");
    EXPECT_EQ(blankField->GetComponent<InputField>()->GetText(), "");

    EXPECT_TRUE(Type("Canvas/Ordinary", "y"));
    PressKey(KeyCode::Backspace);
    EXPECT_EQ(Typed(), "ta ōqx");

    // Moves the focus off the ordinary field, which would otherwise keep the Return key from the
    // host.
    Tap(*blankField);
    calls.clear();
    // The name of this scene is neither of the two constants, and the review screen is the one
    // that is told.
    PressKey(KeyCode::Return);
    EXPECT_EQ(calls, (std::vector<std::string> {"review return"}));
    EXPECT_FALSE(Root().ActiveSelf());
    TypeText("z"); // hidden: nothing
    EXPECT_EQ(Typed(), "ta ōqx");
}

// A popup over the keyboard and the fields takes every key and tap: the
// wrong-answer popup of a typed answer, an alert over a form.
TEST_F(KeyboardTest, NoKeyTypesUnderAPopup)
{
    SceneObject* overlay = nullptr;
    Engine().Scenes().AddScene("Popup", [&](Scene& scene) {
        Build(scene);
        SceneObject& canvas = *scene.Find("Canvas");
        UiBuilder::InputField(canvas, "Ordinary", "Ordinary").Rect().Place({0.5f, 0.5f}, {300, 60}, {0, 300});
        // The call returns the popup and its parent is the overlay, so switching the overlay shows
        // or hides the two together.
        overlay = UiBuilder::PopupWithOverlay(canvas, "WrongAnswerPopup", {400, 200}).Parent();
        overlay->SetActive(false);
    });
    Open("Popup");
    TypeText("vunia");
    // The checks below look for an unchanged text, which proves nothing unless the text got there
    // in the first place.
    ASSERT_EQ(Typed(), "vunia");
    overlay->SetActive(true);
    RunFrames(1);
    // Two letters and one Backspace do not cancel out: if they came through, "vuniax" would be
    // left, and a tap that came through would add a q.
    TypeText("xx");
    PressKey(KeyCode::Backspace);
    Tap(Key("Lower/Row1/q")); // the overlay takes the tap
    EXPECT_EQ(Typed(), "vunia");
    overlay->SetActive(false);

    // Now an ordinary field has the focus when the popup opens. The field must ignore the keys
    // while the popup shows and take the r afterwards without a new tap, so the popup may not cost
    // it the focus.
    ASSERT_TRUE(Type("Canvas/Ordinary", "ō"));
    Popups::Show("Tavunai", "Not quite.", {{"OK", {}}});
    RunFrames(1);
    TypeText("zz");
    PressKey(KeyCode::Backspace);
    EXPECT_EQ(Find("Canvas/Ordinary")->GetComponent<InputField>()->GetText(), "ō");
    Popups::Press("OK");
    TypeText("r");
    EXPECT_EQ(Find("Canvas/Ordinary")->GetComponent<InputField>()->GetText(), "ōr");
    EXPECT_EQ(Typed(), "vunia");
}

// The keyboard drawn off-screen in both shapes, in lower and in upper case
// (build/<preset>/tests/widgets/keyboard-*.png): the keys sit in the bottom
// part of the screen, letters dark on light keys.
TEST_F(KeyboardTest, TheKeyboardIsDrawnInBothShapesAndBothCases)
{
    for (Vec2 size : {Vec2 {960, 540}, Vec2 {540, 960}}) {
        // The size is set before Open, so that the keyboard is fitted to this shape when it is
        // shown.
        SetScreen(int(size.x), int(size.y));
        Open();
        for (const char* shown : {"lower", "upper"}) {
            if (std::string(shown) == "upper")
                Shift();
            RunFrames(1);
            // The target has the same size as the screen, so the frames read below can be used as
            // pixel positions in the picture.
            OffscreenTarget target(int(size.x), int(size.y));
            ASSERT_TRUE(target);
            target.Render();
            std::string name = std::string("keyboard-") + (size.x > size.y ? "landscape-" : "portrait-") + shown + ".png";
            ASSERT_TRUE(target.SavePng(std::filesystem::path(TAVUNAI_TEST_OUTPUT_DIR) / name));
            Texture shot = target.Capture();
            Rect panel = WorldFrame::Of(Panel()).rect;
            EXPECT_NEAR(panel.height / size.y, size.x > size.y ? 0.25f : 0.45f, 0.02f) << name;
            Rect key = WorldFrame::Of(Key(std::string(shown) == "upper" ? "Upper/Row1/Q" : "Lower/Row1/q")).rect;
            // Samples the key at 12 % of its width and half its height, to the left of the letter
            // in the middle, so that the face is measured and not the dark ink. Frame and picture
            // count y from opposite ends, hence Height() - 1 - y.
            Color face = shot.GetPixel(int(key.x + key.width * 0.12f), shot.Height() - 1 - int(key.y + key.height * 0.5f));
            EXPECT_GT(face.r, 0.9f) << name; // a light key face
        }
    }
}

// The fixture course's typed answers can all be typed on the keyboard.
TEST_F(KeyboardTest, EveryCharacterOfTheCoursesTypedAnswersHasAKey)
{
    Open();
    std::vector<std::string> emitted = VeyariKeyboard::EmittedTexts(Root());
    std::set<std::string> keys(emitted.begin(), emitted.end());
    for (const std::string& letter : VeyariKeyboard::LowerCaseLetters())
        EXPECT_TRUE(keys.count(letter)) << letter;
    auto course = Files::ReadText(TAVUNAI_FIXTURE_COURSE);
    ASSERT_TRUE(course);
    auto json = Json::Parse(course.Value());
    ASSERT_TRUE(json);
    // Counts the answers looked at. If the filter below matched nothing, the loops would pass
    // without a single check; the minimum at the end prevents that.
    int answers = 0;
    for (const auto& [id, exercise] : json.Value().at("exercises").items())
        for (const auto& question : exercise.at("questions")) {
            // A question without exerciseOptions gets an empty value here, which is not an object,
            // so the next line skips it.
            const Json::Value& options = question.at("question").value("exerciseOptions", Json::Value());
            if (!options.is_object() || options.value("fill_in_the_blank_type", Json::Value()) != "typing")
                continue;
            for (const auto& choice : question.at("choices")) {
                std::string answer = choice.at("option_name");
                ++answers;
                // Utf8Next gives the offset where the next character starts, so the loop looks up
                // whole characters. In "tō" it takes one byte at 0 for the t and two bytes at 1
                // for the ō, then stops at 3.
                for (std::size_t at = 0; at < answer.size(); at = Utf8Next(answer, at))
                    EXPECT_TRUE(keys.count(answer.substr(at, Utf8Next(answer, at) - at))) << answer << " at " << at;
            }
        }
    EXPECT_GE(answers, 3);
}

} // namespace
