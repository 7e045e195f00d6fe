/*
 * Builds the sign-up screen in code and wires it up. BuildSignUpScene creates the canvas, the
 * decorations of both layouts, the form and the date picker; the form and picker helpers return
 * structs of references to the parts that need wiring. The manager, controller and service then go
 * on the canvas, the manager gets pointers to the inputs and labels, and clicks and focus changes
 * are subscribed to it. Last, the layout switch is told which items belong to landscape and which
 * to portrait.
 */
#include "account/signup/SignUpScene.h"

#include "account/AccountScene.h"
#include "account/signup/SignUpController.h"
#include "account/signup/SignUpService.h"
#include "account/signup/SignupManager.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/LocalDate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Form.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "foundation/DeviceChange.h"
#include "foundation/LayoutAdjust.h"
#include "widgets/UiBuilder.h"

using namespace engine;
using AccountScene::At;
using AccountScene::Body;
using AccountScene::ControlHeight;
using AccountScene::Small;
using AccountScene::Title;

namespace {

constexpr float FormWidth = 760;
constexpr Vec2 FormSize {FormWidth, 900};
// The layout switch puts the form's pivot 226 units right of the canvas's
// centre in both layouts (24 up in landscape, 60 in portrait); with the pivot
// this far right the form's middle is the screen's.
constexpr Vec2 FormPivot {0.5f + 226.0f / FormSize.x, 0.5f};
// The title's height in the panel, and the rows of the form under it.
constexpr float TitleY = 350;
// The distance between the centres of two rows: one control and a gap of 19 units.
constexpr float Step = ControlHeight + 19;
// Two buttons share a row with 20 units between them: (760 - 20) / 2 = 370 each.
constexpr float HalfButton = (FormWidth - 20) / 2;
// The landscape columns beside the card: the logo on the left, what comes
// next on the right.
constexpr float CardWidth = FormWidth + 80;
constexpr float ColumnWidth = 440;
// Half the card, a gap of 60 and half the column: 420 + 60 + 220 = 700 from the canvas's centre.
// The right column so spans 480 to 920, clear of the card's edge at 420; the logo takes the
// mirrored place at -700.
constexpr float ColumnCentre = CardWidth / 2 + 60 + ColumnWidth / 2;

// One input row as wide as the form, centred at height `y` of the panel. The object from
// AccountScene::Field must carry an InputField, as the result is dereferenced at once.
InputField& FormField(SceneObject& panel, std::string name, std::string placeholder, InputField::ContentType type, float y)
{
    return *At(AccountScene::Field(panel, std::move(name), std::move(placeholder), type, FormWidth), y, {FormWidth, ControlHeight}).GetComponent<InputField>();
}

// One part of the shown date. Anchor and pivot are both at the right middle, so `x` is the
// distance of the label's right edge from the field's right edge, negative to the left.
Text& DateLabel(SceneObject& field, std::string name, std::string text, float x, float width)
{
    SceneObject& label = UiBuilder::Label(field, std::move(name), std::move(text), Body, TextAnchor::MiddleCenter, Theme::Ink);
    label.Rect().Place({1, 0.5f}, {width, ControlHeight}, {x, 0}, {1, 0.5f});
    auto& shown = *label.GetComponent<Text>();
    // The label lies over the date-of-birth button and must not catch the tap meant for it.
    shown.raycastTarget = false;
    return shown;
}

// The parts of the form the components need.
struct SignUpForm {
    SceneObject& panel;
    InputField& name;
    InputField& email;
    InputField& password;
    InputField& confirm;
    SceneObject& dateOfBirth;
    Text& month;
    Text& day;
    Text& year;
    SceneObject& next;
    SceneObject& cancel;
};

// The date-of-birth field: drawn as the form's fields are, the chosen date at
// its right; a tap opens the picker.
SceneObject& DateOfBirthField(SceneObject& panel, float y, Text*& month, Text*& day, Text*& year)
{
    // The panel in the line colour shows only as a border: the fill on top is inset by 2 units on
    // each side.
    SceneObject& field = At(UiBuilder::Panel(panel, "DateOfBirthBtn", Theme::Line), y, {FormWidth, ControlHeight});
    SceneObject& fill = UiBuilder::Panel(field, "Fill", Theme::Surface);
    fill.Rect().Stretch(2, 2, 2, 2);
    fill.GetComponent<Image>()->raycastTarget = false;
    auto& button = field.AddComponent<Button>();
    // The button acts on the fill's image, so its visual states leave the border alone.
    button.targetGraphic = fill.GetComponent<Image>();
    SceneObject& caption = UiBuilder::Label(field, "Caption", "Date of birth", Body, TextAnchor::MiddleLeft, Theme::MutedInk);
    caption.Rect().Stretch(18, 0, 300, 0);
    caption.GetComponent<Text>()->raycastTarget = false;
    // The first entries of the picker, as a date of birth left unchosen is sent.
    month = &DateLabel(field, "MonthText", "Jan", -292, 90);
    // Measured from the field's right edge, the month spans -382 to -292, the day -282 to -212 and
    // the year -194 to -70, which leaves the arrow its place at the end. A wider label needs the
    // others moved.
    day = &DateLabel(field, "DayText", "01", -212, 70);
    year = &DateLabel(field, "YearText", std::to_string(LocalDate::Today().year), -70, 124);
    const float side = ControlHeight * 0.4f;
    SceneObject& arrow = UiBuilder::Image(field, "Arrow", Theme::Icon("arrow_down"), Theme::Primary, {side, side});
    arrow.Rect().Place({1, 0.5f}, {side, side}, {-24, 0}, {1, 0.5f});
    arrow.GetComponent<Image>()->raycastTarget = false;
    return field;
}

SignUpForm BuildForm(SceneObject& canvas)
{
    SceneObject& panel = canvas.CreateChild("CommonPanel");
    // The pivot lies 0.797 * 760 = 606 units from the panel's left edge, so at x = 226 the panel
    // spans -380 to 380, centred on the canvas.
    panel.Rect().Place({0.5f, 0.5f}, FormSize, {226, 24}, FormPivot);

    auto& title
        = *At(UiBuilder::Label(panel, "TitleText", "Create your account", Title, TextAnchor::MiddleCenter, Theme::Ink), TitleY, {FormWidth, 90}).GetComponent<Text>();
    title.fontStyle = FontStyle::Bold;
    // The first field sits 1.2 steps under the title and each further row one step lower; the
    // buttons at 6.5 steps stand a little apart from the date row at 5.2.
    InputField& name = FormField(panel, "NameInput", "Name", InputField::ContentType::Standard, TitleY - 1.2f * Step);
    InputField& email = FormField(panel, "EmailInput", "E-mail address", InputField::ContentType::Standard, TitleY - 2.2f * Step);
    InputField& password = FormField(panel, "PasswordInput", "Password", InputField::ContentType::Password, TitleY - 3.2f * Step);
    InputField& confirm = FormField(panel, "ConfirmPasswordInput", "Confirm password", InputField::ContentType::Password, TitleY - 4.2f * Step);
    // Filled by DateOfBirthField, which must run before the return statement dereferences them.
    Text *month = nullptr, *day = nullptr, *year = nullptr;
    SceneObject& dateOfBirth = DateOfBirthField(panel, TitleY - 5.2f * Step, month, day, year);
    const float buttonsY = TitleY - 6.5f * Step;
    // The button centres are (370 + 20) / 2 = 195 units either side of the middle: Cancel spans
    // -380 to -10 and Next 10 to 380, flush with the fields.
    SceneObject& cancel = At(AccountScene::FormButton(panel, "CancelBtn", "Cancel", ButtonStyle::Secondary, {HalfButton, ControlHeight}), buttonsY,
        {HalfButton, ControlHeight}, -(HalfButton + 20) / 2);
    SceneObject& next = At(AccountScene::FormButton(panel, "NextBtn", "Next", ButtonStyle::Primary, {HalfButton, ControlHeight}), buttonsY,
        {HalfButton, ControlHeight}, (HalfButton + 20) / 2);
    // Enter in any field goes on, as on any desktop form.
    panel.AddComponent<engine::Form>().submitButton = next.GetComponent<Button>();
    // Filled by position, so the order must match SignUpForm's members. Swapping two of the same
    // type, such as password and confirm, would still compile.
    return {panel, name, email, password, confirm, dateOfBirth, *month, *day, *year, next, cancel};
}

// The picker: month, day and year side by side, then Cancel and Done.
struct AgePicker {
    // The parent of the picker's box, not the box itself, so that the overlay and the box are
    // handled as one.
    SceneObject& overlay;
    Dropdown& month;
    Dropdown& day;
    Dropdown& year;
    SceneObject& done;
    SceneObject& cancel;
};

// A caption with its drop-down below, both centred on `x`. The drop-down is created without
// entries; they have to come from the component that is given it.
Dropdown& PickerColumn(SceneObject& box, std::string name, std::string caption, float x, float width)
{
    At(UiBuilder::Label(box, name + "Label", std::move(caption), Small, TextAnchor::MiddleLeft, Theme::MutedInk), 85, {width, 50}, x);
    return *At(UiBuilder::Dropdown(box, std::move(name), {}, {width, ControlHeight}, Body), 15, {width, ControlHeight}, x).GetComponent<Dropdown>();
}

AgePicker BuildAgePicker(SceneObject& canvas)
{
    SceneObject& box = UiBuilder::PopupWithOverlay(canvas, "AgePickerPanel", {1000, 520});
    auto& title = *At(UiBuilder::Label(box, "Title", "Date of birth", Title, TextAnchor::MiddleCenter, Theme::Ink), 180, {900, 80}).GetComponent<Text>();
    title.fontStyle = FontStyle::Bold;
    // Centres and widths leave 40 units between columns: month -440 to -140, day -100 to 100, year
    // 140 to 440, inside a box reaching from -500 to 500.
    Dropdown& month = PickerColumn(box, "MonthDropdown", "Month", -290, 300);
    Dropdown& day = PickerColumn(box, "DayDropdown", "Day", 0, 200);
    Dropdown& year = PickerColumn(box, "YearDropdown", "Year", 290, 300);
    SceneObject& cancel
        = At(AccountScene::FormButton(box, "CancelBtn", "Cancel", ButtonStyle::Secondary, {380, ControlHeight}), -150, {380, ControlHeight}, -205);
    SceneObject& done = At(AccountScene::FormButton(box, "DoneBtn", "Done", ButtonStyle::Primary, {380, ControlHeight}), -150, {380, ControlHeight}, 205);
    // By position again: month, day and year share a type, so a wrong order would go unnoticed by
    // the compiler.
    return {*box.Parent(), month, day, year, done, cancel};
}

// The right-hand column in landscape: the onboarding steps after this one.
SceneObject& NextSteps(SceneObject& canvas)
{
    // A clear panel that only groups the heading and steps, so that the layout switch can treat
    // them as one item.
    SceneObject& column = UiBuilder::Panel(canvas, "StepsL", Color::Clear());
    column.Rect().Place({0.5f, 0.5f}, {ColumnWidth, 420}, {ColumnCentre, 20});
    auto& heading
        = *At(UiBuilder::Label(column, "Heading", "Next, three steps", Body, TextAnchor::MiddleLeft, Theme::Ink), 160, {ColumnWidth, 60}).GetComponent<Text>();
    heading.fontStyle = FontStyle::Bold;
    const char* steps[] = {"1   Choose a learning path", "2   Set your daily pace", "3   Find friends"};
    // The lines stand 70 units apart, at 80, 10 and -60. The count 3 must follow the array's
    // length.
    for (int i = 0; i < 3; ++i)
        At(UiBuilder::Label(column, "Step" + std::to_string(i + 1), steps[i], Small, TextAnchor::MiddleLeft, Theme::MutedInk),
            80 - 70 * static_cast<float>(i), {ColumnWidth, 60});
    return column;
}

} // namespace

