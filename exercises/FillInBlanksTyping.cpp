/*
 * Builds a sentence whose gaps are typed into, ties each gap to the on-screen keyboard, makes room
 * for the keyboard and judges the typed text. The setup runs once per layout and fills that
 * layout's list of inputs, numbering the blanks from 1; this number pairs the two copies of a
 * blank. Opening the keyboard hands it both copies' labels, and a separate update copies typed
 * text from the shown layout to the other. The return key can therefore judge the landscape list
 * whichever layout is shown. Closing lowers the panel and ends the orientation listener.
 */
#include "exercises/FillInBlanksTyping.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Utf8.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "exercises/FillInBlanksExercise.h"
#include "foundation/OrientationAdjust.h"
#include "foundation/ScreenShape.h"
#include "foundation/WendroCommon.h"
#include "widgets/CustomTextInputHelper.h"
#include "widgets/KeyboardController.h"

using namespace engine;

namespace {

// Counted in letters, with a blank taking its length.
constexpr int LineWidth = 20;
constexpr int SmallFont = 13, LargeFont = 16;
constexpr std::size_t LargeFontFrom = 29; // notation characters

// A handle whose object is gone and an object without the helper both give null, which lookups
// skip and the check counts as a wrong answer.
CustomTextInputHelper* HelperOf(const Handle<SceneObject>& input)
{
    SceneObject* object = input.Get();
    return object ? object->GetComponent<CustomTextInputHelper>() : nullptr;
}

std::string TypedText(const CustomTextInputHelper& helper)
{
    const engine::Text* label = helper.inputText.Get();
    return label ? label->text.Get() : std::string();
}

// The input of `list` with this blank number.
CustomTextInputHelper* SameBlank(const FillInBlanksTyping::Objects& list, int index)
{
    // Matched by the number stored on the input, not by its place in the list, so gone or
    // helperless entries do no harm here.
    for (const Handle<SceneObject>& input : list)
        if (CustomTextInputHelper* helper = HelperOf(input); helper && helper->index == index)
            return helper;
    return nullptr;
}

void SetLabelSize(SceneObject& object, int size)
{
    if (auto* label = object.GetComponent<engine::Text>())
        label->fontSize = size;
}

// Adds to the current place, so a repeated call adds up: twice 80 gives 160. Callers must reset
// the panel or make sure it is raised once; SetLocalY sets an absolute place and can be repeated.
void AddLocalY(SceneObject* panel, float dy)
{
    if (!panel)
        return;
    Vec2 p = panel->Rect().LocalPosition();
    panel->Rect().SetLocalPosition({p.x, p.y + dy});
}

void SetLocalY(SceneObject* panel, float y)
{
    if (!panel)
        return;
    panel->Rect().SetLocalPosition({panel->Rect().LocalPosition().x, y});
}

} // namespace

// Without a host the lesson's kind is the fallback.
KeyboardScreen::Kind FillInBlanksTyping::KeyboardScreenKind() const
{
    ExerciseHost* host = Host();
    return host && host->ScreenOptions().keyboardPlacement == KeyboardPlacement::Review ? Kind::Review : Kind::Lesson;
}

