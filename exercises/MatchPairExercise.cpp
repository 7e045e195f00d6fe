/*
 * Builds a match-the-pair question twice, once per layout, and keeps the two copies in step by
 * card id. ShowQuestion fills the button lists and wires the taps; after that the focused prompt's
 * card and its two handles are the state that focusing, judging and moving on share. A tapped
 * response is judged against that prompt, the prompt is closed in both layouts, and the result
 * goes to the host. AnswerNotReported can reopen what was closed until
 * NextFrameHighlighted_InMatchPair drops that record and focuses another prompt.
 */
#include "exercises/MatchPairExercise.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "exercises/MatchPairType.h"
#include "foundation/ScreenShape.h"

using namespace engine;

namespace {

// Accepts null and then returns null, so callers can pass the result of a handle or a search
// without testing it first.
engine::Button* ButtonOf(SceneObject* item) { return item ? item->GetComponent<engine::Button>() : nullptr; }

// The item buttons of a column: child 0 the single container, child 1 the multiple one.
struct Containers {
    SceneObject* single;
    SceneObject* multiple;
};
Containers ContainersOf(SceneObject& column) { return {column.Child(0), column.Child(1)}; }

} // namespace

void MatchPairExercise::ShowQuestion(const std::shared_ptr<const ExerciseFrameObject>& frame)
{
    ExerciseHost* host = Host();
    if (!host || !frame)
        return;
    SceneObject* panelL = host->matchPairPanelL.Get();
    SceneObject* panelP = host->matchPairPanelP.Get();
    ShowPanels(panelL, panelP);
    // The record names buttons that this question is about to reuse; kept, it would let a later
    // AnswerNotReported enable them on behalf of the previous question.
    m_closedByLastAnswer.clear();
    promtObjList_ForMatchPairL.clear();
    promtObjList_ForMatchPairP.clear();
    // Focusing a prompt looks its copy up in the list of the layout off
    // screen, so that column is built first.
    const bool wide = ScreenShape::IsWide();
    // In landscape this gives portrait first, then landscape. Each setup focuses its own prompt 0
    // and files that button under the layout on screen, so the pass for the visible column has to
    // come last: it leaves one button of each layout in the two selection handles. In the reverse
    // order the landscape handle would end up on a portrait button.
    SceneObject* first = wide ? panelP : panelL;
    SceneObject* second = wide ? panelL : panelP;
    if (first && first->Child(0))
        FirstPanel_of_MatchPair_Setup(*first->Child(0), *frame, !wide);
    if (second && second->Child(0))
        FirstPanel_of_MatchPair_Setup(*second->Child(0), *frame, wide);
    // Order does not matter for the responses: their copies are looked up only when one is tapped,
    // after both columns have been built.
    responseObjList_ForMatchPairL.clear();
    responseObjList_ForMatchPairP.clear();
    if (panelP && panelP->Child(1))
        SencondPanel_of_MatchPair_Setup(*panelP->Child(1), *frame, false);
    if (panelL && panelL->Child(1))
        SencondPanel_of_MatchPair_Setup(*panelL->Child(1), *frame, true);
}

