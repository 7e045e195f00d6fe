#include "home/unitpath/LessonLearningPathDetailsScene.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/AccessTokenHandler.h"
#include "foundation/OrientationAdjust.h"
#include "home/unitpath/LessonLearningPathController.h"
#include "home/unitpath/LessonLearningPathModel.h"
#include "home/unitpath/LessonLearningPathUI.h"
#include "widgets/SpriteLibrary.h"
#include "widgets/Theme.h"
#include "widgets/TierPictures.h"
#include "widgets/UiBuilder.h"

using namespace engine;

namespace {

constexpr Style Title = Style {}.Font(Theme::TitleSize);
constexpr Style Small = Style {}.Font(Theme::SmallSize);
constexpr Style Tiny = Style {}.Font(18);
constexpr float Margin = 16;

// What differs between the two layouts. Heights are canvas units of the
// 1280x720 reference; the portrait canvas is 720 across.
struct Layout {
    const char* suffix;
    float barHeight;      // the top bar's
    float barButton;      // its round buttons' size
    float levelRowHeight; // a level row's, inside its step
    float levelIcon;      // the icon's, inside its plate
    float unitRowHeight;  // a unit row's, inside its step
    float unitGutter;     // left of the unit rows (portrait: the side-panel button's column)
    Style name;           // a unit's name
    Style line;           // a unit's title line
    float skillIcon;
    float playSize, reviewSize, villageSize;
};

// The side panel slides 210 units, from x = -100 to 110 (LessonLearningPathUI):
// as wide as that, its left edge meets the screen's left edge when open and
// its right edge when closed. The top bar's height puts its centre at
// y = -65.2 below the list area's centre.
constexpr float SidePanelWidth = 210;
constexpr Layout Landscape {"L", 88, 56, 68, 44, 148, 0, Style {}.Font(28), Small, 40, 80, 84, 60};
constexpr Layout Portrait {"P", 130.4f, 60, 60, 36, 90, 76, Style {}.Font(24), Tiny, 30, 60, 64, 48};
constexpr float LandscapeLevelColumn = 320;

struct TopBar {
    Button& back;
    Image& reviewIcon; // its button is on its parent
    Button& village;
    Button& continueButton;
};

// The bar across the top: back home at the left, the path's title, then the
// general review (the fire of the streak), the village and continue.
TopBar BuildTopBar(SceneObject& panel, const Layout& layout, const std::shared_ptr<Sprite>& fire)
{
    const std::string s = layout.suffix;
    const bool wide = s == "L";
    SceneObject& bar = UiBuilder::TopBar(panel, "TopBar" + s, layout.barHeight);

    const float size = layout.barButton;
    SceneObject& back = UiBuilder::IconButton(bar, "BackBtn" + s, "arrow_left", size, Color::Clear(), Theme::OnPrimary);
    back.Rect().Place({0, 0.5f}, {size, size}, {Margin, 0}, {0, 0.5f});
    SceneObject& title = UiBuilder::QuietLabel(
        bar, "TitleText" + s, "Your learning path", wide ? Title : Style {}, TextAnchor::MiddleLeft, Theme::OnPrimary, FontStyle::Bold);
    title.Rect().Place({0, 0.5f}, {wide ? 520.0f : 300.0f, 56}, {Margin * 2 + size, 0}, {0, 0.5f});

    // Right to left: continue, village, review.
    float x = -Margin;
    const Vec2 nextSize {wide ? 200.0f : size, size};
    SceneObject& next = UiBuilder::PictureButton(bar, "ContinueBtn" + s, wide ? Theme::Rounded() : Theme::Circle(), Theme::Accent, nextSize);
    next.Rect().Place({1, 0.5f}, nextSize, {x, 0}, {1, 0.5f});
    if (wide)
        UiBuilder::QuietLabel(next, "Text", "Continue", Style {}, TextAnchor::MiddleCenter, Theme::Ink, FontStyle::Bold).Rect().Stretch(size * 0.7f, 0, 12, 0);
    SceneObject& play = UiBuilder::Image(next, "Icon", Theme::Icon("play"), Theme::Ink, {size * 0.4f, size * 0.4f});
    play.Rect().Place({0, 0.5f}, {size * 0.4f, size * 0.4f}, {wide ? 22.0f : size * 0.32f, 0}, {0, 0.5f});
    UiBuilder::NoHits(play);
    x -= (wide ? 200.0f : size) + Margin;

    SceneObject& village = UiBuilder::IconButton(bar, "VillageBtn" + s, "village", size, Theme::Surface, Theme::Primary);
    village.Rect().Place({1, 0.5f}, {size, size}, {x, 0}, {1, 0.5f});
    x -= size + Margin;

    // The general review: the fire picture itself, round; not tappable until
    // the server says reviews wait.
    const float fireSize = size + 12;
    SceneObject& review = UiBuilder::PictureButton(bar, "ReviewBtn" + s, nullptr, Color::Clear(), {fireSize, fireSize});
    review.Rect().Place({1, 0.5f}, {fireSize, fireSize}, {x, 0}, {1, 0.5f});
    SceneObject& icon = UiBuilder::Image(review, "reviewImg" + s, fire, Color::White(), {fireSize, fireSize});
    UiBuilder::NoHits(icon);
    ButtonOf(review).targetGraphic = &ImageOf(icon);
    ButtonOf(review).SetInteractable(false);
    return {ButtonOf(back), ImageOf(icon), ButtonOf(village), ButtonOf(next)};
}

// A level row: "LevelBtn" (its image the row's background, tinted by the
// screen), the icon on a white plate ("ImageMask" clips it; a cut-out in the
// plate's colour makes it round), "LevelText" over the button.
SceneObject& LevelRowTemplate(SceneObject& holder, const Layout& layout, float step)
{
    const bool wide = std::string(layout.suffix) == "L";
    SceneObject& row = holder.CreateChild("LevelRowTemplate");
    row.Rect().SetAnchors({0, 1}, {1, 1});
    row.Rect().SetSizeDelta({-12, step - 8});

    SceneObject& button = UiBuilder::PictureButton(row, "LevelBtn", Theme::Rounded(), Color::White(), {100, layout.levelRowHeight});
    button.Rect().Stretch();
    // A locked level's grey, opaque: the usual half-transparent grey over the
    // white panel looks the same, but blending a scaled, tinted picture costs
    // the software renderer more than the rest of the frame.
    ButtonOf(button).colors.disabledColor = Color::FromBytes(228, 228, 228);

    const float plate = layout.levelIcon + 12;
    SceneObject& plateImage = UiBuilder::Image(row, "IconPlate", Theme::Rounded(), Theme::Surface, {plate, plate});
    ImageOf(plateImage).type = Image::Type::Simple; // as small as its picture: no slicing needed
    plateImage.Rect().Place({0, 0.5f}, {plate, plate}, {6, 0}, {0, 0.5f});
    UiBuilder::NoHits(plateImage);
    SceneObject& mask = row.CreateChild("ImageMask");
    mask.Rect().Place({0, 0.5f}, {layout.levelIcon, layout.levelIcon}, {12, 0}, {0, 0.5f});
    mask.AddComponent<Mask>().showMaskGraphic = false;
    SceneObject& icon = UiBuilder::Image(mask, "LevelIcon", SpriteLibrary::Get("level_placeholder"), Color::White(), {layout.levelIcon, layout.levelIcon});
    icon.Rect().Stretch();
    UiBuilder::NoHits(icon);
    SceneObject& cutout = UiBuilder::Image(mask, "Cutout", SpriteLibrary::Get("round_cutout"), Theme::Surface, {layout.levelIcon, layout.levelIcon});
    cutout.Rect().Stretch();
    UiBuilder::NoHits(cutout);

    SceneObject& label = UiBuilder::QuietLabel(row, "LevelText", "Level", wide ? Style {} : Tiny, TextAnchor::MiddleLeft, Color::Black(), FontStyle::Bold);
    label.Rect().Stretch(plate + 16, 4, 10, 4);
    TextOf(label).resizeTextForBestFit = true;
    TextOf(label).resizeTextMinSize = 14;
    TextOf(label).resizeTextMaxSize = (wide ? Style {} : Tiny).FontSize();
    row.SetActive(false);
    return row;
}

// The row's buttons at its right, right to left: play, village, review (its
// mastery picture). Returns where the next part's right edge goes, from the
// row's right.
float UnitRowButtons(SceneObject& row, const Layout& layout, const std::shared_ptr<Sprite>& mastery)
{
    float x = -Margin;
    // Disc and glyph in one picture: a list draws many of them.
    SceneObject& play = UiBuilder::PictureButton(row, "PlayButton", SpriteLibrary::Get("button_play"), Color::White(), {layout.playSize, layout.playSize});
    play.Rect().Place({1, 0.5f}, {layout.playSize, layout.playSize}, {x, 0}, {1, 0.5f});
    x -= layout.playSize + Margin;
    SceneObject& village
        = UiBuilder::PictureButton(row, "UnitVillageBtn", SpriteLibrary::Get("button_village"), Color::White(), {layout.villageSize, layout.villageSize});
    village.Rect().Place({1, 0.5f}, {layout.villageSize, layout.villageSize}, {x, 0}, {1, 0.5f});
    x -= layout.villageSize + Margin;
    SceneObject& review = UiBuilder::PictureButton(row, "UnitReviewBtn", mastery, Color::White(), {layout.reviewSize, layout.reviewSize});
    review.Rect().Place({1, 0.5f}, {layout.reviewSize, layout.reviewSize}, {x, 0}, {1, 0.5f});
    x -= layout.reviewSize + Margin;
    return x;
}

// The skills: a row of four under the title (landscape), or a square of four
// beside the buttons (portrait), `x` from the row's right.
void UnitRowSkills(SceneObject& row, const Layout& layout, float x)
{
    const bool wide = std::string(layout.suffix) == "L";
    const char* skills[][2] = {{"ReadingExerciseIcon", "skill_reading"}, {"WritingExerciseIcon", "skill_writing"},
        {"ListeningExerciseIcon", "skill_listening"}, {"SpeakingExerciseIcon", "skill_speaking"}};
    const float icon = layout.skillIcon;
    for (int i = 0; i < 4; ++i) {
        SceneObject& skill = UiBuilder::Image(row, skills[i][0], SpriteLibrary::Get(skills[i][1]), Color::White(), {icon, icon});
        UiBuilder::NoHits(skill);
        if (wide)
            skill.Rect().Place({0, 0}, {icon, icon}, {layout.unitGutter + 24 + (icon + 10) * static_cast<float>(i), 20}, {0, 0});
        else
            skill.Rect().Place({1, 0.5f}, {icon, icon}, {x - (icon + 6) * static_cast<float>(1 - i % 2), (i < 2 ? 1 : -1) * (icon / 2 + 3)}, {1, 0.5f});
    }
}

// The unit's name over its title line, `textRight` clear of the row's right edge.
void UnitRowTexts(SceneObject& row, const Layout& layout, float textRight)
{
    const bool wide = std::string(layout.suffix) == "L";
    SceneObject& name = UiBuilder::QuietLabel(row, "UnitNameText", "Unit", layout.name, TextAnchor::MiddleLeft, Theme::Ink, FontStyle::Bold);
    SceneObject& line = UiBuilder::QuietLabel(row, "UnitTitleText", "", layout.line, TextAnchor::MiddleLeft, Theme::MutedInk);
    TextOf(line).wrap = false;
    TextOf(name).wrap = false;
    TextOf(line).resizeTextForBestFit = true;
    TextOf(line).resizeTextMinSize = 14;
    TextOf(line).resizeTextMaxSize = layout.line.FontSize();
    const float textLeft = layout.unitGutter + (wide ? 24 : 16);
    auto topLine = [&](SceneObject& label, float y, float height) {
        label.Rect().SetAnchors({0, 1}, {1, 1});
        label.Rect().SetPivot({0, 1});
        label.Rect().SetSizeDelta({-(textLeft + textRight), height});
        label.Rect().SetAnchoredPosition({textLeft, y});
    };
    topLine(name, wide ? -16 : -10, wide ? 36 : 30);
    topLine(line, wide ? -54 : -40, wide ? 28 : 24);
}

// The progress bar: a track and its fill.
void UnitRowProgress(SceneObject& row, const Layout& layout)
{
    const bool wide = std::string(layout.suffix) == "L";
    const float left = layout.unitGutter;
    const Vec2 bar = wide ? Vec2 {320, 12} : Vec2 {220, 8};
    const Vec2 barAt = wide ? Vec2 {left + 24 + 4 * (layout.skillIcon + 10) + 14, 34} : Vec2 {left + 16, 14};
    SceneObject& track = UiBuilder::Image(row, "UnitProgressTrack", nullptr, Theme::SurfaceAlt, bar);
    track.Rect().Place({0, 0}, bar, barAt, {0, 0});
    UiBuilder::NoHits(track);
    SceneObject& fill = UiBuilder::Image(row, "UnitProgressImg", nullptr, Theme::Primary, bar);
    fill.Rect().Place({0, 0}, bar, barAt, {0, 0});
    ImageOf(fill).type = Image::Type::Filled;
    ImageOf(fill).fillMethod = Image::FillMethod::Horizontal;
    ImageOf(fill).SetFillAmount(0);
    UiBuilder::NoHits(fill);
}

// The lock: the card washed out under a padlock; it takes every tap on the row. Hidden.
void UnitRowLock(SceneObject& row, const Layout& layout)
{
    const bool wide = std::string(layout.suffix) == "L";
    SceneObject& lock = UiBuilder::Panel(row, "UnitContainerLockImg", Color {Theme::Background.r, Theme::Background.g, Theme::Background.b, 0.8f});
    lock.Rect().Stretch(layout.unitGutter, 0, 0, 0);
    lock.AddComponent<Button>().targetGraphic = &ImageOf(lock);
    const float side = wide ? 40.0f : 30.0f;
    SceneObject& padlock = UiBuilder::Image(lock, "Padlock", Theme::Icon("lock"), Theme::Ink, {side, side});
    padlock.Rect().Place({1, 0.5f}, {side, side}, {-Margin - side / 2, 0}, {1, 0.5f});
    UiBuilder::NoHits(padlock);
    lock.SetActive(false);
}

// A unit row: its card, name and title line, the four skill icons, the
// progress bar, the review (its mastery picture), village and play buttons,
// and the lock overlay over all of it, which takes the row's taps.
SceneObject& UnitRowTemplate(SceneObject& holder, const Layout& layout, const std::shared_ptr<Sprite>& mastery)
{
    const bool wide = std::string(layout.suffix) == "L";
    SceneObject& row = holder.CreateChild("UnitRowTemplate");
    row.Rect().SetAnchors({0, 1}, {1, 1});
    row.Rect().SetSizeDelta({-2 * Margin, layout.unitRowHeight});
    // The row spans the list; its parts start right of the gutter.
    SceneObject& card = UiBuilder::Panel(row, "Card", Theme::Surface);
    card.Rect().Stretch(layout.unitGutter, 0, 0, 0);
    UiBuilder::NoHits(card);

    const float x = UnitRowButtons(row, layout, mastery);
    UnitRowSkills(row, layout, x);
    // Left of the buttons (and, in portrait, of the skills).
    UnitRowTexts(row, layout, -x + (wide ? 0 : 2 * (layout.skillIcon + 6)));
    UnitRowProgress(row, layout);
    UnitRowLock(row, layout);
    row.SetActive(false);
    return row;
}

struct Lists {
    SceneObject& levelTemplate;
    SceneObject& levelContent;
    SceneObject& unitTemplate;
    SceneObject& unitContent;
    SceneObject& noUnits;
};

// A vertical list filling `area`, its row template beside it (outside the
// list, so the screen never takes it for a row).
// A level list of a few rows needs no scroll bar: it still scrolls by drag.
enum class Bar { Shown, Hidden };
ScrollView List(SceneObject& area, std::string name, Bar bar = Bar::Shown)
{
    ScrollView list = UiBuilder::Scroll(area, std::move(name));
    list.root.Rect().Stretch();
    list.scroll.hideBarsThatFit = true; // a level of two units has nothing to scroll
    if (bar == Bar::Hidden) {
        list.scroll.verticalScrollbar = nullptr;
        list.root.FindChild("Scrollbar Vertical")->SetActive(false);
        list.root.FindChild("Viewport")->Rect().Stretch();
    }
    return list;
}

SceneObject& NoUnitsLabel(SceneObject& area, const std::string& suffix)
{
    SceneObject& label = UiBuilder::QuietLabel(area, "NoUnitLable" + suffix, "This level has no units yet.", Style {}, TextAnchor::MiddleCenter, Theme::MutedInk);
    label.Rect().Place({0.5f, 0.5f}, {520, 80});
    label.SetActive(false);
    return label;
}

// Landscape: the levels in a column at the left, the units at the right.
Lists BuildLandscape(SceneObject& panel, const std::shared_ptr<Sprite>& mastery)
{
    const Layout& layout = Landscape;
    SceneObject& levels = UiBuilder::Panel(panel, "LevelColumn", Theme::Surface);
    levels.Rect().Stretch(Margin, Margin, 0, layout.barHeight + Margin);
    levels.Rect().SetAnchorMax({0, 1});
    levels.Rect().SetSizeDelta({LandscapeLevelColumn, levels.Rect().SizeDelta().y});
    levels.Rect().SetPivot({0, 0.5f});
    levels.Rect().SetAnchoredPosition({Margin, -(layout.barHeight) / 2});
    SceneObject& heading = UiBuilder::QuietLabel(levels, "LevelsHeading", "Levels", Small, TextAnchor::MiddleLeft, Theme::MutedInk, FontStyle::Bold);
    heading.Rect().Place({0, 1}, {LandscapeLevelColumn - 32, 40}, {16, -6}, {0, 1});
    SceneObject& levelArea = levels.CreateChild("LevelArea");
    levelArea.Rect().Stretch(6, 6, 6, 48);
    ScrollView levelList = List(levelArea, "LevelList", Bar::Hidden);

    SceneObject& units = panel.CreateChild("UnitArea");
    units.Rect().Stretch(LandscapeLevelColumn + 2 * Margin, 0, 0, layout.barHeight);
    ScrollView unitList = List(units, "UnitList");
    return {LevelRowTemplate(levelList.root, layout, 80), levelList.content, UnitRowTemplate(unitList.root, layout, mastery), unitList.content,
        NoUnitsLabel(units, "L")};
}

struct PortraitParts {
    Lists lists;
    SceneObject& sidePanel;
    SceneObject& swipeButton;
    SceneObject& dim;
};

// Portrait: the units across the screen; the levels in a side panel that
// slides in from the left over a dimmed unit list, opened by the tab at the
// left edge that shows the selected level's icon.
PortraitParts BuildPortrait(SceneObject& panel, const std::shared_ptr<Sprite>& mastery)
{
    const Layout& layout = Portrait;
    SceneObject& units = panel.CreateChild("UnitArea");
    units.Rect().Stretch(0, 0, 0, layout.barHeight);
    ScrollView unitList = List(units, "UnitList");
    SceneObject& noUnits = NoUnitsLabel(units, "P");
    SceneObject& unitTemplate = UnitRowTemplate(unitList.root, layout, mastery);

    SceneObject& tab = UiBuilder::PictureButton(panel, "SwipeBtn", Theme::Rounded(), Theme::Surface, {layout.unitGutter - 8, 84});
    tab.Rect().Place({0, 1}, {layout.unitGutter - 8, 84}, {0, -layout.barHeight - 12}, {0, 1});
    // Its first child shows the selected level's icon.
    SceneObject& tabIcon = UiBuilder::Image(tab, "LevelIcon", SpriteLibrary::Get("level_placeholder"), Color::White(), {44, 44});
    tabIcon.Rect().Place({0.5f, 1}, {44, 44}, {0, -8}, {0.5f, 1});
    UiBuilder::NoHits(tabIcon);
    SceneObject& arrow = UiBuilder::Image(tab, "Arrow", Theme::Icon("arrow_right"), Theme::Primary, {22, 22});
    arrow.Rect().Place({0.5f, 0}, {22, 22}, {2, 6}, {0.5f, 0});
    UiBuilder::NoHits(arrow);

    SceneObject& dim = UiBuilder::Panel(panel, "PanelForLockUnitScroll", Theme::Overlay);
    ImageOf(dim).sprite = nullptr;
    dim.Rect().Stretch(0, 0, 0, layout.barHeight);
    dim.AddComponent<Button>().targetGraphic = &ImageOf(dim);
    dim.SetActive(false);

    // The side panel's track: its pivot 110 units left of the screen's edge,
    // at the middle of the whole height, so the panel's local x is its left
    // edge from -210 (hidden) to 0 (whole).
    SceneObject& track = panel.CreateChild("SidePanelTrack");
    track.Rect().SetAnchors({0, 0}, {0, 1});
    track.Rect().SetSizeDelta({0, 0});
    track.Rect().SetAnchoredPosition({-SidePanelWidth / 2 - 5, 0});
    SceneObject& side = UiBuilder::Panel(track, "SwipePanelForPortrait", Theme::Surface);
    ImageOf(side).sprite = nullptr;
    side.Rect().SetAnchors({0, 0}, {0, 1});
    side.Rect().SetPivot({0, 0.5f});
    side.Rect().SetSizeDelta({SidePanelWidth, 2 * LessonLearningPathUI::SidePanelOpen.y});
    side.Rect().SetLocalPosition(LessonLearningPathUI::SidePanelClosed);
    SceneObject& edge = UiBuilder::Image(side, "Edge", nullptr, Theme::Line, {2, 100});
    edge.Rect().SetAnchors({1, 0}, {1, 1});
    edge.Rect().SetSizeDelta({2, 0});
    edge.Rect().SetPivot({1, 0.5f});
    UiBuilder::NoHits(edge);
    SceneObject& heading = UiBuilder::QuietLabel(side, "LevelsHeading", "Levels", Small, TextAnchor::MiddleLeft, Theme::MutedInk, FontStyle::Bold);
    heading.Rect().Place({0, 1}, {SidePanelWidth - 24, 40}, {12, -8}, {0, 1});
    SceneObject& levelArea = side.CreateChild("LevelArea");
    levelArea.Rect().Stretch(0, 4, 4, 52);
    ScrollView levelList = List(levelArea, "LevelList", Bar::Hidden);

    return {{LevelRowTemplate(levelList.root, layout, 70), levelList.content, unitTemplate, unitList.content, noUnits}, side, tab, dim};
}

} // namespace

