/*
 * Builds the share popups of the lesson and review screens and wires them to a RecordingShare.
 * Small helpers make a hidden card, its title, its rows and its pair of bottom buttons, and the
 * two builders put these together. Control runs one way: each part is created under the canvas,
 * its button clicks are subscribed to methods of the share object, and pointers to the parts are
 * stored in that object's fields. The e-mail panel is the same on both screens, while the forum
 * card gets different inputs on each.
 */
#include "exercises/ShareSceneParts.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Form.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "exercises/RecordingShare.h"
#include "widgets/ForumKeyboardController.h"
#include "widgets/VeyariKeyboard.h"

using namespace engine;

namespace {

constexpr float Margin = 24;
constexpr float Gap = 12;
constexpr float CardWidth = 640;
// 640 - 2 * 24 = 592 canvas units, shared by titles, inputs and the button row so that their edges
// line up.
constexpr float FieldWidth = CardWidth - 2 * Margin;
// The forum card sits at the top, clear of the keyboard in either shape
// (the keys take up to 420 canvas units of a landscape screen).
constexpr float ForumCardHeight = 286;
// With its height of 286 the forum card ends 298 units below the top of the canvas.
constexpr float ForumTop = 12;
constexpr float TitleBoxHeight = 48;
constexpr float DetailsBoxHeight = 80;
// The inputs' rows from the card's top, under its title.
constexpr float FirstInputTop = 62;

// The popup's card, its overlay named `name`, hidden.
SceneObject& Card(SceneObject& canvas, std::string name, Vec2 size)
{
    // The builder returns the card, whose parent is the overlay. Deactivating the parent hides
    // both together, which is why the share object's panel fields hold card.Parent() and not the
    // card.
    SceneObject& card = UiBuilder::PopupWithOverlay(canvas, std::move(name), size);
    card.Parent()->SetActive(false);
    return card;
}

// A line of the card from its top, `height` high, `y` below the top.
void Row(SceneObject& object, float y, float width, float height) { object.Rect().Place({0.5f, 1}, {width, height}, {0, -y}, {0.5f, 1}); }

void Title(SceneObject& card, std::string text, const Style& style)
{
    SceneObject& title = UiBuilder::Label(card, "TitleText", std::move(text), style.Font(Theme::TitleSize), TextAnchor::MiddleCenter);
    // The title fills 16 to 56 units from the card's top, so the first forum input at 62 clears it
    // by 6.
    Row(title, Margin - 8, FieldWidth, 40);
}

// Two buttons side by side along the card's bottom; the submit one is the
// card's main button (Enter in its one-line field presses it).
void Buttons(SceneObject& card, std::string submit, void (RecordingShare::*onSubmit)(), void (RecordingShare::*onCancel)(), RecordingShare& share, const Style& style)
{
    // Each button is (592 - 12) / 2 = 290 wide. Their centres sit (290 + 12) / 2 = 151 to either
    // side of the card's middle, so Cancel covers -296 to -6 and the submit button 6 to 296, flush
    // with the fields above.
    const Vec2 size {(FieldWidth - Gap) / 2, Theme::ControlHeight - 8};
    SceneObject& cancel = UiBuilder::Button(card, "CancelBtn", "Cancel", {}, ButtonStyle::Outline, size, style);
    cancel.Rect().Place({0.5f, 0}, size, {-(size.x + Gap) / 2, Margin - 8}, {0.5f, 0});
    cancel.GetComponent<Button>()->OnClick.Subscribe(share, onCancel);
    SceneObject& send = UiBuilder::Button(card, "SubmitBtn", std::move(submit), {}, ButtonStyle::Primary, size, style);
    send.Rect().Place({0.5f, 0}, size, {(size.x + Gap) / 2, Margin - 8}, {0.5f, 0});
    send.GetComponent<Button>()->OnClick.Subscribe(share, onSubmit);
    card.AddComponent<engine::Form>().submitButton = send.GetComponent<Button>();
}

// Rows are measured from the card's top: the hint ends at 78 + 30 = 108 and the field starts at
// 112.
SceneObject& EmailPanel(SceneObject& canvas, RecordingShare& share, const Style& style)
{
    SceneObject& card = Card(canvas, "emailSharePanel", {CardWidth, 300});
    Title(card, "Share by e-mail", style);
    SceneObject& hint
        = UiBuilder::Label(card, "HintText", "E-mail addresses, separated by commas", style.Font(Theme::SmallSize), TextAnchor::MiddleLeft, Theme::MutedInk);
    Row(hint, 78, FieldWidth, 30);
    SceneObject& field
        = UiBuilder::InputField(card, "EmailIF", "name@example.com", InputField::ContentType::Standard, {FieldWidth, Theme::ControlHeight}, style);
    Row(field, 112, FieldWidth, Theme::ControlHeight);
    Buttons(card, "Send", &RecordingShare::EmailShareSubmitBtnClick, &RecordingShare::EmailShareCancelBtnClick, share, style);
    share.emailSharePanel = card.Parent();
    share.emailIF = field.GetComponent<InputField>();
    return card;
}

// Returns the card with its title only; the caller adds the inputs and then the buttons.
SceneObject& ForumCard(SceneObject& canvas, RecordingShare& share, const Style& style)
{
    SceneObject& card = Card(canvas, "forumSharePanel", {CardWidth, ForumCardHeight});
    // Replaces the popup's own placing: anchor and pivot are both at the top centre, so the card
    // hangs 12 units below the canvas top whatever the screen's height.
    card.Rect().Place({0.5f, 1}, {CardWidth, ForumCardHeight}, {0, -ForumTop}, {0.5f, 1});
    Title(card, "Share in the forum", style);
    share.forumSharePanel = card.Parent();
    return card;
}

// A box standing for an input: tapped, it opens the forum keyboard; its
// "Placeholder" shows while its "Text" is empty.
Text& KeyboardInput(SceneObject& card, std::string_view name, std::string placeholder, float y, float height, const Style& style)
{
    // Created with an empty label, because the label's text object is what will hold the typed
    // text.
    SceneObject& box = UiBuilder::Button(card, std::string(name), "", {}, ButtonStyle::Outline, {FieldWidth, height}, style);
    Row(box, y, FieldWidth, height);
    SceneObject& hint
        = UiBuilder::Label(box, std::string(RecordingShare::PlaceholderName), std::move(placeholder), style, TextAnchor::UpperLeft, Theme::MutedInk);
    hint.Rect().Stretch(16, 8, 16, 8);
    // Neither text takes part in hit testing, so a tap on the words still lands on the box behind
    // them.
    hint.GetComponent<Text>()->raycastTarget = false;
    // Relies on the button builder having made a child named "Text"; the result is dereferenced
    // without a check.
    SceneObject& typed = *box.Find("Text");
    // The same insets as the placeholder's, so typed text appears exactly where the hint stood.
    typed.Rect().Stretch(16, 8, 16, 8);
    auto& text = *typed.GetComponent<Text>();
    // The label starts out styled as a button caption; these settings make it read like input
    // text.
    text.alignment = TextAnchor::UpperLeft;
    text.fontStyle = FontStyle::Normal;
    text.color = Theme::Ink;
    text.raycastTarget = false;
    return text;
}

} // namespace

