#include "players/lesson/LessonLearningScene.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "exercises/ExerciseSceneParts.h"
#include "exercises/PlayerPopups.h"
#include "exercises/RecordingShare.h"
#include "exercises/ShareSceneParts.h"
#include "foundation/AccessTokenHandler.h"
#include "foundation/OrientationAdjust.h"
#include "players/lesson/LessonBlockTemplates.h"
#include "players/lesson/LessonLearningController.h"
#include "players/lesson/LessonLearningModel.h"
#include "players/lesson/LessonPlayer.h"
#include "players/lesson/LessonSounds.h"
#include "players/lesson/LessonStepList.h"
#include "widgets/SpriteLibrary.h"
#include "widgets/TierPictures.h"
#include "widgets/UiBuilder.h"
#include "widgets/ZoomFeature.h"

using namespace engine;

namespace {

// -- Geometry --------------------------------------------------------------------

// Places a rectangle by its anchors and its corners' offsets from them, as
// the anchors' offsets of a UI rectangle read.
void SetEdges(SceneObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin = {}, Vec2 offsetMax = {})
{
    RectTransform& r = object.Rect();
    r.SetAnchors(anchorMin, anchorMax);
    r.SetPivot({0.5f, 0.5f});
    r.SetSizeDelta(offsetMax - offsetMin);
    r.SetAnchoredPosition((offsetMin + offsetMax) * 0.5f);
}

// What one layout's areas are, in canvas units of its reference shape.
struct Layout {
    const char* suffix;
    ScreenLayout shape;
    float margin;
    float headerHeight;
    // The content area (the lesson frames, the exercise) and the navigation under it.
    float contentLeft, contentTop, contentBottom;
    float navHeight;
    Vec2 contentSize; // at the reference shape, for the blocks' arrangement

