/*
 * Fills the prompt and the option buttons in both layout copies from one frame, then judges a tap.
 * ShowQuestion drives the setup; each option's click handler carries its option and the prompt
 * into CheckingAnswerOnBtnClick_MCQ, which colours the borders and reports to the host. The
 * buttons of right options gather in the host's mcqRightOptionGameObjList across both copies, so
 * that list has to be emptied once per question, before the first answer area is filled.
 */
#include "exercises/MultipleChoiceExercise.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace engine;

void MultipleChoiceExercise::ShowQuestion(const std::shared_ptr<const ExerciseFrameObject>& frame)
{
    ExerciseHost* host = Host();
    if (!host || !frame)
        return;
    SceneObject* panelL = host->multipleChoicePanelL.Get();
    SceneObject* panelP = host->multipleChoicePanelP.Get();
    ShowPanels(panelL, panelP);
    if (panelL && panelL->Child(0))
        PromptOptionSetup_ForMCQ(*panelL->Child(0), *frame, true);
    if (panelP && panelP->Child(0))
        PromptOptionSetup_ForMCQ(*panelP->Child(0), *frame, false);
    // ResponseOptionSetup_ForMCQ appends to this list once per layout. Clearing it there instead
    // would drop the landscape buttons when the portrait area is filled, and they would get no
    // green border.
    host->mcqRightOptionGameObjList.clear();
    if (panelL && panelL->Child(1))
        ResponseOptionSetup_ForMCQ(*panelL->Child(1), *frame);
    if (panelP && panelP->Child(1))
        ResponseOptionSetup_ForMCQ(*panelP->Child(1), *frame);
}

void MultipleChoiceExercise::PromptOptionSetup_ForMCQ(SceneObject& promptParentObj, const ExerciseFrameObject& displayFrame, bool isLandscape)
{
    ExerciseHost* host = Host();
    CardFaceRenderer* faces = Faces();
    if (!host || !faces)
        return;
    promptParentObj.SetActive(true);
    const ExerciseDetailsObject* exercise = host->ExerciseOnScreen();
    const std::shared_ptr<const CardObj>& prompt = displayFrame.questionCardObj;
    const CardFaceCodeList list(host->ScreenOptions().CodeList(prompt ? &prompt->prompt_preview_option : nullptr, exercise ? &exercise->promtetype : nullptr));
    faces->FillPanelFace(promptParentObj, prompt, list, FaceKind::Prompt, SoundPairRule::Applies, isLandscape);
}

void MultipleChoiceExercise::ResponseOptionSetup_ForMCQ(SceneObject& responseObj, const ExerciseFrameObject& displayFrame)
{
    ExerciseHost* host = Host();
    if (!host)
        return;
    // The id list, unlike the list of right buttons, starts again for each answer area. Two cards
    // 7 and 9 thus end as "7,9" after both layouts, not as "7,9,7,9".
    host->experiencecard_ids_for_mcq.clear();
    responseObj.SetActive(true);
    SceneObject* single = responseObj.FindChild("SinglePromtPanel");
    SceneObject* multiple = responseObj.FindChild("MultiplePromtPanel");
    for (SceneObject* container : {single, multiple})
        if (container) {
            host->DeactiveBlock(container);
            container->SetActive(true);
        }
    std::string& ids = host->experiencecard_ids_for_mcq;
    for (std::size_t i = 0; i < displayFrame.respondsOptionList.size(); ++i) {
        const std::shared_ptr<const ResponsCardObj>& option = displayFrame.respondsOptionList[i];
        const CardObj* card = option ? option->respondsCardObj.get() : nullptr;
        if (!card)
            continue;
        // The index is the option's place in the frame's list, not a count of buttons filled: if
        // option 1 has no card, option 2 still asks for index 2.
        SceneObject* button = CardFaceRenderer::ChooseButton(single, multiple, i, OptionCodes(*card));
        if (!button)
            continue;
        if (option->isTrueAnswer)
            host->mcqRightOptionGameObjList.emplace_back(button);
        SetValueOnResponseObj(option, *button, displayFrame.questionCardObj);
        if (TextOrEmpty(card->cardType) == "card") {
            if (!ids.empty())
                ids += ',';
            ids += TextOrEmpty(card->cardId);
        }
    }
}

CardFaceCodeList MultipleChoiceExercise::OptionCodes(const CardObj& card) const
{
    const ExerciseHost* host = Host();
    const ExerciseDetailsObject* exercise = host ? host->ExerciseOnScreen() : nullptr;
    return CardFaceCodeList(host ? host->ScreenOptions().CodeList(&card.responce_preview_option, exercise ? &exercise->responsetype : nullptr)
                                 : std::string_view(TextOrEmpty(card.responce_preview_option)));
}

void MultipleChoiceExercise::SetValueOnResponseObj(
    const std::shared_ptr<const ResponsCardObj>& _responsCardObj, SceneObject& button, const std::shared_ptr<const CardObj>& promtCard)
{
    // Needs an option with a card; ResponseOptionSetup_ForMCQ skips the others before it gets
    // here.
    const CardObj& card = *_responsCardObj->respondsCardObj;
    if (CardFaceRenderer* faces = Faces())
        faces->FillButtonFace(button, card, OptionCodes(card));
    MarkBorder(button, RestingColor);
    auto* control = button.GetComponent<engine::Button>();
    if (!control)
        return;
    // A button serves question after question. With the old handler left in, one tap would also
    // report the previous question's answer.
    control->OnClick.Clear();
    // The option and the prompt are kept alive by shared pointers, while the button is a handle
    // looked up again at the tap, when it may be gone.
    control->OnClick.Subscribe(*this, Bind(this, [option = _responsCardObj, promtCard, tapped = Handle<SceneObject>(button)](MultipleChoiceExercise& self) {
        if (SceneObject* b = tapped.Get())
            self.CheckingAnswerOnBtnClick_MCQ(*option, promtCard, *b);
    }));
}

void MultipleChoiceExercise::CheckingAnswerOnBtnClick_MCQ(
    const ResponsCardObj& _responsCardObj, const std::shared_ptr<const CardObj>& promtCard, SceneObject& clickGameObj)
{
    ExerciseHost* host = Host();
    if (!host)
        return;
    // Runs before the branch on the verdict, so a wrong pick reveals the right options too.
    for (const Handle<SceneObject>& right : host->mcqRightOptionGameObjList)
        if (SceneObject* button = right.Get())
            MarkBorder(*button, RightColor);
    const ExerciseScreenOptions& options = host->ScreenOptions();
    const std::string promptId = options.ReportedCardId(promtCard.get());
    const std::string optionId = options.ReportedCardId(_responsCardObj.respondsCardObj.get());
    if (_responsCardObj.isTrueAnswer) {
        host->currentIncorrectRespondsCard = nullptr;
        host->ExerciseFrameUpdateAPICall(true, promptId, optionId);
        return;
    }
    // The wrong prompt and card are stored before the report, so the host already holds them while
    // ExerciseFrameUpdateAPICall runs.
    host->RememberIncorrectPrompt(promtCard);
    host->currentIncorrectRespondsCard = _responsCardObj.respondsCardObj;
    host->ExerciseFrameUpdateAPICall(false, promptId, optionId);
    MarkBorder(clickGameObj, WrongColor);
}

void MultipleChoiceExercise::MarkBorder(SceneObject& button, Color color)
{
    SceneObject* border = button.FindChild("border");
    if (!border)
        return;
    border->SetActive(true);
    if (auto* image = border->GetComponent<engine::Image>())
        image->color = color;
}
