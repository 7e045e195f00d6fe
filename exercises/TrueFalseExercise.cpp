/*
 * Runs a true/false question on the landscape and portrait panels at once. ShowQuestion fills both
 * card faces and binds both buttons in each panel; a tap then goes to TrueFalseAnswerChecking,
 * which colours the markers in both copies and reports the result to the host. The host is looked
 * up afresh at each stage, and the work is skipped when there is none. The frame travels inside
 * the button listeners, so no question state is kept in this class.
 */
#include "exercises/TrueFalseExercise.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {
constexpr const char* TrueButton = "TrueBtn";
constexpr const char* FalseButton = "FalseBtn";
} // namespace

void TrueFalseExercise::ShowQuestion(const std::shared_ptr<const ExerciseFrameObject>& frame)
{
    ExerciseHost* host = Host();
    if (!host || !frame)
        return;
    SceneObject* panelL = host->trueFalsePanelL.Get();
    SceneObject* panelP = host->trueFalsePanelP.Get();
    ShowPanels(panelL, panelP);
    // Prompt faces come before response faces, landscape before portrait; a missing panel or child
    // is skipped and the rest still get filled.
    for (const bool isPromt : {true, false})
        for (const bool isLandscape : {true, false})
            if (SceneObject* panel = isLandscape ? panelL : panelP; panel && panel->Child(isPromt ? 0 : 1))
                DisplayPanel_of_TrueFalse_Setup(*panel->Child(isPromt ? 0 : 1), *frame, isPromt, isLandscape);
    for (const bool isTrueBtn : {true, false})
        for (SceneObject* panel : {panelL, panelP})
            if (panel)
                BindAnswerButton(*panel, frame, isTrueBtn);
}

void TrueFalseExercise::DisplayPanel_of_TrueFalse_Setup(SceneObject& panel_of_TrueFalse, const ExerciseFrameObject& displayFrame, bool isPromt, bool isLandscape)
{
    CardFaceRenderer* faces = Faces();
    if (!faces)
        return;
    CardFaceRenderer::ResetBlockForTrueFalse(&panel_of_TrueFalse);
    // Done before the card check, so a frame without this card still leaves its panel active.
    panel_of_TrueFalse.SetActive(true);
    const std::shared_ptr<const CardObj>& card = isPromt ? displayFrame.questionCardObj : displayFrame.respondsCardObj;
    if (!card)
        return;
    const CardFaceCodeList list(TextOrEmpty(isPromt ? card->prompt_preview_option : card->responce_preview_option));
    faces->FillPanelFace(panel_of_TrueFalse, card, list, FaceKind::Display, SoundPairRule::Applies, isLandscape);
}

void TrueFalseExercise::BindAnswerButton(SceneObject& panel, const std::shared_ptr<const ExerciseFrameObject>& frame, bool isTrueBtn)
{
    SceneObject* object = panel.FindChild(isTrueBtn ? TrueButton : FalseButton);
    if (!object)
        return;
    // Shown with its label: the lesson's dispatcher hides the panels' descendants first.
    if (ExerciseHost* host = Host())
        host->SetActiveRecursively(*object, true);
    object->SetActive(true);
    // The recursive activation above also turns on the marker, so it must be hidden afterwards or
    // the button would look already judged.
    if (SceneObject* marker = object->Child(0))
        marker->SetActive(false);
    auto* button = object->GetComponent<engine::Button>();
    if (!button)
        return;
    // Drops the previous question's listener; otherwise one tap would also judge the older frames.
    button->OnClick.Clear();
    // The listener holds a shared pointer to the frame, which keeps the cards alive until the next
    // Clear.
    button->OnClick.Subscribe(*this, Bind(this, [frame, isTrueBtn](TrueFalseExercise& self) {
        ExerciseHost* host = self.Host();
        if (!host)
            return;
        // The response card goes before the prompt card. Both have the same type, so the compiler
        // would not notice a swap.
        self.TrueFalseAnswerChecking(frame->isTrue_ForTrueFalse, isTrueBtn, frame->respondsCardObj, frame->questionCardObj,
            host->trueFalsePanelL.Get(), host->trueFalsePanelP.Get());
    }));
}

void TrueFalseExercise::TrueFalseAnswerChecking(bool answer, bool isTrueBtnPress, const std::shared_ptr<const CardObj>& responceCardObj,
    const std::shared_ptr<const CardObj>& promtCardObj, SceneObject* trueFalsePanelL, SceneObject* trueFalsePanelP)
{
    ExerciseHost* host = Host();
    if (!host)
        return;
    // Pressing False is right when the statement is false: false == false.
    const bool right = answer == isTrueBtnPress;
    const char* rightButton = answer ? TrueButton : FalseButton;
    if (right) {
        Mark(trueFalsePanelL, rightButton, RightColor);
        Mark(trueFalsePanelP, rightButton, RightColor);
    } else {
        // The True markers first: green when true is right, else red.
        const Color trueColor = answer ? RightColor : WrongColor;
        // If the answer is true and False was pressed, True turns green and False red; with the
        // answer false and True pressed, the colours swap.
        const Color falseColor = answer ? WrongColor : RightColor;
        for (SceneObject* panel : {trueFalsePanelL, trueFalsePanelP})
            Mark(panel, TrueButton, trueColor);
        for (SceneObject* panel : {trueFalsePanelL, trueFalsePanelP})
            Mark(panel, FalseButton, falseColor);
    }
    const ExerciseScreenOptions& options = host->ScreenOptions();
    const std::string promptId = options.ReportedCardId(promtCardObj.get());
    const std::string responseId = options.ReportedCardId(responceCardObj.get());
    if (right) {
        // The response's sound plays only after a right answer, and only if the card's preview
        // codes include the sound face.
        if (responceCardObj && CardFaceCodeList(TextOrEmpty(responceCardObj->responce_preview_option)).Mentions(CardFaceCode::faceSound))
            host->PlaySoundFromURLUpdated(TextOrEmpty(responceCardObj->soundPath), nullptr);
        host->currentIncorrectRespondsCard = nullptr;
        host->ExerciseFrameUpdateAPICall(true, promptId, responseId);
        return;
    }
    // The missed prompt and response are stored in the host before the wrong answer is reported.
    host->RememberIncorrectPrompt(promtCardObj);
    host->currentIncorrectRespondsCard = responceCardObj;
    host->ExerciseFrameUpdateAPICall(false, promptId, responseId);
}

// Accepts a null panel and skips a missing button or marker, so callers can pass both layouts
// unchecked.
void TrueFalseExercise::Mark(SceneObject* panel, const char* button, Color color)
{
    SceneObject* object = panel ? panel->FindChild(button) : nullptr;
    SceneObject* marker = object ? object->Child(0) : nullptr;
    if (!marker)
        return;
    marker->SetActive(true);
    if (auto* image = marker->GetComponent<engine::Image>())
        image->color = color;
}
