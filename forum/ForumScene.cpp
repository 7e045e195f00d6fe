/*
 * Builds the forum screen in code: a landscape and a portrait layout on one canvas, both served by
 * a single ForumUI component. BuildForumScene drives the work: it makes the canvas and its
 * components, then the bars and the layouts, stores the parts they return in ForumUI's fields and
 * subscribes its handlers to the buttons. The helpers return small structs of references to the
 * objects that need this wiring. Rows for forums, posts and friends are made as inactive templates
 * and handed to ForumUI beside the lists' content objects. The order of creation matters, since
 * later siblings draw over earlier ones.
 */
#include "forum/ForumScene.h"

#include <string>

#include "account/BadgePictures.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Form.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "forum/ForumController.h"
#include "forum/ForumModel.h"
#include "forum/ForumSceneParts.h"
#include "forum/ForumUI.h"
#include "foundation/AccessTokenHandler.h"
#include "foundation/OrientationAdjust.h"
#include "widgets/SpriteLibrary.h"
#include "widgets/Theme.h"
#include "widgets/UiBuilder.h"

using namespace engine;
using namespace ForumSceneParts;

namespace {

constexpr Style Title = Style {}.Font(Theme::TitleSize);
constexpr Style Small = Style {}.Font(Theme::SmallSize);
constexpr Style Tiny = Style {}.Font(18);
constexpr float Margin = 16;

// What differs between the two layouts, in canvas units of the 1280x720
// reference (the portrait canvas is 720 across).
struct Layout {
    // Appended to many object names to tell the layouts apart, and compared with "L" in
    // PostRowTemplate to choose the row's arrangement, so a new value there would get the portrait
    // row.
    const char* suffix;
    float barHeight;
    float barButton;
    float postRowHeight; // inside its step (landscape 165, portrait 185)
    float picture;       // an author's picture on a post row
    float rowButton;     // a post row's buttons
    Style title, text;
};
constexpr Layout Landscape {"L", 88, 56, 150, 72, 44, Style {}.Font(24), Small};
constexpr Layout Portrait {"P", 130.4f, 60, 170, 64, 44, Style {}.Font(22), Tiny};
constexpr float LandscapeForumColumn = 280;
// The width equals the strip's travel between its two stops, 110 - (-100) = 210. If one changes
// without the other, the drawer stops short or leaves a part showing when closed.
constexpr float ForumDrawerWidth = 210;  // the portrait strip's forums: from x = -100 to 110
// Again the travel between two stops: -100 - (-300) = 200.
constexpr float FriendDrawerWidth = 200; // its friends: from x = -100 to -300
// Equals the distance the panel slides, from x = 0 to x = -140, so that in full view its right
// edge meets the screen's.
constexpr float LandscapeFriendsWidth = 140;
// The search row is 60 high with 6 free above and below it.
constexpr float PortraitSearchRow = 72;
constexpr float PortraitGutter = 64; // left of the portrait posts: the forums' tab

// A label of what users typed: shown as it stands, never read as markup.

// A line of text along the top of `parent`, from `left` to `right` in from its sides.
void TopLine(SceneObject& label, float left, float right, float y, float height)
{
    // Anchoring to both top corners makes the size delta relative to the parent's width: with 16
    // and 16 in a column 280 wide the label is 280 - 32 = 248 wide. The pivot is the top left
    // corner, so the position is the left inset itself and y counts down as negative.
    label.Rect().SetAnchors({0, 1}, {1, 1});
    label.Rect().SetPivot({0, 1});
    label.Rect().SetSizeDelta({-(left + right), height});
    label.Rect().SetAnchoredPosition({left, y});
}

// What is still needed of a bar once it is built. The members are references, so the struct is
// filled in one go and only points at objects the scene holds.
struct TopBar {
    Button& back;
    Image& friends; // the friends' side-panel button
    // Kept because the landscape layout adds its search and new topic button to the bar, and
    // because the bar is moved to the front at the end.
    SceneObject& bar;
};

TopBar BuildTopBar(SceneObject& panel, const Layout& layout, const std::shared_ptr<Sprite>& expand)
{
    const std::string s = layout.suffix;
    SceneObject& bar = UiBuilder::Panel(panel, "TopBar" + s, Theme::Primary);
    // Without a sprite the image is a plain rectangle, so the bar's colour runs into the screen's
    // corners.
    ImageOf(bar).sprite = nullptr;
    bar.Rect().SetAnchors({0, 1}, {1, 1});
    bar.Rect().SetPivot({0.5f, 1});
    bar.Rect().SetSizeDelta({0, layout.barHeight});
    bar.Rect().SetAnchoredPosition({0, 0});
    const float size = layout.barButton;
    SceneObject& back = UiBuilder::IconButton(bar, "BackBtn" + s, "arrow_left", size, Color::Clear(), Theme::OnPrimary);
    back.Rect().Place({0, 0.5f}, {size, size}, {Margin, 0}, {0, 0.5f});
    SceneObject& title = UiBuilder::QuietLabel(bar, "TitleText" + s, "The village", Title, TextAnchor::MiddleLeft, Theme::OnPrimary, FontStyle::Bold);
    // Starts one margin after the back button: 16 + 56 + 16 = 88 in landscape, 92 in portrait.
    title.Rect().Place({0, 0.5f}, {260, 56}, {Margin * 2 + size, 0}, {0, 0.5f});
    SceneObject& friends = UiBuilder::PictureButton(bar, "FriendsBtn" + s, expand, Theme::OnPrimary, {size * 0.7f, size * 0.7f});
    // The picture is 0.7 of the back button's size, and the extra 0.15 centres it where a
    // full-size button would be. In landscape it is 39.2 wide and 24.4 in from the right, so its
    // centre is 44 in, the same as 16 + 56 / 2.
    friends.Rect().Place({1, 0.5f}, {size * 0.7f, size * 0.7f}, {-Margin - size * 0.15f, 0}, {1, 0.5f});
    return {ButtonOf(back), ImageOf(friends), bar};
}

// The search field and its button, one form: Enter in the field searches.
struct Search {
    InputField& field;
    Button& button;
};
// Makes a group as wide as the field, a gap of 8 and a square button with sides of `height`: 300 +
// 8 + 52 = 360 in landscape. The group is sized but not placed. Callers reach it as the parent of
// the field's owner and place it with the same total width, so the sums there must follow this
// one.
Search BuildSearch(SceneObject& parent, const std::string& suffix, float fieldWidth, float height)
{
    SceneObject& group = parent.CreateChild("Search" + suffix);
    group.Rect().SetSizeDelta({fieldWidth + height + 8, height});
    SceneObject& field = UiBuilder::InputField(group, "SearchIF" + suffix, "Search posts", InputField::ContentType::Standard, {fieldWidth, height}, Small);
    field.Rect().Place({0, 0.5f}, {fieldWidth, height}, {0, 0}, {0, 0.5f});
    SceneObject& button = UiBuilder::IconButton(group, "SearchBtn" + suffix, "search", height, Theme::Accent, Theme::Ink);
    button.Rect().Place({1, 0.5f}, {height, height}, {0, 0}, {1, 0.5f});
    group.AddComponent<Form>().submitButton = &ButtonOf(button);
    // The field component is dereferenced unchecked, so it must sit on the very object the builder
    // returned. The callers' step from the field to its group rests on this too.
    return {*field.GetComponent<InputField>(), ButtonOf(button)};
}

// A forum button: its image (the background the screen tints) and "Text", the title.
SceneObject& ForumButtonTemplate(SceneObject& holder, const Style& style)
{
    SceneObject& button = UiBuilder::PictureButton(holder, "ForumBtnTemplate", Theme::Rounded(), Color::White(), {100, 50});
    button.Rect().SetAnchors({0, 1}, {1, 1});
    button.Rect().SetSizeDelta({-2 * 8, 50});
    SceneObject& text = UiBuilder::QuietLabel(button, "Text", "Forum", style, TextAnchor::MiddleLeft, Color::Black(), FontStyle::Bold);
    text.Rect().Stretch(14, 2, 10, 2);
    // A long title shrinks to fit the button, down to size 12 and never above the layout's own
    // size.
    TextOf(text).resizeTextForBestFit = true;
    TextOf(text).resizeTextMinSize = 12;
    TextOf(text).resizeTextMaxSize = style.FontSize();
    // With markup off, tags in a forum's title show as plain characters.
    TextOf(text).richText = false;
    // The template stays hidden, so it never shows as a forum of its own.
    button.SetActive(false);
    return button;
}

// A post row: the card ("postdetailsBtn": a tap opens the post), the author's
// picture, name and badges, the title, time and views, the text, the replies,
// and the row's buttons (sound, edit, delete, report, approve), laid out from
// the right by what shows.
SceneObject& PostRowTemplate(SceneObject& holder, const Layout& layout, const std::shared_ptr<Sprite>& soundIcon)
{
    // Compared as a string, because comparing two char pointers would compare addresses and not
    // letters.
    const bool wide = std::string(layout.suffix) == "L";
    SceneObject& row = holder.CreateChild("PostRowTemplate");
    row.Rect().SetAnchors({0, 1}, {1, 1});
    row.Rect().SetSizeDelta({-2 * Margin, layout.postRowHeight});

    SceneObject& card = UiBuilder::PictureButton(row, "postdetailsBtn", Theme::Rounded(), Theme::Surface, {100, 100});
    card.Rect().Stretch();

    // 120 wide in landscape and 112 in portrait. The picture starts at 24, so its centre is the
    // column's: 24 + 72 / 2 = 60. The name and the badges are centred on the same line.
    const float column = layout.picture + 48; // the author's column
    SceneObject& picture = RoundPicture(row, "userImgMask", layout.picture, Theme::Surface);
    picture.Rect().Place({0, 1}, {layout.picture, layout.picture}, {24, -12}, {0, 1});
    SceneObject& name = UserText(row, "userNameText", Tiny, Theme::Ink, FontStyle::Bold);
    TextOf(name).alignment = TextAnchor::MiddleCenter;
    TextOf(name).resizeTextForBestFit = true;
    TextOf(name).resizeTextMinSize = 12;
    TextOf(name).resizeTextMaxSize = Tiny.FontSize();
    name.Rect().Place({0, 1}, {column - 8, 26}, {4, -16 - layout.picture}, {0, 1});
    SceneObject& badges = BadgePanel(row, 26);
    // Room for three badges of 26 with 8 over, 86 in all, so the left inset is (120 - 86) / 2 = 17
    // in landscape. There the badges end 46 + 72 + 26 = 144 down, just inside the row's 150.
    badges.Rect().Place({0, 1}, {3 * 26 + 8, 26}, {(column - (3 * 26 + 8)) / 2, -46 - layout.picture}, {0, 1});

    // The buttons: at the right in landscape, along the bottom in portrait.
    const float button = layout.rowButton;
    SceneObject& buttons = row.CreateChild("ButtonRow");
    // Room for all five buttons and the four gaps: 5 * 44 + 4 * 8 = 252. A sixth button, or a
    // wider gap below, needs this sum changed too, since the text's right inset comes from it.
    const float rowWidth = 5 * button + 4 * 8;
    if (wide)
        buttons.Rect().Place({1, 0.5f}, {rowWidth, button}, {-Margin, 0}, {1, 0.5f});
    else
        buttons.Rect().Place({1, 0}, {rowWidth, button}, {-12, 10}, {1, 0});
    auto& packed = buttons.AddComponent<RowLayout>();
    // Hidden buttons leave no hole: the ones that show are packed against the right end. At first
    // only the report button is active, so it takes the rightmost place.
    packed.alignment = RowLayout::Alignment::Right;
    packed.spacing = 8;
    // The buttons keep the square size they were given, on which the sum of the row's width rests.
    packed.fitText = false;
    SceneObject& audio = UiBuilder::PictureButton(buttons, "AudioBtn", soundIcon, Theme::Primary, {button, button});
    audio.SetActive(false);
    UiBuilder::IconButton(buttons, "EditBtn", "edit", button, Theme::SurfaceAlt, Theme::Primary).SetActive(false);
    UiBuilder::IconButton(buttons, "DeleteBtn", "delete", button, Theme::SurfaceAlt, Theme::Danger).SetActive(false);
    UiBuilder::IconButton(buttons, "reportBtn", "flag", button, Theme::SurfaceAlt, Theme::MutedInk);
    UiBuilder::IconButton(buttons, "ApproveBtn", "check", button, Theme::Primary, Theme::OnPrimary).SetActive(false);

    // In landscape the text must stop before the buttons beside it, 252 + 32 = 284 in from the
    // right. In portrait the buttons are below the text, so a margin is enough.
    const float textRight = wide ? rowWidth + 2 * Margin : Margin;
    SceneObject& title = UserText(row, "forumTitleText", layout.title, Theme::Ink, FontStyle::Bold);
    // The title has one line of 32. Wrapping would push a long one down over the date.
    TextOf(title).wrap = false;
    TopLine(title, column, textRight, -10, 32);
    SceneObject& date = UiBuilder::QuietLabel(row, "dateViewText", "", Tiny, TextAnchor::UpperLeft, Theme::MutedInk);
    TopLine(date, column, textRight, -44, 24);
    SceneObject& text = UserText(row, "postText", layout.text, Theme::Ink);
    TextOf(text).resizeTextForBestFit = true;
    TextOf(text).resizeTextMinSize = 12;
    TextOf(text).resizeTextMaxSize = layout.text.FontSize();
    // The text ends above what lies under it. In portrait it ends 112 down, 58 above the row's
    // bottom, and the buttons reach up to 10 + 44 = 54. In landscape it ends 36 above the bottom,
    // and the replies reach 30.
    TopLine(text, column, textRight, -70, wide ? 44 : 42);
    SceneObject& replies = UiBuilder::QuietLabel(row, "replyText", "", Tiny, TextAnchor::MiddleLeft, Theme::Primary, FontStyle::Bold);
    replies.Rect().SetAnchors({0, 0}, {1, 0});
    replies.Rect().SetPivot({0, 0});
    // In portrait the replies share the bottom with the buttons, so they stop 252 + 24 = 276 from
    // the right: the buttons, their inset of 12 and a gap of 12.
    replies.Rect().SetSizeDelta({-(column + (wide ? textRight : rowWidth + 24)), 24});
    replies.Rect().SetAnchoredPosition({column, wide ? 6.0f : 18.0f});
    row.SetActive(false);
    return row;
}

// A friend: the picture, the name and, when they have topics, the button that lists them.
SceneObject& FriendTemplate(SceneObject& holder)
{
    SceneObject& row = holder.CreateChild("FriendTemplate");
    row.Rect().SetAnchors({0, 1}, {1, 1});
    // The height is the sum of the parts: picture from 6 to 62, name from 64 to 88, and the button
    // from 90 to 118, leaving 6 below. Making one taller means moving the others.
    row.Rect().SetSizeDelta({-12, 124});
    SceneObject& card = UiBuilder::Image(row, "Card", Theme::Rounded(), Theme::SurfaceAlt);
    card.Rect().Stretch();
    // The card is only a background, so it takes no taps.
    UiBuilder::NoHits(card);
    SceneObject& picture = RoundPicture(row, "UserImgBtn", 56, Theme::SurfaceAlt);
    picture.Rect().Place({0.5f, 1}, {56, 56}, {0, -6}, {0.5f, 1});
    SceneObject& name = UserText(row, "UserNameText", Tiny, Theme::Ink, FontStyle::Bold);
    TextOf(name).alignment = TextAnchor::MiddleCenter;
    TextOf(name).resizeTextForBestFit = true;
    TextOf(name).resizeTextMinSize = 11;
    TextOf(name).resizeTextMaxSize = Tiny.FontSize();
    TopLine(name, 4, 4, -64, 24);
    SceneObject& topics = UiBuilder::Button(row, "PostBtn", "Topics", {}, ButtonStyle::Primary, {100, 28}, Style {}.Font(14));
    // Relies on the button having a child named "Text", as the result is dereferenced without a
    // check.
    Text& topicsLabel = TextOf(*topics.FindChild("Text"));
    topicsLabel.wrap = false;
    topicsLabel.resizeTextForBestFit = true;
    topicsLabel.resizeTextMinSize = 10;
    topicsLabel.resizeTextMaxSize = 14;
    topics.Rect().SetAnchors({0, 0}, {1, 0});
    topics.Rect().SetPivot({0.5f, 0});
    topics.Rect().SetSizeDelta({-16, 28});
    topics.Rect().SetAnchoredPosition({0, 6});
    topics.SetActive(false);
    row.SetActive(false);
    return row;
}

// A vertical list filling `area`, with its scroll view.
ScrollView List(SceneObject& area, std::string name)
{
    ScrollView list = UiBuilder::Scroll(area, std::move(name));
    // The list takes its size wholly from the area, so callers set the insets on the area and
    // leave the list alone.
    list.root.Rect().Stretch();
    list.scroll.hideBarsThatFit = true;
    return list;
}

SceneObject& NoPostsLabel(SceneObject& area, const std::string& suffix)
{
    SceneObject& label = UiBuilder::QuietLabel(area, "NoPostLable" + suffix, "No posts here yet.", Style {}, TextAnchor::MiddleCenter, Theme::MutedInk);
    label.Rect().Place({0.5f, 0.5f}, {520, 80});
    label.SetActive(false);
    return label;
}

// The side of a drawer that its edge line is drawn at.
enum class Side { Left, Right };

// A drawer's line along its edge toward the posts.

void Edge(SceneObject& drawer, Side side)
{
    const bool right = side == Side::Right;
    SceneObject& edge = UiBuilder::Image(drawer, "Edge", nullptr, Theme::Line, {2, 100});
    // Anchor and pivot lie on the same side, which keeps the line's 2 units inside the drawer. The
    // anchors span its height, so the size delta below replaces the 100 with the full height.
    edge.Rect().SetAnchors({right ? 1.0f : 0.0f, 0}, {right ? 1.0f : 0.0f, 1});
    edge.Rect().SetPivot({right ? 1.0f : 0.0f, 0.5f});
    edge.Rect().SetSizeDelta({2, 0});
    UiBuilder::NoHits(edge);
}

struct FriendColumn {
    SceneObject& content;
    Button& find; // opens the find-friend panel
};
// A column of friends: a heading, "Find" and the list.
FriendColumn BuildFriendColumn(SceneObject& panel, const std::string& suffix, SceneObject*& friendTemplate)
{
    // The heading takes 6 to 38 from the top and the button 42 to 82. The list's area starts at
    // 90.
    SceneObject& heading = UiBuilder::QuietLabel(panel, "FriendsHeading", "Friends", Small, TextAnchor::MiddleCenter, Theme::MutedInk, FontStyle::Bold);
    TopLine(heading, 4, 4, -6, 32);
    SceneObject& find = UiBuilder::Button(panel, "FindFriendsBtn" + suffix, "Find", {}, ButtonStyle::Primary, {100, 40}, Small);
    find.Rect().SetAnchors({0, 1}, {1, 1});
    find.Rect().SetPivot({0.5f, 1});
    find.Rect().SetSizeDelta({-16, 40});
    find.Rect().SetAnchoredPosition({0, -42});
    SceneObject& area = panel.CreateChild("FriendArea");
    area.Rect().Stretch(2, 4, 2, 90);
    ScrollView list = List(area, "FriendList");
    // Only the first call makes the template, under its own list. The second finds the pointer set
    // and leaves it, so both layouts share one friend row.
    if (!friendTemplate)
        friendTemplate = &FriendTemplate(list.root);
    return {list.content, ButtonOf(find)};
}

// The parts both layouts have in common. The templates hang from the lists' roots, while the
// content objects are passed on separately to hold the rows.
struct Lists {
    SceneObject& forumTemplate;
    SceneObject& forumContent;
    SceneObject& postTemplate;
    SceneObject& postContent;
    ScrollView posts;
    SceneObject& noPosts;
};

struct LandscapeParts {
    Lists lists;
    Search search;
    SceneObject& newTopic;
    SceneObject& friendsPanel;
    FriendColumn friends;
};

// Landscape: the forums in a column at the left, the posts at the right, the
// friends in a panel that slides in from the right edge.
LandscapeParts BuildLandscape(SceneObject& panel, SceneObject& bar, SceneObject*& friendTemplate, const std::shared_ptr<Sprite>& soundIcon)
{
    const Layout& layout = Landscape;
    SceneObject& forums = UiBuilder::Panel(panel, "ForumColumn", Theme::Surface);
    forums.Rect().SetAnchors({0, 0}, {0, 1});
    forums.Rect().SetPivot({0, 0.5f});
    // The height is the screen's less the bar and a margin at each end. Moving the column down by
    // half the bar evens those margins: on a canvas 720 high it is 600 tall, from 16 above the
    // bottom to 16 below the bar.
    forums.Rect().SetSizeDelta({LandscapeForumColumn, -(layout.barHeight + 2 * Margin)});
    forums.Rect().SetAnchoredPosition({Margin, -layout.barHeight / 2});
    SceneObject& heading = UiBuilder::QuietLabel(forums, "ForumsHeading", "Forums", Small, TextAnchor::MiddleLeft, Theme::MutedInk, FontStyle::Bold);
    TopLine(heading, 16, 16, -6, 40);
    SceneObject& forumArea = forums.CreateChild("ForumArea");
    forumArea.Rect().Stretch(6, 6, 6, 48);
    ScrollView forumList = List(forumArea, "ForumList");

    SceneObject& posts = panel.CreateChild("PostArea");
    // The left inset clears the forum column and a margin on each side of it: 280 + 32 = 312.
    posts.Rect().Stretch(LandscapeForumColumn + 2 * Margin, 0, 0, layout.barHeight + 8);
    ScrollView postList = List(posts, "PostList");
    SceneObject& noPosts = NoPostsLabel(posts, "L");

    // In the bar, right to left: the friends' button, a new topic, the search.
    SceneObject& newTopic = UiBuilder::Button(bar, "NewTopicBtnL", "New topic", {}, ButtonStyle::Outline, {180, 52}, Small);
    // Stands left of the friends' picture: 32 + 39.2 = 71.2 in from the right. The search below
    // adds the button's 180 and one more margin, 267.2 in all, so a wider button has to be entered
    // there as well.
    newTopic.Rect().Place({1, 0.5f}, {180, 52}, {-Margin * 2 - layout.barButton * 0.7f, 0}, {1, 0.5f});
    Search search = BuildSearch(bar, "L", 300, 52);
    search.field.Owner().Parent()->Rect().Place({1, 0.5f}, {300 + 52 + 8, 52}, {-Margin * 3 - layout.barButton * 0.7f - 180, 0}, {1, 0.5f});

    // The friends' panel: its left edge at the screen's right edge at x = 0, in full view at x = -140.
    SceneObject& track = panel.CreateChild("FriendPanelTrack");
    // The track is a line of no width on the screen's right edge, below the bar, so the panel's
    // local x is measured from that edge.
    track.Rect().SetAnchors({1, 0}, {1, 1});
    track.Rect().SetSizeDelta({0, -layout.barHeight});
    track.Rect().SetAnchoredPosition({0, -layout.barHeight / 2});
    SceneObject& friends = UiBuilder::Panel(track, "SwipePanelForLandscape", Theme::Surface);
    ImageOf(friends).sprite = nullptr;
    friends.Rect().SetAnchors({0.5f, 0}, {0.5f, 1});
    friends.Rect().SetPivot({0, 0.5f});
    friends.Rect().SetSizeDelta({LandscapeFriendsWidth, 0});
    friends.Rect().SetLocalPosition(ForumUI::LandscapeFriendsHidden);
    Edge(friends, Side::Left);
    FriendColumn column = BuildFriendColumn(friends, "L", friendTemplate);

    return {{ForumButtonTemplate(forumList.root, Small), forumList.content, PostRowTemplate(postList.root, layout, soundIcon), postList.content, postList, noPosts},
        search, newTopic, friends, column};
}

struct PortraitParts {
    Lists lists;
    Search search;
    SceneObject& newTopic;
    SceneObject& strip;
    SceneObject& swipeButton;
    SceneObject& lock;
    FriendColumn friends;
};

// Portrait: the search under the bar, the posts across the screen; one strip
// holds the forums at its left and the friends at its right and slides
// between its three stops (ForumUI): the forums come in from the left edge,
// the friends from the right.
PortraitParts BuildPortrait(SceneObject& panel, SceneObject*& friendTemplate, const std::shared_ptr<Sprite>& soundIcon)
{
    const Layout& layout = Portrait;
    const float top = layout.barHeight;
    SceneObject& row = panel.CreateChild("SearchRow");
    row.Rect().SetAnchors({0, 1}, {1, 1});
    row.Rect().SetPivot({0.5f, 1});
    row.Rect().SetSizeDelta({-2 * Margin, PortraitSearchRow - 12});
    row.Rect().SetAnchoredPosition({0, -top - 6});
    // The field gets what is left of 720: less 32 for margins, 68 for the search button with its
    // gap and 68 for the new topic button with its gap, which is 552. The group is then 620, the
    // width given to Place below.
    Search search = BuildSearch(row, "P", 720 - 2 * Margin - 60 - 8 - 60 - 8, 60);
    search.field.Owner().Parent()->Rect().Place({0, 0.5f}, {720 - 2 * Margin - 60 - 8, 60}, {0, 0}, {0, 0.5f});
    SceneObject& newTopic = UiBuilder::IconButton(row, "NewTopicBtnP", "plus", 60, Theme::Primary, Theme::OnPrimary);
    newTopic.Rect().Place({1, 0.5f}, {60, 60}, {0, 0}, {1, 0.5f});

    SceneObject& posts = panel.CreateChild("PostArea");
    posts.Rect().Stretch(PortraitGutter, 0, 0, top + PortraitSearchRow);
    ScrollView postList = List(posts, "PostList");
    SceneObject& noPosts = NoPostsLabel(posts, "P");
    SceneObject& postTemplate = PostRowTemplate(postList.root, layout, soundIcon);

    SceneObject& tab = UiBuilder::PictureButton(panel, "SwipeBtn", Theme::Rounded(), Theme::Surface, {PortraitGutter - 8, 84});
    // Fits in the gutter left of the posts: 64 - 8 = 56 wide, so it covers no row.
    tab.Rect().Place({0, 1}, {PortraitGutter - 8, 84}, {0, -top - PortraitSearchRow - 8}, {0, 1});
    SceneObject& arrow = UiBuilder::Image(tab, "Arrow", Theme::Icon("arrow_right"), Theme::Primary, {26, 26});
    UiBuilder::NoHits(arrow);

    // Made after the search row, the posts and the tab but before the strip, so when active it
    // lies over the first three while the drawers stay on top. It starts below the bar, which
    // stays in reach.
    SceneObject& lock = UiBuilder::Panel(panel, "PanelForLockPostScroll", Theme::Overlay);
    ImageOf(lock).sprite = nullptr;
    lock.Rect().Stretch(0, 0, 0, top);
    lock.SetActive(false);

    // The strip's track: as wide as the screen, 110 units left of it, so that
    // the strip's local x is its left edge's distance from there.
    SceneObject& track = panel.CreateChild("SidePanelTrack");
    track.Rect().SetAnchors({0, 0}, {1, 1});
    track.Rect().SetPivot({0, 0.5f});
    track.Rect().SetSizeDelta({0, 0});
    track.Rect().SetAnchoredPosition({-(ForumUI::ForumsShownX), 0});
    SceneObject& strip = track.CreateChild("SwipePanelForPortrait");
    strip.Rect().SetAnchors({0, 0}, {1, 1});
    strip.Rect().SetPivot({0, 0.5f});
    // The strip is 410 wider than the screen. Closed, at x = -100, its left edge is at -210 and
    // the friends begin exactly at the right edge. At 110 the forums fill 0 to 210, and at -300
    // the strip's right end meets the screen's. This holds for a screen of any width.
    strip.Rect().SetSizeDelta({ForumDrawerWidth + FriendDrawerWidth, 2 * ForumUI::PortraitPanelY});
    // Moving by PortraitPanelY while the height changes by twice that keeps the bottom edge in
    // place and shifts only the top. A bar of 130.4 is cleared exactly by -65.2, so the two belong
    // together. The strip has no image, so the posts show between its drawers.
    strip.Rect().SetLocalPosition({ForumUI::PanelsClosedX, ForumUI::PortraitPanelY});

    SceneObject& forums = UiBuilder::Panel(strip, "ForumDrawer", Theme::Surface);
    ImageOf(forums).sprite = nullptr;
    forums.Rect().SetAnchors({0, 0}, {0, 1});
    forums.Rect().SetPivot({0, 0.5f});
    forums.Rect().SetSizeDelta({ForumDrawerWidth, 0});
    forums.Rect().SetAnchoredPosition({0, 0});
    Edge(forums, Side::Right);
    SceneObject& heading = UiBuilder::QuietLabel(forums, "ForumsHeading", "Forums", Small, TextAnchor::MiddleLeft, Theme::MutedInk, FontStyle::Bold);
    TopLine(heading, 12, 12, -8, 40);
    SceneObject& forumArea = forums.CreateChild("ForumArea");
    forumArea.Rect().Stretch(0, 4, 4, 52);
    ScrollView forumList = List(forumArea, "ForumList");

    SceneObject& friends = UiBuilder::Panel(strip, "FriendDrawer", Theme::Surface);
    ImageOf(friends).sprite = nullptr;
    friends.Rect().SetAnchors({1, 0}, {1, 1});
    friends.Rect().SetPivot({1, 0.5f});
    friends.Rect().SetSizeDelta({FriendDrawerWidth, 0});
    friends.Rect().SetAnchoredPosition({0, 0});
    Edge(friends, Side::Left);
    FriendColumn column = BuildFriendColumn(friends, "P", friendTemplate);

    return {{ForumButtonTemplate(forumList.root, Tiny), forumList.content, postTemplate, postList.content, postList, noPosts}, search, newTopic,
        strip, tab, lock, column};
}

} // namespace

