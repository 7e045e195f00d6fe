#include "home/progress/ProgressScene.h"

#include <array>
#include <string>

#include "account/SocialPointTiers.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/AccessTokenHandler.h"
#include "foundation/OrientationAdjust.h"
#include "home/progress/ProgressController.h"
#include "home/progress/ProgressModel.h"
#include "home/progress/ProgressUI.h"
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
// A missed badge: dimmed and faded against its card.
constexpr Color Missed {0.62f, 0.62f, 0.62f, 0.45f};

// What differs between the two layouts. Heights are canvas units of the
// 1280x720 reference; the portrait canvas is 720 across. The level badges sit
// in a column whose centre ProgressUI places them on (155 from the content's
// left edge in landscape, 88 in portrait), under the rest of the tab.
struct Layout {
    const char* suffix;
    float barHeight;
    float barButton;
    float column;          // the left column's width, its centre the level badges'
    float pathFrameHeight; // the path picture's frame (1.6 to 1)
    float fireSize;        // the streak's picture
    float levelCardTop;    // where the level badges' card begins, from the content's top
    float firstHeight;     // the container's first height: five level badges
    float tileHeight;      // a score tile's
    int skillColumns;      // skill tiles per row
    float badgeSize;       // a fire or social badge's
    Style value;           // a score's
    float rowHeight;       // a leaderboard row's, inside its step
    float picture;         // a learner's picture in a row
    float listWidth;       // the leaderboard's column (0: the whole width)
};

constexpr Layout Landscape {"L", 88, 56, 310, 155, 96, 420, 900, 112, 4, 72, Style {}.Font(40), 62, 48, 880};
constexpr Layout Portrait {"P", 120, 60, 176, 70, 110, 350, 930, 100, 2, 64, Style {}.Font(34), 44, 34, 0};

const Layout& LayoutOf(ScreenLayout which) { return which == ScreenLayout::Landscape ? Landscape : Portrait; }

// `object` at the top left of its parent: `x` right, `y` down, of `size`.
void TopLeft(SceneObject& object, float x, float y, Vec2 size) { object.Rect().Place({0, 1}, size, {x, -y}, {0, 1}); }
// Across its parent from `left` to `right` (from the right edge), `y` down, `height` high.
void Across(SceneObject& object, float left, float right, float y, float height)
{
    object.Rect().SetAnchors({0, 1}, {1, 1});
    object.Rect().SetPivot({0, 1});
    object.Rect().SetSizeDelta({-(left + right), height});
    object.Rect().SetAnchoredPosition({left, -y});
}
// The k-th of n equal parts of its parent's width, `gap` between them.
void Part(SceneObject& object, int k, int n, float gap)
{
    const float left = k == 0 ? 0 : gap / 2, right = k == n - 1 ? 0 : gap / 2;
    object.Rect().SetAnchors({static_cast<float>(k) / static_cast<float>(n), 0}, {static_cast<float>(k + 1) / static_cast<float>(n), 1});
    object.Rect().SetPivot({0.5f, 0.5f});
    object.Rect().SetSizeDelta({-(left + right), 0});
    object.Rect().SetAnchoredPosition({(left - right) / 2, 0});
}

SceneObject& Card(SceneObject& parent, std::string name)
{
    SceneObject& card = UiBuilder::Panel(parent, std::move(name), Theme::Surface);
    UiBuilder::NoHits(card);
    return card;
}

SceneObject& Picture(SceneObject& parent, std::string name, std::shared_ptr<Sprite> sprite, float size, Color color = Color::White())
{
    SceneObject& image = UiBuilder::Image(parent, std::move(name), std::move(sprite), color, {size, size});
    UiBuilder::NoHits(image);
    return image;
}