    constexpr bool Wide() const { return shape == ScreenLayout::Landscape; }
};

constexpr Layout Landscape {"L", ScreenLayout::Landscape, 24, 88, 188, 104, 24, 72, {1068, 496}};
constexpr Layout Portrait {"P", ScreenLayout::Portrait, 24, 88, 24, 236, 24, 88, {672, 908}};
const Layout& LayoutOf(ScreenLayout layout) { return layout == ScreenLayout::Landscape ? Landscape : Portrait; }

constexpr float Gap = 24;
constexpr float CardPadding = 20;
constexpr Style Body {};
constexpr Style Small {Theme::SmallSize};
constexpr Style Heading {30};

void NoTaps(SceneObject& object)
{
    if (auto* graphic = object.GetComponent<Image>())
        graphic->raycastTarget = false;
    if (auto* text = object.GetComponent<Text>())
        text->raycastTarget = false;
}

// -- The header: back, the title, room for the day's countdown -------------------------

struct Header {
    Button& back;
    Text& title;
    Text& timer;
    Image& fireCamp;
};

// The day's countdown on a pill at the header's right end. Once the day is
// over the fire camp takes the label's place on the pill.
std::pair<Text&, Image&> BuildCountdown(SceneObject& area, const std::string& s)
{
    constexpr Vec2 PillSize {150, 52};
    SceneObject& pill = UiBuilder::Image(area, "TimerBox" + s, Theme::Pill(), Theme::SurfaceAlt, PillSize);
    pill.Rect().Place({1, 0.5f}, PillSize, {0, 0}, {1, 0.5f});
    NoTaps(pill);

    // "--:--" stays while no countdown runs (no minutes left today).
    SceneObject& label = UiBuilder::Label(pill, "TimerText" + s, "--:--", Heading, TextAnchor::MiddleCenter, Theme::Ink);
    label.Rect().Stretch(12, 0, 12, 0);
    auto& text = *label.GetComponent<Text>();
    text.fontStyle = FontStyle::Bold;
    text.wrap = false;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = Theme::SmallSize;
    text.resizeTextMaxSize = Heading.FontSize();
    NoTaps(label);

    // The fire and its logs fill the lower two thirds of the picture: raised
    // a little, they sit in the middle of the pill.
    constexpr float CampSide = 68;
    SceneObject& camp = UiBuilder::Image(pill, "FireCamp" + s, nullptr, Color::White(), {CampSide, CampSide});
    camp.Rect().Place({0.5f, 0.5f}, {CampSide, CampSide}, {0, 4});
    auto& image = *camp.GetComponent<Image>();
    image.preserveAspect = true;
    NoTaps(camp);
    camp.SetActive(false);
    return {text, image};
}

Header BuildHeader(SceneObject& panel, const Layout& layout)
{
    const std::string s = layout.suffix;
    SceneObject& header = panel.CreateChild("Header" + s);
    SetEdges(header, {0, 1}, {1, 1}, {layout.margin, -layout.headerHeight}, {-layout.margin, -8});

    constexpr float BackSide = 56;
    SceneObject& back = UiBuilder::Button(header, "BackBtn" + s, "", {}, ButtonStyle::Secondary, {BackSide, BackSide});
    back.Rect().Place({0, 0.5f}, {BackSide, BackSide}, {0, 0}, {0, 0.5f});
    SceneObject& arrow = UiBuilder::Image(back, "Icon", Theme::Icon("arrow_left"), Theme::Ink, {30, 30});
    NoTaps(arrow);

    // The right-hand end stays free for the countdown of the day's minutes.
    constexpr float CountdownWidth = 220;
    SceneObject& countdown = header.CreateChild("CountdownArea" + s);
    countdown.Rect().Place({1, 0.5f}, {CountdownWidth, BackSide}, {0, 0}, {1, 0.5f});
    auto [timer, fireCamp] = BuildCountdown(countdown, s);

    SceneObject& title = UiBuilder::Label(header, "TitleText" + s, "", Heading, TextAnchor::MiddleLeft, Theme::Ink);
    SetEdges(title, {0, 0}, {1, 1}, {BackSide + 20, 0}, {-(CountdownWidth + 16), 0});
    auto& text = *title.GetComponent<Text>();
    text.fontStyle = FontStyle::Bold;
    text.wrap = false;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = Theme::SmallSize;
    text.resizeTextMaxSize = Heading.FontSize();
    NoTaps(title);
    return {*back.GetComponent<Button>(), text, timer, fireCamp};
}

// -- The step list: one row per step, a rope through the steps' pictures ------------

struct StepList {
    SceneObject& content;
    SceneObject& rowTemplate;
};

// Where the rows go: a column of rows 60 high from 30 below the top, three
// and a half in view; a strip of rows 70 wide from 35 right of the start, two
// in view.
constexpr LessonStepList::Placement StepRowsL {LessonStepList::Axis::Vertical, {0, -30}, {0, -60}, 3, 3.5f};
constexpr LessonStepList::Placement StepRowsP {LessonStepList::Axis::Horizontal, {35, 0}, {70, 0}, 2, 2.0f};

// The row template: "UpperRopeImage" and "LowerRopeImage" meet behind "LessonImage".
SceneObject& StepRow(SceneObject& parent, const Layout& layout)
{
    constexpr float Icon = 44, Rope = 6;
    SceneObject& row = parent.CreateChild("StepRow" + std::string(layout.suffix));
    if (layout.Wide()) {
        row.Rect().Place({0.5f, 1}, {96, 60});
        SceneObject& upper = UiBuilder::Image(row, "UpperRopeImage", nullptr, Theme::Line, {Rope, 30});
        upper.Rect().Place({0.5f, 1}, {Rope, 30}, {0, 0}, {0.5f, 1});
        SceneObject& lower = UiBuilder::Image(row, "LowerRopeImage", nullptr, Theme::Line, {Rope, 30});
        lower.Rect().Place({0.5f, 0}, {Rope, 30}, {0, 0}, {0.5f, 0});
    } else {
        row.Rect().Place({0, 0.5f}, {70, 60});
        SceneObject& upper = UiBuilder::Image(row, "UpperRopeImage", nullptr, Theme::Line, {35, Rope});
        upper.Rect().Place({0, 0.5f}, {35, Rope}, {0, 0}, {0, 0.5f});
        SceneObject& lower = UiBuilder::Image(row, "LowerRopeImage", nullptr, Theme::Line, {35, Rope});
        lower.Rect().Place({1, 0.5f}, {35, Rope}, {0, 0}, {1, 0.5f});
    }
    SceneObject& icon = UiBuilder::Image(row, "LessonImage", SpriteLibrary::Get("step_lesson_off"), Color::White(), {Icon, Icon});
    icon.Rect().Place({0.5f, 0.5f}, {Icon, Icon});
    for (const char* part : {"UpperRopeImage", "LowerRopeImage", "LessonImage"})
        NoTaps(*row.FindChild(part));
    row.SetActive(false);
    return row;
}

StepList BuildStepList(SceneObject& panel, const Layout& layout)
{
    const std::string s = layout.suffix;
    SceneObject& card = UiBuilder::Panel(panel, "StepListCard" + s, Theme::Surface);
    constexpr float Caption = 34;
    if (layout.Wide())
        SetEdges(card, {0, 0}, {0, 1}, {layout.margin, layout.margin}, {layout.contentLeft - Gap, -(layout.headerHeight + 16)});
    else
        SetEdges(card, {0, 1}, {1, 1}, {layout.margin, -(layout.contentTop - 16)}, {-layout.margin, -(layout.headerHeight + 16)});
    SceneObject& caption = UiBuilder::Label(card, "Caption", "Steps", Small, TextAnchor::MiddleCenter, Theme::MutedInk);
    caption.GetComponent<Text>()->fontStyle = FontStyle::Bold;
    NoTaps(caption);
    const bool vertical = layout.Wide();
    ScrollView list = UiBuilder::Scroll(card, "StepList" + s, vertical ? ScrollAxes::Vertical : ScrollAxes::Horizontal);
    if (vertical) {
        SetEdges(caption, {0, 1}, {1, 1}, {8, -Caption - 6}, {-8, -6});
        list.root.Rect().Stretch(6, 10, 6, Caption + 8);
    } else {
        SetEdges(caption, {0, 0}, {0, 1}, {10, 0}, {90, 0});
        list.root.Rect().Stretch(96, 6, 12, 6);
    }
    // A slim bar: the list is narrow.
    constexpr float Bar = 6;
    if (SceneObject* bar = list.root.FindChild(vertical ? "Scrollbar Vertical" : "Scrollbar Horizontal"))
        bar->Rect().SetSizeDelta(vertical ? Vec2 {Bar, 0} : Vec2 {0, Bar});
    SceneObject& row = StepRow(card, layout);
    return {list.content, row};
}

// -- The lesson frame: three block containers, a template of each kind in every slot ---

// A zone of a template along its main axis (top to bottom, or left to right), in units.
struct Zone {
    float from = 0, to = 0;
};

// Where one template's parts lie in a slot of about `size`: a picture, the
// card's texts and its sound button, one above the other in a tall slot, side
// by side in a wide one.
struct TemplateGeometry {
    Vec2 size;
    bool wide;
    float soundSide;
    // Each part's zone along the main axis.
    Zone image, texts, sound;

