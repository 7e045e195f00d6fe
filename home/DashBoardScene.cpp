#include "home/DashBoardScene.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EscapeDismiss.h"
#include "engine/ui/Form.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/AccessTokenHandler.h"
#include "foundation/OrientationAdjust.h"
#include "home/DashboardController.h"
#include "home/DashboardModel.h"
#include "home/DashboardUI.h"
#include "home/FeedbackController.h"
#include "widgets/SpriteLibrary.h"
#include "widgets/Theme.h"
#include "widgets/TierPictures.h"
#include "widgets/UiBuilder.h"

using namespace engine;

namespace {

constexpr Style Title = Style {}.Font(Theme::TitleSize);
constexpr Style Small = Style {}.Font(Theme::SmallSize);
constexpr Style Heading = Style {}.Font(44);
constexpr float Margin = 16;

// What differs between the two layouts. Positions are from the panel's
// centre; the learn button's own positions are the screen's (DashboardUI).
struct Layout {
    // Ends the object names of the copy, so that the two can be told apart in the tree:
    // "reviewBtn" becomes "reviewBtnL" or "reviewBtnP". Objects are looked up by such paths, as in
    // "Canvas/LandscapePanel/reviewBtnL", so a changed suffix breaks those lookups.
    const char* suffix;
    float headerHeight;
    // Where the learn card is placed at build time, while the review button is still hidden.
    Vec2 learnAlone;
    Vec2 learnSize;
    Vec2 pictureSize; // the learning path picture's, 1.6 to 1 as the pictures are
    Vec2 reviewPosition;
    Vec2 villagePosition;
    Vec2 villageSize;
};

// Landscape: the review button left of the learn card once reviews wait, both
// scaled 0.7 (the card then moved right to (120, -33)). Portrait: the review
// button under the card (then moved up to (0, 60)).
constexpr float ReviewSize = 280;
constexpr Layout Landscape {"L", 96, DashboardUI::LearnAloneL, {520, 420}, {488, 305}, {-200, -12}, {0, -300}, {360, 64}};
constexpr Layout Portrait {"P", 240, DashboardUI::LearnAloneP, {640, 516}, {608, 380}, {0, -250}, {0, -540}, {360, 64}};

// Hands the same object back, so that a child can be found by its old name and renamed in one
// expression.
SceneObject& Named(SceneObject& object, std::string name)
{
    object.SetName(std::move(name));
    return object;
}

struct Header {
    Text& welcome;
    Image& userImage;
    Button& menuButton;
};

// The bar across the top: the greeting and the round profile picture that
// opens the user menu. In portrait it is a tall header with the greeting large.
Header BuildHeader(SceneObject& panel, const Layout& layout)
{
    const std::string s = layout.suffix;
    // The header's height alone picks its form: 96 gives the one-line bar, 240 the tall header.
    const bool tall = layout.headerHeight > 100;
    SceneObject& bar = UiBuilder::Panel(panel, "TopBar" + s, Theme::Primary);
    bar.Rect().Place({0.5f, 1}, {0, layout.headerHeight}, {0, 0}, {0.5f, 1});
    // The bar was placed with a width of 0; with its anchors spread to both top corners it takes
    // the panel's whole width.
    bar.Rect().SetAnchors({0, 1}, {1, 1});
    ImageOf(bar).sprite = nullptr;

    SceneObject& welcome = UiBuilder::Label(bar, "welcomeText" + s, "Welcome !", tall ? Heading : Title, TextAnchor::MiddleLeft, Theme::OnPrimary);
    TextOf(welcome).fontStyle = FontStyle::Bold;
    TextOf(welcome).wrap = false;
    // A long greeting shrinks towards the small size on its one line instead of wrapping. The
    // largest size is that of the style, so a short greeting does not grow beyond it.
    TextOf(welcome).resizeTextForBestFit = true;
    TextOf(welcome).resizeTextMinSize = Theme::SmallSize;
    TextOf(welcome).resizeTextMaxSize = (tall ? Heading : Title).FontSize();
    // A line under the greeting: in the tall header, or under the bar.
    SceneObject& line = UiBuilder::Label(tall ? bar : panel, "Subtitle" + s, "A few minutes of Veyari a day keep your fire burning.", Small,
        TextAnchor::MiddleLeft, tall ? Theme::OnPrimary : Theme::MutedInk);
    TextOf(line).raycastTarget = false;
    if (tall) {
        // Both lines are measured from the bar's lower left corner here. The greeting's box
        // reaches up to 84 + 32 = 116, well below the menu button, whose lower edge is 240 - 80 =
        // 160 above the bottom.
        welcome.Rect().Place({0, 0}, {560, 64}, {40, 84}, {0, 0.5f});
        line.Rect().Place({0, 0}, {640, 40}, {40, 40}, {0, 0.5f});
    } else {
        welcome.Rect().Place({0, 0.5f}, {900, 60}, {40, 0}, {0, 0.5f});
        // The line is a child of the panel here, not of the bar, so its offset has to pass the bar
        // first: -96 - 36 = -132 from the panel's top.
        line.Rect().Place({0, 1}, {900, 40}, {40, -layout.headerHeight - 36}, {0, 0.5f});
    }
    TextOf(welcome).raycastTarget = false;

    // The profile picture shows round: a square picture under a cut-out in the bar's colour.
    constexpr float Avatar = 64;
    SceneObject& menu = UiBuilder::Button(bar, "UserSettingMenuBtn" + s, "", {}, ButtonStyle::Plain, {Avatar + 44, Avatar});
    // The 96 is fixed rather than taken from the layout: (96 - 64) / 2 = 16 centres the button in
    // the landscape bar and keeps it at the same distance from the top in the tall header.
    menu.Rect().Place({1, 1}, {Avatar + 44, Avatar}, {-24, -(96 - Avatar) / 2}, {1, 1});
    SceneObject& placeholder = UiBuilder::Image(menu, "Placeholder", nullptr, Theme::Accent, {Avatar, Avatar});
    placeholder.Rect().Place({0, 0.5f}, {Avatar, Avatar}, {0, 0}, {0, 0.5f});
    UiBuilder::Image(placeholder, "Icon", Theme::Icon("user"), Theme::OnPrimary, {40, 40}).Rect().Place({0.5f, 0.5f}, {40, 40}, {0, -2});
    // Starts fully clear, so the placeholder underneath shows until the picture is given a colour.
    // The cut-out has to be created after it, or it would not cover the picture's corners.
    SceneObject& picture = UiBuilder::Image(menu, "userImg" + s, nullptr, Color::Clear(), {Avatar, Avatar});
    picture.Rect().Place({0, 0.5f}, {Avatar, Avatar}, {0, 0}, {0, 0.5f});
    UiBuilder::Image(menu, "Cutout", SpriteLibrary::Get("round_cutout"), Theme::Primary, {Avatar, Avatar}).Rect().Place({0, 0.5f}, {Avatar, Avatar}, {0, 0}, {0, 0.5f});
    UiBuilder::Image(menu, "Arrow", Theme::Icon("arrow_down"), Theme::OnPrimary, {28, 28}).Rect().Place({1, 0.5f}, {28, 28}, {-4, 0}, {1, 0.5f});
    for (SceneObject* child : {&placeholder, &picture, menu.FindChild("Cutout"), menu.FindChild("Arrow")})
        ImageOf(*child).raycastTarget = false;
    return {TextOf(welcome), ImageOf(picture), ButtonOf(menu)};
}

// The feedback form's button, left of the profile picture, where both
// layouts' bars have it (the bar's top row, from the right): one button on
// the canvas serves both.
Button& BuildFeedbackButton(SceneObject& canvas)
{
    constexpr Vec2 Size {172, 48};
    constexpr float MenuWidth = 64 + 44;
    SceneObject& feedback = UiBuilder::Button(canvas, "FeedbackBtn", "Feedback", {}, ButtonStyle::Plain, Size, Small);
    feedback.Rect().Place({1, 1}, Size, {-24 - MenuWidth - 20, -(96 - Size.y) / 2}, {1, 1});
    ImageOf(feedback).SetSprite(Theme::Rounded());
    ImageOf(feedback).color = Color {1, 1, 1, 0.16f};
    TextOf(*feedback.FindChild("Text")).color = Theme::OnPrimary;
    return ButtonOf(feedback);
}

struct LearnCard {
    Button& button;
    Text& caption;
};

// The learn button: a card with the learning path picture (its second child's
// first child) over a band with the caption.
LearnCard BuildLearnCard(SceneObject& panel, const Layout& layout)
{
    const std::string s = layout.suffix;
    SceneObject& card = UiBuilder::Button(panel, "learnBtn" + s, "Start Learning", {}, ButtonStyle::Secondary, layout.learnSize, Title);
    card.Rect().Place({0.5f, 0.5f}, layout.learnSize, layout.learnAlone);
    ImageOf(card).color = Theme::Surface;

    // Drawn in child order: the band, the picture (a plain tint until it is
    // there), then the caption.
    const float bandHeight = layout.learnSize.y - layout.pictureSize.y - 3 * Margin;
    // The band gets what the picture and three margins (above, between and below) leave of the
    // card's height: 420 - 305 - 48 = 67 in landscape, 516 - 380 - 48 = 88 in portrait.
    SceneObject& band = UiBuilder::Panel(card, "Band", Theme::Primary);
    band.Rect().Place({0.5f, 0}, {layout.learnSize.x - 2 * Margin, bandHeight}, {0, Margin}, {0.5f, 0});
    band.SetSiblingIndex(0);

    SceneObject& frame = card.CreateChild("PathFrame");
    frame.Rect().Place({0.5f, 1}, layout.pictureSize, {0, -Margin}, {0.5f, 1});
    // Comes between the band and the button's own text. The picture is reached by this position,
    // so a child inserted before the frame would break that.
    frame.SetSiblingIndex(1);
    SceneObject& picture = UiBuilder::Image(frame, "PathImage", nullptr, Theme::SurfaceAlt, layout.pictureSize);
    picture.Rect().Stretch();
    for (SceneObject* drawn : {&band, &picture})
        ImageOf(*drawn).raycastTarget = false;

    // The button was created with a child named "Text"; after this line it is found only under its
    // new name.
    SceneObject& caption = Named(*card.FindChild("Text"), "learnBtnText" + s);
    caption.Rect().Place({0.5f, 0}, {layout.learnSize.x - 4 * Margin, bandHeight}, {0, Margin}, {0.5f, 0});
    TextOf(caption).color = Theme::OnPrimary;
    caption.SetAsLastSibling();
    return {ButtonOf(card), TextOf(caption)};
}

// The review button: the fire-day picture itself (a round one), with its caption underneath.
Button& BuildReviewButton(SceneObject& panel, const Layout& layout, const std::shared_ptr<Sprite>& picture)
{
    SceneObject& review = UiBuilder::Button(panel, std::string("reviewBtn") + layout.suffix, "Review", {}, ButtonStyle::Plain, {ReviewSize, ReviewSize}, Title);
    review.Rect().Place({0.5f, 0.5f}, {ReviewSize, ReviewSize}, layout.reviewPosition);
    ImageOf(review).SetSprite(picture);
    ImageOf(review).color = Color::White();
    SceneObject& caption = *review.FindChild("Text");
    // Hung by its top edge from the button's bottom edge, 8 lower, so it lies outside the button's
    // own square and is 80 wider.
    caption.Rect().Place({0.5f, 0}, {ReviewSize + 80, 56}, {0, -8}, {0.5f, 1});
    TextOf(caption).color = Theme::Ink;
    // Hidden from the start; the learn card stands alone until reviews are known to wait.
    review.SetActive(false);
    return ButtonOf(review);
}

Button& BuildVillageButton(SceneObject& panel, const Layout& layout)
{
    SceneObject& village
        = UiBuilder::Button(panel, std::string("villageBtn") + layout.suffix, "Visit the village", {}, ButtonStyle::Secondary, layout.villageSize);
    village.Rect().Place({0.5f, 0.5f}, layout.villageSize, layout.villagePosition);
    SceneObject& icon = UiBuilder::Image(village, "Icon", Theme::Icon("village"), Theme::Primary, {36, 36});
    icon.Rect().Place({0, 0.5f}, {36, 36}, {24, 0}, {0, 0.5f});
    ImageOf(icon).raycastTarget = false;
    // The left inset of 64 keeps the label clear of the icon, which ends at 24 + 36 = 60.
    village.FindChild("Text")->Rect().Stretch(64, 4, 16, 4);
    return ButtonOf(village);
}

// References to parts of the menu, filled by position in BuildMenu's return. Five of them are
// Buttons, so a swapped pair would compile and connect the wrong handlers.
struct Menu {
    SceneObject& panel;
    Text& userName;
    Button& profile;
    Button& setting;
    Button& progress;
    Button& about;
    Button& signOut;
};

// The user menu: a card under the profile picture with the full name,
// Settings, Progress, About and Sign out, over a clear overlay that closes it.
Menu BuildMenu(SceneObject& canvas)
{
    SceneObject& overlay = UiBuilder::Panel(canvas, "UserSettingMenuPanel", Color {0, 0, 0, 0.12f});
    ImageOf(overlay).sprite = nullptr;
    // Makes the whole overlay pressable, so that a press beside the card can close the menu.
    overlay.AddComponent<Button>();
    constexpr float Width = 360, Row = 60;
    SceneObject& card = UiBuilder::Panel(overlay, "Card", Theme::Surface);
    // The height adds up what is stacked below: 12 on top, the 76 high profile row, a line, three
    // rows of 60, a line, the sign-out row and 16 at the bottom, 346 in all. Adding a row or
    // divider means changing this sum too.
    card.Rect().Place({1, 1}, {Width, 12 + 76 + 1 + 3 * Row + 1 + Row + 16}, {-20, -84}, {1, 1});

    // The top edge of the next piece, counted down from the card's top. The row and divider
    // helpers share it and move it on, so the order of their calls is the order on screen: the
    // profile row starts at -12, the first divider at -88, Settings at -89, and Sign out ends at
    // -330.
    float y = -12;
    auto row = [&](const char* name, const char* label, Color ink, float height) -> Button& {
        SceneObject& button = UiBuilder::Button(card, name, label, {}, ButtonStyle::Plain, {Width - 16, height});
        button.Rect().Place({0.5f, 1}, {Width - 16, height}, {0, y}, {0.5f, 1});
        Text& text = TextOf(*button.FindChild("Text"));
        text.alignment = TextAnchor::MiddleLeft;
        text.color = ink;
        text.fontStyle = FontStyle::Normal;
        button.FindChild("Text")->Rect().Stretch(20, 4, 12, 4);
        y -= height;
        return ButtonOf(button);
    };
    auto divider = [&] {
        SceneObject& line = UiBuilder::Panel(card, "Divider", Theme::Line);
        line.Rect().Place({0.5f, 1}, {Width - 40, 1}, {0, y}, {0.5f, 1});
        ImageOf(line).sprite = nullptr;
        y -= 1;
    };
    Button& profile = row("ProfileBtn", "", Theme::Ink, 76);
    // The profile row is made with an empty label, and its text serves as the user's name. The
    // bold style has to be set after the row is made, because the helper sets every row to normal.
    SceneObject& name = Named(*profile.Owner().FindChild("Text"), "userNameTextInSettingMenu");
    TextOf(name).fontStyle = FontStyle::Bold;
    TextOf(name).wrap = false;
    TextOf(name).resizeTextForBestFit = true;
    TextOf(name).resizeTextMinSize = Theme::SmallSize;
    TextOf(name).resizeTextMaxSize = Theme::BodySize;
    divider();
    Button& setting = row("SettingBtn", "Settings", Theme::Ink, Row);
    Button& progress = row("ProgressBtn", "Progress", Theme::Ink, Row);
    Button& about = row("AboutBtn", "About", Theme::Ink, Row);
    divider();
    Button& signOut = row("SignOutBtn", "Sign out", Theme::Danger, Row);
    overlay.SetActive(false);
    return {overlay, TextOf(name), profile, setting, progress, about, signOut};
}

struct FeedbackForm {
    SceneObject& form;
    FeedbackController& controller;
    Button& send;
    Button& cancel;
};

// The feedback form: a card over a dimming overlay that keeps the home
// screen's buttons out of reach, one for both layouts (it fits the portrait
// canvas). Its busy line shows while a request runs and takes no taps: the
// message can still be changed and sent meanwhile.
FeedbackForm BuildFeedbackForm(SceneObject& canvas)
{
    constexpr float Width = 640, Inner = Width - 64;
    SceneObject& card = UiBuilder::PopupWithOverlay(canvas, "feedbackForm", {Width, 600});
    SceneObject& form = *card.Parent();
    auto& controller = form.AddComponent<FeedbackController>();

    float y = -32;
    auto place = [&](SceneObject& object, float height, float gap = 16) {
        object.Rect().Place({0.5f, 1}, {Inner, height}, {0, y}, {0.5f, 1});
        y -= height + gap;
        return &object;
    };
    Text& title
        = TextOf(*place(UiBuilder::QuietLabel(card, "Title", "Send us your feedback", Title, TextAnchor::MiddleLeft, Theme::Ink, FontStyle::Bold), 48, 4));
    title.wrap = false;
    place(UiBuilder::QuietLabel(card, "Subtitle", "What do you like, what do you miss, what went wrong?", Small, TextAnchor::MiddleLeft, Theme::MutedInk), 32);
    SceneObject& message = *place(UiBuilder::InputField(card, "msgIF", "Your message", engine::InputField::ContentType::Standard, {Inner, 176}), 176);
    message.GetComponent<engine::InputField>()->lineType = engine::InputField::LineType::MultiLine;
    message.FindChild("Text Area")->Rect().Stretch(16, 12, 16, 12);
    TextOf(*message.Find("Text Area/Text")).alignment = TextAnchor::UpperLeft;
    TextOf(*message.Find("Text Area/Placeholder")).alignment = TextAnchor::UpperLeft;
    SceneObject& email
        = *place(UiBuilder::InputField(card, "emailIF", "Your e-mail address", engine::InputField::ContentType::Standard, {Inner, Theme::ControlHeight}),
            Theme::ControlHeight);
    SceneObject& toggle = *place(UiBuilder::Toggle(card, "screenShotToggle", "Attach a screenshot of this screen", ToggleStart::Off, {Inner, 48}), 48, 8);
    SceneObject& busy = *place(UiBuilder::QuietLabel(card, "LoadingPanel", "Please wait...", Small, TextAnchor::MiddleLeft, Theme::MutedInk), 32);
    busy.SetActive(false);

    SceneObject& send = UiBuilder::Button(card, "SendBtn", "Send", {}, ButtonStyle::Primary, {200, Theme::ControlHeight});
    send.Rect().Place({1, 0}, {200, Theme::ControlHeight}, {-32, 32}, {1, 0});
    SceneObject& cancel = UiBuilder::Button(card, "CancelBtn", "Cancel", {}, ButtonStyle::Secondary, {200, Theme::ControlHeight});
    cancel.Rect().Place({1, 0}, {200, Theme::ControlHeight}, {-32 - 200 - 16, 32}, {1, 0});
    // Enter in the e-mail field sends, as the form's main button.
    card.AddComponent<engine::Form>().submitButton = &ButtonOf(send);

    controller.msgIF = message.GetComponent<engine::InputField>();
    controller.emailIF = email.GetComponent<engine::InputField>();
    controller.screenShotToggle = toggle.GetComponent<engine::Toggle>();
    controller.loadingPanel = &busy;
    form.SetActive(false);
    return {form, controller, ButtonOf(send), ButtonOf(cancel)};
}

// One layout's copies of the screen's parts.
struct Copies {
    Header header;
    LearnCard learn;
    Button& review;
    Button& village;
};

// The feedback form's buttons and its screenshot switch, for its controller.
void BindFeedback(Button& feedbackButton, const FeedbackForm& feedback)
{
    feedbackButton.OnClick.Subscribe(feedback.controller, &FeedbackController::FeedbackBtnClick);
    feedback.send.OnClick.Subscribe(feedback.controller, &FeedbackController::SentBtnClick);
    feedback.cancel.OnClick.Subscribe(feedback.controller, &FeedbackController::CancelBtnClick);
    feedback.controller.screenShotToggle->OnValueChanged.Subscribe(
        feedback.controller, Bind(feedback.controller, [](FeedbackController& controller, bool) { controller.ScreenShotToggleBtnClick(); }));
}

// The menu's entries; a tap beside them, or Escape, hides it.
void BindMenu(DashboardUI& ui, const Menu& menu)
{
    ButtonOf(menu.panel).OnClick.Subscribe(ui, &DashboardUI::UserSettingMenuHide);
    menu.panel.AddComponent<engine::EscapeDismiss>().OnEscape.Subscribe(ui, &DashboardUI::UserSettingMenuHide); // as a tap beside it
    menu.profile.OnClick.Subscribe(ui, &DashboardUI::ProfileBtnClick);
    menu.setting.OnClick.Subscribe(ui, &DashboardUI::SettingBtnClick);
    menu.progress.OnClick.Subscribe(ui, &DashboardUI::ProgressBtnClick);
    menu.about.OnClick.Subscribe(ui, &DashboardUI::AboutBtnClick);
    menu.signOut.OnClick.Subscribe(ui, &DashboardUI::SignOutBtnClick);
}

} // namespace