void BuildLessonLearningPathDetailsScene(Scene& scene)
{
    SceneObject& canvas = UiBuilder::Canvas(scene);
    Twin panels = UiBuilder::Panels(canvas);
    const TierPictures tiers = TierPictures::WithBackground();

    auto& ui = canvas.AddComponent<LessonLearningPathUI>();
    canvas.AddComponent<LessonLearningPathController>();
    auto& model = canvas.AddComponent<LessonLearningPathModel>();
    canvas.AddComponent<AccessTokenHandler>();

    // The units draw under the bar, so the bar is built last.
    Lists l = BuildLandscape(panels.landscape, tiers.dead);
    PortraitParts p = BuildPortrait(panels.portrait, tiers.dead);
    const TwinOf<TopBar> bars = UiBuilder::Twins(panels,
        [&](SceneObject& panel, ScreenLayout which) { return BuildTopBar(panel, which == ScreenLayout::Landscape ? Landscape : Portrait, tiers.dead); });
    const TopBar& barL = bars.landscape;
    const TopBar& barP = bars.portrait;
    SceneObject& loading = UiBuilder::LoadingPanel(canvas);

    ui.selectColor = Theme::Primary;
    UiBuilder::SetTwin(ui.unitPanelTemplateL, ui.unitPanelTemplateP, l.unitTemplate, p.lists.unitTemplate);
    UiBuilder::SetTwin(ui.unitPanelScrollViewContentL, ui.unitPanelScrollViewContentP, l.unitContent, p.lists.unitContent);
    UiBuilder::SetTwin(ui.levelPanelTemplateL, ui.levelPanelTemplateP, l.levelTemplate, p.lists.levelTemplate);
    UiBuilder::SetTwin(ui.levelPanelScrollViewContentL, ui.levelPanelScrollViewContentP, l.levelContent, p.lists.levelContent);
    UiBuilder::SetTwin(ui.noUnitLableObjL, ui.noUnitLableObjP, l.noUnits, p.lists.noUnits);
    ui.swipePanelForPortrait = &p.sidePanel;
    ui.swipeBtn = &p.swipeButton;
    ui.panelForLockUnitScroll = &p.dim;
    UiBuilder::SetTwin(ui.reviewImgL, ui.reviewImgP, barL.reviewIcon, barP.reviewIcon);
    ui.ultraRevwSpt = tiers.ultra;
    ui.highRevwSpt = tiers.high;
    ui.mediumRevwSpt = tiers.medium;
    ui.lowRevwSpt = tiers.low;
    ui.deadRevwSpt = tiers.dead;
    model.loadingPanel = &loading;

    for (const TopBar* bar : {&barL, &barP}) {
        bar->back.OnClick.Subscribe(ui, &LessonLearningPathUI::BackBtnClick);
        ButtonOf(*bar->reviewIcon.Owner().Parent()).OnClick.Subscribe(ui, &LessonLearningPathUI::ReviewExerciseBtnClick);
        bar->village.OnClick.Subscribe(ui, &LessonLearningPathUI::VillageBtnClick);
        bar->continueButton.OnClick.Subscribe(ui, &LessonLearningPathUI::ContinueBtnClick);
    }
    ButtonOf(p.swipeButton).OnClick.Subscribe(ui, &LessonLearningPathUI::SwipeRightBtnClick);
    ButtonOf(p.dim).OnClick.Subscribe(ui, &LessonLearningPathUI::SwipeLeftBtnClick);

    OrientationAdjust::AddSwitch(canvas, panels.landscape, panels.portrait);
}