    // A zone as edges: along the main axis by fractions of the slot, across it
    // (from `low` to `high`, fractions) inside the padding.
    void Place(SceneObject& object, Zone zone, float low = 0, float high = 1) const
    {
        if (wide)
            SetEdges(object, {zone.from / size.x, low}, {zone.to / size.x, high}, {0, low == 0 ? CardPadding : 0}, {0, high == 1 ? -CardPadding : 0});
        else
            SetEdges(object, {0, 1 - zone.to / size.y}, {1, 1 - zone.from / size.y}, {CardPadding, 0}, {-CardPadding, 0});
    }
};

TemplateGeometry GeometryOf(const LessonBlockTemplates::Parts& parts, Vec2 size)
{
    TemplateGeometry g {size, size.x > 1.3f * size.y, parts.image || parts.texts > 0 ? 72.0f : 112.0f, {}, {}, {}};
    const bool wide = g.wide;
    // The main axis: its length, what the fixed parts take of it, and the rest shared by weight.
    const float length = (wide ? size.x : size.y) - 2 * CardPadding;
    float fixed = 0;
    if (parts.sound && (parts.image || parts.texts > 0))
        fixed += g.soundSide + Gap;
    if (wide && parts.image && parts.texts > 0)
        fixed += std::min(size.y - 2 * CardPadding, 0.42f * size.x) + Gap;
    float at = CardPadding;
    const float flexible = length - fixed;
    const float imageWeight = parts.image && !wide ? (parts.texts > 0 ? 5.0f : 1.0f) : 0.0f;
    const float textWeight = parts.texts > 0 ? (parts.image ? 2.2f : 1.0f) : 0.0f;
    const float weights = imageWeight + textWeight;
    if (parts.image) {
        const float extent = wide && parts.texts > 0 ? std::min(size.y - 2 * CardPadding, 0.42f * size.x)
            : weights > 0                            ? flexible * imageWeight / weights
                                                     : flexible;
        g.image = {at, at + extent};
        at = g.image.to + Gap;
    }
    if (parts.texts > 0) {
        const float extent = wide ? flexible : flexible * textWeight / weights;
        g.texts = {at, at + extent - (parts.image && !wide ? Gap : 0)};
        at = g.texts.to + Gap;
    }
    if (parts.sound)
        g.sound = parts.image || parts.texts > 0 ? Zone {at, at + g.soundSide} : Zone {CardPadding, CardPadding + length};
    return g;
}

// The card's texts ("Text", and "Text2" beneath it) in their zone.
void TemplateTexts(SceneObject& card, const LessonBlockTemplates::Parts& parts, const TemplateGeometry& g)
{
    using namespace LessonBlockTemplates;
    const bool cardLook = parts.image || parts.texts == 2;
    // The first text, in ink, and the second, quieter, beneath it.
    enum class TextRole { Main, Secondary };
    auto label = [&](std::string_view name, TextRole role) -> SceneObject& {
        // Two texts meet in the middle of their zone: the first sits on the second.
        const bool first = role == TextRole::Main;
        const bool left = g.wide && parts.image;
        const TextAnchor alignment = parts.texts == 1 ? (left ? TextAnchor::MiddleLeft : TextAnchor::MiddleCenter)
            : first                                   ? (left ? TextAnchor::LowerLeft : TextAnchor::LowerCenter)
                                                      : (left ? TextAnchor::UpperLeft : TextAnchor::UpperCenter);
        SceneObject& object = UiBuilder::Label(card, std::string(name), "", Body, alignment, first ? Theme::Ink : Theme::MutedInk);
        auto& text = *object.GetComponent<Text>();
        text.resizeTextForBestFit = true;
        text.resizeTextMinSize = 14;
        text.resizeTextMaxSize = first ? (cardLook ? 52 : 40) : 32;
        if (first && cardLook)
            text.fontStyle = FontStyle::Bold;
        NoTaps(object);
        return object;
    };
    const Zone texts = g.texts;
    if (parts.texts == 2 && g.wide) {
        // Beside the picture the two texts share its height, the first above.
        g.Place(label(TextChild, TextRole::Main), texts, 0.42f, 1);
        g.Place(label(Text2Child, TextRole::Secondary), texts, 0, 0.42f);
    } else if (parts.texts == 2) {
        const float split = texts.from + (texts.to - texts.from) * 0.58f;
        g.Place(label(TextChild, TextRole::Main), {texts.from, split});
        g.Place(label(Text2Child, TextRole::Secondary), {split, texts.to});
    } else if (parts.texts == 1) {
        g.Place(label(TextChild, TextRole::Main), texts);
    }
}

// The sound button, centred on its zone.
void TemplateSoundButton(SceneObject& card, const TemplateGeometry& g)
{
    const float side = g.soundSide;
    SceneObject& button = UiBuilder::Image(card, std::string(LessonBlockTemplates::AudioButtonChild), Theme::Circle(), Theme::Primary, {side, side});
    const float centre = (g.sound.from + g.sound.to) / 2;
    if (g.wide)
        button.Rect().Place({centre / g.size.x, 0.5f}, {side, side});
    else
        button.Rect().Place({0.5f, 1 - centre / g.size.y}, {side, side});
    auto& tap = button.AddComponent<Button>();
    SceneObject& icon = UiBuilder::Image(button, "Icon", SpriteLibrary::Get("icon_sound_off"), Theme::OnPrimary, {side * 0.55f, side * 0.55f});
    NoTaps(icon);
    // The icon is what the sound's playing switches.
    tap.targetGraphic = icon.GetComponent<Image>();
}

// One template, hidden, for a slot of about `size`.
void BuildTemplate(SceneObject& slot, const LessonBlockTemplates::Parts& parts, Vec2 size)
{
    SceneObject& card = UiBuilder::Panel(slot, std::string(parts.name), Theme::Surface);
    card.SetActive(false);
    const TemplateGeometry geometry = GeometryOf(parts, size);
    if (parts.image) {
        SceneObject& picture = UiBuilder::Image(card, std::string(LessonBlockTemplates::ImageChild), nullptr, Color::White(), {100, 100});
        geometry.Place(picture, geometry.image);
        picture.GetComponent<Image>()->preserveAspect = true;
        NoTaps(picture);
    }
    TemplateTexts(card, parts, geometry);
    if (parts.sound)
        TemplateSoundButton(card, geometry);
}

struct BlockContainers {
    std::array<SceneObject*, 3> containers {};
};

// The containers for one, two and three blocks: `count` slots each, every slot
// holding one template of each kind.
BlockContainers BuildBlockContainers(SceneObject& lessonPanel, const Layout& layout)
{
    static constexpr std::array<const char*, 3> Names {"One_Block_Container", "Two_Block_Container", "Three_Block_Container"};
    BlockContainers built;
    for (int count = 1; count <= 3; ++count) {
        SceneObject& container = lessonPanel.CreateChild(Names[static_cast<std::size_t>(count - 1)] + std::string(layout.suffix));
        container.Rect().Stretch();
        for (int i = 0; i < count; ++i) {
            SceneObject& slot = container.CreateChild("Block" + std::to_string(i));
            const float n = static_cast<float>(count), f0 = static_cast<float>(i) / n, f1 = static_cast<float>(i + 1) / n;
            const float before = i > 0 ? Gap / 2 : 0, after = i < count - 1 ? Gap / 2 : 0;
            Vec2 size;
            if (layout.Wide() && count == 1) {
                // One block: a card of a readable width in the middle.
                SetEdges(slot, {0.5f, 0}, {0.5f, 1}, {-380, 0}, {380, 0});
                size = {760, layout.contentSize.y};
            } else if (!layout.Wide() && count == 1) {
                SetEdges(slot, {0, 0.5f}, {1, 0.5f}, {0, -360}, {0, 360});
                size = {layout.contentSize.x, 720};
            } else if (layout.Wide()) {
                SetEdges(slot, {f0, 0}, {f1, 1}, {before, 0}, {-after, 0});
                size = {layout.contentSize.x / n - before - after, layout.contentSize.y};
            } else {
                SetEdges(slot, {0, 1 - f1}, {1, 1 - f0}, {0, after}, {0, -before});
                size = {layout.contentSize.x, layout.contentSize.y / n - before - after};
            }
            for (const LessonBlockTemplates::Parts& parts : LessonBlockTemplates::All)
                BuildTemplate(slot, parts, size);
        }
        container.SetActive(false);
        built.containers[static_cast<std::size_t>(count - 1)] = &container;
    }
    return built;
}

struct LessonArea {
    SceneObject& panel;
    BlockContainers blocks;
};

LessonArea BuildLessonArea(SceneObject& layoutPanel, const Layout& layout)
{
    const std::string s = layout.suffix;
    SceneObject& panel = UiBuilder::Panel(layoutPanel, "lessonDiplayPanel" + s, Color::Clear());
    SetEdges(panel, {0, 0}, {1, 1}, {layout.contentLeft, layout.contentBottom + layout.navHeight + 16}, {-layout.margin, -layout.contentTop});
    panel.SetActive(false);
    return {panel, BuildBlockContainers(panel, layout)};
}

struct Navigation {
    Button& next;
    Button& previous;
};

// Previous and Next of the lesson frames. Built over the lesson's and the
// set's popups: their overlays dim the whole screen, and the screen's Next
// goes on from them.
Navigation BuildNavigation(SceneObject& layoutPanel, const Layout& layout)
{
    const std::string s = layout.suffix;
    SceneObject& nav = layoutPanel.CreateChild("Navigation" + s);
    SetEdges(nav, {0, 0}, {1, 0}, {layout.contentLeft, layout.contentBottom}, {-layout.margin, layout.contentBottom + layout.navHeight});
    const Vec2 buttonSize {layout.Wide() ? 240.0f : 320.0f, Theme::ControlHeight};
    SceneObject& previous = UiBuilder::Button(nav, "PreviousBtn" + s, "Previous", {}, ButtonStyle::Outline, buttonSize);
    previous.Rect().Place({0, 0.5f}, buttonSize, {0, 0}, {0, 0.5f});
    SceneObject& next = UiBuilder::Button(nav, "NextBtn" + s, "Next", {}, ButtonStyle::Primary, buttonSize);
    next.Rect().Place({1, 0.5f}, buttonSize, {0, 0}, {1, 0.5f});
    previous.SetActive(false);
    next.SetActive(false);
    return {*next.GetComponent<Button>(), *previous.GetComponent<Button>()};
}

// -- The exercise area: the instruction over the exercise types' panels --------------

// The instruction's band at the top of the exercise area; the type panels fill the rest.
constexpr float InstructionHeight = 132;

struct ExerciseArea {
    SceneObject& panel;
    Text& instruction;
};

ExerciseArea BuildExerciseArea(SceneObject& layoutPanel, const Layout& layout)
{
    const std::string s = layout.suffix;
    SceneObject& panel = UiBuilder::Panel(layoutPanel, "exerciseDiplayPanel" + s, Theme::Surface);
    // Above the navigation's place, where a verdict's Next comes.
    SetEdges(panel, {0, 0}, {1, 1}, {layout.contentLeft, layout.contentBottom + layout.navHeight + 16}, {-layout.margin, -layout.contentTop});
    SceneObject& instruction = UiBuilder::Label(panel, "Instruction" + s, "", Heading, TextAnchor::MiddleCenter, Theme::Ink);
    SetEdges(instruction, {0, 1}, {1, 1}, {32, -InstructionHeight}, {-32, -24});
    auto& text = *instruction.GetComponent<Text>();
    text.fontStyle = FontStyle::Bold;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = Theme::SmallSize;
    text.resizeTextMaxSize = Heading.FontSize();
    NoTaps(instruction);
    // The panels of the exercise types go under the instruction, each built
    // with its type's component and set on the screen by its builder.
    panel.SetActive(false);
    return {panel, text};
}

// -- Over the content: the Next button of a verdict, the popups ------------------------------

// The Next button after a verdict, on a bar in the navigation's place under
// the exercise area (an exercise hides the navigation), so that it covers no
// answer. It sits beside the area, not in it: the dispatcher hides everything
// in the area at each new frame.
SceneObject& BuildNextFrameButton(SceneObject& layoutPanel, const Layout& layout)
{
    const std::string s = layout.suffix;
    SceneObject& foot = layoutPanel.CreateChild("ExerciseFoot" + s);
    SetEdges(foot, {0, 0}, {1, 0}, {layout.contentLeft, layout.contentBottom}, {-layout.margin, layout.contentBottom + layout.navHeight});
    SceneObject& button = PlayerPopups::NextFrameButton(foot, "NextFrameBtn" + s);
    button.Parent()->Rect().SetSizeDelta({0, layout.navHeight});
    return button;
}

struct PopupSet {
    SceneObject& lessonComplete;
    SceneObject& setComplete;
    SceneObject& perfectSet;
    SceneObject& singleAnswer;
    SceneObject& unitComplete;
};

// The popups of the answers, the lesson and the set, each on its own overlay
// over the whole screen.
PopupSet BuildAnswerPopups(SceneObject& layoutPanel, const Layout& layout, SceneObject& unitArea)
{
    const ScreenLayout shape = layout.shape;
    SceneObject& area = layoutPanel.CreateChild("PopupArea" + std::string(layout.suffix));
    SetEdges(area, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    return {PlayerPopups::LessonComplete(area, shape), PlayerPopups::SetComplete(area, "ExerciseCompletePopUp", PlayerPopups::SetOutcome::CardsMissed, shape),
        PlayerPopups::SetComplete(area, "ExercisePerfectCompletePopUp", PlayerPopups::SetOutcome::Perfect, shape),
        PlayerPopups::SingleExercisePoint(area, shape), PlayerPopups::UnitComplete(unitArea, shape)};
}

// The unit's popup ends the unit: the navigation's Next is hidden under it too.
SceneObject& UnitPopupArea(SceneObject& layoutPanel, const Layout& layout)
{
    SceneObject& whole = layoutPanel.CreateChild("UnitPopupArea" + std::string(layout.suffix));
    SetEdges(whole, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    return whole;
}

// -- The screen ------------------------------------------------------------------------

// One layout's parts.
struct Built {
    Header header;
    StepList steps;
    LessonArea lesson;
    ExerciseArea exercise;
    SceneObject& nextFrame;
    PopupSet popups;
    Navigation navigation;
};

Built BuildLayout(SceneObject& panel, ScreenLayout which)
{
    const Layout& layout = LayoutOf(which);
    // Drawn in this order: the exercise area and the lesson area take the
    // same place; the answers' popups over them and a verdict's Next; the
    // navigation over those; the unit's popup over everything.
    Header header = BuildHeader(panel, layout);
    StepList steps = BuildStepList(panel, layout);
    ExerciseArea exercise = BuildExerciseArea(panel, layout);
    LessonArea lesson = BuildLessonArea(panel, layout);
    SceneObject& nextFrame = BuildNextFrameButton(panel, layout);
    SceneObject& unitArea = UnitPopupArea(panel, layout);
    PopupSet popups = BuildAnswerPopups(panel, layout, unitArea);
    Navigation navigation = BuildNavigation(panel, layout);
    unitArea.SetAsLastSibling();
    return Built {header, steps, lesson, exercise, nextFrame, popups, navigation};
}

// The screen's handles to both layouts' parts, and its pictures.
void SetScreenParts(LessonPlayer& screen, const Built& l, const Built& p)
{
    UiBuilder::SetTwin(screen.titleTextL, screen.titleTextP, l.header.title, p.header.title);
    UiBuilder::SetTwin(screen.timerTextL, screen.timerTextP, l.header.timer, p.header.timer);
    UiBuilder::SetTwin(screen.fireCampImgL, screen.fireCampImgP, l.header.fireCamp, p.header.fireCamp);
    const TierPictures fires = TierPictures::WithoutBackground();
    screen.ultraRevwSpt_no_bg = fires.ultra;
    screen.highRevwSpt_no_bg = fires.high;
    screen.mediumRevwSpt_no_bg = fires.medium;
    screen.lowRevwSpt_no_bg = fires.low;
    screen.deadRevwSpt_no_bg = fires.dead;
    UiBuilder::SetTwin(screen.lessonDiplayPanelL, screen.lessonDiplayPanelP, l.lesson.panel, p.lesson.panel);
    UiBuilder::SetTwin(screen.exerciseDiplayPanelL, screen.exerciseDiplayPanelP, l.exercise.panel, p.exercise.panel);
    UiBuilder::SetTwin(screen.exerciseInstructionL, screen.exerciseInstructionP, l.exercise.instruction, p.exercise.instruction);
    UiBuilder::SetTwin(screen.nextBtnL, screen.nextBtnP, l.navigation.next, p.navigation.next);
    UiBuilder::SetTwin(screen.previousBtnL, screen.previousBtnP, l.navigation.previous, p.navigation.previous);
    UiBuilder::SetTwin(screen.One_Block_ContainerL, screen.One_Block_ContainerP, *l.lesson.blocks.containers[0], *p.lesson.blocks.containers[0]);
    UiBuilder::SetTwin(screen.Two_Block_ContainerL, screen.Two_Block_ContainerP, *l.lesson.blocks.containers[1], *p.lesson.blocks.containers[1]);
    UiBuilder::SetTwin(screen.Three_Block_ContainerL, screen.Three_Block_ContainerP, *l.lesson.blocks.containers[2], *p.lesson.blocks.containers[2]);
    UiBuilder::SetTwin(screen.NextFrameBtnObjL, screen.NextFrameBtnObjP, l.nextFrame, p.nextFrame);
    UiBuilder::SetTwin(screen.lesson_Complete_Popup_L, screen.lesson_Complete_Popup_P, l.popups.lessonComplete, p.popups.lessonComplete);
    UiBuilder::SetTwin(screen.exercise_Complete_Popup_L, screen.exercise_Complete_Popup_P, l.popups.setComplete, p.popups.setComplete);
    UiBuilder::SetTwin(screen.exercise_Perfect_Complete_Popup_L, screen.exercise_Perfect_Complete_Popup_P, l.popups.perfectSet, p.popups.perfectSet);
    UiBuilder::SetTwin(screen.singleExercisePointPopUpL, screen.singleExercisePointPopUpP, l.popups.singleAnswer, p.popups.singleAnswer);
    UiBuilder::SetTwin(screen.unitCompletePopUpL, screen.unitCompletePopUpP, l.popups.unitComplete, p.popups.unitComplete);
    screen.reviewPictures = TierPictures::WithBackground();
}

// The list of the unit's steps, with its rows' placement and pictures.
LessonStepList& AddStepList(SceneObject& canvas, const StepList& l, const StepList& p)
{
    auto& stepList = canvas.AddComponent<LessonStepList>();
    UiBuilder::SetTwin(stepList.unitIndexPrefabL, stepList.unitIndexPrefabP, l.rowTemplate, p.rowTemplate);
    UiBuilder::SetTwin(stepList.unitIndexScrollViewContentL, stepList.unitIndexScrollViewContentP, l.content, p.content);
    stepList.placementL = StepRowsL;
    stepList.placementP = StepRowsP;
    stepList.lessionEnableImg = SpriteLibrary::Get("step_lesson_on");
    stepList.lessionDisableImg = SpriteLibrary::Get("step_lesson_off");
    stepList.exerciseEnableImg = SpriteLibrary::Get("step_exercise_on");
    stepList.exerciseDisableImg = SpriteLibrary::Get("step_exercise_off");
    return stepList;
}

// Two fingers zoom the lesson frame or the exercise shown.
void AddZoom(SceneObject& canvas, const Built& l, const Built& p)
{
    auto& zoom = canvas.AddComponent<ZoomFeatureLessons>();
    UiBuilder::SetTwin(zoom.landscapeLessonDayPannel, zoom.portraitLessonDayPannel, l.lesson.panel, p.lesson.panel);
    UiBuilder::SetTwin(zoom.landscapeExercisePannel, zoom.portraitExercisePannel, l.exercise.panel, p.exercise.panel);
}

} // namespace

void BuildLessonLearningScene(Scene& scene)
{
    SceneObject& canvas = UiBuilder::Canvas(scene, "Canvas");
    const Twin panels = UiBuilder::Panels(canvas);

    auto& screen = canvas.AddComponent<LessonPlayer>();
    canvas.AddComponent<LessonLearningController>();
    auto& model = canvas.AddComponent<LessonLearningModel>();
    canvas.AddComponent<AccessTokenHandler>();
    screen.sounds = &canvas.AddComponent<LessonSounds>();

    const TwinOf<Built> built = UiBuilder::Twins(panels, BuildLayout);
    const Built& l = built.landscape;
    const Built& p = built.portrait;
    AudioSource& player = ExerciseSceneParts::AudioPlayer(canvas);
    model.loadingPanel = &UiBuilder::LoadingPanel(canvas);

    SetScreenParts(screen, l, p);
    screen.stepList = &AddStepList(canvas, l.steps, p.steps);
    screen.objAudioPlay = &player;
    // The exercise types: their components beside the screen, their panels under the instruction.
    ExerciseSceneParts::AddComponents(canvas);
    ExerciseSceneParts::BuildTypePanels(screen, {l.exercise.panel, p.exercise.panel}, InstructionHeight);

    for (const Built* layout : {&l, &p}) {
        layout->header.back.OnClick.Subscribe(screen, &LessonPlayer::BackBtnClick);
        layout->navigation.next.OnClick.Subscribe(screen, &LessonPlayer::NextLessonFrameBtnClick);
        layout->navigation.previous.OnClick.Subscribe(screen, &LessonPlayer::PreviousLessonFrameBtnClick);
    }
    AddZoom(canvas, l, p);
    // A recording's share: its choice, e-mail and forum panels and the forum keyboard, over both layouts.
    ShareSceneParts::BuildLesson(canvas, canvas.AddComponent<RecordingShare>());

    OrientationAdjust& adjust = OrientationAdjust::AddSwitch(canvas, panels.landscape, panels.portrait);
    // Each layout's popups over every keyboard, its navigation between the answers' and the unit's.
    const TwinOf<std::vector<SceneObject*>> raised = UiBuilder::Twins(panels, [](SceneObject& panel, ScreenLayout which) {
        std::vector<SceneObject*> parts;
        for (const char* part : {"PopupArea", "Navigation", "UnitPopupArea"})
            parts.push_back(panel.FindChild(part + std::string(LayoutOf(which).suffix)));
        return parts;
    });
    PlayerPopups::RaiseOverKeyboards(canvas, adjust, raised);
}
