/*
 * Sets up a fill-in question in both layouts and leaves the variant's own work to the chips or the
 * typing component. ShowQuestion picks and shows the panels, then runs the panel setup for the
 * landscape copy and the portrait copy. That setup draws the prompt, has the component build the
 * sentence and binds Submit to the component's judging method. Events from the blanks and chips
 * come back through two forwarders that do nothing off the lesson screen. ConvertToBlankDash,
 * replaceAmbiguous and DestroyChildren are stateless helpers that the typing component calls too.
 */
#include "exercises/FillInBlanksExercise.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "exercises/FillInBlanksChips.h"
#include "exercises/FillInBlanksTyping.h"

using namespace engine;

namespace {

constexpr std::string_view Chips = "mcq";
constexpr std::string_view Typing = "typing";

} // namespace

// The screen is told by its options alone. Without a host the answer is false, so chips are not
// set up and forwarded events are dropped.
bool FillInBlanksExercise::OnLessonScreen() const
{
    ExerciseHost* host = Host();
    return host && host->ScreenOptions().fillInVariants == FillInVariants::ChipsAndTyping;
}

// A frame without a card, or a variant this screen does not handle ("mcq" off the lesson screen
// included), returns before ShowPanels and leaves the display as it was.
void FillInBlanksExercise::ShowQuestion(const std::shared_ptr<const ExerciseFrameObject>& frame)
{
    ExerciseHost* host = Host();
    if (!host || !frame || !frame->questionCardObj)
        return;
    const std::string& variant = TextOrEmpty(frame->questionCardObj->fill_in_the_blank_type);
    SceneObject* panelL = nullptr;
    SceneObject* panelP = nullptr;
    if (variant == Chips && OnLessonScreen()) {
        panelL = host->fill_in_blank_MCQ_L.Get();
        panelP = host->fill_in_blank_MCQ_P.Get();
    } else if (variant == Typing) {
        // The keyboard's Return takes the card to judge from this frame, so it must be the typed
        // question's own.
        host->curretnExerciseFrameObject = frame;
        // The typing setup only appends to these lists. Without the clearing, the former
        // question's blanks would still be judged with the new ones.
        if (auto* typing = GetComponent<FillInBlanksTyping>()) {
            typing->customTextInputObjListL.clear();
            typing->customTextInputObjListP.clear();
        }
        panelL = host->fill_in_blank_Typing_Panel_L.Get();
        panelP = host->fill_in_blank_Typing_Panel_P.Get();
    } else {
        return;
    }
    ShowPanels(panelL, panelP);
    // The typed panels stand in the stages the keyboard raises, which the
    // players' clearing of their exercise areas hides with the rest.
    if (variant == Typing)
        if (auto* typing = GetComponent<FillInBlanksTyping>())
            ShowPanels(typing->landscapePanel.Get(), typing->portraitPanel.Get());
    // A panel that is missing or lacks either child is passed over, and the other layout is still
    // set up.
    for (auto [panel, landscape] : {std::pair {panelL, true}, std::pair {panelP, false}})
        if (panel && panel->Child(1) && panel->Child(2))
            DisplayPanel_of_FillInBlank_Setup(*panel->Child(1), frame, *panel->Child(2), landscape);
}