void FillInBlanksTyping::Fill_In_Blank_Typing_Word_Setup(
    const BlankNotation& incomplete_word, SceneObject& parentObj, const RecordList<FillInBlankOptionObj>& optionsList)
{
    ExerciseHost* host = Host();
    SceneObject* letterTemplate = letterPrefab.Get();
    SceneObject* inputTemplate = customTextInputPrefab.Get();
    if (!host || !letterTemplate || !inputTemplate)
        return;
    // The area's name alone picks the layout: any name other than this one fills the portrait
    // list.
    const bool landscape = parentObj.Name() == "FillInBlankAreaL";
    Objects& inputs = landscape ? customTextInputObjListL : customTextInputObjListP;
    const bool wrapped = host->ScreenOptions().typingLayout == TypingLayout::Wrapped;

    SceneObject* area = (landscape ? TypingAreaL : TypingAreaP).Get();
    SceneObject* lineTemplate = (landscape ? TypingContainerL : TypingContainerP).Get();
    if (wrapped && (!area || !lineTemplate)) {
        Log::Error("FillInBlanksTyping: the wrapped layout needs its typing area and line template");
        return;
    }
    std::optional<TypingLines> lines;
    if (wrapped) {
        // The wrapped path turns the template on for copying and off again after the last blank;
        // the flat path leaves its state alone.
        inputTemplate->SetActive(true);
        FillInBlanksExercise::DestroyChildren(area);
        // Must follow the clearing of the area, because the constructor already puts the first
        // line into it.
        lines.emplace(*this, *area, *lineTemplate);
    } else {
        FillInBlanksExercise::DestroyChildren(&parentObj);
    }
    // The glyphs' text size: only the wrapped lines set it.
    const std::optional<int> fontSize = wrapped ? std::optional(incomplete_word.Length() < LargeFontFrom ? SmallFont : LargeFont) : std::nullopt;

    const std::vector<BlankGlyph>& glyphs = incomplete_word.Glyphs();
    const std::vector<int> runs = WordRuns(glyphs);
    std::size_t blanks = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const BlankGlyph& glyph = glyphs[i];
        SceneObject& parent = lines ? lines->Place(glyph, runs[i]) : parentObj;
        if (glyph.kind != BlankGlyph::Kind::Blank) {
            AddLetter(*letterTemplate, parent, glyph, fontSize);
            continue;
        }
        // A blank without an option has the empty answer.
        const FillInBlankOptionObj* option = blanks < optionsList.size() ? optionsList[blanks].get() : nullptr;
        // Appends without clearing, so the list has to be empty when a new question is set up: the
        // check would also walk over leftovers, and one whose input is gone makes the answer
        // wrong.
        inputs.push_back(&AddBlank(*inputTemplate, parent, glyph, option, static_cast<int>(blanks) + 1, fontSize));
        ++blanks;
    }
    if (!lines)
        return;
    inputTemplate->SetActive(false);
    FitTypingPanels(*lines);
}

std::vector<int> FillInBlanksTyping::WordRuns(const std::vector<BlankGlyph>& glyphs)
{
    std::vector<int> runs(glyphs.size(), 0);
    // Walks backwards so that each glyph can add the run of the one after it; a space restarts the
    // sum at 0. With a span of 1 per letter, "to be" gives 2, 1, 0, 2, 1. The test lowers the
    // unsigned index before use, so an empty list is skipped.
    for (std::size_t i = glyphs.size(); i-- > 0;) {
        const bool space = glyphs[i].kind == BlankGlyph::Kind::Letter && glyphs[i].letter == " ";
        runs[i] = space ? 0 : glyphs[i].notationSpan + (i + 1 < glyphs.size() ? runs[i + 1] : 0);
    }
    return runs;
}

FillInBlanksTyping::TypingLines::TypingLines(const FillInBlanksTyping& owner, SceneObject& area, const SceneObject& lineTemplate)
    : m_owner(&owner)
    , m_area(&area)
    , m_template(&lineTemplate)
{
    NewLine();
}

void FillInBlanksTyping::TypingLines::NewLine()
{
    m_line = &m_owner->CopyOf(*m_template, m_area);
    RectTransform& r = m_line->Rect();
    // Read before the anchors change, since the size depends on them.
    const float height = r.Size().y;
    // Stretched over the area's width and hung from its top edge, with the pivot at the line's
    // top, so the offset below is the distance from the top of the area.
    r.SetAnchors({0, 1}, {1, 1});
    r.SetPivot({0.5f, 1});
    r.SetSizeDelta({0, height});
    r.SetAnchoredPosition({0, -height * static_cast<float>(m_count - 1)});
}

SceneObject& FillInBlanksTyping::TypingLines::Place(const BlankGlyph& glyph, int run)
{
    const bool blank = glyph.kind == BlankGlyph::Kind::Blank;
    const int grows = blank ? glyph.length : 1;
    // The run reaches to the end of the word, so the break comes before a word rather than inside
    // it. At width 15 a five-letter word gives 15 + 1 + 5 = 21 and opens a new line; at width 14
    // it gives 20 and stays. For its next letter the width is one more and the run one less, so
    // the sum holds and the word stays together.
    if (m_width + grows + run > LineWidth) {
        ++m_count;
        NewLine();
        m_width = 0; // the glyph that opens a line is not counted
    } else {
        m_width += grows;
    }
    return *m_line;
}

// The last line's height stands for the others, as they are copies of one template.
float FillInBlanksTyping::TypingLines::Height() const { return m_line->Rect().Size().y * static_cast<float>(m_count); }