// A score: its caption over its value, an icon left of them when given.
Text& ScoreTile(SceneObject& tile, const Layout& layout, const std::string& name, const char* caption, std::shared_ptr<Sprite> icon)
{
    const bool wide = std::string(layout.suffix) == "L";
    float left = wide ? 20 : 14;
    if (icon) {
        const float size = wide ? 52 : 44;
        Picture(tile, "Icon", std::move(icon), size).Rect().Place({0, 0.5f}, {size, size}, {left, 0}, {0, 0.5f});
        left += size + (wide ? 14 : 10);
    }
    SceneObject& label = UiBuilder::QuietLabel(tile, "Caption", caption, wide ? Small : Tiny, TextAnchor::MiddleLeft, Theme::MutedInk);
    Across(label, left, 8, wide ? 14 : 10, 28);
    SceneObject& value = UiBuilder::QuietLabel(tile, name, "0", layout.value, TextAnchor::MiddleLeft, Theme::Ink, FontStyle::Bold);
    Across(value, left, 8, wide ? 44 : 38, wide ? 52 : 46);
    TextOf(value).wrap = false;
    TextOf(value).resizeTextForBestFit = true;
    TextOf(value).resizeTextMinSize = Theme::SmallSize;
    TextOf(value).resizeTextMaxSize = layout.value.FontSize();
    return TextOf(value);
}

// A card of five badges under its heading; returns them in the order given.
std::array<Image*, 5> BadgeRow(SceneObject& card, const Layout& layout, const char* heading, const std::array<std::shared_ptr<Sprite>, 5>& pictures,
    const std::array<std::string, 5>& names)
{
    const bool wide = std::string(layout.suffix) == "L";
    SceneObject& title = UiBuilder::QuietLabel(card, "Heading", heading, wide ? Style {} : Small, TextAnchor::MiddleLeft, Theme::Ink, FontStyle::Bold);
    SceneObject& row = card.CreateChild("Badges");
    if (wide) {
        title.Rect().Place({0, 0.5f}, {220, 40}, {24, 0}, {0, 0.5f});
        row.Rect().Stretch(260, 0, 16, 0);
    } else {
        Across(title, 14, 14, 10, 30);
        row.Rect().Stretch(8, 4, 8, 42);
    }
    std::array<Image*, 5> badges {};
    for (int i = 0; i < 5; ++i) {
        SceneObject& slot = row.CreateChild("Slot" + std::to_string(i));
        Part(slot, i, 5, 8);
        SceneObject& badge = Picture(slot, names[static_cast<std::size_t>(i)], pictures[static_cast<std::size_t>(i)], layout.badgeSize, Missed);
        ImageOf(badge).preserveAspect = true;
        badges[static_cast<std::size_t>(i)] = &ImageOf(badge);
    }
    return badges;
}

struct ProgressTab {
    SceneObject& panel;
    SceneObject& content; // the level badges' container
    Image& pathIcon;
    Image& reviewIcon;
    Text* scores[8];               // review, path, reading, writing, listening, speaking, total, social
    std::array<Image*, 5> fires;   // dead, low, medium, high, ultra
    std::array<Image*, 5> socials; // 5, 100, 250, 1000, 5000
};

// The left column's top card: the path picture in its frame, the streak's
// fire over the total points.
struct PathCard {
    Image& path;
    Image& fire;
    Text& total;
};

PathCard BuildPathCard(SceneObject& tab, const Layout& layout, const TierPictures& fires)
{
    const std::string s = layout.suffix;
    const bool wide = s == "L";
    const float columnWidth = layout.column - 2 * Margin;
    SceneObject& pathCard = Card(tab, "PathCard");
    const float pathWidth = columnWidth - 2 * Margin;
    const float cardHeight = Margin + layout.pathFrameHeight + Margin + layout.fireSize + 8 + 28 + 54 + Margin;
    TopLeft(pathCard, Margin, Margin, {columnWidth, cardHeight});
    SceneObject& frame = UiBuilder::Panel(pathCard, "PathFrame", Theme::SurfaceAlt);
    UiBuilder::NoHits(frame);
    TopLeft(frame, Margin, Margin, {pathWidth, layout.pathFrameHeight});
    SceneObject& path = Picture(frame, "pathIcon" + s, SpriteLibrary::Get("level_placeholder"), layout.pathFrameHeight);
    path.Rect().Stretch();
    ImageOf(path).preserveAspect = true;
    SceneObject& fire = Picture(pathCard, "reviewIcon" + s, fires.dead, layout.fireSize);
    SceneObject& totalCaption = UiBuilder::QuietLabel(pathCard, "TotalCaption", "Total points", wide ? Small : Tiny, TextAnchor::MiddleLeft, Theme::MutedInk);
    SceneObject& total = UiBuilder::QuietLabel(
        pathCard, "totalScoreText" + s, "0", Style {}.Font(wide ? 48 : 40), TextAnchor::MiddleLeft, Theme::Primary, FontStyle::Bold);
    TextOf(total).wrap = false;
    TextOf(total).resizeTextForBestFit = true;
    TextOf(total).resizeTextMinSize = Theme::SmallSize;
    TextOf(total).resizeTextMaxSize = TextOf(total).fontSize;
    // The fire over the total, both centred.
    const float below = Margin * 2 + layout.pathFrameHeight;
    fire.Rect().Place({0.5f, 1}, {layout.fireSize, layout.fireSize}, {0, -below}, {0.5f, 1});
    totalCaption.Rect().Place({0.5f, 1}, {pathWidth, 28}, {0, -(below + layout.fireSize + 8)}, {0.5f, 1});
    total.Rect().Place({0.5f, 1}, {pathWidth, 54}, {0, -(below + layout.fireSize + 36)}, {0.5f, 1});
    TextOf(totalCaption).alignment = TextAnchor::MiddleCenter;
    TextOf(total).alignment = TextAnchor::MiddleCenter;
    return {ImageOf(path), ImageOf(fire), TextOf(total)};
}

