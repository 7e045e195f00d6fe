// The parts of "ForumScene" that exist once for both layouts: the post page,
// the panels of the post actions, the find-friend panel, the profile with its
// gallery, the keyboard and the sound player (see ForumSceneParts.h).
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Form.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "forum/ForumSceneParts.h"
#include "forum/ForumUI.h"
#include "foundation/GalleryImgProperty.h"
#include "widgets/ActiveSoundObj.h"
#include "widgets/ForumKeyboardController.h"
#include "widgets/SpriteLibrary.h"
#include "widgets/Theme.h"
#include "widgets/UiBuilder.h"
#include "widgets/VeyariKeyboard.h"

using namespace engine;

using ForumSceneParts::UserText;

namespace {

// Both styles also give the upper limit of the best-fit texts below, through FontSize(), so a text
// shrinks from its style's size and a change here carries over to that limit.
constexpr Style Small = Style {}.Font(Theme::SmallSize);
constexpr Style Tiny = Style {}.Font(18);
constexpr float Margin = 16;
// What sits under a top bar is placed by this height, the reply bar and list of the post page as
// well as the search row and list of the friend panel, so they move with it.
constexpr float BarHeight = 88;
// The cards of the post actions sit at the top, clear of the keyboard in either shape.
constexpr float CardWidth = 660;
constexpr float CardTop = 12;
// 660 - 48 = 612, which leaves 24 free on each side of a card. Titles, inputs and the button pair
// all use this width and so line up.
constexpr float FieldWidth = CardWidth - 2 * 24;
// The profile's gallery shows one picture at a time; the strip holds them 500 apart.
constexpr Vec2 GalleryView {500, 270};

// A line of a card from its top, `height` high, `y` below the top.
void Row(SceneObject& object, float y, float width, float height) { object.Rect().Place({0.5f, 1}, {width, height}, {0, -y}, {0.5f, 1}); }

// A bar across the top of a full-screen panel, with its back button (returned).
Button& PanelBar(SceneObject& panel, std::string title, std::string backName)
{
    // The name is part of the contract: BuildDetailsPanel looks the bar up as "TopBar", since only
    // the back button is returned.
    SceneObject& bar = UiBuilder::Panel(panel, "TopBar", Theme::Primary);
    ImageOf(bar).sprite = nullptr;
    // Anchored to both top corners, the bar takes its width from the panel. A size delta of 0 in x
    // then means exactly as wide, while y is the plain height.
    bar.Rect().SetAnchors({0, 1}, {1, 1});
    bar.Rect().SetPivot({0.5f, 1});
    bar.Rect().SetSizeDelta({0, BarHeight});
    bar.Rect().SetAnchoredPosition({0, 0});
    SceneObject& back = UiBuilder::IconButton(bar, std::move(backName), "arrow_left", 56, Color::Clear(), Theme::OnPrimary);
    back.Rect().Place({0, 0.5f}, {56, 56}, {Margin, 0}, {0, 0.5f});
    // With an empty title no label is made, which leaves the room beside the button to the caller;
    // the post page puts its own heading there.
    if (!title.empty()) {
        SceneObject& label = UiBuilder::QuietLabel(
            bar, "TitleText", std::move(title), Style {}.Font(Theme::TitleSize), TextAnchor::MiddleLeft, Theme::OnPrimary, FontStyle::Bold);
        // Stretch takes the insets in the order left, bottom, right, top. The left one is 16 + 56
        // + 16 = 88: a margin, the back button and another margin.
        label.Rect().Stretch(Margin * 2 + 56, 0, Margin, 0);
    }
    return ButtonOf(back);
}

// Where a card stands: near the screen's top (over the keyboard) or in its centre.
enum class CardPlace { Top, Centre };

// A card over a dimmed screen, its overlay (named `name`) hidden.
SceneObject& Card(SceneObject& canvas, std::string name, Vec2 size, CardPlace place)
{
    // The popup returns the card, whose parent is the overlay. With CardPlace::Centre the card
    // stays where the popup put it; only Top moves it.
    SceneObject& card = UiBuilder::PopupWithOverlay(canvas, std::move(name), size);
    if (place == CardPlace::Top)
        card.Rect().Place({0.5f, 1}, size, {0, -CardTop}, {0.5f, 1});
    // It is the overlay that is switched off, and the card in it stays active. So the ui fields
    // for these panels hold card.Parent(): activating the card alone would show nothing.
    card.Parent()->SetActive(false);
    return card;
}

void CardTitle(SceneObject& card, std::string text)
{
    // The title takes the strip from 14 to 58 below the card's top; the rows under it start at 70
    // or lower.
    SceneObject& title = UiBuilder::Label(card, "TitleText", std::move(text), Style {}.Font(Theme::TitleSize), TextAnchor::MiddleCenter);
    Row(title, 14, FieldWidth, 44);
}

// Cancel and the card's main button side by side along its bottom.
struct CardButtons {
    // The references point at components of the card's own buttons, so they are good only as long
    // as the card exists.
    Button& submit;
    Button& cancel;
};
CardButtons Buttons(SceneObject& card, std::string submit)
{
    // The pair fills FieldWidth with a gap of 12: each button is (612 - 12) / 2 = 300 wide and its
    // middle lies (300 + 12) / 2 = 156 from the card's middle. Cancel spans -306 to -6, the main
    // button 6 to 306.
    const Vec2 size {(FieldWidth - 12) / 2, Theme::ControlHeight - 8};
    SceneObject& cancel = UiBuilder::Button(card, "CancelBtn", "Cancel", {}, ButtonStyle::Outline, size);
    cancel.Rect().Place({0.5f, 0}, size, {-(size.x + 12) / 2, 16}, {0.5f, 0});
    SceneObject& send = UiBuilder::Button(card, "SubmitBtn", std::move(submit), {}, ButtonStyle::Primary, size);
    send.Rect().Place({0.5f, 0}, size, {(size.x + 12) / 2, 16}, {0.5f, 0});
    // The Form is added here, so this is to be called once for a card; a second call would add
    // another Form and another pair of buttons on top of the first.
    card.AddComponent<Form>().submitButton = &ButtonOf(send);
    return {ButtonOf(send), ButtonOf(cancel)};
}

// A box standing for an input: tapped, it opens the forum keyboard on its
// "Text"; its "Placeholder" shows while that is empty.
Text& KeyboardInput(SceneObject& card, std::string name, std::string placeholder, float y, float height)
{
    // The button is made with an empty caption, and its caption object then serves as the typed
    // text. That way the whole box takes the tap.
    SceneObject& box = UiBuilder::Button(card, std::move(name), "", {}, ButtonStyle::Outline, {FieldWidth, height});
    Row(box, y, FieldWidth, height);
    SceneObject& hint = UiBuilder::QuietLabel(box, "Placeholder", std::move(placeholder), Style {}, TextAnchor::UpperLeft, Theme::MutedInk);
    hint.Rect().Stretch(16, 8, 16, 8);
    // Dereferenced without a check: this relies on UiBuilder::Button naming its caption "Text".
    // The insets equal those of the hint, so that typed text begins where the placeholder stood.
    SceneObject& typed = *box.Find("Text");
    typed.Rect().Stretch(16, 8, 16, 8);
    auto& text = TextOf(typed);
    // From here the caption loses its button look and reads like an input: top left, normal
    // weight, ink colour.
    text.alignment = TextAnchor::UpperLeft;
    text.fontStyle = FontStyle::Normal;
    text.color = Theme::Ink;
    // The text must not catch the tap meant for the box under it. Rich text is off so that typed
    // tags stay visible as characters instead of changing the look.
    text.raycastTarget = false;
    text.richText = false;
    return text;
}

// A row of the post page: the post or a reply, its author's picture, name and
// badges, time, text, the report and sound buttons; "postdetailsBtn" marks the
// post itself.
SceneObject& ReplyTemplate(SceneObject& holder)
{
    SceneObject& row = holder.CreateChild("ForumReplyTemplate");
    row.Rect().SetAnchors({0, 1}, {1, 1});
    // The anchors span the parent's width, so x is a difference: the row is 32 narrower than its
    // holder, 16 on each side. The height of 150 is absolute, and the offsets below are made to
    // fit it.
    row.Rect().SetSizeDelta({-2 * Margin, 150});
    SceneObject& card = UiBuilder::Image(row, "Card", Theme::Rounded(), Theme::Surface);
    card.Rect().Stretch();
    UiBuilder::NoHits(card);

    // The last argument has to be the colour of the card behind, because the picture is made round
    // by painting over its corners.
    SceneObject& picture = ForumSceneParts::RoundPicture(row, "userImgMask", 64, Theme::Surface);
    picture.Rect().Place({0, 1}, {64, 64}, {28, -12}, {0, 1});
    SceneObject& name = UserText(row, "userNameText", Tiny, Theme::Ink, FontStyle::Bold);
    TextOf(name).alignment = TextAnchor::MiddleCenter;
    TextOf(name).resizeTextForBestFit = true;
    TextOf(name).resizeTextMinSize = 12;
    TextOf(name).resizeTextMaxSize = Tiny.FontSize();
    // Picture, name and badges share a column 120 wide and are all centred on x = 60: the picture
    // spans 28 to 92, the name 4 to 116, the badges 20 to 100. Downwards they take 12 to 76, 80 to
    // 106 and 110 to 134.
    name.Rect().Place({0, 1}, {112, 26}, {4, -80}, {0, 1});
    SceneObject& badges = ForumSceneParts::BadgePanel(row, 24);
    // 3 * 24 + 8 is the width of three badges with the two gaps of 4 that BadgePanel leaves
    // between them; a change of its spacing must be made here too.
    badges.Rect().Place({0, 1}, {3 * 24 + 8, 24}, {(120 - (3 * 24 + 8)) / 2.0f, -110}, {0, 1});

    // The post itself: a "Topic" mark at the top right, shown on row 0 only.
    SceneObject& topic = UiBuilder::PictureButton(row, "postdetailsBtn", Theme::Pill(), Theme::Accent, {84, 28});
    topic.Rect().Place({1, 1}, {84, 28}, {-Margin, -10}, {1, 1});
    UiBuilder::QuietLabel(topic, "Text", "Topic", Style {}.Font(14), TextAnchor::MiddleCenter, Theme::Ink, FontStyle::Bold).Rect().Stretch();
    // Hidden in the template, so a copy shows the mark only after it has been switched on for that
    // row. The sound button below starts the same way.
    topic.SetActive(false);
    SceneObject& report = UiBuilder::IconButton(row, "reportBtn", "flag", 44, Theme::SurfaceAlt, Theme::MutedInk);
    report.Rect().Place({1, 0}, {44, 44}, {-Margin, 10}, {1, 0});
    SceneObject& audio = UiBuilder::PictureButton(row, "AudioBtn", Theme::Icon("sound_off"), Theme::Primary, {44, 44});
    // The report button takes 16 to 60 from the right edge, so an offset of 16 + 52 = 68 leaves a
    // gap of 8 between the two.
    audio.Rect().Place({1, 0}, {44, 44}, {-Margin - 52, 10}, {1, 0});
    audio.SetActive(false);

    SceneObject& date = UiBuilder::QuietLabel(row, "dateViewText", "", Tiny, TextAnchor::MiddleLeft, Theme::MutedInk);
    date.Rect().SetAnchors({0, 1}, {1, 1});
    date.Rect().SetPivot({0, 1});
    // The width leaves out the left column (120), the "Topic" mark (84) and two margins. The date
    // thus ends 116 from the right edge, 16 short of the mark.
    date.Rect().SetSizeDelta({-(120 + 84 + 2 * Margin), 26});
    date.Rect().SetAnchoredPosition({120, -12});
    SceneObject& text = UserText(row, "postText", Small, Theme::Ink);
    // The text starts under the date, which ends at 38, and stops 136 from the right edge, clear
    // of the two buttons, which reach 112 in. A long post shrinks down to size 12 to fit this box.
    text.Rect().Stretch(120, 12, Margin + 120, 44);
    TextOf(text).resizeTextForBestFit = true;
    TextOf(text).resizeTextMinSize = 12;
    TextOf(text).resizeTextMaxSize = Small.FontSize();
    // The template itself stays inactive; a row copied from it has to be activated to be seen.
    row.SetActive(false);
    return row;
}

// A found user: picture and sign-in mark, name, description and place, "Add Friend".
SceneObject& UserRowTemplate(SceneObject& holder)
{
    SceneObject& row = holder.CreateChild("UserRowTemplate");
    row.Rect().SetAnchors({0, 1}, {1, 1});
    row.Rect().SetSizeDelta({-2 * Margin, 92});
    SceneObject& card = UiBuilder::Image(row, "Card", Theme::Rounded(), Theme::Surface);
    card.Rect().Stretch();
    UiBuilder::NoHits(card);
    SceneObject& picture = ForumSceneParts::RoundPicture(row, "UserImgBtn", 68, Theme::Surface);
    picture.Rect().Place({0, 0.5f}, {68, 68}, {14, 0}, {0, 0.5f});
    SceneObject& type = UiBuilder::Image(row, "UserTypeIconImg", nullptr, Theme::Primary, {26, 26});
    // The picture spans 14 to 82, so the mark at 64 to 90 overlaps its lower right edge. It is
    // created after the picture in order to lie on top of it.
    type.Rect().Place({0, 0}, {26, 26}, {64, 8}, {0, 0});
    UiBuilder::NoHits(type);
    // The texts run on in one line each, cut where the button starts.
    SceneObject& texts = row.CreateChild("Texts");
    // The right inset of 200 covers the button (170), its distance from the edge (14) and a gap of
    // 16.
    texts.Rect().Stretch(100, 0, 200, 0);
    texts.AddComponent<Mask>().showMaskGraphic = false;
    auto line = [&](const char* name, const Style& style, Color color, FontStyle weight, float y) {
        SceneObject& label = UserText(texts, name, style, color, weight);
        // Without wrapping, a long name or description runs past the label's end, and the mask on
        // "Texts" cuts it there. With wrapping on, it would break into a second line over the text
        // below.
        TextOf(label).wrap = false;
        label.Rect().SetAnchors({0, 1}, {1, 1});
        label.Rect().SetPivot({0, 1});
        label.Rect().SetSizeDelta({0, 28});
        label.Rect().SetAnchoredPosition({0, y});
    };
    line("UserNameText", Small, Theme::Ink, FontStyle::Bold, -8);
    line("DescriptionText", Tiny, Theme::Ink, FontStyle::Normal, -36);
    line("LocationText", Tiny, Theme::MutedInk, FontStyle::Normal, -62);
    SceneObject& add = UiBuilder::Button(row, "AddFriendBtn", "Add Friend", {}, ButtonStyle::Primary, {170, 52}, Small);
    add.Rect().Place({1, 0.5f}, {170, 52}, {-14, 0}, {1, 0.5f});
    row.SetActive(false);
    return row;
}

} // namespace