void BuildDashBoardScene(Scene& scene)
{
    SceneObject& canvas = UiBuilder::Canvas(scene);
    Twin panels = UiBuilder::Panels(canvas);
    const TierPictures fires = TierPictures::WithBackground();

    auto& ui = canvas.AddComponent<DashboardUI>();
    canvas.AddComponent<DashboardController>();
    auto& model = canvas.AddComponent<DashboardModel>();
    canvas.AddComponent<AccessTokenHandler>();

    const TwinOf<Copies> copies = UiBuilder::Twins(panels, [&](SceneObject& panel, ScreenLayout which) {
        const Layout& layout = which == ScreenLayout::Landscape ? Landscape : Portrait;
        return Copies {BuildHeader(panel, layout), BuildLearnCard(panel, layout), BuildReviewButton(panel, layout, fires.dead), BuildVillageButton(panel, layout)};
    });
    const Copies& l = copies.landscape;
    const Copies& p = copies.portrait;
    Button& feedbackButton = BuildFeedbackButton(canvas);
    Menu menu = BuildMenu(canvas);
    FeedbackForm feedback = BuildFeedbackForm(canvas);
    // The model's busy overlay of its requests, and the screen's own while the
    // first token is awaited at start: apart, so that a picture downloaded
    // meanwhile does not end the wait.
    SceneObject& busy = UiBuilder::LoadingPanel(canvas, "BusyPanel");
    SceneObject& loading = UiBuilder::LoadingPanel(canvas);

    UiBuilder::SetTwin(ui.welcomeTextL, ui.welcomeTextP, l.header.welcome, p.header.welcome);
    UiBuilder::SetTwin(ui.userImgL, ui.userImgP, l.header.userImage, p.header.userImage);
    UiBuilder::SetTwin(ui.learnBtnL, ui.learnBtnP, l.learn.button, p.learn.button);
    UiBuilder::SetTwin(ui.reviewBtnL, ui.reviewBtnP, l.review, p.review);
    UiBuilder::SetTwin(ui.villageBtnL, ui.villageBtnP, l.village, p.village);
    UiBuilder::SetTwin(ui.learnBtnTextL, ui.learnBtnTextP, l.learn.caption, p.learn.caption);
    ui.userSettingMenuPanel = &menu.panel;
    ui.userNameTextInSettingMenu = &menu.userName;
    ui.ultraRevwSpt = fires.ultra;
    ui.highRevwSpt = fires.high;
    ui.mediumRevwSpt = fires.medium;
    ui.lowRevwSpt = fires.low;
    ui.deadRevwSpt = fires.dead;
    ui.loadingPanel = &loading;
    ui.feedbackForm = &feedback.form;
    model.loadingPanel = &busy;

    // Each button acts for the screen while it lives.
    for (const Copies* copy : {&l, &p}) {
        copy->header.menuButton.OnClick.Subscribe(ui, &DashboardUI::UserSettingMenuBtnClick);
        copy->learn.button.OnClick.Subscribe(ui, &DashboardUI::StartLearnBtnClick);
        copy->review.OnClick.Subscribe(ui, &DashboardUI::ReviewBtnClick);
        copy->village.OnClick.Subscribe(ui, &DashboardUI::VillageBtnClick);
    }
    BindFeedback(feedbackButton, feedback);
    BindMenu(ui, menu);

    OrientationAdjust::AddSwitch(canvas, panels.landscape, panels.portrait);
}