// The level badges' card, down to the content's bottom: it grows with the container.
void BuildLevelBadgeCard(SceneObject& tab, const Layout& layout)
{
    const bool wide = std::string(layout.suffix) == "L";
    SceneObject& levelCard = Card(tab, "LevelBadgeCard");
    levelCard.Rect().SetAnchors({0, 0}, {0, 1});
    levelCard.Rect().SetPivot({0, 1});
    levelCard.Rect().SetOffsetMin({Margin, Margin});
    levelCard.Rect().SetOffsetMax({layout.column - Margin, -layout.levelCardTop});
    SceneObject& levelHeading
        = UiBuilder::QuietLabel(levelCard, "Heading", "Level badges", wide ? Style {} : Small, TextAnchor::MiddleCenter, Theme::Ink, FontStyle::Bold);
    if (wide) {
        Across(levelHeading, 8, 8, 10, 32);
    } else {
        // Narrow: the heading on two lines, and what the badges are for.
        Across(levelHeading, 8, 8, 10, 56);
        SceneObject& line = UiBuilder::QuietLabel(levelCard, "Line", "Earned along your learning path", Tiny, TextAnchor::UpperCenter, Theme::MutedInk);
        Across(line, 10, 10, 70, 90);
    }
}

// The four skills' tiles in rows from `y` down the right column, which `y` then passes.
std::array<Text*, 4> BuildSkillTiles(SceneObject& tab, const Layout& layout, float& y)
{
    const std::string s = layout.suffix;
    const char* skills[][2] = {{"Reading", "skill_reading"}, {"Writing", "skill_writing"}, {"Listening", "skill_listening"}, {"Speaking", "skill_speaking"}};
    const char* skillNames[] = {"readingText", "writingText", "listeningText", "speakingText"};
    std::array<Text*, 4> values {};
    const int rows = 4 / layout.skillColumns;
    for (int r = 0; r < rows; ++r) {
        SceneObject& row = tab.CreateChild("SkillRow" + std::to_string(r));
        Across(row, layout.column, Margin, y, layout.tileHeight);
        for (int c = 0; c < layout.skillColumns; ++c) {
            const int k = r * layout.skillColumns + c;
            SceneObject& tile = Card(row, std::string(skills[k][0]) + "Tile");
            Part(tile, c, layout.skillColumns, Margin);
            values[static_cast<std::size_t>(k)] = &ScoreTile(tile, layout, skillNames[k] + s, skills[k][0], SpriteLibrary::Get(skills[k][1]));
        }
        y += layout.tileHeight + Margin;
    }
    return values;
}

// The review, path and social points on one row at `y`, which `y` then passes.
std::array<Text*, 3> BuildPointTiles(SceneObject& tab, const Layout& layout, float& y)
{
    SceneObject& pointsRow = tab.CreateChild("PointsRow");
    Across(pointsRow, layout.column, Margin, y, layout.tileHeight);
    const char* points[][2] = {{"Review points", "reviewScoreText"}, {"Path points", "pathScoreText"}, {"Social points", "socialPointText"}};
    std::array<Text*, 3> values {};
    for (int k = 0; k < 3; ++k) {
        SceneObject& tile = Card(pointsRow, std::string(points[k][1]).substr(0, std::string(points[k][1]).find("Text")) + "Tile");
        Part(tile, k, 3, Margin);
        values[static_cast<std::size_t>(k)] = &ScoreTile(tile, layout, points[k][1] + std::string(layout.suffix), points[k][0], nullptr);
    }
    y += layout.tileHeight + Margin;
    return values;
}

