/*
 * Builds one canvas with two copies of the same screen, landscape and portrait, of which
 * SampleLayout shows the one that fits the device. BuildPanel fills each copy and ends its
 * widgets' names in "L" or "P"; LinkTwins then finds the widgets by those names, so it has to run
 * after both panels are built. From then on a change in one copy is written silently into its
 * twin, and turning the device keeps what was entered. The list rows come from a hidden template
 * that RowTemplate makes and FillRow fills in by index.
 */
#include "app/SampleScene.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Popups.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "widgets/SpriteLibrary.h"
#include "widgets/UiBuilder.h"

using namespace engine;

namespace {

constexpr int RowCount = 200;
// The distance from one row's top to the next, not the visible height: a row is 8 shorter (80),
// which leaves the gap between rows.
constexpr float RowHeight = 88;

// Shows the layout that matches the device: the sensor when it reports an
// orientation, else the screen's shape.
class SampleLayout : public Cloneable<SampleLayout> {
public:
    Handle<SceneObject> landscape;
    Handle<SceneObject> portrait;

protected:
    void Start() override { Apply(); }
    void Update() override { Apply(); }

private:
    // Runs on each update, so a turned device or a resized window is followed without an event.
    void Apply()
    {
        // An orientation other than the four tested here falls through to the screen's shape,
        // where a square screen counts as portrait.
        DeviceOrientation o = Device::Orientation();
        bool wide = o == DeviceOrientation::LandscapeLeft || o == DeviceOrientation::LandscapeRight ? true
            : o == DeviceOrientation::Portrait || o == DeviceOrientation::PortraitUpsideDown        ? false
                                                                                                    : Device::ScreenWidth() > Device::ScreenHeight();
        // SetActive is called just when the state is wrong, since this runs on each frame. An
        // unset handle is skipped.
        if (landscape && landscape->ActiveSelf() != wide)
            landscape->SetActive(wide);
        // Portrait has to be the opposite of `wide`, so being equal to it is the case to correct.
        if (portrait && portrait->ActiveSelf() == wide)
            portrait->SetActive(!wide);
    }
};

// Opens the link of its label under a tap.
class SampleLinks : public Cloneable<SampleLinks> {
protected:
    // Needs a Text on the same object, since the label is looked up there.
    void Update() override
    {
        if (!Input::GetMouseButtonDown(0) && !(Input::TouchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began))
            return;
        // While a finger is down its position wins over the mouse's.
        Vec2 p = Input::TouchCount() > 0 ? Input::GetTouch(0).position : Input::MousePosition();
        if (auto link = GetComponent<Text>()->LinkAt(p))
            (void)Device::OpenUrl(*link);
    }
};

// Makes the row that the list's rows are modelled on. FillRow finds the parts by the names given
// here, so a renamed child has to be renamed there too.
SceneObject& RowTemplate(SceneObject& content)
{
    SceneObject& row = content.CreateChild("RowTemplate");
    row.Rect().SetAnchors({0, 1}, {1, 1});
    row.Rect().SetPivot({0.5f, 1});
    // The anchors span the content's width, so -16 makes the row 16 narrower than the content: 8
    // free on each side, as the pivot is centred.
    row.Rect().SetSizeDelta({-16, RowHeight - 8});
    UiBuilder::Panel(row, "Background", Theme::Surface);
    UiBuilder::Image(row, "Icon", SpriteLibrary::Get("fire_dead_no_bg"), Color::White(), {56, 56}).Rect().Place({0, 0.5f}, {56, 56}, {16, 0}, {0, 0.5f});
    SceneObject& title = UiBuilder::Label(row, "Title", "Lesson", Theme::BodySize);
    title.Rect().Place({0, 1}, {360, 36}, {88, -6}, {0, 1});
    title.GetComponent<Text>()->fontStyle = FontStyle::Bold;
    SceneObject& detail = UiBuilder::Label(row, "Detail", "", Theme::SmallSize, TextAnchor::MiddleLeft, Theme::MutedInk);
    detail.Rect().Place({0, 0}, {360, 30}, {88, 8}, {0, 0});
    UiBuilder::Button(row, "Open", "Open", {}, ButtonStyle::Secondary, {120, 48}).Rect().Place({1, 0.5f}, {120, 48}, {-16, 0}, {1, 0.5f});
    // Inactive, so that the template does not show as a row of its own.
    row.SetActive(false);
    return row;
}

// Texts and icon follow from the zero-based index. Row 13 reads "Lesson 14", "Unit 2 · 10 minutes"
// (13 / 10 + 1, and 5 + 1 * 5) and gets the fourth icon (13 % 5 = 3).
void FillRow(SceneObject& row, int i)
{
    static const char* tiers[] = {"fire_dead_no_bg", "fire_low_no_bg", "fire_medium_no_bg", "fire_high_no_bg", "fire_ultra_no_bg"};
    std::string name = "Lesson " + std::to_string(i + 1);
    row.SetName("Row" + std::to_string(i));
    row.Find("Title")->GetComponent<Text>()->text = name;
    row.Find("Detail")->GetComponent<Text>()->text = "Unit " + std::to_string(i / 10 + 1) + " · " + std::to_string(5 + i % 4 * 5) + " minutes";
    row.Find("Icon")->GetComponent<Image>()->SetSprite(SpriteLibrary::Get(tiers[i % 5]));
    // The name is captured by value, because the listener runs long after this call has returned.
    row.Find("Open")->GetComponent<Button>()->OnClick.Subscribe([name] {
        Popups::Show("Tavunai", name + " opens here once the lessons exist.", {{"OK", {}}});
    });
}

// What differs between the two copies: the width of the widget column and where the list goes.
// Positions are offsets from the anchor with y upwards, so a negative y moves down.
struct Layout {
    float columnWidth;
    Vec2 listPosition, listSize;
    Vec2 listAnchor, listPivot;
};

void BuildPanel(SceneObject& panel, const char* suffix, const Layout& layout)
{
    std::string s = suffix;
    SceneObject& title = UiBuilder::Label(panel, "Title" + s, "Tavunai", Theme::TitleSize, TextAnchor::MiddleLeft, Theme::Primary);
    title.Rect().Place({0, 1}, {layout.columnWidth, 56}, {40, -28}, {0, 1});
    title.GetComponent<Text>()->fontStyle = FontStyle::Bold;
    UiBuilder::Label(panel, "Subtitle" + s, "Engine sample: every widget the screens use", Theme::SmallSize, TextAnchor::MiddleLeft, Theme::MutedInk)
        .Rect()
        .Place({0, 1}, {layout.columnWidth, 30}, {40, -84}, {0, 1});

    // Pins a widget to the panel's top left corner, 40 in from the side, with its top edge at `y`.
    auto place = [&](SceneObject& o, float y, float height) { o.Rect().Place({0, 1}, {layout.columnWidth, height}, {40, y}, {0, 1}); };
    place(UiBuilder::InputField(panel, "NameInput" + s, "Your name"), -136, Theme::ControlHeight);
    place(UiBuilder::Dropdown(panel, "SpeedDropdown" + s, {"Casual: 5 minutes", "Regular: 10 minutes", "Serious: 15 minutes", "Intense: 20 minutes"}),
        -220, Theme::ControlHeight);
    place(UiBuilder::Toggle(panel, "SoundToggle" + s, "Sound effects", ToggleStart::On), -304, 48);
    SceneObject& popup = UiBuilder::Button(panel, "PopupBtn" + s, "Show popup");
    place(popup, -372, Theme::ControlHeight);
    SceneObject& links = UiBuilder::Label(panel, "Links" + s,
        "Read the <link=https://example.org/veyari><color=#2F6F73><b>Veyari primer</b></color></link> or write to "
        "<link=mailto:help@example.org><color=#2F6F73><b>help@example.org</b></color></link>.",
        Theme::SmallSize, TextAnchor::UpperLeft);
    place(links, -456, 80);
    links.AddComponent<SampleLinks>();

    ScrollView list = UiBuilder::Scroll(panel, "RowList" + s, ScrollAxes::Vertical, layout.listSize);
    list.root.Rect().Place(layout.listAnchor, layout.listSize, layout.listPosition, layout.listPivot);
    // A margin of 8 and 200 rows of 88 make 17608. The last row starts at -17520 and is 80 high,
    // so 8 stay free below it. A change to the row positions has to be matched here, or the end of
    // the list cannot be scrolled to properly.
    list.content.Rect().SetSizeDelta({0, 8 + RowHeight * RowCount});
    SceneObject& row = RowTemplate(list.content);
    UiBuilder::Rows(
        list.content, row, RowCount,
        [](int i) {
            return Vec2 {0, -8 - RowHeight * static_cast<float>(i)};
        },
        FillRow);
}

// The twin copies stay alike: what is typed or chosen in one shows in the other.
void LinkTwins(const Twin& panels)
{
    // The names must match those BuildPanel gives, suffix included.
    auto* nameL = panels.landscape.Find("NameInputL")->GetComponent<InputField>();
    auto* nameP = panels.portrait.Find("NameInputP")->GetComponent<InputField>();
    // Each listener is scoped to the copy it writes to.
    nameL->OnValueChanged.Subscribe(*nameP, [nameP](const std::string& t) { nameP->SetTextWithoutNotify(t); });
    // Writing without notifying is what keeps the two listeners from setting each other off in an
    // endless loop.
    nameP->OnValueChanged.Subscribe(*nameL, [nameL](const std::string& t) { nameL->SetTextWithoutNotify(t); });
    auto* speedL = panels.landscape.Find("SpeedDropdownL")->GetComponent<Dropdown>();
    auto* speedP = panels.portrait.Find("SpeedDropdownP")->GetComponent<Dropdown>();
    // The index alone is enough, as both drop-downs are built from the same options in the same
    // order.
    speedL->OnValueChanged.Subscribe(*speedP, [speedP](int v) { speedP->SetValueWithoutNotify(v); });
    speedP->OnValueChanged.Subscribe(*speedL, [speedL](int v) { speedL->SetValueWithoutNotify(v); });
    auto* soundL = panels.landscape.Find("SoundToggleL")->GetComponent<Toggle>();
    auto* soundP = panels.portrait.Find("SoundToggleP")->GetComponent<Toggle>();
    soundL->OnValueChanged.Subscribe(*soundP, [soundP](bool on) { soundP->SetIsOnWithoutNotify(on); });
    soundP->OnValueChanged.Subscribe(*soundL, [soundL](bool on) { soundL->SetIsOnWithoutNotify(on); });
    // Each button greets with the field of its own copy, read at the time of the click; an empty
    // field gives "learner".
    for (auto [panel, suffix, field] : {std::tuple {&panels.landscape, "L", nameL}, std::tuple {&panels.portrait, "P", nameP}})
        panel->Find(std::string("PopupBtn") + suffix)->GetComponent<Button>()->OnClick.Subscribe(*field, [input = field] {
            std::string name = !input->GetText().empty() ? input->GetText() : "learner";
            Popups::Show("Tavunai", "Hello, " + name + "! This is a popup with two buttons.",
                {{"Cancel", {}}, {"Another", [] {
                                      Popups::Show("Tavunai", "Popups stack: this one is on top.", {{"OK", {}}});
                                  }}});
        });
}

} // namespace

void BuildSampleScene(Scene& scene)
{
    SceneObject& canvas = UiBuilder::Canvas(scene);
    Twin panels = UiBuilder::Panels(canvas);
    BuildPanel(panels.landscape, "L", {560, {-40, -40}, {620, 640}, {1, 1}, {1, 1}});
    // The list goes below the column: the links label ends at 536 (456 + 80), so 560 leaves a gap
    // of 24.
    BuildPanel(panels.portrait, "P", {640, {0, -560}, {640, 680}, {0.5f, 1}, {0.5f, 1}});
    LinkTwins(panels);
    auto& layout = canvas.AddComponent<SampleLayout>();
    layout.landscape = &panels.landscape;
    layout.portrait = &panels.portrait;
}