void FillInBlanksExercise::DisplayPanel_of_FillInBlank_Setup(SceneObject& firstPanel_of_FillInBlank,
    const std::shared_ptr<const ExerciseFrameObject>& displayFrame, SceneObject& secondPanel_of_FillInBlank, bool isLandscape)
{
    ExerciseHost* host = Host();
    CardFaceRenderer* faces = Faces();
    if (!host || !faces || !displayFrame || !displayFrame->questionCardObj)
        return;
    const std::shared_ptr<const CardObj>& card = displayFrame->questionCardObj;
    firstPanel_of_FillInBlank.SetActive(false);
    CardFaceRenderer::ResetBlockForTrueFalse(&firstPanel_of_FillInBlank);
    firstPanel_of_FillInBlank.SetActive(true);
    const CardFaceCodeList list(TextOrEmpty(card->prompt_preview_option));
    faces->FillPanelFace(firstPanel_of_FillInBlank, card, list, FaceKind::Display, SoundPairRule::DoesNotApply, isLandscape);

    // An absent text is an empty one; a text without "[" has no blanks.
    const BlankNotation notation = BlankNotation::Of(TextOrEmpty(card->text_option));
    auto showAnswerPanel = [&] {
        secondPanel_of_FillInBlank.SetActive(true);
        for (std::size_t i = 0; i < secondPanel_of_FillInBlank.ChildCount(); ++i)
            host->SetActiveRecursively(*secondPanel_of_FillInBlank.Child(i), true);
    };
    // Each lambda below holds the card by shared pointer, so a press judges the card this panel
    // was built for, even after the host has moved on to another frame.
    std::function<void()> submit;
    const std::string& variant = TextOrEmpty(card->fill_in_the_blank_type);
    if (variant == Chips && OnLessonScreen()) {
        auto* chips = GetComponent<FillInBlanksChips>();
        if (!chips)
            return;
        if (SceneObject* words = firstPanel_of_FillInBlank.Child(2))
            words->SetActive(true);
        // This builds the chips of both layouts, so the portrait pass rebuilds what the landscape
        // pass made. The prompt, answer panel and Submit are what each pass does for its own
        // layout.
        chips->Fill_In_Blank_MCQ_Word_Setup(notation, displayFrame->fillInBlankOptionList);
        showAnswerPanel();
        submit = Bind(chips, [card](FillInBlanksChips& c) { c.FillInBlank_MCQ_SubmitBtnClick(card); });
    } else if (variant == Typing) {
        auto* typing = GetComponent<FillInBlanksTyping>();
        SceneObject* area = secondPanel_of_FillInBlank.Child(0) ? secondPanel_of_FillInBlank.Child(0)->Child(0) : nullptr;
        if (!typing || !area)
            return;
        showAnswerPanel();
        typing->Fill_In_Blank_Typing_Word_Setup(notation, *area, displayFrame->fillInBlankOptionList);
        // Both layouts' buttons judge the landscape list, which works because typed text is kept
        // the same in both copies of a blank. The list is read at the press, not copied here.
        submit = Bind(typing, [card](FillInBlanksTyping& t) { t.FillInBlank_Typing_SubmitBtnClick(t.customTextInputObjListL, card); });
    } else {
        return; // the answer panel stays hidden and its Submit unbound
    }
    if (SceneObject* button = secondPanel_of_FillInBlank.FindChild("SubmitBtn"))
        if (auto* b = button->GetComponent<Button>()) {
            // The button outlives the question. A handler left from an earlier one would judge its
            // old card on the same press.
            b->OnClick.Clear();
            b->OnClick.Subscribe(*this, std::move(submit));
        }
}

std::string FillInBlanksExercise::BlankCharacterFormationForTyping(std::string_view str) { return BlankNotation::Of(str).Text(); }

std::string FillInBlanksExercise::ConvertToBlankDash(int howmany)
{
    // The sign is tested before the cast, since a negative count would turn into a huge size.
    return howmany > 0 ? std::string(static_cast<std::size_t>(howmany), '_') : std::string();
}

std::string FillInBlanksExercise::replaceAmbiguous(std::string_view text)
{
    std::string folded;
    folded.reserve(text.size());
    // Works on UTF-8 bytes: U+02BC takes two and U+2019 three, so "don’t" shrinks from 7 bytes to
    // 5. Other bytes are copied singly, which keeps longer characters whole because a match can
    // only start at a lead byte.
    for (std::size_t at = 0; at < text.size();) {
        std::string_view rest = text.substr(at);
        if (rest[0] == '`' || rest[0] == '\'') {
            folded += '\'';
            at += 1;
        } else if (rest.starts_with("\u02BC") || rest.starts_with("\u2019")) {
            folded += '\'';
            at += rest.starts_with("\u02BC") ? 2 : 3;
        } else {
            folded += rest[0];
            at += 1;
        }
    }
    return folded;
}

void FillInBlanksExercise::UpdateTypeText_inFillInBlank(SceneObject& obj)
{
    if (auto* typing = GetComponent<FillInBlanksTyping>(); typing && OnLessonScreen())
        typing->UpdateTypeText_inFillInBlank(obj);
}

void FillInBlanksExercise::PlaceTheDragObj_in_ProperPlace(SceneObject& dragObj, Vec2 pointer)
{
    if (auto* chips = GetComponent<FillInBlanksChips>(); chips && OnLessonScreen())
        chips->PlaceTheDragObj_in_ProperPlace(dragObj, pointer);
}

void FillInBlanksExercise::DestroyChildren(SceneObject* object)
{
    if (!object)
        return;
    // Destroying takes effect later, so it is the detaching that lowers ChildCount and ends the
    // loop.
    while (object->ChildCount() > 0) {
        SceneObject* child = object->Child(object->ChildCount() - 1);
        child->SetActive(false);
        child->SetParent(nullptr);
        SceneObject::Destroy(child);
    }
}