// The streak and the social badges' cards from `y` down.
std::pair<std::array<Image*, 5>, std::array<Image*, 5>> BuildBadgeCards(SceneObject& tab, const Layout& layout, const TierPictures& badges, float y)
{
    const std::string s = layout.suffix;
    const float badgeCard = s == "L" ? 104 : 124;
    SceneObject& fireCard = Card(tab, "FireBadgeCard");
    Across(fireCard, layout.column, Margin, y, badgeCard);
    const std::array<Image*, 5> fireBadges = BadgeRow(fireCard, layout, "Streak badges", {badges.dead, badges.low, badges.medium, badges.high, badges.ultra},
        {"deadBadgeImg" + s, "lowBadgeImg" + s, "mediumBadgeImg" + s, "highBadgeImg" + s, "ultraBadgeImg" + s});
    y += badgeCard + Margin;
    SceneObject& socialCard = Card(tab, "SocialBadgeCard");
    Across(socialCard, layout.column, Margin, y, badgeCard);
    std::array<std::shared_ptr<Sprite>, 5> socialPictures;
    std::array<std::string, 5> socialNames;
    for (std::size_t i = 0; i < 5; ++i) {
        const int badge = SocialPointTiers::Badges[4 - i]; // 5 first
        socialPictures[i] = SocialPointTiers::Picture(badge);
        socialNames[i] = "social_" + std::to_string(badge) + "_badge" + s;
    }
    return {fireBadges, BadgeRow(socialCard, layout, "Social badges", socialPictures, socialNames)};
}

// The progress tab: a scroll whose content holds "ProgressPanel" (the path
// and streak pictures over the total, the level badges' card in the left
// column; the skill tiles, the review, path and social points and the two
// badge rows at the right) and, below its left column, the level badges.
ProgressTab BuildProgressTab(SceneObject& parent, const Layout& layout, const TierPictures& fires, const TierPictures& badges)
{
    const std::string s = layout.suffix;
    SceneObject& panel = parent.CreateChild("ProgressPanel" + s);
    panel.Rect().Stretch(0, 0, 0, layout.barHeight);
    ScrollView scroll = UiBuilder::Scroll(panel, "ProgressScroll" + s);
    scroll.root.Rect().Stretch();
    scroll.scroll.hideBarsThatFit = true;
    SceneObject& content = scroll.content;
    content.SetName("LevelBadgeContent" + s);
    content.Rect().SetPivot({0, 1});
    content.Rect().SetSizeDelta({0, layout.firstHeight});

    SceneObject& tab = content.CreateChild("ProgressPanel");
    tab.Rect().Stretch();
    const PathCard path = BuildPathCard(tab, layout, fires);
    BuildLevelBadgeCard(tab, layout);
    float y = Margin;
    const std::array<Text*, 4> skills = BuildSkillTiles(tab, layout, y);
    const std::array<Text*, 3> points = BuildPointTiles(tab, layout, y);
    const auto [fireBadges, socialBadges] = BuildBadgeCards(tab, layout, badges, y);
    return {panel, content, path.path, path.fire, {points[0], points[1], skills[0], skills[1], skills[2], skills[3], &path.total, points[2]}, fireBadges, socialBadges};
}

// One level badge: a picture, missed until the answer says otherwise.
SceneObject& LevelBadgeTemplate(SceneObject& holder)
{
    SceneObject& badge = Picture(holder, "LevelBadgeTemplate", SpriteLibrary::Get("level_placeholder"), 72, Missed);
    // Anchored at the container's top left, where its pivot is: a container
    // that grows moves no badge.
    badge.Rect().Place({0, 1}, {72, 72});
    ImageOf(badge).preserveAspect = true;
    badge.SetActive(false);
    return badge;
}