namespace ForumSceneParts {

// For names, titles and posts, whose content comes from users: with rich text off, markup in them
// is shown as plain characters. The label starts empty and is filled later.
SceneObject& UserText(SceneObject& parent, std::string name, const Style& style, Color color, FontStyle weight)
{
    SceneObject& label = UiBuilder::QuietLabel(parent, std::move(name), "", style, TextAnchor::UpperLeft, color, weight);
    TextOf(label).richText = false;
    return label;
}

// The round shape is made by layers: the button's mask clips the square picture, and a cutout
// tinted `around` is laid over it. So `around` must match what lies behind the picture, and the
// cutout must stay the last child.
SceneObject& RoundPicture(SceneObject& parent, std::string name, float size, Color around)
{
    SceneObject& button = UiBuilder::PictureButton(parent, std::move(name), nullptr, Theme::Line, {size, size});
    button.AddComponent<Mask>().showMaskGraphic = true;
    SceneObject& picture = UiBuilder::Image(button, "UserImg", Theme::Icon("user"), Color::White(), {size, size});
    picture.Rect().Stretch();
    // Neither the picture nor the cutout takes hits, so a tap anywhere on them reaches the button
    // underneath.
    UiBuilder::NoHits(picture);
    SceneObject& cutout = UiBuilder::Image(button, "Cutout", SpriteLibrary::Get("round_cutout"), around, {size, size});
    cutout.Rect().Stretch();
    UiBuilder::NoHits(cutout);
    return button;
}

// Two switches guard a badge: the panel and each badge in it start inactive, so to show one both
// must be activated. The panel gets no place or size here; that is up to the caller.
SceneObject& BadgePanel(SceneObject& parent, float size)
{
    SceneObject& panel = parent.CreateChild("badgePanel");
    for (int i = 0; i < 3; ++i) {
        static constexpr const char* Names[] = {"FireBadgeImg", "SocialBadgeImg", "LevelBadgeImg"};
        SceneObject& badge = UiBuilder::Image(panel, Names[i], nullptr, Color::White(), {size, size});
        // Steps of size + 4 from the panel's left edge: at size 24 the badges begin at 0, 28 and
        // 56, and the last ends at 80. A hidden badge leaves its place empty, as the others don't
        // move up.
        badge.Rect().Place({0, 0.5f}, {size, size}, {(size + 4) * static_cast<float>(i), 0}, {0, 0.5f});
        ImageOf(badge).preserveAspect = true;
        UiBuilder::NoHits(badge);
        badge.SetActive(false);
    }
    panel.SetActive(false);
    return panel;
}

void BuildDetailsPanel(SceneObject& canvas, ForumUI& ui)
{
    // The page's holder spans the screen with its pivot at the top, so that the
    // page's local y is its top edge's: y -1 (the keyboard's dismissal) puts it
    // back at the top. The page is pivoted at its top too, so that the keyboard's
    // squeeze in landscape keeps its top part (title and reply) in view.
    // The holder's top is KeyboardTop below the screen's: the page fitted over
    // the keyboard in landscape rises by as much, its bar then at the top; at
    // rest a cap in the bar's colour fills the strip above it.
    constexpr float KeyboardTop = 45;
    SceneObject& holder = canvas.CreateChild("DetailsPostHolder");
    holder.Rect().SetAnchors({0, 0}, {1, 1});
    holder.Rect().SetPivot({0.5f, 1});
    // The size delta and the position go together: on a screen 720 high the holder is 675 high and
    // starts 45 down, so its bottom still meets the screen's.
    holder.Rect().SetSizeDelta({0, -KeyboardTop});
    holder.Rect().SetAnchoredPosition({0, -KeyboardTop});
    SceneObject& panel = UiBuilder::Panel(holder, "DetailsPostPanel", Theme::Background);
    ImageOf(panel).sprite = nullptr;
    panel.Rect().SetAnchors({0, 0}, {1, 1});
    panel.Rect().SetPivot({0.5f, 1});
    panel.Rect().SetSizeDelta({0, 0});
    panel.Rect().SetAnchoredPosition({0, 0});
    // Beyond the page's edges, taking the taps there: the cap above it, and
    // below it the ground that the keyboard's squeeze of the page uncovers.
    SceneObject& cap = UiBuilder::Image(panel, "Cap", nullptr, Theme::Primary, {100, KeyboardTop});
    cap.Rect().SetAnchors({0, 1}, {1, 1});
    cap.Rect().SetPivot({0.5f, 0});
    // One unit taller than the strip and set one unit into the page, so that no line shows through
    // at the seam. The ground below overlaps the page's bottom edge in the same way.
    cap.Rect().SetSizeDelta({0, KeyboardTop + 1});
    cap.Rect().SetAnchoredPosition({0, -1});
    SceneObject& ground = UiBuilder::Image(panel, "Ground", nullptr, Theme::Background, {100, 480});
    ground.Rect().SetAnchors({0, 0}, {1, 0});
    ground.Rect().SetPivot({0.5f, 1});
    ground.Rect().SetSizeDelta({0, 480});
    ground.Rect().SetAnchoredPosition({0, 1});
    PanelBar(panel, "", "DetailsBackBtn").OnClick.Subscribe(ui, &ForumUI::PostDetailsBackBtnClick);
    // The bar is kept at hand because the heading goes into it and because it has to be moved to
    // the front once the list exists.
    SceneObject& bar = *panel.FindChild("TopBar");
    // The post's title; a tap on it goes back to the top of the page.
    SceneObject& heading = bar.CreateChild("ForumDetailsPost");
    heading.Rect().Stretch(Margin * 2 + 56, 8, Margin, 8);
    SceneObject& title = UserText(heading, "forumTitleText", Style {}.Font(30), Theme::OnPrimary, FontStyle::Bold);
    title.Rect().Stretch();
    TextOf(title).alignment = TextAnchor::MiddleLeft;
    TextOf(title).resizeTextForBestFit = true;
    TextOf(title).resizeTextMinSize = 16;
    TextOf(title).resizeTextMaxSize = 30;
    // A clear button stretched over the whole heading and created after the title, so it lies on
    // top and takes the tap even where the title is short.
    SceneObject& toTop = UiBuilder::PictureButton(heading, "postTitleBtn", nullptr, Color::Clear(), {100, 60});
    toTop.Rect().Stretch();

    // The reply under the bar, above the keyboard when it shows.
    constexpr float ReplyBar = 92;
    SceneObject& replyBar = UiBuilder::Panel(panel, "ReplyBar", Theme::Surface);
    ImageOf(replyBar).sprite = nullptr;
    replyBar.Rect().SetAnchors({0, 1}, {1, 1});
    replyBar.Rect().SetPivot({0.5f, 1});
    replyBar.Rect().SetSizeDelta({0, ReplyBar});
    replyBar.Rect().SetAnchoredPosition({0, -BarHeight});
    SceneObject& input = UiBuilder::Button(replyBar, "ReplyCustomIFBtn", "", {}, ButtonStyle::Outline, {400, 64});
    // The right inset of 176 holds the send button (140), its margin (16) and a gap of 20. With 14
    // above and below, the box is 92 - 28 = 64 high, as tall as the button.
    input.Rect().Stretch(Margin, 14, Margin + 160, 14);
    SceneObject& hint = UiBuilder::QuietLabel(input, "Placeholder", "Write a reply...", Style {}, TextAnchor::MiddleLeft, Theme::MutedInk);
    hint.Rect().Stretch(16, 4, 16, 4);
    // As in KeyboardInput, the button's caption becomes the typed text and must be named "Text".
    // Here it is centred in height and shrinks to as little as 12, since the box doesn't grow with
    // a long reply.
    SceneObject& typed = *input.Find("Text");
    typed.Rect().Stretch(16, 4, 16, 4);
    TextOf(typed).alignment = TextAnchor::MiddleLeft;
    TextOf(typed).fontStyle = FontStyle::Normal;
    TextOf(typed).color = Theme::Ink;
    TextOf(typed).raycastTarget = false;
    TextOf(typed).richText = false;
    TextOf(typed).resizeTextForBestFit = true;
    TextOf(typed).resizeTextMinSize = 12;
    TextOf(typed).resizeTextMaxSize = Theme::BodySize;
    SceneObject& send = UiBuilder::Button(replyBar, "SubmitBtn", "Send", {}, ButtonStyle::Primary, {140, 64});
    send.Rect().Place({1, 0.5f}, {140, 64}, {-Margin, 0}, {1, 0.5f});

    SceneObject& area = panel.CreateChild("ReplyArea");
    // The list begins 88 + 92 + 8 = 188 below the page's top: under the bar, the reply bar and a
    // gap of 8.
    area.Rect().Stretch(0, 0, 0, BarHeight + ReplyBar + 8);
    ScrollView list = UiBuilder::Scroll(area, "ReplyList");
    list.root.Rect().Stretch();
    // The template hangs on the list's root and not on its content, which keeps it apart from the
    // rows that fill the content.
    SceneObject& rowTemplate = ReplyTemplate(list.root);
    // The bar over the list's rows as they scroll under it.
    bar.SetAsLastSibling();
    // Only the page is switched off; its holder stays active. The cap and the ground are children
    // of the page and so come and go with it.
    panel.SetActive(false);

    ui.detailsPostPanel = &panel;
    ui.childPostsScrollViewContent = &list.content;
    ui.forumReplyTemplate = &rowTemplate;
    ui.replyText = &TextOf(typed);
    ui.replySubmitBtn = &send;
}

// Builds three cards by the same steps: card, title, rows, buttons, then the overlay stored in
// `ui`. BuildKeyboardAndSound reads createNewPostPanel, so this has to run before it.
void BuildPostPanels(SceneObject& canvas, ForumUI& ui)
{
    SceneObject& create = Card(canvas, "CreateNewPostPanel", {CardWidth, 440}, CardPlace::Top);
    CardTitle(create, "New topic");
    ui.forumCreateTitleText = &KeyboardInput(create, "CustomIFForPostTitle", "Title", 70, 64);
    // The title field ends at 70 + 64 = 134, so 146 leaves a gap of 12. The details end at 342,
    // which leaves 98 of the card's 440 for the buttons.
    ui.forumCreateDetailsText = &KeyboardInput(create, "CustomIFForPostDetails", "What would you like to say?", 146, 196);
    const CardButtons createButtons = Buttons(create, "Post");
    createButtons.submit.OnClick.Subscribe(ui, &ForumUI::CreateNewPostSubmitBtnClick);
    createButtons.cancel.OnClick.Subscribe(ui, &ForumUI::CreateNewPostCancelBtnClick);
    ui.createNewPostPanel = create.Parent();

    SceneObject& edit = Card(canvas, "EditPostPanel", {CardWidth, 440}, CardPlace::Top);
    CardTitle(edit, "Edit the post");
    ui.editForumTitleText = &KeyboardInput(edit, "CustomIFForEditPostTitle", "Title", 70, 64);
    ui.editForumDetailsText = &KeyboardInput(edit, "CustomIFForEditPostDetails", "What would you like to say?", 146, 196);
    Buttons(edit, "Save");
    ui.editPostPanel = edit.Parent();

    SceneObject& report = Card(canvas, "ReportPanel", {CardWidth, 360}, CardPlace::Centre);
    CardTitle(report, "Report this post");
    // The dropdown is created with an empty list of options, so they have to be filled in before
    // there is anything to choose.
    SceneObject& reasons = UiBuilder::Dropdown(report, "ReportOptions", {}, {FieldWidth, Theme::ControlHeight});
    Row(reasons, 74, FieldWidth, Theme::ControlHeight);
    SceneObject& explain = UiBuilder::InputField(
        report, "OtherExplainReportIF", "Tell us what is wrong", InputField::ContentType::Standard, {FieldWidth, Theme::ControlHeight});
    Row(explain, 152, FieldWidth, Theme::ControlHeight);
    // The field starts hidden while its row, 152 below the top, stays reserved, so showing it
    // doesn't shift the dropdown or the buttons.
    explain.SetActive(false);
    Buttons(report, "Report");
    ui.reportPanel = report.Parent();
    ui.reportOptions_dropdown = reasons.GetComponent<Dropdown>();
    reasons.GetComponent<Dropdown>()->OnValueChanged.Subscribe(ui, &ForumUI::ChooseOptionFromReportDropDownOptionDone);
    ui.OtherExplainReportIF = explain.GetComponent<InputField>();
}

void BuildFindFriendPanel(SceneObject& canvas, ForumUI& ui)
{
    SceneObject& panel = UiBuilder::Panel(canvas, "FindFriendPanel", Theme::Background);
    ImageOf(panel).sprite = nullptr;
    PanelBar(panel, "Find friends", "FindFriendBackBtn").OnClick.Subscribe(ui, &ForumUI::FindFrindBackBtnClick);
    // The field and its button share this object, which also carries the Form that names the
    // button as its submit button. It spans 100 to 164 below the panel's top, and the list starts
    // at 176.
    SceneObject& search = panel.CreateChild("FriendSearch");
    search.Rect().SetAnchors({0, 1}, {1, 1});
    search.Rect().SetPivot({0.5f, 1});
    search.Rect().SetSizeDelta({-2 * Margin, 64});
    search.Rect().SetAnchoredPosition({0, -BarHeight - 12});
    SceneObject& field = UiBuilder::InputField(search, "FriendSearchIF", "Search by name", InputField::ContentType::Standard, {400, 64});
    // The right inset is the button's 64 and a gap of 8.
    field.Rect().Stretch(0, 0, 64 + 8, 0);
    SceneObject& button = UiBuilder::IconButton(search, "FriendSearchBtn", "search", 64, Theme::Accent, Theme::Ink);
    button.Rect().Place({1, 0.5f}, {64, 64}, {0, 0}, {1, 0.5f});
    search.AddComponent<Form>().submitButton = &ButtonOf(button);
    ButtonOf(button).OnClick.Subscribe(ui, &ForumUI::FriendSearchBtnClick);
    SceneObject& area = panel.CreateChild("UserArea");
    area.Rect().Stretch(0, 0, 0, BarHeight + 88);
    ScrollView list = UiBuilder::Scroll(area, "UserList");
    list.root.Rect().Stretch();
    SceneObject& rowTemplate = UserRowTemplate(list.root);
    panel.SetActive(false);

    ui.findFriendPanel = &panel;
    ui.friendSearchIF = field.GetComponent<InputField>();
    ui.friendListObjTemplate = &rowTemplate;
    ui.userPanelForFriendScrollViewContent = &list.content;
    // The template's "UserTypeIconImg" has no sprite of its own; these two are handed over as the
    // marks for the sign-in.
    ui.facebookIconSpt = Theme::Icon("facebook");
    ui.googleIconSpt = Theme::Icon("google");
}

void BuildProfilePanel(SceneObject& canvas, ForumUI& ui)
{
    SceneObject& card = Card(canvas, "ProfilePanel", {CardWidth, 680}, CardPlace::Centre);
    SceneObject& close = UiBuilder::IconButton(card, "ProfileBackBtn", "close", 52, Theme::SurfaceAlt, Theme::Ink);
    close.Rect().Place({1, 1}, {52, 52}, {-12, -12}, {1, 1});
    ButtonOf(close).OnClick.Subscribe(ui, &ForumUI::ProfileBackBtn);

    constexpr float Picture = 140;
    SceneObject& mask = card.CreateChild("ProfileImgMask");
    mask.Rect().Place({0, 1}, {Picture, Picture}, {24, -24}, {0, 1});
    // The mask's own graphic is not drawn, so the plate supplies the ground that shows while there
    // is no picture or where it is transparent. The order is plate, picture, cutout, the last
    // hiding the corners.
    mask.AddComponent<Mask>().showMaskGraphic = false;
    UiBuilder::Image(mask, "Plate", nullptr, Theme::SurfaceAlt, {Picture, Picture}).Rect().Stretch();
    SceneObject& picture = UiBuilder::Image(mask, "ProfileImg", nullptr, Color::White(), {Picture, Picture});
    picture.Rect().Stretch();
    SceneObject& cutout = UiBuilder::Image(mask, "Cutout", SpriteLibrary::Get("round_cutout"), Theme::Surface, {Picture, Picture});
    cutout.Rect().Stretch();
    for (SceneObject* part : {mask.FindChild("Plate"), &picture, &cutout})
        UiBuilder::NoHits(*part);

    // 24 + 140 + 24 = 188: the texts start to the right of the picture. In the 660 wide card they
    // get 660 - (188 + 76) = 396 and end at 584, 12 short of the close button, which starts at
    // 596.
    const float left = 24 + Picture + 24;
    auto line = [&](const char* name, const Style& style, Color color, FontStyle weight, float y, float height) -> Text& {
        SceneObject& label = UserText(card, name, style, color, weight);
        label.Rect().SetAnchors({0, 1}, {1, 1});
        label.Rect().SetPivot({0, 1});
        label.Rect().SetSizeDelta({-(left + 76), height});
        label.Rect().SetAnchoredPosition({left, y});
        // Returning a reference is fine here, since the label belongs to the card and outlives the
        // lambda's call.
        return TextOf(label);
    };
    Text& name = line("UserNameText", Style {}.Font(30), Theme::Ink, FontStyle::Bold, -28, 40);
    name.wrap = false;
    Text& place = line("LocationText", Small, Theme::MutedInk, FontStyle::Normal, -72, 28);
    place.wrap = false;
    Text& about = line("AboutMeText", Small, Theme::Ink, FontStyle::Normal, -106, 100);
    about.resizeTextForBestFit = true;
    about.resizeTextMinSize = 12;
    about.resizeTextMaxSize = Small.FontSize();

    // The badges under the picture: fire, social, level; hidden until a profile has them.
    constexpr float Badge = 56;
    Image* badges[3];
    // The order of the names fixes what each index of `badges` means, and the assignments to `ui`
    // at the end rely on it: 0 is fire, 1 social, 2 level.
    static constexpr const char* BadgeNames[] = {"FireBadgeImg", "SocialBadgeImg", "LevelBadgeImg"};
    for (int i = 0; i < 3; ++i) {
        SceneObject& badge = UiBuilder::Image(card, BadgeNames[i], nullptr, Color::White(), {Badge, Badge});
        // The badges begin at 24, 92 and 160, 68 apart, and 24 + 140 + 24 = 188 below the card's
        // top.
        badge.Rect().Place({0, 1}, {Badge, Badge}, {24 + (Badge + 12) * static_cast<float>(i), -24 - Picture - 24}, {0, 1});
        ImageOf(badge).preserveAspect = true;
        UiBuilder::NoHits(badge);
        badge.SetActive(false);
        badges[i] = &ImageOf(badge);
    }

    // The gallery: one picture in view, the pager either side of it.
    SceneObject& gallery = card.CreateChild("Gallery");
    // Pivoted at its middle: the strip's local (x, 0) puts a picture in view.
    gallery.Rect().Place({0.5f, 0}, GalleryView, {0, 40 + GalleryView.y / 2});
    // The mask keeps the neighbouring pictures of the strip out of sight. Its graphic is drawn, so
    // the image's colour fills the space around a picture that doesn't cover the view.
    gallery.AddComponent<Mask>().showMaskGraphic = true;
    gallery.AddComponent<Image>().color = Theme::SurfaceAlt;
    ImageOf(gallery).raycastTarget = false;
    SceneObject& strip = gallery.CreateChild("GalleryStrip");
    strip.Rect().SetSizeDelta({GalleryView.x, GalleryView.y});
    strip.Rect().SetLocalPosition({0, 0});
    // Beside the strip, which the gallery empties: never one of its pictures.
    SceneObject& thumbnail = UiBuilder::Image(card, "GalleryImgTemplate", nullptr, Color::White(), {GalleryView.x - 20, GalleryView.y - 10});
    ImageOf(thumbnail).preserveAspect = true;
    UiBuilder::NoHits(thumbnail);
    // Put on the template so that each copy made from it carries the component already.
    thumbnail.AddComponent<GalleryImgProperty>();
    thumbnail.SetActive(false);
    SceneObject& previous = UiBuilder::IconButton(card, "GalleryPreviousBtn", "arrow_left", 52, Theme::Primary, Theme::OnPrimary);
    // The middle of the button lies 250 + 38 = 288 from the card's, which leaves 12 to the gallery
    // and 16 to the card's edge. Its bottom at 175 - 26 = 149 centres it on the gallery's height.
    previous.Rect().Place({0.5f, 0}, {52, 52}, {-(GalleryView.x / 2 + 38), 40 + GalleryView.y / 2 - 26}, {0.5f, 0});
    SceneObject& next = UiBuilder::IconButton(card, "GalleryNextBtn", "arrow_right", 52, Theme::Primary, Theme::OnPrimary);
    next.Rect().Place({0.5f, 0}, {52, 52}, {GalleryView.x / 2 + 38, 40 + GalleryView.y / 2 - 26}, {0.5f, 0});

    ui.profilePanel = card.Parent();
    ui.userNameText = &name;
    ui.aboutMeText = &about;
    ui.LocationText = &place;
    ui.profileImg = &ImageOf(picture);
    ui.defaultSpt = Theme::Icon("user");
    ui.fireBadgeImg = badges[0];
    ui.socialBadgeImg = badges[1];
    ui.levelBadgeImg = badges[2];
    ui.galleryImgTemplate = &thumbnail;
    ui.galleryImgPanel = &strip;
    ui.gallerNextBtn = &ButtonOf(next);
    ui.galleryPreviousBtn = &ButtonOf(previous);
    ButtonOf(next).OnClick.Subscribe(ui, &ForumUI::GalleryNextBtnClick);
    ButtonOf(previous).OnClick.Subscribe(ui, &ForumUI::GalleryPreviousBtnClick);
}

// Has to run after BuildDetailsPanel and BuildPostPanels, because it copies the panels they stored
// in `ui` into the keyboard's controller; later changes of those fields don't reach it.
void BuildKeyboardAndSound(SceneObject& canvas, ForumUI& ui)
{
    SceneObject& keyboard = VeyariKeyboard::Build(canvas);
    auto& host = keyboard.AddComponent<ForumKeyboardController>();
    host.mainCanvas = &canvas;
    host.detailsPannel = ui.detailsPostPanel;
    // The field holds the overlay, while the controller is given the card inside it, found by the
    // name "Panel". Without a create panel, inputPannel is left as it was.
    if (SceneObject* create = ui.createNewPostPanel.Get())
        host.inputPannel = create->FindChild("Panel");
    // Connected last, when the controller already has its canvas and panels.
    VeyariKeyboard::Connect(keyboard, host);
    ui.keyboardObj = &keyboard;

    SceneObject& player = canvas.CreateChild("ObjAudioPlay");
    player.AddComponent<AudioSource>();
    // The two icons sit on the same object as the audio source, so the one pointer in `ui` leads
    // to both. "sound_off" is also the icon a row's "AudioBtn" starts with.
    auto& icons = player.AddComponent<ActiveSoundObj>();
    icons.audio_play_on_spt = Theme::Icon("sound_on");
    icons.audio_play_off_spt = Theme::Icon("sound_off");
    ui.objAudioPlay = &player;
}

} // namespace ForumSceneParts