void MatchPairExercise::FirstPanel_of_MatchPair_Setup(SceneObject& column, const ExerciseFrameObject& frame, bool isLandscape)
{
    // A frame without prompts is never judged against the last frame's prompt.
    selectedPromtCard_ForMatchPair = nullptr;
    // Cleared together with the card, so that closing or recolouring "the selected prompt" cannot
    // reach a button of the previous question.
    selectedGameObj_ForMatchPairL = nullptr;
    selectedGameObj_ForMatchPairP = nullptr;
    ResetColumn(column);
    // With eight cards only indices 0 to 5 are built. The index stays the card's position in the
    // list: if card 2 is null, item 2 stays hidden and card 3 still asks for item 3.
    const std::size_t count = std::min(frame.FirstOptionList.size(), MaxPairs);
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<const CardObj>& card = frame.FirstOptionList[i];
        if (!card)
            continue;
        // One code list serves both purposes, choosing the container and drawing the face, so a
        // prompt's button and its content agree.
        const CardFaceCodeList codes = PromptCodes(*card);
        SceneObject* button = PrepareItem(column, i, card, codes);
        if (!button)
            continue;
        // PrepareItem adds the component where it is missing, so the pointer needs no test here.
        // It does not set `responseId`, which only prompts carry.
        button->GetComponent<MatchPairType>()->responseId = TextOrEmpty(card->respondsId);
        MatchThePairOptionSetup(*button, *card, codes);
        (isLandscape ? promtObjList_ForMatchPairL : promtObjList_ForMatchPairP).emplace_back(button);
        if (auto* control = ButtonOf(button)) {
            // The item buttons are reused from question to question. Without this, a tap would
            // also run the handler of an earlier frame, with that frame's card.
            control->OnClick.Clear();
            // The closure holds a shared pointer to the card, which keeps the card alive as long
            // as the handler. The button is held by handle and resolved at the tap; if it no
            // longer resolves, the tap does nothing.
            control->OnClick.Subscribe(*this, Bind(this, [card, tapped = Handle<SceneObject>(button)](MatchPairExercise& self) {
                if (SceneObject* b = tapped.Get())
                    self.FocusObjOnBtnClick_OnPromt_MatchPair(*b, card);
            }));
        }
        // Only list position 0 is focused. If that card is null or has no button, the loop has
        // already moved on, nothing is focused, and responses are ignored until a prompt is
        // tapped.
        if (i == 0)
            FocusObjOnBtnClick_OnPromt_MatchPair(*button, card);
    }
}

void MatchPairExercise::SencondPanel_of_MatchPair_Setup(SceneObject& column, const ExerciseFrameObject& frame, bool isLandscape)
{
    ResetColumn(column);
    const std::size_t count = std::min(frame.SecondOptionList.size(), MaxPairs);
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<const CardObj>& card = frame.SecondOptionList[i];
        if (!card)
            continue;
        // These codes decide only which container the card goes into. They follow the screen's
        // code source and so may differ from the list used for the face below.
        SceneObject* button = PrepareItem(column, i, card, ResponseCodes(*card));
        if (!button)
            continue;
        // The face follows the card's own list on both screens.
        MatchThePairOptionSetup(*button, *card, CardFaceCodeList(TextOrEmpty(card->responce_preview_option)));
        (isLandscape ? responseObjList_ForMatchPairL : responseObjList_ForMatchPairP).emplace_back(button);
        if (auto* control = ButtonOf(button)) {
            control->OnClick.Clear();
            // The handler carries just the response; the prompt it is judged against is whichever
            // one is focused at the moment of the tap.
            control->OnClick.Subscribe(*this, Bind(this, [card, tapped = Handle<SceneObject>(button)](MatchPairExercise& self) {
                if (SceneObject* b = tapped.Get())
                    self.CheckingResultOnBtnClick(*b, card);
            }));
        }
    }
}

void MatchPairExercise::ResetColumn(SceneObject& column)
{
    column.SetActive(true);
    const Containers containers = ContainersOf(column);
    // Both containers are shown again after their reset, because each card chooses its own
    // container and one column can use items from both.
    for (SceneObject* container : {containers.single, containers.multiple})
        if (container) {
            ResetBlockForMatchPair(container);
            container->SetActive(true);
        }
}

SceneObject* MatchPairExercise::PrepareItem(SceneObject& column, std::size_t index, const std::shared_ptr<const CardObj>& card, const CardFaceCodeList& codes)
{
    const Containers containers = ContainersOf(column);
    SceneObject* button = CardFaceRenderer::ChooseButton(containers.single, containers.multiple, index, codes);
    if (!button)
        return nullptr;
    // A reused button keeps its component, so the card and its id are overwritten each time rather
    // than a second component being added.
    auto* item = button->GetComponent<MatchPairType>();
    if (!item)
        item = &button->AddComponent<MatchPairType>();
    item->cardId = TextOrEmpty(card->cardId);
    item->cardObj = card;
    return button;
}

