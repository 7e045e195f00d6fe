/*
 * Builds the find-friends step as a tree of objects under one canvas and wires it to the
 * components that run it. The shared onboarding frame supplies the panel, the list, Next and Start
 * learning; the search, the Facebook row and the busy note are added to its panel. FindFriendUI
 * gets handles to these controls, and their events are subscribed last, once its fields are
 * filled. Rows are not made here: only a hidden template is, which the screen copies for the users
 * it lists.
 */
#include "account/findfriends/FindFriendsScene.h"

#include "account/findfriends/FindFriendController.h"
#include "account/findfriends/FindFriendModel.h"
#include "account/findfriends/FindFriendUI.h"
#include "account/findfriends/FrinedProperty.h"
#include "account/onboarding/OnboardingScene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "foundation/AccessTokenHandler.h"
#include "widgets/SpriteLibrary.h"
#include "widgets/UiBuilder.h"

using namespace engine;
using OnboardingScene::Body;
using OnboardingScene::PanelWidth;
using OnboardingScene::Small;

namespace {

// The panel from the top: step, title and subtitle (the frame's), the search,
// the Facebook switch, the list, Next and Start learning (the frame's).
constexpr float SearchY = 140;
constexpr float FacebookY = 86;
// A centre and a height: the list spans from -42 + 98 = 56 down to -42 - 98 = -140. The Facebook
// row above it is at most 44 high around 86, so it ends at 64 and leaves 8 free; a taller list or
// row has to respect that.
constexpr OnboardingScene::ListPlace List {-42, 196, true};
constexpr float Inner = PanelWidth - 40; // the controls' width, as Next's
constexpr float SearchButtonWidth = 140;
constexpr float SearchHeight = 52;
constexpr float RowWidth = 640;
constexpr float RowHeight = 46;
constexpr float PictureSide = 36;

// Anchors to the parent's middle, so the positions given here are offsets from the panel's centre,
// with y growing upwards. Returns the object so that a call can wrap its creation.
SceneObject& At(SceneObject& object, Vec2 size, Vec2 position)
{
    object.Rect().Place({0.5f, 0.5f}, size, position);
    return object;
}

// A row: an outlined card with the user's picture (round, the template's
// until theirs arrives), name, account-type icon and the toggle ("+" or
// "--", its label the button's first child), and a FrinedProperty.
SceneObject& RowTemplate(SceneObject& canvas)
{
    // The card is two layers: this panel in the line colour and a fill inset by 2 on each side,
    // which leaves the outline visible.
    SceneObject& row = UiBuilder::Panel(canvas, "FriendRow", Theme::Line);
    row.Rect().Place({0.5f, 1}, {RowWidth, RowHeight});
    // The card and its decorations take no hits, so a tap or drag on them reaches what lies
    // behind; the toggle keeps its own.
    row.GetComponent<Image>()->raycastTarget = false;
    SceneObject& fill = UiBuilder::Panel(row, "Fill", Theme::Surface);
    fill.Rect().Stretch(2, 2, 2, 2);
    UiBuilder::NoHits(fill);
    SceneObject& picture = UiBuilder::Image(row, "Image", SpriteLibrary::Get("avatar"), Color::White(), {PictureSide, PictureSide});
    picture.Rect().Place({0, 0.5f}, {PictureSide, PictureSide}, {10, 0}, {0, 0.5f});
    picture.GetComponent<Image>()->preserveAspect = true;
    // Laid over the picture in the card's colour: any picture shows round.
    SceneObject& round = UiBuilder::Image(picture, "Round", SpriteLibrary::Get("round_cutout"), Theme::Surface, {PictureSide, PictureSide});
    round.Rect().Stretch();
    UiBuilder::NoHits(picture);
    UiBuilder::NoHits(round);
    SceneObject& name = UiBuilder::QuietLabel(row, "Name", "", Body, TextAnchor::MiddleLeft, Theme::Ink, FontStyle::Bold);
    // Across the 640 of a row: picture 10 to 46, name 58 to 508 (640 - 190 = 450 wide), type icon
    // 524 to 548, toggle 564 to 628. Widening one of them means moving its neighbours.
    name.Rect().Place({0, 0.5f}, {RowWidth - 190, RowHeight}, {58, 0}, {0, 0.5f});
    auto& nameText = *name.GetComponent<Text>();
    // Names come from the back end: shown as they are, on one line, a long one smaller.
    nameText.richText = false;
    nameText.wrap = false;
    nameText.resizeTextForBestFit = true;
    nameText.resizeTextMaxSize = nameText.fontSize.Get();
    // Best fit chooses a size between half the body size and the full one, so a short name keeps
    // the full size.
    nameText.resizeTextMinSize = nameText.fontSize.Get() / 2;
    // Has no sprite yet, because the icon depends on the user's account type; FindFriendUI holds
    // the three choices.
    SceneObject& type = UiBuilder::Image(row, "UserTypeImage", nullptr, Color::White(), {24, 24});
    type.Rect().Place({1, 0.5f}, {24, 24}, {-92, 0}, {1, 0.5f});
    UiBuilder::NoHits(type);
    // The label is also state: FriendInviteUpdate adds the user when it reads "+" and removes them
    // otherwise. Label changes must therefore use AddLabel and RemoveLabel.
    SceneObject& invite = UiBuilder::Button(row, "InviteBtn", FindFriendUI::AddLabel, {}, ButtonStyle::Secondary, {64, 34}, Body);
    invite.Rect().Place({1, 0.5f}, {64, 34}, {-12, 0}, {1, 0.5f});
    row.AddComponent<FrinedProperty>();
    row.SetActive(false);
    return row;
}

// The screen's own busy sign, for pictures and pages: a small note over the
// list's foot that takes no taps.
SceneObject& PictureLoading(SceneObject& panel)
{
    SceneObject& note = UiBuilder::Panel(panel, "PictureLoadingPanel", Theme::SurfaceAlt);
    // The list's foot is at -140, so the note's centre is at -118 and its lower edge at -133, just
    // inside the list. It follows List when that changes.
    At(note, {170, 30}, {0, List.y - List.height / 2 + 22});
    UiBuilder::NoHits(note);
    SceneObject& text = UiBuilder::QuietLabel(note, "Text", "Loading...", Small, TextAnchor::MiddleCenter, Theme::MutedInk);
    text.Rect().Stretch();
    note.SetActive(false);
    return note;
}

} // namespace

