/*
 * Plays simulated taps, keys, wheel notches and drags against input fields, a toggle, dropdowns, a
 * scroll view and a row layout, then checks values, events and geometry. A scene is built through
 * Load first; objects are then found by path and event handlers subscribed before the input
 * starts, since the recorded vectors hold just what was raised after that. The steps inside a test
 * build on one another: text, focus, scroll position and event lists carry over from line to line,
 * so moving or removing a step changes the numbers expected below it. Frames are run by hand where
 * a result is due only at the next frame.
 */
#include <chrono>
#include <string>
#include <vector>

#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using testing_support::UiFixture;

namespace {

// Two fields on one canvas, 200 units apart, so that a tap on one is a tap outside the other. Only
// the email field's events are recorded.
class InputFieldTest : public UiFixture {
protected:
    void SetUp() override
    {
        // The scene has to exist before Find is called, and the pointers taken below belong to
        // this scene: a test that called Load again would have to look them up anew.
        Load([](SceneObject& c) {
            UiBuilder::InputField(c, "Email", "E-mail").Rect().Place({0.5f, 0.5f}, {420, 64}, {0, 100});
            UiBuilder::InputField(c, "Password", "Password", InputField::ContentType::Password).Rect().Place({0.5f, 0.5f}, {420, 64}, {0, -100});
        });
        email = Find("Canvas/Email")->GetComponent<InputField>();
        password = Find("Canvas/Password")->GetComponent<InputField>();
        email->OnValueChanged.Subscribe([this](const std::string& t) { changes.push_back(t); });
        email->OnEndEdit.Subscribe([this](const std::string& t) { ends.push_back(t); });
    }
    // What the player sees, as opposed to GetText, which is what the field holds; for a password
    // the two differ. The path must lead to an object with a Text.
    std::string Shown(const char* path) { return Find(path)->GetComponent<Text>()->text; }

    InputField* email = nullptr;
    InputField* password = nullptr;
    // Filled by the email field's handlers in the order raised. Edits of the password field leave
    // both as they are.
    std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, TypingRaisesChangesAndTappingElsewhereEndsTheEdit)
{
    EXPECT_TRUE(Type("Canvas/Email", "ab"));
    EXPECT_TRUE(email->IsFocused());
    // TypeText sends characters to whichever field has the focus, while Type is given the field's
    // path. One call makes one change event, so "ab" and then "c" give two entries, not three.
    TypeText("c");
    EXPECT_EQ(email->GetText(), "abc");
    EXPECT_EQ(changes, (std::vector<std::string> {"ab", "abc"}));
    EXPECT_EQ(Shown("Canvas/Email/Text Area/Text"), "abc");

    // A single tap does two things here: it ends the email edit, which raises OnEndEdit with the
    // final text, and it moves the focus.
    Tap("Canvas/Password");
    EXPECT_FALSE(email->IsFocused());
    EXPECT_TRUE(password->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string> {"abc"}));
    // Typing now goes to the password field only.
    TypeText("x");
    EXPECT_EQ(email->GetText(), "abc");
}

TEST_F(InputFieldTest, FocusChangesAreRaisedAndAFieldWithoutSystemKeyboardTakesNoText)
{
    std::vector<bool> focus;
    email->OnFocusChanged.Subscribe([&focus](bool focused) { focus.push_back(focused); });
    // Set before the field gets the focus, so the whole edit runs under this setting.
    email->systemKeyboard = InputField::SystemKeyboard::None;
    // The clipboard needs content, or the Ctrl+V below would leave the field empty whether pasting
    // was blocked or not.
    Clipboard().SetText("pasted");
    EXPECT_TRUE(Type("Canvas/Email", "ab"));
    PressKeys({KeyCode::LeftControl, KeyCode::V});
    PressKey(KeyCode::Backspace);
    EXPECT_TRUE(email->IsFocused()); // it takes the focus all the same
    EXPECT_EQ(email->GetText(), "");
    Tap("Canvas/Password");
    // One event for gaining the focus and one for losing it; the refused keys in between add none.
    EXPECT_EQ(focus, (std::vector<bool> {true, false}));
}