void MatchPairExercise::ResetBlockForMatchPair(SceneObject* container)
{
    // The host is needed only for the colour. Without one, the items are still hidden and their
    // buttons enabled.
    ExerciseHost* host = Host();
    if (!container)
        return;
    for (std::size_t i = 0; i < container->ChildCount(); ++i) {
        SceneObject& item = *container->Child(i);
        // Clears away the pieces of the previous card's face, so that a picture from it, for
        // example, does not stay beside the text of the next card.
        for (std::size_t j = 0; j < item.ChildCount(); ++j)
            item.Child(j)->SetActive(false);
        if (ButtonOf(&item)) {
            // Answered prompts and rightly picked responses were left disabled by the previous
            // question.
            SetEnabled(&item, true);
            if (host)
                SetColor(&item, host->disableColor);
        }
        item.SetActive(false);
    }
    container->SetActive(false);
}

void MatchPairExercise::MatchThePairOptionSetup(SceneObject& button, const CardObj& card, const CardFaceCodeList& codes)
{
    if (CardFaceRenderer* faces = Faces())
        faces->FillButtonFace(button, card, codes);
}

void MatchPairExercise::FocusObjOnBtnClick_OnPromt_MatchPair(SceneObject& button, const std::shared_ptr<const CardObj>& card)
{
    ExerciseHost* host = Host();
    if (!host || !card)
        return;
    // Dims the whole of both lists before lighting the new pair, so the previous focus needs no
    // separate bookkeeping to be undone.
    for (const ButtonList* list : {&promtObjList_ForMatchPairL, &promtObjList_ForMatchPairP})
        for (const Handle<SceneObject>& prompt : *list)
            SetColor(prompt.Get(), host->disableColor);
    selectedPromtCard_ForMatchPair = card;
    const auto* item = button.GetComponent<MatchPairType>();
    const std::string_view cardId = item ? std::string_view(item->cardId) : std::string_view(TextOrEmpty(card->cardId));
    const bool wide = ScreenShape::IsWide();
    // `button` is taken to belong to the layout on screen, so it is stored directly and only its
    // copy in the other layout is searched for. When the search fails, that handle becomes null
    // and later colour and enable calls pass over it.
    if (wide) {
        selectedGameObj_ForMatchPairL = &button;
        selectedGameObj_ForMatchPairP = FindSelectedGameObj_InPromptPanel_ForMatchPair(promtObjList_ForMatchPairP, cardId);
    } else {
        selectedGameObj_ForMatchPairP = &button;
        selectedGameObj_ForMatchPairL = FindSelectedGameObj_InPromptPanel_ForMatchPair(promtObjList_ForMatchPairL, cardId);
    }
    SetColor(selectedGameObj_ForMatchPairL.Get(), host->enableColor);
    SetColor(selectedGameObj_ForMatchPairP.Get(), host->enableColor);

    // The sound is tied to the button of the visible copy. A face without a sound child gives an
    // empty handle, and the sound is still requested if the codes ask for it.
    SceneObject* shown = (wide ? selectedGameObj_ForMatchPairL : selectedGameObj_ForMatchPairP).Get();
    SceneObject* sound = shown ? shown->FindChild(CardFaceCode::SoundChild) : nullptr;
    const Handle<engine::Button> soundButton(sound ? sound->GetComponent<engine::Button>() : nullptr);
    PromptCodes(*card).EachEntry([&](std::string_view entry) {
        if (entry == CardFaceCode::faceSound)
            host->PlaySoundFromURLUpdated(TextOrEmpty(card->soundPath), soundButton);
    });
}