void FillInBlanksTyping::AddLetter(const SceneObject& letterTemplate, SceneObject& parent, const BlankGlyph& glyph, std::optional<int> fontSize) const
{
    SceneObject& letter = CopyOf(letterTemplate, &parent);
    if (auto* label = letter.GetComponent<engine::Text>())
        label->text = std::string(glyph.letter);
    // No size means the flat layout, where the template's own size is kept.
    if (fontSize)
        SetLabelSize(letter, *fontSize);
}

SceneObject& FillInBlanksTyping::AddBlank(const SceneObject& inputTemplate, SceneObject& parent, const BlankGlyph& glyph,
    const FillInBlankOptionObj* option, int index, std::optional<int> fontSize)
{
    SceneObject& input = CopyOf(inputTemplate, &parent);
    auto* helper = input.GetComponent<CustomTextInputHelper>();
    if (helper) {
        // With an empty answer the blank is right only if its typed text is empty too.
        helper->rightAnswer = option ? TextOrEmpty(option->option_name) : std::string();
        helper->index = index;
        if (InputField* field = helper->typingIF.Get())
            field->OnFocusChanged.Subscribe(*this, [this](bool) { CheckingFocusAnyCustomInput(); });
    }
    // These dashes are the input's own label and give the blank its look: length 3 shows 5
    // underscores. Typed text goes to the helper's separate label.
    if (auto* label = input.GetComponent<engine::Text>())
        label->text = FillInBlanksExercise::ConvertToBlankDash(glyph.length + 2);
    if (fontSize) {
        SetLabelSize(input, *fontSize);
        if (helper && helper->inputText)
            helper->inputText->fontSize = *fontSize;
    }
    if (auto* button = input.GetComponent<Button>()) {
        button->OnClick.Clear();
        button->OnClick.Subscribe(*this, [this, blankInput = Handle<SceneObject>(&input)] {
            SceneObject* tapped = blankInput.Get();
            if (!tapped)
                return;
            // The tap gives the blank's field the focus (the dimming follows it).
            if (auto* h = tapped->GetComponent<CustomTextInputHelper>(); h && h->typingIF)
                h->typingIF->ActivateInputField();
            VirtualKeyboardOpen(*tapped);
        });
    }
    return input;
}

void FillInBlanksTyping::FitTypingPanels(const TypingLines& lines)
{
    // Both panels are sized from the lines of the layout just built, so of the two setup calls the
    // later one decides. Three lines of 40 give 140 in portrait and 160 in landscape.
    for (auto [panel, extra] : {std::pair {TypingPanelP.Get(), 20.0f}, std::pair {TypingPanelL.Get(), 40.0f}})
        if (panel)
            panel->Rect().SetSize({panel->Rect().Size().x, lines.Height() + extra});
}

// These are typingPanelL and typingPanelP, distinct members from the TypingPanelL and TypingPanelP
// that FitTypingPanels sizes; only the first letter differs.
void FillInBlanksTyping::SetTypingPanelsAlpha(float alpha)
{
    for (SceneObject* panel : {typingPanelL.Get(), typingPanelP.Get()})
        if (auto* image = panel ? panel->GetComponent<Image>() : nullptr)
            image->color = Color {1, 1, 1, alpha};
}