TEST_F(InputFieldTest, PasswordIsMaskedPerCharacterAndKeptInTheClear)
{
    Type("Canvas/Password", "pä55");
    EXPECT_EQ(password->GetText(), "pä55");
    // "ä" takes two bytes in UTF-8, so the text is five bytes but four characters. A mask built
    // per byte would show five stars.
    EXPECT_EQ(Shown("Canvas/Password/Text Area/Text"), "****");
    // The placeholder shows only while the field is empty.
    auto* hint = Find("Canvas/Password/Text Area/Placeholder")->GetComponent<Text>();
    // The placeholder is hidden by a tint of zero alpha, so the test reads the colour and not the
    // active flag.
    EXPECT_EQ(hint->Tint().a, 0);
    password->SetText("");
    EXPECT_EQ(hint->Tint().a, 1);
}

TEST_F(InputFieldTest, EditingKeysMoveTheCaretSelectAndDelete)
{
    Type("Canvas/Email", "hello");
    PressKey(KeyCode::Left);
    PressKey(KeyCode::Backspace); // hel|o
    EXPECT_EQ(email->GetText(), "helo");
    // Shift has to be still down when Home arrives, hence single key events in place of PressKey.
    // The caret stands after "hel", so the selection runs from there back to the start.
    Input().PushKey(KeyCode::LeftShift, true);
    Input().PushKey(KeyCode::Home, true);
    RunFrames(1);
    EXPECT_EQ(email->SelectedText(), "hel");
    // Both keys are let go before typing, so that "J" does not arrive with Shift and Home still
    // held.
    Input().PushKey(KeyCode::LeftShift, false);
    Input().PushKey(KeyCode::Home, false);
    TypeText("J"); // replaces the selection
    EXPECT_EQ(email->GetText(), "Jo");
    PressKey(KeyCode::Delete); // nothing after the caret but "o"
    EXPECT_EQ(email->GetText(), "J");
    // Return ends the edit just as a tap elsewhere does: the focus goes and OnEndEdit is raised
    // once, with the text left by the earlier keys.
    PressKey(KeyCode::Return);
    EXPECT_FALSE(email->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string> {"J"}));
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes)
{
    email->characterLimit = 4;
    // Five characters, ten bytes in UTF-8. The limit of 4 keeps four characters, which are eight
    // bytes; a limit on bytes would have kept two.
    Type("Canvas/Email", "ééééé");
    EXPECT_EQ(email->GetText(), "éééé");
    TypeText("x");
    EXPECT_EQ(email->GetText(), "éééé");
    // The cut-off text came in as one change. The "x" typed into the full field alters nothing and
    // so raises nothing.
    EXPECT_EQ(changes.size(), 1u);
}

class ChoiceTest : public UiFixture {};

TEST_F(ChoiceTest, ToggleAndDropdownRaiseTheirEventsOnTaps)
{
    Load([](SceneObject& c) {
        UiBuilder::Toggle(c, "Sound", "Sound").Rect().Place({0.5f, 0.5f}, {320, 48}, {0, 200});
        UiBuilder::Dropdown(c, "Speed", {"Casual", "Regular", "Serious"}).Rect().Place({0.5f, 0.5f}, {320, 64}, {0, 100});
    });
    auto* toggle = Find("Canvas/Sound")->GetComponent<Toggle>();
    auto* dropdown = Find("Canvas/Speed")->GetComponent<Dropdown>();
    std::vector<bool> toggled;
    std::vector<int> chosen;
    toggle->OnValueChanged.Subscribe([&](bool on) { toggled.push_back(on); });
    dropdown->OnValueChanged.Subscribe([&](int v) { chosen.push_back(v); });

    Tap("Canvas/Sound");
    // The label is a child of the toggle, and a tap on it counts as a tap on the toggle: on, then
    // off again.
    Tap("Canvas/Sound/Label");
    EXPECT_EQ(toggled, (std::vector<bool> {true, false}));
    // The toggle is off at this point, so this is a real change of state. The graphic must follow
    // it although the event count stays at 2.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_EQ(toggled.size(), 2u);
    EXPECT_EQ(toggle->graphic->Tint().a, 1);

    EXPECT_EQ(Find("Canvas/Speed/Label")->GetComponent<Text>()->text, "Casual");
    Tap("Canvas/Speed");
    // An ASSERT, because the next tap needs an item that exists only while the list is open.
    ASSERT_TRUE(dropdown->IsExpanded());
    // The open list is a child of the canvas, not of the dropdown, and its items are named by
    // index and label.
    Tap("Canvas/Dropdown List/Viewport/Content/Item 2: Serious");
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(chosen, (std::vector<int> {2}));
    EXPECT_EQ(Find("Canvas/Speed/Label")->GetComponent<Text>()->text, "Serious");

    // A tap beside the open list closes it and chooses nothing.
    Tap("Canvas/Speed");
    TapAt({20, 20});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(chosen.size(), 1u);
    // IsExpanded already answers false before this frame; the list object itself is looked for
    // only after it.
    RunFrames(1);
    EXPECT_EQ(Find("Canvas/Dropdown List"), nullptr);
}