// A leaderboard row: its card with the rank, the learner's round picture
// ("userImgMask": the picture is its first child, under a cut-out in the
// card's colour), the name and the points; "HeaderTitle", a band with a
// section's title in its first child, shown alone on a header row.
SceneObject& LeaderboardRowTemplate(SceneObject& holder, const Layout& layout)
{
    const bool wide = std::string(layout.suffix) == "L";
    const Style text = wide ? Style {} : Small;
    SceneObject& row = holder.CreateChild("LeaderboardRowTemplate");
    row.Rect().SetAnchors({0, 1}, {1, 1});
    row.Rect().SetSizeDelta({wide ? -2 * Margin : -2 * Margin, layout.rowHeight});

    Card(row, "Card").Rect().Stretch();
    const float rankWidth = wide ? 64 : 48;
    SceneObject& rank = UiBuilder::QuietLabel(row, "SerialNoText", "1", text, TextAnchor::MiddleCenter, Theme::MutedInk, FontStyle::Bold);
    rank.Rect().Place({0, 0.5f}, {rankWidth, layout.rowHeight}, {8, 0}, {0, 0.5f});

    SceneObject& mask = UiBuilder::Image(row, "userImgMask", Theme::Circle(), Theme::Primary, {layout.picture, layout.picture});
    UiBuilder::NoHits(mask);
    mask.AddComponent<Mask>();
    mask.Rect().Place({0, 0.5f}, {layout.picture, layout.picture}, {8 + rankWidth + 8, 0}, {0, 0.5f});
    SceneObject& picture = Picture(mask, "UserImage", Theme::Icon("user"), layout.picture);
    picture.Rect().Stretch();
    Picture(mask, "Cutout", SpriteLibrary::Get("round_cutout"), layout.picture, Theme::Surface).Rect().Stretch();

    const float nameLeft = 8 + rankWidth + 8 + layout.picture + (wide ? 20 : 12);
    const float pointsWidth = wide ? 160 : 120;
    SceneObject& name = UiBuilder::QuietLabel(row, "userNameText", "", text, TextAnchor::MiddleLeft, Theme::Ink, FontStyle::Bold);
    name.Rect().Stretch(nameLeft, 0, pointsWidth + Margin, 0);
    TextOf(name).wrap = false;
    TextOf(name).resizeTextForBestFit = true;
    TextOf(name).resizeTextMinSize = 14;
    TextOf(name).resizeTextMaxSize = text.FontSize();
    SceneObject& points = UiBuilder::QuietLabel(row, "PointText", "0 Pts", text, TextAnchor::MiddleRight, Theme::Primary, FontStyle::Bold);
    points.Rect().Place({1, 0.5f}, {pointsWidth, layout.rowHeight}, {-Margin, 0}, {1, 0.5f});

    SceneObject& header = UiBuilder::Panel(row, "HeaderTitle", Theme::Primary);
    UiBuilder::NoHits(header);
    header.Rect().Stretch();
    UiBuilder::QuietLabel(header, "Title", "", wide ? Title : Style {}, TextAnchor::MiddleLeft, Theme::OnPrimary, FontStyle::Bold).Rect().Stretch(24, 0, 24, 0);
    header.SetActive(false);

    row.SetActive(false);
    return row;
}

struct LeaderboardTab {
    SceneObject& panel;
    SceneObject& rowTemplate;
    SceneObject& content;
    SceneObject& noFriends;
};

LeaderboardTab BuildLeaderboardTab(SceneObject& parent, const Layout& layout)
{
    const std::string s = layout.suffix;
    SceneObject& panel = parent.CreateChild("LeaderboardPanel" + s);
    panel.Rect().Stretch(0, 0, 0, layout.barHeight);
    SceneObject& column = panel.CreateChild("LeaderboardColumn");
    if (layout.listWidth > 0) {
        column.Rect().SetAnchors({0.5f, 0}, {0.5f, 1});
        column.Rect().SetSizeDelta({layout.listWidth, 0});
    } else {
        column.Rect().Stretch();
    }
    ScrollView list = UiBuilder::Scroll(column, "LeaderboardList" + s);
    list.root.Rect().Stretch(0, 0, 0, 8);
    list.scroll.hideBarsThatFit = true;
    list.content.SetName("LeaderboardContent" + s);
    SceneObject& rowTemplate = LeaderboardRowTemplate(list.root, layout);

    SceneObject& noFriends = UiBuilder::QuietLabel(column, "noFriendToShowLb" + s,
        "No friends to show yet. Friends you add appear here with their points.", Style {}, TextAnchor::MiddleCenter, Theme::MutedInk);
    noFriends.Rect().Place({0.5f, 1}, {layout.listWidth > 0 ? layout.listWidth - 80 : 600.0f, 100}, {0, -(50 + layout.rowHeight)}, {0.5f, 1});
    noFriends.SetActive(false);
    return {panel, rowTemplate, list.content, noFriends};
}