void FillInBlanksTyping::VirtualKeyboardOpen(SceneObject& customTextInputObj)
{
    ExerciseHost* host = Host();
    SceneObject* keyboard = keyboardObj.Get();
    auto* tapped = customTextInputObj.GetComponent<CustomTextInputHelper>();
    if (!host || !keyboard || !tapped)
        return;
    // Must be read before the keyboard is shown, or it would be true on each opening and the
    // review's panel would never be raised.
    const bool wasOpen = keyboard->ActiveSelf();
    SetTypingPanelsAlpha(1);
    keyboard->SetActive(true); // the host fits its keys as it is shown
    auto* controller = keyboard->GetComponent<KeyboardController>();
    if (!controller)
        return;
    // Counted in characters, not bytes, so an accented letter counts as one.
    controller->correctAnswerLength = static_cast<int>(Utf8Length(tapped->rightAnswer));
    const bool landscape = ScreenShape::IsWide();
    // The tapped input belongs to the shown layout, so its counterpart is looked up in the other
    // list.
    CustomTextInputHelper* twin = SameBlank(landscape ? customTextInputObjListP : customTextInputObjListL, tapped->index);
    CustomTextInputHelper* landscapeCopy = landscape ? tapped : twin;
    CustomTextInputHelper* portraitCopy = landscape ? twin : tapped;
    // Sorted by layout, not by which copy was tapped: Text gets the landscape label and TextP the
    // portrait one. A missing copy leaves its handle empty.
    controller->Text = landscapeCopy ? landscapeCopy->inputText : Handle<engine::Text>();
    controller->TextP = portraitCopy ? portraitCopy->inputText : Handle<engine::Text>();
    m_open = true;

    if (host->ScreenOptions().keyboardPlacement == KeyboardPlacement::Lesson) {
        // An id of 0 means no listener yet. Moving from blank to blank with the keyboard open
        // keeps the one there is instead of adding another per tap.
        if (m_placementListener == 0)
            m_placementListener = OrientationAdjust::OnOrientationChanged.Subscribe(*this, [this] { ResizeInputPanels(); });
        ResizeInputPanels();
        return;
    }
    // The review: the keys at a fixed scale, the panel raised once per opening.
    if (SceneObject* keys = keyboard->Child(1))
        landscape ? controller->AdjustScale(*keys, 1, 1) : controller->AdjustScale(*keys, 1.6f, 0.55f);
    // The raise below is relative, so tapping a second blank while the keyboard is open must not
    // repeat it.
    if (wasOpen)
        return;
    if (ScreenShape::IsTall()) {
        AddLocalY(portraitPanel.Get(), 80);
    } else if (landscape) {
        Vec2 screen = Device::ScreenSize();
        auto [w, h] = WendroCommon::GetAspectRatio(static_cast<int>(screen.x), static_cast<int>(screen.y));
        // In landscape only a ratio of exactly 19 to 9 raises the panel; other wide screens leave
        // it in place.
        if (w == 19 && h == 9)
            AddLocalY(landscapePanel.Get(), 75);
    }
}

void FillInBlanksTyping::ResetInputPannels()
{
    // Both layouts' panels are reset, not just the shown one, because after a turn the panel that
    // was adjusted is the hidden one.
    for (SceneObject* panel : {portraitPanel.Get(), landscapePanel.Get()}) {
        if (!panel)
            continue;
        RectTransform& r = panel->Rect();
        r.SetLocalPosition({r.LocalPosition().x, 0});
        r.SetLocalScale({r.LocalScale().x, 1});
        r.SetOffsetMin({0, 0});
        r.SetOffsetMax({0, 0});
    }
}

void FillInBlanksTyping::ResizeInputPanels()
{
    // Each pass starts from the base place. The height read below is then the unadjusted one, and
    // the raise does not build up from turn to turn.
    ResetInputPannels();
    SceneObject* keyboard = keyboardObj.Get();
    auto* controller = keyboard ? keyboard->GetComponent<KeyboardController>() : nullptr;
    const float s = controller ? controller->SpaceLeft() : 0;
    if (ScreenShape::IsTall()) {
        if (SceneObject* panel = portraitPanel.Get()) {
            RectTransform& r = panel->Rect();
            // Taken before the offsets change, as they alter the panel's size. A height of 500
            // gives a top offset of 100.
            float h = r.Size().y;
            AddLocalY(panel, 80);
            r.SetLocalScale({0.75f, 0.65f});
            r.SetOffsetMax({r.OffsetMax().x, 0.2f * h});
        }
    } else if (ScreenShape::IsWide()) {
        if (SceneObject* panel = landscapePanel.Get()) {
            RectTransform& r = panel->Rect();
            float h = r.Size().y;
            float screenHeight = Device::ScreenSize().y;
            // The share of the screen that the keyboard leaves, or 0 when the screen height or the
            // controller is missing. With a share of 0.5 and a panel 400 high, the bottom offset
            // is 136 and the top one 20.
            float k = screenHeight > 0 ? s / screenHeight : 0;
            AddLocalY(panel, 75);
            r.SetLocalScale({r.LocalScale().x, 1});
            r.SetOffsetMin({r.OffsetMin().x, 0.68f * h * k});
            r.SetOffsetMax({r.OffsetMax().x, 0.1f * h * k});
        }
    }
    if (controller)
        Log::Debug("keyboard percent: " + std::to_string(controller->percent()));
}