// With none chosen the caption keeps its own text, and the first option is a choice like any other.
TEST_F(ChoiceTest, ADropdownWithNoneChosenRaisesItsEventForTheFirstOption)
{
    Load([](SceneObject& c) { UiBuilder::Dropdown(c, "Reasons", {}).Rect().Place({0.5f, 0.5f}, {320, 64}); });
    auto* dropdown = Find("Canvas/Reasons")->GetComponent<Dropdown>();
    std::vector<int> chosen;
    dropdown->OnValueChanged.Subscribe([&](int v) { chosen.push_back(v); });
    // Chosen while there are no options yet. AddOptions must then keep this value and the caption
    // instead of moving to the first option.
    dropdown->SetValueWithoutNotify(Dropdown::NoneChosen);
    dropdown->captionText->text = "Choose one";
    dropdown->AddOptions({"Spam", "Off topic"});
    EXPECT_EQ(dropdown->Value(), Dropdown::NoneChosen);
    EXPECT_EQ(dropdown->captionText->text.Get(), "Choose one");
    Tap("Canvas/Reasons");
    Tap("Canvas/Dropdown List/Viewport/Content/Item 0: Spam");
    // Index 0 is a change from NoneChosen, so the event is raised. If none chosen were treated as
    // index 0, this tap would look like no change.
    EXPECT_EQ(chosen, (std::vector<int> {0}));
    EXPECT_EQ(dropdown->captionText->text.Get(), "Spam");
}

TEST_F(ChoiceTest, AnOpenListStaysOnTheScreenOnTheRoomierSide)
{
    std::vector<std::string> years;
    for (int year = 2026; year > 1926; --year)
        years.push_back(std::to_string(year));
    // Rows of 64 on a canvas 720 high: six rows want 392, the middle has 328 each way.
    struct Case {
        // Offset of the dropdown from the middle of the canvas; positive is up.
        float y;
        // Whether the list is expected over the dropdown rather than under it.
        bool above;
        int rows;
    };
    // Half the canvas is 360 and half the dropdown 32. At 0 there is 360 - 32 = 328 on either
    // side, room for five rows plus 8, and the list goes below. At -250 there is 360 + 250 - 32 =
    // 578 above, and at 250 the same below, so six rows fit.
    for (const Case c : {Case {0, false, 5}, Case {-250, true, 6}, Case {250, false, 6}}) {
        Load([&](SceneObject& canvas) { UiBuilder::Dropdown(canvas, "Year", years).Rect().Place({0.5f, 0.5f}, {320, 64}, {0, c.y}); });
        Tap("Canvas/Year");
        const Rect list = WorldRect(*Find("Canvas/Dropdown List")), screen = WorldRect(*canvas), own = WorldRect(*Find("Canvas/Year"));
        EXPECT_GE(list.y, screen.y - 0.5f) << c.y;
        EXPECT_LE(list.y + list.height, screen.y + screen.height + 0.5f) << c.y;
        // World y grows upwards: the list is above when its bottom edge is not lower than the
        // dropdown's top edge.
        EXPECT_EQ(list.y >= own.y + own.height - 0.5f, c.above) << c.y;
        // Rows of 64 plus 8 for the margins: 5 rows make 328, 6 rows make 392.
        EXPECT_NEAR(list.height, 64.0f * static_cast<float>(c.rows) + 8, 0.5f) << c.y;
        // Closes the list and lets a frame pass, so the next case starts with no list open.
        TapAt({20, 20});
        RunFrames(1);
    }
}