SceneObject* MatchPairExercise::FindSelectedGameObj_InPromptPanel_ForMatchPair(const ButtonList& list, std::string_view cardId)
{
    for (const Handle<SceneObject>& entry : list)
        if (SceneObject* button = entry.Get())
            if (const auto* item = button->GetComponent<MatchPairType>(); item && item->cardId == cardId)
                return button;
    // Not fatal: the callers hand the null on to SetColor, SetEnabled or a handle, and the layout
    // on screen goes on working alone.
    Log::Warning("MatchPairExercise: no item with the card id \"" + std::string(cardId) + "\" in the other layout; its copy is left as it is");
    return nullptr;
}

void MatchPairExercise::CheckingResultOnBtnClick(SceneObject& button, const std::shared_ptr<const CardObj>& card)
{
    ExerciseHost* host = Host();
    if (!host || !card)
        return;
    // A local shared pointer keeps the prompt alive to the end of the judgement, even if one of
    // the host calls leads to another prompt being focused.
    const std::shared_ptr<const CardObj> prompt = selectedPromtCard_ForMatchPair;
    if (!prompt) {
        Log::Debug("MatchPairExercise: a response tapped while no prompt is focused is ignored");
        return;
    }
    // The match is by id, not by position: a prompt whose `respondsId` is "12" accepts the
    // response card with `cardId` "12", wherever it stands in its column.
    const bool right = TextOrEmpty(card->cardId) == TextOrEmpty(prompt->respondsId);
    const ExerciseScreenOptions& options = host->ScreenOptions();
    const std::string promptId = ReportedPromptId(options, *prompt);
    const std::string responseId = options.ReportedCardId(card.get());
    // Starts with the prompt's two copies, which close whatever the verdict. A right answer adds
    // the response's two copies, so the record holds two handles after a wrong answer and four
    // after a right one.
    m_closedByLastAnswer = {selectedGameObj_ForMatchPairL, selectedGameObj_ForMatchPairP};
    if (right) {
        if (ResponseCodes(*card).Mentions(CardFaceCode::faceSound))
            host->PlaySoundFromURLUpdated(TextOrEmpty(card->soundPath), nullptr);
        host->currentIncorrectRespondsCard = nullptr;
        SetEnabled(&button, false);
        const bool wide = ScreenShape::IsWide();
        // The same id search works for responses, here in the list of the layout off screen. A
        // null twin may go into the record, since SetEnabled ignores it when the record is
        // replayed.
        SceneObject* twin = FindSelectedGameObj_InPromptPanel_ForMatchPair(
            wide ? responseObjList_ForMatchPairP : responseObjList_ForMatchPairL, TextOrEmpty(card->cardId));
        SetEnabled(twin, false);
        m_closedByLastAnswer.insert(m_closedByLastAnswer.end(), {engine::Handle<SceneObject>(&button), engine::Handle<SceneObject>(twin)});
    } else {
        // A wrong response stays enabled, because it may be the match of another prompt.
        host->RememberIncorrectPrompt(prompt);
        host->currentIncorrectRespondsCard = card;
    }
    // The prompt has had its one attempt.
    SetEnabled(selectedGameObj_ForMatchPairL.Get(), false);
    SetEnabled(selectedGameObj_ForMatchPairP.Get(), false);
    // Reported last: a report that cannot be sent opens what it closed again.
    host->ExerciseFrameUpdateAPICall(right, promptId, responseId);
}

// Replays the record with the opposite flag. The selected card, the handles and the colours were
// not touched by the judgement, so the prompt is still focused and can be answered at once.
// Clearing the record makes a second call do nothing.
void MatchPairExercise::AnswerNotReported()
{
    for (const engine::Handle<SceneObject>& closed : m_closedByLastAnswer)
        SetEnabled(closed.Get(), true);
    m_closedByLastAnswer.clear();
}

