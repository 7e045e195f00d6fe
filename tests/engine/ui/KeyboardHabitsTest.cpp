#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EscapeDismiss.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Form.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Popups.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using testing_support::UiFixture;

namespace {

// A sign-in form (e-mail, password, a hidden and a locked field, a notes box,
// the main button) and, beside it, a search field outside the form.
class KeyboardHabitsTest : public UiFixture {
protected:
    void SetUp() override
    {
        Load([this](SceneObject& c) {
            SceneObject& form = UiBuilder::Panel(c, "Form", Color::Clear());
            form.Rect().Place({0.5f, 0.5f}, {500, 640}, {-300, 0});
            auto field = [&](const char* name, float y, InputField::ContentType type = InputField::ContentType::Standard) -> InputField& {
                SceneObject& f = UiBuilder::InputField(form, name, name, type);
                f.Rect().Place({0.5f, 1}, {420, 64}, {0, y}, {0.5f, 1});
                return *f.GetComponent<InputField>();
            };
            field("Email", -20);
            field("Hidden", -100).Owner().SetActive(false);
            field("Password", -180, InputField::ContentType::Password);
            field("Locked", -260).SetInteractable(false);
            field("Notes", -340).lineType = InputField::LineType::MultiLine;
            SceneObject& login = UiBuilder::Button(form, "LoginBtn", "Log in", [this] { ++logins; });
            login.Rect().Place({0.5f, 0}, {420, 64}, {0, 20}, {0.5f, 0});
            form.AddComponent<Form>().submitButton = login.GetComponent<Button>();
            UiBuilder::InputField(c, "Search", "Search").Rect().Place({0.5f, 0.5f}, {300, 64}, {350, 0});
        });
    }
    InputField& Field(const std::string& name)
    {
        SceneObject* o = Find("Canvas/Form/" + name);
        return *(o ? o : Find("Canvas/" + name))->GetComponent<InputField>();
    }
    std::string Focused()
    {
        for (const char* name : {"Email", "Hidden", "Password", "Locked", "Notes", "Search"})
            if (Field(name).IsFocused())
                return name;
        return "(none)";
    }
    void Tab(bool back = false)
    {
        if (back)
            PressKeys({KeyCode::LeftShift, KeyCode::Tab});
        else
            PressKey(KeyCode::Tab);
    }
    int logins = 0;
};

TEST_F(KeyboardHabitsTest, TabAndShiftTabWalkTheFieldsATapCouldReachInOrder)
{
    // With nothing focused, Tab starts at the first field and Shift+Tab at the last.
    Tab();
    EXPECT_EQ(Focused(), "Email");
    std::vector<std::string> forward, back;
    for (int i = 0; i < 4; ++i) {
        Tab();
        forward.push_back(Focused());
    }
    // Hidden and locked fields are skipped, and the order wraps around.
    EXPECT_EQ(forward, (std::vector<std::string> {"Password", "Notes", "Search", "Email"}));
    for (int i = 0; i < 4; ++i) {
        Tab(true);
        back.push_back(Focused());
    }
    EXPECT_EQ(back, (std::vector<std::string> {"Search", "Notes", "Password", "Email"}));

    // Entering a field by Tab selects its text, so typing replaces it; the
    // field left behind ends its edit.
    std::vector<std::string> ends;
    Field("Email").OnEndEdit.Subscribe([&](const std::string& t) { ends.push_back(t); });
    Field("Password").SetText("old");
    TypeText("ana@example.org");
    Tab();
    EXPECT_EQ(ends, (std::vector<std::string> {"ana@example.org"}));
    EXPECT_EQ(Field("Password").SelectedText(), "old");
    TypeText("new");
    EXPECT_EQ(Field("Password").GetText(), "new");

    // An overlay over the form (a panel opened above it) leaves only what is above it.
    SceneObject& overlay = UiBuilder::Panel(*canvas, "Overlay", Color::Clear());
    overlay.AddComponent<Image>().color = Color::Clear();
    UiBuilder::InputField(overlay, "PanelEmail", "E-mail");
    RunFrames(1);
    Tab();
    EXPECT_TRUE(Find("Canvas/Overlay/PanelEmail")->GetComponent<InputField>()->IsFocused());
    Tab();
    EXPECT_TRUE(Find("Canvas/Overlay/PanelEmail")->GetComponent<InputField>()->IsFocused());
    EXPECT_EQ(Focused(), "(none)");
}

TEST_F(KeyboardHabitsTest, EnterInAFormFieldPressesItsMainButtonOnly)
{
    Type("Canvas/Form/Email", "ana@example.org");
    PressKey(KeyCode::Return);
    EXPECT_EQ(logins, 1);
    Tab();
    PressKey(KeyCode::KeypadEnter);
    EXPECT_EQ(logins, 2);

    // Not from a multi-line field (Enter is a new line there), nor from a field outside the form.
    Tap("Canvas/Form/Notes");
    PressKey(KeyCode::Return);
    EXPECT_EQ(Field("Notes").GetText(), "\n");
    Type("Canvas/Search", "x");
    PressKey(KeyCode::Return);
    // Nor while something covers the form (the loading panel of a request in flight),
    // nor when the button cannot be pressed.
    Tap("Canvas/Form/Email");
    SceneObject& loading = UiBuilder::Panel(*canvas, "Loading", Color::Clear());
    loading.AddComponent<Image>().color = Color::Clear();
    RunFrames(1);
    PressKey(KeyCode::Return);
    loading.SetActive(false);
    Find("Canvas/Form/LoginBtn")->GetComponent<Button>()->SetInteractable(false);
    Tap("Canvas/Form/Email");
    PressKey(KeyCode::Return);
    EXPECT_EQ(logins, 2);
}

TEST_F(KeyboardHabitsTest, EnterPressesAPopupsOnlyButtonAndNothingBeneath)
{
    std::vector<std::string> pressed;
    Type("Canvas/Form/Password", "secret");
    Popups::Show("Tavunai", "Wrong password.", {{"OK", [&] { pressed.push_back("OK"); }}});
    RunFrames(1);
    PressKey(KeyCode::Return);
    EXPECT_EQ(pressed, (std::vector<std::string> {"OK"}));
    EXPECT_EQ(Popups::Count(), 0);
    EXPECT_EQ(logins, 0);

    // With a choice to make, Enter chooses nothing.
    Popups::Show("Tavunai", "Sign out?", {{"No", [&] { pressed.push_back("No"); }}, {"Yes", [&] { pressed.push_back("Yes"); }}});
    RunFrames(1);
    Tap("Canvas/Form/Password");
    PressKey(KeyCode::Return);
    EXPECT_EQ(Popups::Count(), 1);
    EXPECT_EQ(pressed.size(), 1u);
    EXPECT_EQ(logins, 0);
}

// What a screen's per-frame back-key check sees: Escape that nothing took first.
class BackKeyWatch : public Component {
public:
    int seen = 0;

protected:
    void Update() override
    {
        if (Input::BackKeyDown() && !Input::BackKeyTaken())
            ++seen;
    }
};

TEST_F(KeyboardHabitsTest, EscapeClosesWhatIsOpenFirstAndOnlyThenReachesTheScreen)
{
    auto& watch = Find("Canvas")->AddComponent<BackKeyWatch>();
    SceneObject& menu = UiBuilder::Panel(*Find("Canvas"), "Menu", Color::White());
    menu.AddComponent<EscapeDismiss>();
    int closes = 0;
    SceneObject& list = UiBuilder::Panel(*Find("Canvas"), "List", Color::White());
    list.AddComponent<EscapeDismiss>().OnEscape.Subscribe([&] { ++closes; });
    std::vector<std::string> pressed;
    Popups::Show("Tavunai", "Wrong password.", {{"OK", [&] { pressed.push_back("OK"); }}});
    RunFrames(1);

    PressKey(KeyCode::Escape); // the alert, as Enter
    EXPECT_EQ(pressed, (std::vector<std::string> {"OK"}));
    EXPECT_EQ(Popups::Count(), 0);
    Popups::Show("Tavunai", "Sign out?", {{"No", [&] { pressed.push_back("No"); }}, {"Yes", [&] { pressed.push_back("Yes"); }}});
    RunFrames(1);
    PressKey(KeyCode::Escape); // a choice is kept, and the key with it
    EXPECT_EQ(Popups::Count(), 1);
    Popups::Press("No");
    PressKey(KeyCode::Escape); // the list shown last, by its listener
    EXPECT_EQ(closes, 1);
    list.SetActive(false);
    PressKey(KeyCode::Escape); // the menu, hidden
    EXPECT_FALSE(menu.ActiveSelf());
    Tap("Canvas/Form/Email");
    ASSERT_TRUE(Field("Email").IsFocused());
    PressKey(KeyCode::Escape); // the edit ends
    EXPECT_FALSE(Field("Email").IsFocused());
    EXPECT_EQ(watch.seen, 0);
    PressKey(KeyCode::Escape); // nothing left open: the screen's back key
    EXPECT_EQ(watch.seen, 1);
    EXPECT_EQ(pressed.size(), 2u);
    EXPECT_EQ(logins, 0);
}

TEST_F(KeyboardHabitsTest, CtrlVPastesAndAPasswordNeverCopiesOut)
{
    // A password manager's copy ends with a line break: a one-line field leaves it out.
    Clipboard().SetText("Veyari-demo-1\n");
    Tap("Canvas/Form/Password");
    PressKeys({KeyCode::LeftControl, KeyCode::V});
    EXPECT_EQ(Field("Password").GetText(), "Veyari-demo-1");

    // Copy and cut from a password field leave the clipboard as it was.
    Clipboard().SetText("untouched");
    PressKeys({KeyCode::LeftControl, KeyCode::A});
    PressKeys({KeyCode::LeftControl, KeyCode::C});
    PressKeys({KeyCode::LeftControl, KeyCode::X});
    EXPECT_EQ(Clipboard().GetText(), "untouched");
    EXPECT_EQ(Field("Password").GetText(), "Veyari-demo-1");

    // A plain field copies, cuts and pastes over its selection, within its limit.
    Field("Email").characterLimit = 10;
    Type("Canvas/Form/Email", "ana@x");
    PressKeys({KeyCode::LeftControl, KeyCode::A});
    PressKeys({KeyCode::LeftControl, KeyCode::X});
    EXPECT_EQ(Clipboard().GetText(), "ana@x");
    EXPECT_EQ(Field("Email").GetText(), "");
    Clipboard().SetText("ana@example.org");
    PressKeys({KeyCode::LeftControl, KeyCode::V});
    EXPECT_EQ(Field("Email").GetText(), "ana@exampl");

    // Text that is not UTF-8 is refused whole; a multi-line field keeps line breaks.
    Clipboard().SetText("ab\xC3");
    {
        ScopedLogCapture quiet;
        PressKeys({KeyCode::LeftControl, KeyCode::V});
    }
    EXPECT_EQ(Field("Email").GetText(), "ana@exampl");
    Clipboard().SetText("one\r\ntwo");
    Tap("Canvas/Form/Notes");
    PressKeys({KeyCode::LeftControl, KeyCode::V});
    EXPECT_EQ(Field("Notes").GetText(), "one\ntwo");
}

} // namespace