// The year list of a form: a notch of the wheel moves it one row, typed
// digits jump to the year, Escape closes it.
TEST_F(ChoiceTest, AnOpenYearListMovesARowANotchAndJumpsToTypedDigits)
{
    std::vector<std::string> years;
    for (int year = 2026; year > 1926; --year)
        years.push_back(std::to_string(year));
    Load([&](SceneObject& canvas) { UiBuilder::Dropdown(canvas, "Year", years).Rect().Place({0.5f, 0.5f}, {320, 64}, {0, 250}); });
    auto* dropdown = Find("Canvas/Year")->GetComponent<Dropdown>();
    Tap("Canvas/Year");
    ASSERT_TRUE(dropdown->IsExpanded());
    // Measured once, since scrolling moves the content and leaves the viewport where it is.
    const Rect view = WorldRect(*Find("Canvas/Dropdown List/Viewport"));
    // The row whose top meets the list's top edge (under its 4-unit margin).
    auto topRow = [&]() -> std::string {
        for (const std::string& year : years) {
            // The item's index comes from the address of the string inside the vector, so the loop
            // variable must stay a reference; with a copy the subtraction would be meaningless.
            // Year 2022 gives "Item 4: 2022".
            const Rect row = WorldRect(*Find("Canvas/Dropdown List/Viewport/Content/Item " + std::to_string(&year - years.data()) + ": " + year));
            if (row.y + row.height <= view.y + view.height + 0.5f)
                return year;
        }
        return "(none)";
    };
    EXPECT_EQ(topRow(), "2026");
    // The pointer is put over the list before the wheel turns, so that the list is what scrolls.
    Input().PushMouseMove(view.Center());
    // The steps add up, one row a notch: from 2026 down one to 2025, down three to 2022, up one to
    // 2023.
    for (const auto& [notches, top] : {std::pair {-1.0f, "2025"}, {-3.0f, "2022"}, {1.0f, "2023"}}) {
        Input().PushScroll({0, notches});
        RunFrames(1);
        EXPECT_EQ(topRow(), top) << notches;
    }
    // Two separate inputs without a pause count as one search, "1990", not as "19" followed by a
    // new "90".
    TypeText("19");
    TypeText("90");
    EXPECT_EQ(topRow(), "1990");
    Advance(std::chrono::milliseconds(1500)); // a pause: a new search
    TypeText("2001");
    EXPECT_EQ(topRow(), "2001");
    TypeText("x"); // no year starts so: the list stays
    EXPECT_EQ(topRow(), "2001");
    EXPECT_EQ(dropdown->Value(), 0); // jumping chooses nothing

    PressKey(KeyCode::Escape);
    EXPECT_FALSE(dropdown->IsExpanded());
}

// A viewport 400 high over content 800 high, which leaves 400 units to scroll. Normalized position
// 1 is the top and 0 the bottom.
class ScrollTest : public UiFixture {
protected:
    void SetUp() override
    {
        Load([](SceneObject& c) {
            ScrollView view = UiBuilder::Scroll(c, "List", ScrollAxes::Vertical, {600, 400});
            view.content.Rect().SetSizeDelta({0, 800});
        });
        scroll = Find("Canvas/List")->GetComponent<ScrollRect>();
        content = Find("Canvas/List/Viewport/Content");
        bar = Find("Canvas/List/Scrollbar Vertical")->GetComponent<Scrollbar>();
    }
    ScrollRect* scroll = nullptr;
    SceneObject* content = nullptr;
    Scrollbar* bar = nullptr;
};

TEST_F(ScrollTest, PositionFollowsTheContentAsItGrows)
{
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    std::vector<float> changes;
    scroll->OnValueChanged.Subscribe([&](Vec2 p) { changes.push_back(p.y); });

    scroll->SetVerticalNormalizedPosition(0); // the bottom: 400 units scrolled
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
    EXPECT_FLOAT_EQ(bar->Value(), 0);
    // The bar's size is the visible share of the content: 400 of 800.
    EXPECT_FLOAT_EQ(bar->Size(), 0.5f);

    // The content grows at the bottom (new rows): the view keeps its place, now halfway.
    content->Rect().SetSizeDelta({0, 1200});
    // The resize takes effect at the next frame. The view stays 400 units from the top while the
    // range grows to 1200 - 400 = 800, so the position becomes 1 - 400/800 = 0.5 and the bar's
    // size 400/1200.
    RunFrames(1);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-4);
    EXPECT_NEAR(bar->Value(), 0.5f, 1e-4);
    EXPECT_NEAR(bar->Size(), 1.0f / 3, 1e-4);
    // The growth raises the event too, because the normalized position changed although the view
    // did not move.
    EXPECT_EQ(changes, (std::vector<float> {0, 0.5f}));

    // Shrunk below the viewport: back at the start.
    content->Rect().SetSizeDelta({0, 300});
    RunFrames(1);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
}