// A tab button on one line: its label shrinks rather than wraps.
SceneObject& TabButton(SceneObject& parent, std::string name, const char* label, Vec2 size, const Style& style)
{
    SceneObject& button = UiBuilder::Button(parent, std::move(name), label, {}, ButtonStyle::Secondary, size, style);
    Text& text = TextOf(*button.FindChild("Text"));
    text.wrap = false;
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 14;
    text.resizeTextMaxSize = style.FontSize();
    return button;
}

struct TopBar {
    Button& back;
    Text& title;
};

TopBar BuildTopBar(SceneObject& panel, const Layout& layout, const char* title)
{
    const std::string s = layout.suffix;
    SceneObject& bar = UiBuilder::TopBar(panel, "TopBar" + s, layout.barHeight);
    const float size = layout.barButton;
    SceneObject& back = UiBuilder::IconButton(bar, "BackBtn" + s, "arrow_left", size, Color::Clear(), Theme::OnPrimary);
    back.Rect().Place({0, 0.5f}, {size, size}, {Margin, 0}, {0, 0.5f});
    SceneObject& heading = UiBuilder::QuietLabel(
        bar, s == "L" ? "TitleTextL" : "progressTitleTextForP", title, Title, TextAnchor::MiddleLeft, Theme::OnPrimary, FontStyle::Bold);
    heading.Rect().Place({0, 0.5f}, {420, 56}, {Margin * 2 + size, 0}, {0, 0.5f});
    return {ButtonOf(back), TextOf(heading)};
}

struct Tabs {
    Button& progress;
    Button& leaderboard;
};

// Landscape: the two tab buttons on a white plate at the bar's right.
Tabs LandscapeTabs(SceneObject& bar)
{
    constexpr Vec2 Size {240, 52};
    SceneObject& plate = UiBuilder::Panel(bar, "TabPlate", Theme::Surface);
    UiBuilder::NoHits(plate);
    plate.Rect().Place({1, 0.5f}, {2 * Size.x + 12, Size.y + 8}, {-Margin, 0}, {1, 0.5f});
    SceneObject& progress = TabButton(plate, "progessBtnL", "Your Progress", Size, Style {});
    progress.Rect().Place({0, 0.5f}, Size, {4, 0}, {0, 0.5f});
    SceneObject& leaderboard = TabButton(plate, "leaderboardBtnL", "Leader Board", Size, Style {});
    leaderboard.Rect().Place({1, 0.5f}, Size, {-4, 0}, {1, 0.5f});
    return {ButtonOf(progress), ButtonOf(leaderboard)};
}

struct SidePanel {
    SceneObject& panel;
    Tabs tabs;
};

// Portrait: the tab buttons in a side panel that slides in from the left
// (its local x from -110, hidden, to 110, whole), under the bar.
constexpr float SidePanelWidth = 220;
SidePanel BuildSidePanel(SceneObject& panel, const Layout& layout)
{
    // The track's pivot 110 units left of the screen's edge, at the middle of
    // the whole height: the panel's local x is its left edge from -220 to 0.
    SceneObject& track = panel.CreateChild("SidePanelTrack");
    track.Rect().SetAnchors({0, 0}, {0, 1});
    track.Rect().SetSizeDelta({0, 0});
    track.Rect().SetAnchoredPosition({-SidePanelWidth / 2, 0});
    SceneObject& side = UiBuilder::Panel(track, "SwipePanelForPortrait", Theme::SurfaceAlt);
    ImageOf(side).sprite = nullptr;
    side.Rect().SetAnchors({0, 0}, {0, 1});
    side.Rect().SetPivot({0, 0.5f});
    side.Rect().SetSizeDelta({SidePanelWidth, 0});
    side.Rect().SetLocalPosition(ProgressUI::SidePanelOpen);
    SceneObject& edge = UiBuilder::Image(side, "Edge", nullptr, Theme::Line, {2, 100});
    edge.Rect().SetAnchors({1, 0}, {1, 1});
    edge.Rect().SetSizeDelta({2, 0});
    edge.Rect().SetPivot({1, 0.5f});
    UiBuilder::NoHits(edge);
    constexpr Vec2 Size {SidePanelWidth - 2 * Margin, 64};
    SceneObject& progress = TabButton(side, "progessBtnP", "Your Progress", Size, Small);
    TopLeft(progress, Margin, layout.barHeight + Margin, Size);
    SceneObject& leaderboard = TabButton(side, "leaderboardBtnP", "Leader Board", Size, Small);
    TopLeft(leaderboard, Margin, layout.barHeight + 2 * Margin + Size.y, Size);
    return {side, {ButtonOf(progress), ButtonOf(leaderboard)}};
}