void ShareSceneParts::BuildLesson(SceneObject& canvas, RecordingShare& share, const Style& style)
{
    SceneObject& choice = Card(canvas, "shareOptionPanel", {CardWidth - 120, 380});
    Title(choice, "Share your recording", style);
    struct Way {
        const char* name;
        const char* label;
        void (RecordingShare::*onClick)();
    };
    // Each button is 8 units shorter than the step of Theme::ControlHeight, which leaves a gap of
    // 8 between them. After the loop y is one step past the last one, so Close, with Gap added,
    // stands 8 + 12 = 20 below it.
    float y = 80;
    for (const Way& way : {Way {"FacebookBtn", "Facebook", &RecordingShare::FacebookShareBtnClick},
             Way {"EmailBtn", "E-mail", &RecordingShare::EmailShareBtnClick}, Way {"ForumBtn", "Forum", &RecordingShare::ForumShareBtnClick}}) {
        SceneObject& button = UiBuilder::Button(choice, way.name, way.label, {}, ButtonStyle::Primary, {360, Theme::ControlHeight - 8}, style);
        Row(button, y, 360, Theme::ControlHeight - 8);
        button.GetComponent<Button>()->OnClick.Subscribe(share, way.onClick);
        y += Theme::ControlHeight;
    }
    SceneObject& close = UiBuilder::Button(choice, "CloseBtn", "Close", {}, ButtonStyle::Outline, {360, Theme::ControlHeight - 8}, style);
    Row(close, y + Gap, 360, Theme::ControlHeight - 8);
    close.GetComponent<Button>()->OnClick.Subscribe(share, &RecordingShare::ShareOptionPanelCloseBtnClick);
    share.shareOptionPanel = choice.Parent();

    EmailPanel(canvas, share, style);

    SceneObject& forum = ForumCard(canvas, share, style);
    share.forumCreateTitleText = &KeyboardInput(forum, RecordingShare::TitleInputName, "Title", FirstInputTop, TitleBoxHeight, style);
    // The details box starts at 62 + 48 + 12 - 2 = 120 and ends at 200, leaving 86 units of the
    // card for the button row.
    share.forumCreateDetailsText
        = &KeyboardInput(forum, RecordingShare::DetailsInputName, "Details", FirstInputTop + TitleBoxHeight + Gap - 2, DetailsBoxHeight, style);
    Buttons(forum, "Post", &RecordingShare::ForumShareSubmitBtnClick, &RecordingShare::ForumShareCancelBtnClick, share, style);

    SceneObject& keyboard = VeyariKeyboard::Build(canvas);
    keyboard.SetName("ForumShareKeyboard");
    // The controller has to exist, with its canvas set, before Connect ties the keyboard to it.
    auto& host = keyboard.AddComponent<ForumKeyboardController>();
    host.mainCanvas = &canvas;
    VeyariKeyboard::Connect(keyboard, host);
    share.keyboardObjForForumShare = &keyboard;
}