void MatchPairExercise::NextFrameHighlighted_InMatchPair()
{
    ExerciseHost* host = Host();
    if (!host)
        return;
    // From here on the answer stands: AnswerNotReported has nothing left to reopen.
    m_closedByLastAnswer.clear();
    for (SceneObject* selected : {selectedGameObj_ForMatchPairL.Get(), selectedGameObj_ForMatchPairP.Get()}) {
        // The judgement has normally closed both copies already; what changes here is mostly the
        // colour.
        SetEnabled(selected, false);
        SetColor(selected, host->disableColor);
    }
    // One layout is enough to walk, since focusing a prompt also finds and lights its copy. It has
    // to be the visible one, because the focus call files its button under the layout on screen.
    const ButtonList& shown = ScreenShape::IsWide() ? promtObjList_ForMatchPairL : promtObjList_ForMatchPairP;
    for (const Handle<SceneObject>& entry : shown) {
        SceneObject* button = entry.Get();
        const engine::Button* control = ButtonOf(button);
        // The search begins at the top of the list each time, so prompts skipped earlier are
        // returned to: with 0 and 2 answered, prompt 1 comes next. If none is open, nothing is
        // focused.
        if (!control || !control->Interactable())
            continue;
        if (const auto* item = button->GetComponent<MatchPairType>())
            FocusObjOnBtnClick_OnPromt_MatchPair(*button, item->cardObj);
        return;
    }
}

// The landscape list can speak for both layouts because prompts are closed and reopened in pairs.
// An empty list gives false.
bool MatchPairExercise::HasOpenPrompt() const
{
    return std::any_of(promtObjList_ForMatchPairL.begin(), promtObjList_ForMatchPairL.end(), [](const Handle<SceneObject>& entry) {
        const engine::Button* control = ButtonOf(entry.Get());
        return control && control->Interactable();
    });
}

// With `idsOnlyForCardType` set, a prompt whose `cardType` is not "card" reports an empty id.
// Otherwise `pairPromptId` decides: CardId gives the prompt's own id, other values give
// `respondsId`.
std::string MatchPairExercise::ReportedPromptId(const ExerciseScreenOptions& options, const CardObj& prompt)
{
    if (options.idsOnlyForCardType && TextOrEmpty(prompt.cardType) != "card")
        return {};
    // The review screen names the prompt by the id of its response.
    return TextOrEmpty(options.pairPromptId == PairPromptId::CardId ? prompt.cardId : prompt.respondsId);
}

// The host's screen options choose between the card's list and the exercise's `promtetype`; with
// no exercise on screen a null takes the place of the latter. Without a host the card's own list
// is used.
CardFaceCodeList MatchPairExercise::PromptCodes(const CardObj& card) const
{
    const ExerciseHost* host = Host();
    const ExerciseDetailsObject* exercise = host ? host->ExerciseOnScreen() : nullptr;
    return CardFaceCodeList(host ? host->ScreenOptions().CodeList(&card.prompt_preview_option, exercise ? &exercise->promtetype : nullptr)
                                 : std::string_view(TextOrEmpty(card.prompt_preview_option)));
}

CardFaceCodeList MatchPairExercise::ResponseCodes(const CardObj& card) const
{
    const ExerciseHost* host = Host();
    const ExerciseDetailsObject* exercise = host ? host->ExerciseOnScreen() : nullptr;
    return CardFaceCodeList(host ? host->ScreenOptions().CodeList(&card.responce_preview_option, exercise ? &exercise->responsetype : nullptr)
                                 : std::string_view(TextOrEmpty(card.responce_preview_option)));
}

void MatchPairExercise::SetColor(SceneObject* item, Color color)
{
    if (auto* image = item ? item->GetComponent<engine::Image>() : nullptr)
        image->color = color;
}

// A null item, or one without a button, is ignored, which lets callers pass the copy from the
// other layout unchecked.
void MatchPairExercise::SetEnabled(SceneObject* item, bool enabled)
{
    if (auto* control = ButtonOf(item))
        control->SetInteractable(enabled);
}