// The parts come first, then the components that point to them, then the subscriptions, which need
// the manager to exist.
void BuildSignUpScene(Scene& scene)
{
    SceneObject& canvas = UiBuilder::Canvas(scene, "Canvas", AccountScene::Reference);

    SceneObject& card = UiBuilder::Panel(canvas, "FormCard", Theme::Surface);
    card.Rect().Place({0.5f, 0.5f}, {CardWidth, 940}, {0, 24});
    // Both layouts' logos are created up front, told apart by the suffix "L" or "P"; the lists at
    // the end assign each to its layout.
    SceneObject& logoL = AccountScene::Logo(canvas, "Logo", "L", {0.5f, 0.5f}, {-ColumnCentre, 120}, ColumnWidth);
    SceneObject& steps = NextSteps(canvas);
    SceneObject& logoP = AccountScene::Logo(canvas, "Logo", "P", {0.5f, 1}, {0, -200}, 540);

    SignUpForm form = BuildForm(canvas);
    AgePicker picker = BuildAgePicker(canvas);
    SceneObject& loading = AccountScene::LoadingPanel(canvas);

    auto& manager = canvas.AddComponent<SignupManager>();
    manager.monthDropdown = &picker.month;
    manager.dayDropdown = &picker.day;
    manager.yearDropdown = &picker.year;
    manager.monthText = &form.month;
    manager.dayText = &form.day;
    manager.yearText = &form.year;
    // The manager gets the overlay, so the dimmed background belongs to what it treats as the
    // panel.
    manager.agePickerPanel = &picker.overlay;
    manager.nameIF = &form.name;
    manager.emailIF = &form.email;
    manager.passwordIF = &form.password;
    manager.confirmIF = &form.confirm;
    // The controller finds the service with GetComponent on its own object, so both must be on the
    // canvas; otherwise no request is sent.
    canvas.AddComponent<SignUpController>();
    canvas.AddComponent<SignUpService>().loadingPanel = &loading;

    ButtonOf(form.dateOfBirth).OnClick.Subscribe(manager, &SignupManager::AgePickerBtnClick);
    ButtonOf(form.next).OnClick.Subscribe(manager, &SignupManager::NextBtnClick);
    ButtonOf(form.cancel).OnClick.Subscribe(manager, &SignupManager::CancelBtnClick);
    ButtonOf(picker.done).OnClick.Subscribe(manager, &SignupManager::DatePickerDoneBtnClick);
    ButtonOf(picker.cancel).OnClick.Subscribe(manager, &SignupManager::DatePickerCancelBtnClick);
    for (InputField* field : {&form.name, &form.email, &form.password, &form.confirm})
        field->OnFocusChanged.Subscribe(manager, [&manager](bool focused) {
            // Only gaining focus counts as an input event; leaving a field is ignored.
            if (focused)
                manager.OnInputEvent();
        });

    auto& layout = canvas.AddComponent<LayoutAdjust>();
    layout.currentScene = LayoutAdjust::sceneName::SignUpScene;
    layout.commonPanel = &form.panel;
    // The taglines are looked up by name, so they must be on the canvas by now, and renaming them
    // means changing these lookups too.
    for (SceneObject* item : {&card, &logoL, canvas.FindChild("TaglineL"), &steps})
        layout.landscapeItem.emplace_back(item);
    for (SceneObject* item : {&logoP, canvas.FindChild("TaglineP")})
        layout.portraitItem.emplace_back(item);
    // Connected after both lists are filled, so that a layout switch finds them complete.
    canvas.AddComponent<DeviceChange>().ConnectLayoutSwitch(layout);
}