// Expects a scene to fill and leaves it wired. The local structs end with this function, while the
// objects they refer to stay in the scene.
void BuildForumScene(Scene& scene)
{
    SceneObject& canvas = UiBuilder::Canvas(scene);
    Twin panels = UiBuilder::Panels(canvas);
    // The layout switch starts first: its first orientation event comes
    // before the screen listens, which re-lays the post page only on a turn.
    OrientationAdjust::AddSwitch(canvas, panels.landscape, panels.portrait);
    auto& ui = canvas.AddComponent<ForumUI>();
    canvas.AddComponent<ForumController>();
    auto& model = canvas.AddComponent<ForumModel>();
    canvas.AddComponent<AccessTokenHandler>();

    const std::shared_ptr<Sprite> expand = Theme::Icon("friends");
    const std::shared_ptr<Sprite> collapse = Theme::Icon("close");
    const std::shared_ptr<Sprite> soundIcon = Theme::Icon("sound_off");
    // The bars draw over the lists, so they are built first and moved last.
    TopBar barL = BuildTopBar(panels.landscape, Landscape, expand);
    TopBar barP = BuildTopBar(panels.portrait, Portrait, expand);
    // Starts as null so that the landscape layout makes the shared template and the portrait one,
    // built next, takes it over.
    SceneObject* friendTemplate = nullptr;
    LandscapeParts l = BuildLandscape(panels.landscape, barL.bar, friendTemplate, soundIcon);
    PortraitParts p = BuildPortrait(panels.portrait, friendTemplate, soundIcon);
    barL.bar.SetAsLastSibling();
    barP.bar.SetAsLastSibling();

    ui.selectColor = Theme::Primary;
    // The members are references, so taking the address gives the scene object itself and not a
    // place in the local struct.
    ui.forumBtnTemplateL = &l.lists.forumTemplate;
    ui.forumBtnTemplateP = &p.lists.forumTemplate;
    ui.forumBtnScrollViewContentL = &l.lists.forumContent;
    ui.forumBtnScrollViewContentP = &p.lists.forumContent;
    ui.newTopicBtnObjL = &l.newTopic;
    ui.newTopicBtnObjP = &p.newTopic;
    ui.forumPostPanelTemplateL = &l.lists.postTemplate;
    ui.forumPostPanelTemplateP = &p.lists.postTemplate;
    ui.forumPostPanelScrollViewContentL = &l.lists.postContent;
    ui.forumPostPanelScrollViewContentP = &p.lists.postContent;
    // The list's root lies directly in its post area, so the parent is the area that also holds
    // the label for no posts.
    ui.postAreaL = l.lists.posts.root.Parent();
    ui.postAreaP = p.lists.posts.root.Parent();
    ui.noPostLableObjL = &l.lists.noPosts;
    ui.noPostLableObjP = &p.lists.noPosts;
    ui.verticalScrollBarL = l.lists.posts.scroll.verticalScrollbar;
    ui.verticalScrollBarP = p.lists.posts.scroll.verticalScrollbar;
    ui.searchIFL = &l.search.field;
    ui.searchIFP = &p.search.field;
    ui.friendTemplate = friendTemplate;
    ui.friendPanelScrollViewContentL = &l.friends.content;
    ui.friendPanelScrollViewContentP = &p.friends.content;
    ui.swipePanelForPortrait = &p.strip;
    ui.swipeBtn = &p.swipeButton;
    ui.panelForLockPostScroll = &p.lock;
    ui.swipePanelForLandscape = &l.friendsPanel;
    ui.forumFriendSwipeBtnL = &barL.friends;
    ui.forumFriendSwipeBtnP = &barP.friends;
    ui.expandSpt = expand;
    ui.collapseSpt = collapse;
    ui.canvasTransform = &canvas;
    SetBadgePictures(ui);

    for (const TopBar* bar : {&barL, &barP})
        bar->back.OnClick.Subscribe(ui, &ForumUI::BackBtnClick);
    for (const Search* search : {&l.search, &p.search})
        search->button.OnClick.Subscribe(ui, &ForumUI::SearchBtnClick);
    // Every scroll movement in either list calls the loader without the position, so repeated
    // calls while one finger drags are normal. The lambda refers to the component itself and not
    // to a local, so it stays valid after this function returns.
    for (ScrollRect* posts : {&l.lists.posts.scroll, &p.lists.posts.scroll})
        posts->OnValueChanged.Subscribe(ui, [&ui](Vec2) { ui.LoadMoreForumPost(); });
    // TopBar keeps the image, as ForumUI gets it together with both pictures. The button is on the
    // same object, so it is found through the image's owner. Each layout has its own handler here,
    // while the back, search, new topic and find buttons share theirs.
    ButtonOf(barL.friends.Owner()).OnClick.Subscribe(ui, &ForumUI::FriendPanelBtnClickToSwipeLeft);
    ButtonOf(barP.friends.Owner()).OnClick.Subscribe(ui, &ForumUI::FriendPanelBtnClickToSwipeLeftP);
    ButtonOf(p.swipeButton).OnClick.Subscribe(ui, &ForumUI::SwipeRightBtnClick);
    for (SceneObject* newTopic : {&l.newTopic, &p.newTopic})
        ButtonOf(*newTopic).OnClick.Subscribe(ui, &ForumUI::CreateNewPostBtnClick);
    for (const FriendColumn* friends : {&l.friends, &p.friends})
        friends->find.OnClick.Subscribe(ui, &ForumUI::FriendSearchBtnClick);

    // The panels go onto the canvas after both layouts, so that they can lie over them.
    BuildDetailsPanel(canvas, ui);
    BuildPostPanels(canvas, ui);
    BuildFindFriendPanel(canvas, ui);
    BuildProfilePanel(canvas, ui);
    BuildKeyboardAndSound(canvas, ui);
    // Made last, so the loading panel comes after everything built here and draws over it.
    model.loadingPanel = &UiBuilder::LoadingPanel(canvas);
}