void FillInBlanksTyping::LowerPanel()
{
    // Sets 0 instead of taking the raise back, so it also suits a panel that was never raised. A
    // screen that is not tall counts as landscape.
    if (ScreenShape::IsTall())
        SetLocalY(portraitPanel.Get(), 0);
    else
        SetLocalY(landscapePanel.Get(), 0);
}

void FillInBlanksTyping::StopPlacement()
{
    OrientationAdjust::OnOrientationChanged.Unsubscribe(m_placementListener);
    // Back to 0 so that the next opening in the lesson subscribes again. In the review the id is 0
    // all along.
    m_placementListener = 0;
    m_open = false;
}

void FillInBlanksTyping::VirtualKeyboardDismiss()
{
    SetTypingPanelsAlpha(50.0f / 255);
    LowerPanel();
    StopPlacement();
}

void FillInBlanksTyping::VirtualKeyboardReturnBtnkey()
{
    ExerciseHost* host = Host();
    // Judged before the panel is lowered. Without a current exercise nothing is judged, but the
    // panel still goes down.
    if (host && host->curretnExerciseFrameObject)
        FillInBlank_Typing_SubmitBtnClick(customTextInputObjListL, host->curretnExerciseFrameObject->questionCardObj);
    LowerPanel();
    StopPlacement();
}

void FillInBlanksTyping::FillInBlank_Typing_SubmitBtnClick(const Objects& customTextInputObjList, const std::shared_ptr<const CardObj>& obj)
{
    ExerciseHost* host = Host();
    if (!host || !obj)
        return;
    bool right = true;
    for (const Handle<SceneObject>& input : customTextInputObjList) {
        CustomTextInputHelper* helper = HelperOf(input);
        // Both sides have their apostrophes folded, so "it’s" matches "it's"; otherwise the texts
        // must be equal, spaces and capitals included. The first mismatch settles the answer.
        if (!helper || FillInBlanksExercise::replaceAmbiguous(TypedText(*helper)) != FillInBlanksExercise::replaceAmbiguous(helper->rightAnswer)) {
            right = false;
            break;
        }
    }
    // In the lesson this is empty unless the card's kind is "card"; it is reported as both ids.
    const std::string id = host->ScreenOptions().ReportedCardId(obj.get());
    host->currentIncorrectRespondsCard = nullptr;
    if (!right) {
        host->RememberIncorrectPrompt(obj);
        host->ExerciseFrameUpdateAPICall(false, id, id);
        return;
    }
    if (TextOrEmpty(obj->responce_preview_option).find('a') != std::string::npos)
        host->PlaySoundFromURLUpdated(TextOrEmpty(obj->soundPath), {});
    host->ExerciseFrameUpdateAPICall(true, id, id);
}

// Works out the dimming from all the inputs of the shown layout instead of the event's own value.
// When focus passes from one blank to another, the order of the two events then makes no
// difference.
void FillInBlanksTyping::CheckingFocusAnyCustomInput()
{
    const bool landscape = ScreenShape::IsWide();
    SceneObject* panel = (landscape ? typingPanelL : typingPanelP).Get();
    auto* image = panel ? panel->GetComponent<Image>() : nullptr;
    if (!image)
        return;
    // Dimmed first, and lit again only if a focused field is found.
    image->color = Color {1, 1, 1, 50.0f / 255};
    for (const Handle<SceneObject>& input : landscape ? customTextInputObjListL : customTextInputObjListP)
        if (CustomTextInputHelper* helper = HelperOf(input); helper && helper->typingIF && helper->typingIF->IsFocused()) {
            image->color = Color {1, 1, 1, 1};
            return;
        }
}

void FillInBlanksTyping::UpdateTypeText_inFillInBlank(SceneObject& obj)
{
    auto* source = obj.GetComponent<CustomTextInputHelper>();
    if (!source)
        return;
    // Copies from the shown layout to the hidden one. This keeps the landscape list, which the
    // return key judges, up to date while the user types in portrait.
    CustomTextInputHelper* twin = SameBlank(ScreenShape::IsWide() ? customTextInputObjListP : customTextInputObjListL, source->index);
    if (twin && twin->inputText)
        twin->inputText->text = TypedText(*source);
}

// The orientation event is not this component's own, so its listener, which calls back into this
// object, has to go with it.
void FillInBlanksTyping::OnDestroy() { StopPlacement(); }