// The progress tab's handles: its scores, pictures, badges and level badges' container.
void SetProgressParts(ProgressUI& ui, const TwinOf<ProgressTab>& progress, const TierPictures& fires)
{
    const std::pair<engine::Handle<Text>*, engine::Handle<Text>*> scores[]
        = {{&ui.reviewScoreTextL, &ui.reviewScoreTextP}, {&ui.pathScoreTextL, &ui.pathScoreTextP}, {&ui.readingTextL, &ui.readingTextP},
            {&ui.writingTextL, &ui.writingTextP}, {&ui.listeningTextL, &ui.listeningTextP}, {&ui.speakingTextL, &ui.speakingTextP},
            {&ui.totalScoreTextL, &ui.totalScoreTextP}, {&ui.socialPointTextL, &ui.socialPointTextP}};
    for (std::size_t i = 0; i < 8; ++i)
        UiBuilder::SetTwin(*scores[i].first, *scores[i].second, *progress.landscape.scores[i], *progress.portrait.scores[i]);
    UiBuilder::SetTwin(ui.reviewIconL, ui.reviewIconP, progress.landscape.reviewIcon, progress.portrait.reviewIcon);
    UiBuilder::SetTwin(ui.pathIconL, ui.pathIconP, progress.landscape.pathIcon, progress.portrait.pathIcon);
    ui.ultraRevwSpt = fires.ultra;
    ui.highRevwSpt = fires.high;
    ui.mediumRevwSpt = fires.medium;
    ui.lowRevwSpt = fires.low;
    ui.deadRevwSpt = fires.dead;
    const std::pair<engine::Handle<Image>*, engine::Handle<Image>*> fireBadges[] = {{&ui.deadBadgeImgL, &ui.deadBadgeImgP}, {&ui.lowBadgeImgL, &ui.lowBadgeImgP},
        {&ui.mediumBadgeImgL, &ui.mediumBadgeImgP}, {&ui.highBadgeImgL, &ui.highBadgeImgP}, {&ui.ultraBadgeImgL, &ui.ultraBadgeImgP}};
    const std::pair<engine::Handle<Image>*, engine::Handle<Image>*> socialBadges[]
        = {{&ui.social_5_badgeL, &ui.social_5_badgeP}, {&ui.social_100_badgeL, &ui.social_100_badgeP}, {&ui.social_250_badgeL, &ui.social_250_badgeP},
            {&ui.social_1000_badgeL, &ui.social_1000_badgeP}, {&ui.social_5000_badgeL, &ui.social_5000_badgeP}};
    for (std::size_t i = 0; i < 5; ++i) {
        UiBuilder::SetTwin(*fireBadges[i].first, *fireBadges[i].second, *progress.landscape.fires[i], *progress.portrait.fires[i]);
        UiBuilder::SetTwin(*socialBadges[i].first, *socialBadges[i].second, *progress.landscape.socials[i], *progress.portrait.socials[i]);
    }
    UiBuilder::SetTwin(ui.levelBadgeContentL, ui.levelBadgeContentP, progress.landscape.content, progress.portrait.content);
}

// The leaderboard tab's handles: its row template, its list and the line shown without friends.
void SetLeaderboardParts(ProgressUI& ui, const TwinOf<LeaderboardTab>& leaderboard)
{
    UiBuilder::SetTwin(ui.leaderBoardItemTemplateL, ui.leaderBoardItemTemplateP, leaderboard.landscape.rowTemplate, leaderboard.portrait.rowTemplate);
    UiBuilder::SetTwin(ui.leaderBoardScrollViewContentL, ui.leaderBoardScrollViewContentP, leaderboard.landscape.content, leaderboard.portrait.content);
    UiBuilder::SetTwin(ui.noFriendToShowLbL, ui.noFriendToShowLbP, leaderboard.landscape.noFriends, leaderboard.portrait.noFriends);
}

} // namespace