TEST_F(ScrollTest, ABarThatMayHideShowsOnlyWhileThereIsSomethingToScroll)
{
    EXPECT_TRUE(bar->Owner().ActiveSelf()) << "shown by default, content or not";
    scroll->hideBarsThatFit = true;
    // The edge lies at the viewport's 400: content of exactly that height hides the bar, one unit
    // more brings it back. The last case also shows that a hidden bar can return.
    for (const auto& [height, shown] : std::vector<std::pair<float, bool>> {{800, true}, {300, false}, {400, false}, {401, true}}) {
        content->Rect().SetSizeDelta({0, height});
        RunFrames(1);
        EXPECT_EQ(bar->Owner().ActiveSelf(), shown) << height;
    }
}

TEST_F(ScrollTest, DraggingTheContentOrSettingTheBarScrolls)
{
    Rect view = WorldRect(*Find("Canvas/List/Viewport"));
    // The content follows the pointer one to one: 100 of the 400 units to scroll is a quarter, so
    // the position goes from 1 to 0.75.
    Drag(view.Center(), view.Center() + Vec2 {0, 100}); // pull up: show what is below
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.75f, 1e-3);
    Drag(view.Center(), view.Center() + Vec2 {0, 1000}); // never past the end
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);

    bar->SetValue(1);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    // Setting the bar must move the content itself, not just the reported number: at 1 the top
    // edges of content and viewport meet.
    EXPECT_FLOAT_EQ(WorldRect(*content).Max().y, view.Max().y);
}

} // namespace

namespace {

class RowLayoutTest : public UiFixture {};

TEST_F(RowLayoutTest, ARowLaysItsGlyphsOutLeftToRightAtTheirTextsWidths)
{
    RowLayout* row = nullptr;
    Load([&](SceneObject& c) {
        SceneObject& line = c.CreateChild("Line");
        line.Rect().Place({0.5f, 0.5f}, {600, 50});
        row = &line.AddComponent<RowLayout>();
        row->spacing = 4;
        // The labels start at width 10, so a width equal to the text's shows that the layout set
        // it. The height of 40 is left alone.
        for (const char* glyph : {"I", " ", "____", "W"})
            UiBuilder::Label(line, glyph, glyph).Rect().SetSizeDelta({10, 40});
    });
    SceneObject& line = *Find("Canvas/Line");
    auto widthOf = [&](std::size_t i) { return line.Child(i)->GetComponent<Text>()->PreferredWidth(); };
    // Running left edge: each glyph begins where the one before ended, plus the spacing of 4.
    float x = WorldRect(line).x;
    for (std::size_t i = 0; i < line.ChildCount(); ++i) {
        SCOPED_TRACE(i);
        Rect r = WorldRect(*line.Child(i));
        EXPECT_FLOAT_EQ(r.x, x);
        EXPECT_FLOAT_EQ(r.width, widthOf(i));
        EXPECT_FLOAT_EQ(r.Center().y, WorldRect(line).Center().y);
        EXPECT_FLOAT_EQ(r.height, 40);
        x += r.width + 4;
    }
    // Guards the widths above: they must really come from the glyphs and not be one constant.
    EXPECT_GT(widthOf(2), widthOf(0));

    // A glyph added later, and a hidden one, are seen at the next frame.
    line.Child(1)->SetActive(false);
    // The rebuild is marked before the new label exists and is due at the next frame, so it takes
    // in the late child as well.
    row->MarkForRebuild();
    UiBuilder::Label(line, "!", "!");
    RunFrames(1);
    // The hidden child takes neither width nor spacing, so child 2 follows child 0 after a single
    // gap of 4. Hidden children still count in the indices, which makes the new "!" child 4.
    EXPECT_FLOAT_EQ(WorldRect(*line.Child(2)).x, WorldRect(*line.Child(0)).x + widthOf(0) + 4);
    EXPECT_FLOAT_EQ(WorldRect(*line.Child(4)).x, WorldRect(*line.Child(3)).x + widthOf(3) + 4);

    row->alignment = RowLayout::Alignment::Center;
    // Rebuild lays the row out at once, so no frame is run before measuring.
    row->Rebuild();
    Rect first = WorldRect(*line.Child(0)), last = WorldRect(*line.Child(4));
    // Centred means equal gaps: the left one from the line's edge to the first glyph, the right
    // one from the last glyph's end to the line's edge at 600.
    EXPECT_NEAR(first.x - WorldRect(line).x, WorldRect(line).x + 600 - (last.x + last.width), 0.01f);
}

} // namespace