// Sets forumTitleIF and forumDetailsIF where the lesson sets forumCreateTitleText and
// forumCreateDetailsText. It leaves shareOptionPanel and keyboardObjForForumShare untouched.
void ShareSceneParts::BuildReview(SceneObject& canvas, RecordingShare& share, const Style& style)
{
    EmailPanel(canvas, share, style);
    SceneObject& forum = ForumCard(canvas, share, style);
    SceneObject& title = UiBuilder::InputField(forum, "ForumTitleIF", "Title", InputField::ContentType::Standard, {FieldWidth, TitleBoxHeight}, style);
    Row(title, FirstInputTop, FieldWidth, TitleBoxHeight);
    SceneObject& details = UiBuilder::InputField(forum, "ForumDetailsIF", "Details", InputField::ContentType::Standard, {FieldWidth, DetailsBoxHeight}, style);
    Row(details, FirstInputTop + TitleBoxHeight + Gap - 2, FieldWidth, DetailsBoxHeight);
    auto& detailsField = *details.GetComponent<InputField>();
    // Details may run over several lines; the title stays a one-line field.
    detailsField.lineType = InputField::LineType::MultiLine;
    Buttons(forum, "Post", &RecordingShare::ForumShareSubmitBtnClick, &RecordingShare::ForumShareCancelBtnClick, share, style);
    share.forumTitleIF = title.GetComponent<InputField>();
    share.forumDetailsIF = &detailsField;
}
