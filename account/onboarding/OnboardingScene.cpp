/*
 * Builds the onboarding scenes' objects in code and hands back references to them. BuildFrame
 * makes the canvas, the panel with its texts, list and buttons, and the items shown in one
 * orientation only; Build adds a hidden card that OnboardingChoiceUI::BuildRows can copy per
 * record. ConnectLayout comes after either of them, since it needs the frame's panel and its two
 * item lists. The child names "TitleText", "DescriptionText" and "SelectBtn" are a contract with
 * BuildRows, which finds a row's parts by them.
 */
#include "account/onboarding/OnboardingScene.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/DeviceChange.h"
#include "widgets/SpriteLibrary.h"
#include "widgets/UiBuilder.h"

using namespace engine;

namespace OnboardingScene {

namespace {

constexpr Style Title = Body.Font(Theme::TitleSize);
constexpr Vec2 PanelSize {PanelWidth, 570};
// 680 - 40 = 640, which leaves 20 free on each side of a row centred in the list.
constexpr float RowWidth = PanelWidth - 40;
constexpr float SelectSide = 40;

// Places an object by its centre, measured from its parent's centre with y upwards, and returns it
// so that calls can be nested.
SceneObject& At(SceneObject& object, float y, Vec2 size, float x = 0)
{
    object.Rect().Place({0.5f, 0.5f}, size, {x, y});
    return object;
}

Text& RowText(SceneObject& row, std::string name, const Style& style, Color color, FontStyle fontStyle)
{
    SceneObject& object = UiBuilder::Label(row, std::move(name), "", style, TextAnchor::MiddleLeft, color);
    // The reference is taken without a null test: it relies on UiBuilder::Label putting a Text on
    // the object it returns.
    auto& text = *object.GetComponent<Text>();
    // Labels come from the back end: shown as they are, on one line, a long
    // one smaller so that it stays clear of the select button.
    text.richText = false;
    // Best fit then works on a single line, between the style's own size and half of it.
    text.wrap = false;
    text.fontStyle = fontStyle;
    text.resizeTextForBestFit = true;
    text.resizeTextMaxSize = text.fontSize.Get();
    text.resizeTextMinSize = text.fontSize.Get() / 2;
    // The text takes no taps, so one on the words reaches the card's button behind them.
    text.raycastTarget = false;
    return text;
}

// A card: an outlined white box, its record's title and description, and at
// its right a round select button (a ring around it; marked, it fills and its
// white check shows). The whole card is a button too: a tap beside the round
// one presses it (the screen binds the two per row).
SceneObject& RowTemplate(SceneObject& canvas, const char* name, RowShape shape, float height)
{
    SceneObject& row = UiBuilder::Panel(canvas, name, Theme::Line);
    row.Rect().Place({0.5f, 1}, {RowWidth, height});
    SceneObject& fill = UiBuilder::Panel(row, "Fill", Theme::Surface);
    // Inset by 2 on every side, the fill leaves the row's line colour showing as the outline.
    fill.Rect().Stretch(2, 2, 2, 2);
    fill.GetComponent<Image>()->raycastTarget = false;
    // Taps land on the row's own panel, as the fill takes none, but the button's feedback is drawn
    // on the fill, the part that is seen.
    row.AddComponent<Button>().targetGraphic = fill.GetComponent<Image>();

    // 640 - 24 - 40 - 40 = 536. Starting at 20, the text ends at 556, which is 18 short of the
    // ring's left edge at 640 - 22 - 44 = 574.
    const float textWidth = RowWidth - 24 - SelectSide - 40;
    SceneObject& title = RowText(row, "TitleText", Body, Theme::Ink, FontStyle::Bold).Owner();
    SceneObject& description = RowText(row, "DescriptionText", Small, Theme::MutedInk, FontStyle::Normal).Owner();
    if (shape == RowShape::Stacked) {
        title.Rect().Place({0, 0.5f}, {textWidth, 36}, {20, 13}, {0, 0.5f});
        description.Rect().Place({0, 0.5f}, {textWidth, 30}, {20, -14}, {0, 0.5f});
    } else {
        // Side by side, the title covers 20 to 190 and the description 200 to 556, the same right
        // end as in the stacked shape.
        title.Rect().Place({0, 0.5f}, {170, height}, {20, 0}, {0, 0.5f});
        description.Rect().Place({0, 0.5f}, {textWidth - 180, height}, {200, 0}, {0, 0.5f});
    }
    SceneObject& ring = UiBuilder::Image(row, "Ring", Theme::Circle(), Theme::MutedInk, {SelectSide + 4, SelectSide + 4});
    // The ring is 44 wide and inset 22, the button 40 wide and inset 24, so both centre at 596 and
    // 2 units of ring show all round. Change one size or inset and the other must follow.
    ring.Rect().Place({1, 0.5f}, {SelectSide + 4, SelectSide + 4}, {-22, 0}, {1, 0.5f});
    ring.GetComponent<Image>()->raycastTarget = false;
    SceneObject& select = UiBuilder::Image(row, "SelectBtn", Theme::Circle(), Color::White(), {SelectSide, SelectSide});
    select.Rect().Place({1, 0.5f}, {SelectSide, SelectSide}, {-24, 0}, {1, 0.5f});
    auto& button = select.AddComponent<Button>();
    button.targetGraphic = select.GetComponent<Image>();
    SceneObject& check = UiBuilder::Image(select, "Check", Theme::Icon("check"), Color::White(), {24, 24});
    check.GetComponent<Image>()->raycastTarget = false;
    // Hidden, the template itself is not seen as a card; BuildRows activates each copy.
    row.SetActive(false);
    return row;
}

} // namespace

// Heights on the panel are fixed numbers from its centre. The default list, 300 high at 10, spans
// 160 down to -140, between the subtitle, whose lower edge is at 175, and Next at -185. A scene
// that passes its own place has to keep the list within that gap.
Frame BuildFrame(Scene& scene, const Texts& texts, ListPlace place)
{
    SceneObject& canvas = UiBuilder::Canvas(scene, "Canvas", Reference);

    // Landscape: a card behind the panel, a header with the logo and the app's line.
    SceneObject& card = UiBuilder::Panel(canvas, "PanelCard", Theme::Surface);
    card.Rect().Place({0.5f, 0.5f}, {PanelWidth + 60, PanelSize.y + 15}, {0, -47});
    SceneObject& logoL = UiBuilder::Image(canvas, "LogoL", SpriteLibrary::Get("logo"), Color::White(), {150, 50});
    logoL.Rect().Place({0, 1}, {150, 50}, {40, -20}, {0, 1});
    logoL.GetComponent<Image>()->raycastTarget = false;
    // Portrait: the logo above the panel.
    SceneObject& logoP = UiBuilder::Image(canvas, "LogoP", SpriteLibrary::Get("logo"), Color::White(), {330, 110});
    logoP.Rect().Place({0.5f, 1}, {330, 110}, {0, -150});
    logoP.GetComponent<Image>()->raycastTarget = false;

    SceneObject& panel = canvas.CreateChild("CommonPanel");
    panel.Rect().Place({0.5f, 0.5f}, PanelSize, {0, -50});
    At(UiBuilder::Label(panel, "StepText", texts.step, Small, TextAnchor::MiddleCenter, Theme::MutedInk), 262, {PanelWidth, 30});
    auto& title
        = *At(UiBuilder::Label(panel, "TitleText", texts.title, Title, TextAnchor::MiddleCenter, Theme::Ink), 226, {PanelWidth, 50}).GetComponent<Text>();
    title.fontStyle = FontStyle::Bold;
    At(UiBuilder::Label(panel, "SubtitleText", texts.subtitle, Small, TextAnchor::MiddleCenter, Theme::MutedInk), 190, {PanelWidth, 30});
    const Vec2 listSize {PanelWidth, place.height};
    ScrollView list = UiBuilder::Scroll(panel, texts.listName, ScrollAxes::Vertical, listSize);
    At(list.root, place.y, listSize);
    Scrollbar* scrollbar = list.scroll.verticalScrollbar.Get();
    // A bar that is not wanted is switched off and also reported as null, so callers of the frame
    // need to test just the pointer.
    if (!place.scrollbar && scrollbar) {
        scrollbar->Owner().SetActive(false);
        scrollbar = nullptr;
    }
    SceneObject& next = At(UiBuilder::Button(panel, "NextBtn", "Next", {}, ButtonStyle::Primary, {PanelWidth - 40, Theme::ControlHeight}, Body), -185,
        {PanelWidth - 40, Theme::ControlHeight});
    SceneObject& start = At(UiBuilder::Button(panel, "StartLearningBtn", "Start learning now", {}, ButtonStyle::Plain, {PanelWidth - 40, 50}, Body),
        -245, {PanelWidth - 40, 50});

    SceneObject& loading = UiBuilder::LoadingPanel(canvas, "LoadingPanel", Body);

    // The values follow the order of Frame's fields, so a field added or moved there has to be
    // matched here. The frame owns none of the objects: its references hold only as long as the
    // scene keeps them.
    return {canvas, panel, list.content, list.scroll, scrollbar, *next.GetComponent<Button>(), *start.GetComponent<Button>(), loading, {&card, &logoL}, {&logoP}};
}

Parts Build(Scene& scene, const Texts& texts, RowShape shape, float rowHeight)
{
    Frame frame = BuildFrame(scene, texts);
    // The template goes under the canvas, not under the list's content, because BuildRows destroys
    // every child of the content before it makes new rows.
    SceneObject& rowTemplate = RowTemplate(frame.canvas, texts.rowName, shape, rowHeight);
    // The frame initialises the Frame base of Parts; the move spares copying its two item lists.
    return {std::move(frame), rowTemplate};
}

// Each call adds a new pair of components to the canvas, so it is meant to be called once per
// scene.
void ConnectLayout(const Frame& parts, LayoutAdjust::sceneName scene)
{
    auto& layout = parts.canvas.AddComponent<LayoutAdjust>();
    layout.currentScene = scene;
    layout.commonPanel = &parts.panel;
    for (SceneObject* item : parts.landscapeItems)
        layout.landscapeItem.emplace_back(item);
    for (SceneObject* item : parts.portraitItems)
        layout.portraitItem.emplace_back(item);
    // Connected last, so that a layout switch finds the panel and both item lists already filled
    // in.
    parts.canvas.AddComponent<DeviceChange>().ConnectLayoutSwitch(layout);
}

} // namespace OnboardingScene