void BuildFindFriendsScene(Scene& scene)
{
    OnboardingScene::Frame frame
        = OnboardingScene::BuildFrame(scene, {"Step 3 of 3", "Find your friends", "Learn together: add the people you know.", "FriendList", nullptr}, List);
    SceneObject& panel = frame.panel;

    // The 12 is the gap between field and button: the field ends at Inner / 2 - 152 and the button
    // starts at Inner / 2 - 140.
    const float fieldWidth = Inner - SearchButtonWidth - 12;
    SceneObject& search = At(UiBuilder::InputField(panel, "SearchInput", "Search by name", InputField::ContentType::Standard, {fieldWidth, SearchHeight}, Body),
        {fieldWidth, SearchHeight}, {-Inner / 2 + fieldWidth / 2, SearchY});
    SceneObject& searchBtn = At(UiBuilder::Button(panel, "SearchBtn", "Search", {}, ButtonStyle::Primary, {SearchButtonWidth, SearchHeight}, Body),
        {SearchButtonWidth, SearchHeight}, {Inner / 2 - SearchButtonWidth / 2, SearchY});

    SceneObject& facebookLabel = UiBuilder::QuietLabel(panel, "FacebookText", "My Facebook friends", Body, TextAnchor::MiddleLeft, Theme::Ink);
    At(facebookLabel, {300, 40}, {-Inner / 2 + 150, FacebookY});
    SceneObject& facebook = UiBuilder::Image(panel, "FacebookBtn", SpriteLibrary::Get("switch_off"), Color::White(), {58, 36});
    // The label is 300 wide from the left edge, and 29 is half the switch's width, so the switch
    // starts where the label ends.
    At(facebook, {58, 36}, {-Inner / 2 + 300 + 29, FacebookY});
    // A plain image made clickable, so that FindFriendUI can swap its sprite between fbOnSpt and
    // fbOffSpt.
    auto& facebookButton = facebook.AddComponent<Button>();
    facebookButton.targetGraphic = facebook.GetComponent<Image>();
    SceneObject& invite = UiBuilder::Button(panel, "FacebookInviteBtn", "Invite friends", {}, ButtonStyle::Outline, {190, 44}, Small);
    At(invite, {190, 44}, {Inner / 2 - 95, FacebookY});
    // Hidden to match the switch's first state, off, in which the screen offers no invite button.
    invite.SetActive(false);

    // Hangs on the canvas, not in the list's content, whose rows are replaced with each list
    // drawn.
    SceneObject& rowTemplate = RowTemplate(frame.canvas);
    SceneObject& pictureLoading = PictureLoading(panel);

    auto& ui = frame.canvas.AddComponent<FindFriendUI>();
    ui.fbOnSpt = SpriteLibrary::Get("switch_on");
    ui.fbOffSpt = SpriteLibrary::Get("switch_off");
    ui.fbBtn = &facebookButton;
    ui.friendPanelTemplate = &rowTemplate;
    ui.friedPanelScrollViewContent = &frame.content;
    ui.fbInviteBtnObject = &invite;
    ui.fbSpt = SpriteLibrary::Get("type_facebook");
    ui.googleSpt = SpriteLibrary::Get("type_google");
    ui.siteSpt = SpriteLibrary::Get("type_site");
    ui.verticalScrollBar = frame.scrollbar;
    ui.searchIF = search.GetComponent<InputField>();
    ui.loadingPanel = &pictureLoading;
    frame.canvas.AddComponent<FindFriendController>();
    // The model gets the frame's busy sign, while FindFriendUI has the small note: requests and
    // picture downloads can show and hide theirs independently.
    frame.canvas.AddComponent<FindFriendModel>().loadingPanel = &frame.loading;
    frame.canvas.AddComponent<AccessTokenHandler>();

    // Typing filters the users already loaded; the Search button below asks the back end.
    search.GetComponent<InputField>()->OnValueChanged.Subscribe(ui, &FindFriendUI::SearchTextUpdate);
    searchBtn.GetComponent<Button>()->OnClick.Subscribe(ui, &FindFriendUI::SearchFriendsBtnClick);
    // The list's bar follows every move of the list (drag, wheel or bar): its
    // value then is the bar's.
    frame.scroll.OnValueChanged.Subscribe(ui, [&ui](Vec2) {
        // The handle is read anew on each move, and without a bar the move is ignored. A value of
        // 0, the bottom, is what loads the next page.
        if (Scrollbar* bar = ui.verticalScrollBar.Get())
            ui.ScrollbarValueChange(bar->Value());
    });
    facebookButton.OnClick.Subscribe(ui, &FindFriendUI::FacebookOnOffToggoleBtnClick);
    invite.GetComponent<Button>()->OnClick.Subscribe(ui, &FindFriendUI::FacebookInviteFriend);
    frame.next.OnClick.Subscribe(ui, &FindFriendUI::NextBtnClick);
    frame.startLearning.OnClick.Subscribe(ui, &FindFriendUI::StartLearingBtnClick);
    OnboardingScene::ConnectLayout(frame, LayoutAdjust::sceneName::FindFriendsScene);
}