void BuildProgressScene(Scene& scene)
{
    SceneObject& canvas = UiBuilder::Canvas(scene);
    Twin panels = UiBuilder::Panels(canvas);
    const TierPictures fires = TierPictures::WithBackground();
    const TierPictures badges = TierPictures::WithoutBackground();

    auto& ui = canvas.AddComponent<ProgressUI>();
    canvas.AddComponent<ProgressController>();
    auto& model = canvas.AddComponent<ProgressModel>();
    canvas.AddComponent<AccessTokenHandler>();

    // The bars are built last: the tabs scroll under them.
    const TwinOf<ProgressTab> progress
        = UiBuilder::Twins(panels, [&](SceneObject& panel, ScreenLayout which) { return BuildProgressTab(panel, LayoutOf(which), fires, badges); });
    const TwinOf<LeaderboardTab> leaderboard
        = UiBuilder::Twins(panels, [&](SceneObject& panel, ScreenLayout which) { return BuildLeaderboardTab(panel, LayoutOf(which)); });
    SidePanel side = BuildSidePanel(panels.portrait, Portrait);
    const TwinOf<TopBar> bars = UiBuilder::Twins(panels, [&](SceneObject& panel, ScreenLayout which) {
        return BuildTopBar(panel, LayoutOf(which), which == ScreenLayout::Landscape ? "Progress" : "Your Progress");
    });
    Tabs tabsL = LandscapeTabs(*bars.landscape.back.Owner().Parent());
    // At the portrait bar's right while the side panel is away: it brings the tabs back.
    SceneObject& swipeButton
        = UiBuilder::IconButton(*bars.portrait.back.Owner().Parent(), "SwipeBtn", "menu", Portrait.barButton, Color::Clear(), Theme::OnPrimary);
    swipeButton.Rect().Place({1, 0.5f}, {Portrait.barButton, Portrait.barButton}, {-Margin, 0}, {1, 0.5f});
    SceneObject& badgeTemplate = LevelBadgeTemplate(canvas);
    SceneObject& loading = UiBuilder::LoadingPanel(canvas);

    ui.selectBtnColor = Theme::Primary;
    ui.deselectBtnColor = Theme::Surface;
    ui.activeColor = Color::White();
    ui.inactiveColor = Missed;
    ui.swipePanelForPortrait = &side.panel;
    ui.swipeBtn = &swipeButton;
    UiBuilder::SetTwin(ui.progessPanelL, ui.progessPanelP, progress.landscape.panel, progress.portrait.panel);
    UiBuilder::SetTwin(ui.leaderboardPanelL, ui.leaderboardPanelP, leaderboard.landscape.panel, leaderboard.portrait.panel);
    UiBuilder::SetTwin(ui.progessBtnL, ui.progessBtnP, tabsL.progress, side.tabs.progress);
    UiBuilder::SetTwin(ui.leaderboardBtnL, ui.leaderboardBtnP, tabsL.leaderboard, side.tabs.leaderboard);
    ui.progressTitleTextForP = &bars.portrait.title;
    SetProgressParts(ui, progress, fires);
    ui.levelBadgeTemplate = &badgeTemplate;
    SetLeaderboardParts(ui, leaderboard);
    model.loadingPanel = &loading;

    for (const TopBar* bar : {&bars.landscape, &bars.portrait})
        bar->back.OnClick.Subscribe(ui, &ProgressUI::BackBtnClick);
    for (const Tabs* tabs : {&tabsL, &side.tabs}) {
        tabs->progress.OnClick.Subscribe(ui, &ProgressUI::ProgressBtnClick);
        tabs->leaderboard.OnClick.Subscribe(ui, &ProgressUI::LeaderboardBtnClick);
    }
    ButtonOf(swipeButton).OnClick.Subscribe(ui, &ProgressUI::SwipeRightBtnClick);

    OrientationAdjust::AddSwitch(canvas, panels.landscape, panels.portrait);
}
