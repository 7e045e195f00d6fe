// The lesson screen after something is on screen: the end of a lesson with
// its score, the answers and their verdicts with the answer popups, the
// exercise sets with their replays and scores, and the unit's score.
#include <initializer_list>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/media/Texture.h"
#include "engine/store/Files.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Popups.h"
#include "engine/ui/Text.h"
#include "exercises/ExerciseRows.h"
#include "exercises/PlayerPopups.h"
#include "foundation/UserMediaCache.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"
#include "players/UnitMasteryTiers.h"
#include "players/lesson/LessonLearningController.h"
#include "players/lesson/LessonPlayer.h"
#include "players/lesson/LessonSounds.h"

using namespace engine;

namespace {

constexpr Color RightBorder = Color::FromBytes(50, 142, 55);
constexpr Color WrongBorder = Color::FromBytes(196, 30, 36);

// A card without a type reads as empty text and so does not count as a bank card.
bool IsBankCard(const CardObj& card) { return TextOrEmpty(card.cardType) == "card"; }

// Accepts null, so a popup laid out without one of the optional children needs no check at the
// call.
void Show(SceneObject* object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

// An empty popup handle and a missing child both give null, which Show and the null checks below
// take as "nothing to do".
SceneObject* ChildOf(const Handle<SceneObject>& popup, std::string_view name) { return popup ? popup->FindChild(name) : nullptr; }

void Colour(SceneObject* object, Color color)
{
    if (auto* image = object ? object->GetComponent<Image>() : nullptr)
        image->color = color;
}

} // namespace

// -- The end of a lesson ------------------------------------------------------------

void LessonPlayer::LessonLastFrameNext()
{
    // The first Next after the last frame asks for the score and its popup; the second moves on.
    const int n = static_cast<int>(unitResultList.size());
    // Testing the landscape popup is enough: both layouts are shown and hidden together.
    const bool popupShowing = PlayerPopups::IsShowing(lesson_Complete_Popup_L);
    // With 5 entries, indexes 0 to 3 move on to the next entry and index 4 asks for the unit's
    // score. An empty list gives n - 1 = -1, so index 0 takes neither branch.
    if (curntLsnIndex < n - 1) {
        if (popupShowing)
            ShowAlertForNextLesson_Or_Exercise();
        else
            LessonCompleteUpdateAPICall();
    } else if (curntLsnIndex == n - 1) {
        if (popupShowing)
            UnitCompleteAPICall();
        else
            LessonCompleteUpdateAPICall();
    }
}

// Asks for the score and shows nothing itself. The popup comes up in
// LessonComplete_Updated_Successfully, so a Next pressed before that asks again.
void LessonPlayer::LessonCompleteUpdateAPICall()
{
    // Holding a copy of the pointer keeps the lesson alive to the end of the call, even if the
    // screen changes its current lesson.
    const std::shared_ptr<const LessonDetailsObject> lesson = currentLessonDetailsObject;
    if (!lesson)
        return;
    if (WendroConstants::ACCESS_TOKEN.empty()) {
        InvalidAccessTokenForService(LessonCompleteCallTag);
        return;
    }
    if (LessonLearningController* controller = Controller())
        controller->LessonComplete_UpdateAPICall(TextOrEmpty(lesson->lessonId), LessonLearningController::LessonCompleteTag);
}

// Collects the cards in playing order, frame by frame and block by block. Blocks of other types
// and card blocks without a card are left out, and a card met in several frames is reduced to one
// entry.
RecordList<CardObj> LessonPlayer::GetLesson_CardObjectsList() const
{
    RecordList<CardObj> cards;
    if (!currentLessonDetailsObject)
        return cards;
    for (const auto& frame : currentLessonDetailsObject->LessonFrameList)
        for (const auto& block : frame->LessonFrameBlockList)
            if (TextOrEmpty(block->type) == "card" && block->cardObj)
                cards.push_back(block->cardObj);
    return PlayerPopups::OnePerCardId(cards);
}

void LessonPlayer::LessonComplete_Updated_Successfully(float lessonScore)
{
    if (!currentLessonDetailsObject) {
        Log::Warning("LessonPlayer: a lesson score with no lesson on screen is dropped");
        return;
    }
    // The index and the card list are set before QuickReviewSetup reads them; an index left from
    // an earlier lesson could lie beyond a shorter list.
    index_for_lesson_complete_quick_review = 0;
    m_lessonReviewCards = GetLesson_CardObjectsList();
    const bool anyCard = !m_lessonReviewCards.empty();
    for (const Handle<SceneObject>& popup : {lesson_Complete_Popup_L, lesson_Complete_Popup_P}) {
        Show(ChildOf(popup, "QuickReviewLb"), anyCard);
        // Nothing to page through without cards.
        Show(ChildOf(popup, "NextBtn"), anyCard);
        Show(ChildOf(popup, "PreviousBtn"), anyCard);
    }
    // Step 0 draws the current card without moving on.
    QuickReviewSetup(0);
    for (const Handle<SceneObject>& popup : {lesson_Complete_Popup_L, lesson_Complete_Popup_P}) {
        if (!popup)
            continue;
        PlayerPopups::SetText(popup.Get(), "PointLb", PlayerPopups::PointsText(lessonScore));
        PlayerPopups::OnClick(ChildOf(popup, "NextBtn"), *this, Bind(this, [](LessonPlayer& self) { self.QuickReviewSetup(+1); }));
        PlayerPopups::OnClick(ChildOf(popup, "PreviousBtn"), *this, Bind(this, [](LessonPlayer& self) { self.QuickReviewSetup(-1); }));
        // Shown after its texts and handlers are in place, so the learner does not see the values
        // of the lesson before.
        PlayerPopups::SetShown(popup, true);
    }
    // Going back is blocked while the popup is up. Next is left alone, since its next press is
    // what LessonLastFrameNext reads as "move on".
    SetPreviousInteractable(false);
}

// Moves the quick review by `step` cards and redraws it in both layouts. They share one index, so
// turning the device keeps the card.
void LessonPlayer::QuickReviewSetup(int step)
{
    const RecordList<CardObj>& cards = m_lessonReviewCards;
    const int count = static_cast<int>(cards.size());
    // The result indexes the list below without another check, so Wrap has to return a position
    // within `count`; with no cards the index is not used.
    index_for_lesson_complete_quick_review = PlayerPopups::Wrap(index_for_lesson_complete_quick_review, step, count);
    for (const Handle<SceneObject>& popup : {lesson_Complete_Popup_L, lesson_Complete_Popup_P}) {
        SceneObject* panel = ChildOf(popup, "QuickReviewPanel");
        if (!panel)
            continue;
        if (count == 0) {
            panel->SetActive(false);
            continue;
        }
        const std::shared_ptr<const CardObj> card = cards[static_cast<std::size_t>(index_for_lesson_complete_quick_review)];
        // The panel's children are found by position, not by name: 0 is the Veyari text, 1 the
        // English text, 2 the sound button. Reordering them in the scene would put the texts in
        // the wrong places; a panel with fewer children just shows less.
        auto text = [&](std::size_t i, const OptionalText& value) {
            if (auto* label = i < panel->ChildCount() ? panel->Child(i)->GetComponent<Text>() : nullptr)
                label->text = TextOrEmpty(value);
        };
        text(0, card->veyariText);
        text(1, card->englishText);
        if (SceneObject* sound = panel->ChildCount() > 2 ? panel->Child(2) : nullptr) {
            // The click comes later, when the button may be gone, so the handler holds a handle
            // and its own copy of the path.
            const Handle<Button> button(sound->GetComponent<Button>());
            PlayerPopups::OnClick(sound, *this,
                Bind(this, [path = TextOrEmpty(card->soundPath), button](LessonPlayer& self) { self.PlaySoundFromURLUpdated(path, button); }));
        }
        panel->SetActive(true);
    }
}

// -- Answers and verdicts ---------------------------------------------------------------

void LessonPlayer::ExerciseFrameUpdateAPICall(bool _answertype, const std::string& promtCardId, const std::string& respondCardId)
{
    const std::shared_ptr<const ExerciseDetailsObject> exercise = currentExerciseDetailsObject;
    if (!exercise) {
        Log::Warning("LessonPlayer: an answer with no exercise on screen is not reported");
        return;
    }
    if (WendroConstants::ACCESS_TOKEN.empty()) {
        InvalidAccessTokenForService(ExerciseFrameUpdateTag); // renewal only: no verdict follows
        // The answer will not be sent after the renewal, so the question is opened again;
        // otherwise the learner would wait for a verdict that does not come.
        AnswerNotReported();
        return;
    }
    const std::string answer = _answertype ? "right" : "wrong";
    Log::Info("you got " + promtCardId + " " + answer);
    // Decides which cards count as met: for multiple choice the options collected in
    // experiencecard_ids_for_mcq, for the other types the prompt and the response.
    const MetCards met = TextOrEmpty(exercise->exercise_type) == "multiple-choice" ? MetCards::Options : MetCards::PromptAndResponse;
    const std::string ids = ExperienceCardIds(promtCardId, respondCardId, met, experiencecard_ids_for_mcq);
    // The tag matters beyond routing: RequestTask compares it to reopen the question when the
    // transfer fails.
    if (LessonLearningController* controller = Controller())
        controller->ExerciseFrameComplete_UpdateAPICall(TextOrEmpty(exercise->exerciseId), answer, promtCardId, ids, PlayerClient::ExerciseFrameCompleteTag);
}

// Shows the verdict in one of two ways. Multiple choice and true/false get a Next button, the
// other types a popup with points or with the card to review. Either way the learner's click leads
// to NextFrameCallAfterResponseOnExercise.
void LessonPlayer::ExerciseComplete_Updated_Successfully(float readingScore, float writingScore, float speakingScore, float listeningScore, float bonus, bool answerType)
{
    const std::shared_ptr<const ExerciseDetailsObject> exercise = currentExerciseDetailsObject;
    if (!exercise) {
        Log::Warning("LessonPlayer: a verdict with no exercise on screen is dropped");
        return;
    }
    const std::string& type = TextOrEmpty(exercise->exercise_type);
    if (type == "multiple-choice" || type == "truefalse") {
        // The component has coloured the answer already; the learner goes on when ready.
        for (const Handle<SceneObject>& next : {NextFrameBtnObjL, NextFrameBtnObjP}) {
            PlayerPopups::SetShown(next, true);
            PlayerPopups::OnClick(next.Get(), *this, Bind(this, &LessonPlayer::NextFrameBtnPopUpDismiss));
        }
        return;
    }
    // The popup shows one figure: reading 2, listening 3 and bonus 1, with the rest 0, give 6.
    const float score = readingScore + writingScore + speakingScore + listeningScore + bonus;
    for (const Handle<SceneObject>& popup : {singleExercisePointPopUpL, singleExercisePointPopUpP})
        if (SceneObject* p = popup.Get()) {
            if (answerType)
                RightAnswerPopup(*p, score);
            else
                WrongAnswerPopup(*p);
        }
}

// Hides the button in both layouts before going on, so it does not stay over the next frame.
void LessonPlayer::NextFrameBtnPopUpDismiss()
{
    PlayerPopups::SetShown(NextFrameBtnObjL, false);
    PlayerPopups::SetShown(NextFrameBtnObjP, false);
    NextFrameCallAfterResponseOnExercise();
}

void LessonPlayer::ExercisePointPopUpDismiss()
{
    PlayerPopups::SetShown(singleExercisePointPopUpL, false);
    PlayerPopups::SetShown(singleExercisePointPopUpP, false);
    NextFrameCallAfterResponseOnExercise();
}

void LessonPlayer::NextFrameCallAfterResponseOnExercise()
{
    // Match the pair answers prompt by prompt: the next open one is focused
    // until none is left.
    const std::shared_ptr<const ExerciseDetailsObject> exercise = currentExerciseDetailsObject;
    // True means the exercise still has an open prompt, so the screen stays on this frame; false
    // lets the walk go on.
    if (exercise && GoOnWithQuestion(Owner(), TextOrEmpty(exercise->exercise_type)))
        return;
    NextLessonFrameBtnClick();
}

// The same popup object serves right and wrong answers, so the panel, feathers, border and points
// are set here even where they may already be as wanted. What WrongAnswerPopup changed last time
// would otherwise remain.
void LessonPlayer::RightAnswerPopup(SceneObject& popup, float score)
{
    Show(popup.FindChild("QuickReviewPanel"), false);
    Show(popup.FindChild("feathersImage"), true);
    Colour(popup.FindChild("borderImage"), RightBorder);
    PlayerPopups::SetText(&popup, "PointText", PlayerPopups::PointsText(score));
    Show(popup.FindChild("PointText"), true);
    PlayerPopups::SetText(&popup, "TitleText", std::string(PlayerPopups::PraiseTitle(score)));
    PlayerPopups::OnClick(popup.FindChild("NextFrameButton"), *this, Bind(this, &LessonPlayer::ExercisePointPopUpDismiss));
    PlayerPopups::SetShown(&popup, true);
}

// Shows the card that was asked for and, when another card was given as the answer, a button to
// page to that one.
void LessonPlayer::WrongAnswerPopup(SceneObject& popup)
{
    SceneObject* panel = popup.FindChild("QuickReviewPanel");
    // The newest wrong prompt is at the back, so it must have been added to the list before the
    // verdict arrives.
    const std::shared_ptr<const CardObj> prompt = incorrectPromptCardList.empty() ? nullptr : incorrectPromptCardList.back();
    if (panel && prompt && IsBankCard(*prompt)) {
        ShowReviewCard(*panel, *prompt);
        panel->SetActive(true);
        // Both paging buttons are hidden first, since an earlier wrong answer may have left either
        // of them showing.
        Show(panel->FindChild("NextToRespondsCardBtn"), false);
        Show(panel->FindChild("PreviousToPromptCardBtn"), false);
        // With the same card id on both sides there is nothing to page to. Otherwise the button
        // appears, and NextToRespondsCard checks at the click whether the response is a bank card.
        if (currentIncorrectRespondsCard && currentIncorrectRespondsCard->cardId != prompt->cardId) {
            SceneObject* next = panel->FindChild("NextToRespondsCardBtn");
            Show(next, true);
            // The panel is held by handle because it may be gone at the click, and the prompt by
            // shared pointer so the card survives a cleared list. The response is read from the
            // screen when the click happens.
            PlayerPopups::OnClick(next, *this, Bind(this, [panel = Handle<SceneObject>(panel), prompt](LessonPlayer& self) {
                if (panel)
                    self.NextToRespondsCard(*panel, self.currentIncorrectRespondsCard, prompt);
            }));
        }
    }
    Show(popup.FindChild("feathersImage"), false);
    Colour(popup.FindChild("borderImage"), WrongBorder);
    Show(popup.FindChild("PointText"), false);
    PlayerPopups::SetText(&popup, "TitleText", std::string(PlayerPopups::WrongExclamation()));
    PlayerPopups::OnClick(popup.FindChild("NextFrameButton"), *this, Bind(this, &LessonPlayer::ExercisePointPopUpDismiss));
    PlayerPopups::SetShown(&popup, true);
}

void LessonPlayer::ShowReviewCard(SceneObject& panel, const CardObj& card)
{
    PlayerPopups::ShowCard(panel, card, *this,
        Bind(this, [](LessonPlayer& self, const std::string& path, Handle<Button> button) { self.PlaySoundFromURLUpdated(path, button); }));
}

// Puts the response in the panel and swaps the paging buttons. A missing response or one that is
// not a bank card changes nothing, so the prompt stays in view.
void LessonPlayer::NextToRespondsCard(SceneObject& panel, const std::shared_ptr<const CardObj>& response, const std::shared_ptr<const CardObj>& prompt)
{
    if (!response || !IsBankCard(*response))
        return;
    ShowReviewCard(panel, *response);
    Show(panel.FindChild("NextToRespondsCardBtn"), false);
    SceneObject* back = panel.FindChild("PreviousToPromptCardBtn");
    Show(back, true);
    // The prompt is passed along from handler to handler, so paging back finds the same card
    // whatever incorrectPromptCardList holds by then.
    PlayerPopups::OnClick(back, *this, Bind(this, [p = Handle<SceneObject>(&panel), prompt](LessonPlayer& self) {
        if (p)
            self.PreviousToPromptCard(*p, prompt);
    }));
}

// The mirror of NextToRespondsCard; the two rebind each other's button, so the learner can page to
// and fro as often as wanted.
void LessonPlayer::PreviousToPromptCard(SceneObject& panel, const std::shared_ptr<const CardObj>& prompt)
{
    if (!prompt || !IsBankCard(*prompt))
        return;
    ShowReviewCard(panel, *prompt);
    Show(panel.FindChild("PreviousToPromptCardBtn"), false);
    SceneObject* next = panel.FindChild("NextToRespondsCardBtn");
    Show(next, true);
    PlayerPopups::OnClick(next, *this, Bind(this, [p = Handle<SceneObject>(&panel), prompt](LessonPlayer& self) {
        if (p)
            self.NextToRespondsCard(*p, self.currentIncorrectRespondsCard, prompt);
    }));
}

// -- Exercise sets ------------------------------------------------------------------------

bool LessonPlayer::IsEnd_ForCurrent_ExerciseSet(int index) const
{
    const int n = static_cast<int>(unitResultList.size());
    // The last entry ends its set because nothing follows it. An index out of range counts as an
    // end too, which also keeps the access below within the list.
    if (index < 0 || index >= n - 1)
        return true;
    // A set is a run of entries up to the next lesson. For exercise, exercise, lesson, index 0
    // gives false and index 1 gives true.
    return TextOrEmpty(unitResultList[static_cast<std::size_t>(index + 1)]->flowtype) == "lesson";
}

// Adds the current exercise to the set once. EndOfExercise takes the list's length as the number
// of exercises played, so a repeated id would send a replay back too far.
void LessonPlayer::JoinExerciseIdToSet()
{
    if (!currentExerciseDetailsObject)
        return;
    const std::string& id = TextOrEmpty(currentExerciseDetailsObject->exerciseId);
    for (const std::string& held : exerciseIdListOnCurrentExerciseSet)
        if (held == id)
            return;
    exerciseIdListOnCurrentExerciseSet.push_back(id);
}

// Decides what follows an exercise: the next exercise of the set, a replay of the set after wrong
// answers, the request for the set's score, or, once the score popup is up, the next entry or the
// unit's score. The learner's Next on that popup comes through here a second time.
void LessonPlayer::EndOfExercise()
{
    const int i = curntLsnIndex;
    const int n = static_cast<int>(unitResultList.size());
    if (i > n - 1)
        return;
    JoinExerciseIdToSet();
    // Inside a set the walk just goes on; the collected ids and wrong cards stay for the exercise
    // that ends it.
    if (!IsEnd_ForCurrent_ExerciseSet(i)) {
        currentLessonFrameIndex = 0;
        currentExerciseFrameIndex = 0;
        UnitDetailsListing(i + 1);
        return;
    }
    // The count runs 0, 1, 2 at this test, so a set is replayed at most three times; at 3 the
    // score is asked for even with wrong answers left.
    if (!incorrectPromptCardList.empty() && repeatExerciseCount <= 2) {
        // The set again, from its first exercise played in this pass. The walk
        // sends its request now; its answer comes after the lists are emptied.
        ++repeatExerciseCount;
        currentLessonFrameIndex = 0;
        currentExerciseFrameIndex = 0;
        needToShowCompletePopup = true;
        // Steps back to the first exercise of the pass: at index 6 with 3 ids it is 6 - 3 + 1 = 4,
        // so 4, 5 and 6 are played again. This needs the id list, which is why it is emptied
        // further down.
        UnitDetailsListing(i - static_cast<int>(exerciseIdListOnCurrentExerciseSet.size()) + 1);
        for (const auto& card : incorrectPromptCardList) {
            bool held = false;
            // Compares pointers, not card ids; two records of the same card can both get in, and
            // the quick review reduces them later.
            for (const auto& shown : incorrectPromptCardListForDisplay)
                held = held || shown == card;
            if (!held)
                incorrectPromptCardListForDisplay.push_back(card);
        }
        // Emptied so that the replay gathers its own wrong answers and ids. The display list is
        // kept, as it has to remember the mistakes of the whole set.
        incorrectPromptCardList.clear();
        exerciseIdListOnCurrentExerciseSet.clear();
        return;
    }
    repeatExerciseCount = 0;
    incorrectPromptCardList.clear();
    // The popup being up is the sign that the score has been shown, so no separate flag is kept.
    // One layout is tested for both.
    if (PlayerPopups::IsShowing(exercise_Perfect_Complete_Popup_L) || PlayerPopups::IsShowing(exercise_Complete_Popup_L)) {
        // The Next after the set's popup.
        if (i < n - 1)
            ShowAlertForNextLesson_Or_Exercise();
        else
            UnitCompleteAPICall();
        return;
    }
    // The id list is still filled here: the request is built from it, and if no popup follows,
    // another Next comes back to this line and can send it again.
    ExerciseSetCompleteUpdateAPICall();
}

// Handles an exercise the server already counts as done: it is passed over, except at the end of a
// replayed set, where the set's own ending must still run.
void LessonPlayer::CompletedExercise()
{
    // Needed in a replay, where passed-over exercises count towards the set's length and its
    // report.
    if (needToShowCompletePopup)
        JoinExerciseIdToSet();
    const bool setEnds = IsEnd_ForCurrent_ExerciseSet(curntLsnIndex);
    if (!setEnds || !needToShowCompletePopup) {
        // Passing over a set's last exercise outside a replay ends the set:
        // nothing of it stays for the next set to report or to replay from.
        if (setEnds)
            EmptySetState();
        NextExerciseOrFrameCall();
        return;
    }
    // A replay reaches the set's last exercise, which the server counts as
    // done: the end of the exercise, without showing it.
    const int frames = currentExerciseDetailsObject ? static_cast<int>(currentExerciseDetailsObject->exerciseFrameList.size()) : 0;
    // With the lesson gone and the index on the last frame (3 for an exercise of 4), the Next
    // below is taken as the one that ends the exercise.
    currentLessonDetailsObject = nullptr;
    currentExerciseFrameIndex = frames - 1;
    NextLessonFrameBtnClick();
}

// Clears what a set gathers while it is played. The frame indexes are not part of it; a caller
// that moves to another entry resets them itself.
void LessonPlayer::EmptySetState()
{
    repeatExerciseCount = 0;
    needToShowCompletePopup = false;
    currentIncorrectRespondsCard = nullptr;
    incorrectPromptCardList.clear();
    exerciseIdListOnCurrentExerciseSet.clear();
    incorrectPromptCardListForDisplay.clear();
}

void LessonPlayer::ShowAlertForNextLesson_Or_Exercise()
{
    for (const Handle<SceneObject>& popup : {lesson_Complete_Popup_L, lesson_Complete_Popup_P, exercise_Complete_Popup_L, exercise_Complete_Popup_P,
             exercise_Perfect_Complete_Popup_L, exercise_Perfect_Complete_Popup_P})
        PlayerPopups::SetShown(popup, false);
    // Emptied before the next entry is opened, so its first exercise starts a new set with no
    // replays counted and no old mistakes.
    EmptySetState();
    currentLessonFrameIndex = 0;
    currentExerciseFrameIndex = 0;
    UnitDetailsListing(curntLsnIndex + 1);
}

// -- The set's score ----------------------------------------------------------------------

void LessonPlayer::ExerciseSetCompleteUpdateAPICall()
{
    if (WendroConstants::ACCESS_TOKEN.empty()) {
        InvalidAccessTokenForService(LessonLearningController::ExerciseSetCompleteTag); // renewal only
        // The set's lists are left as they are, so the next Next can ask again with the renewed
        // token.
        return;
    }
    // Joins the ids in the order they were collected: "12" and "15" give "12,15", and an empty
    // list gives empty text.
    std::string ids;
    for (const std::string& id : exerciseIdListOnCurrentExerciseSet) {
        if (!ids.empty())
            ids += ',';
        ids += id;
    }
    Log::Info("exerciseId_separated_by_comma :" + ids);
    if (LessonLearningController* controller = Controller())
        controller->ExerciseSetComplete_UpdateAPICall(ids, LessonLearningController::ExerciseSetCompleteTag);
}

void LessonPlayer::ExerciseSetComplete_Updated_Successfully(
    float total_readingScore, float total_writingScore, float total_speakingScore, float total_listeningScore, float bonus, bool)
{
    if (!currentExerciseDetailsObject) {
        Log::Warning("LessonPlayer: a set score with no exercise on screen is dropped");
        return;
    }
    // The display list is filled when a replay starts. A set with mistakes that were put right in
    // a replay is therefore complete but not perfect.
    const bool perfect = incorrectPromptCardListForDisplay.empty();
    const Handle<SceneObject>& landscape = perfect ? exercise_Perfect_Complete_Popup_L : exercise_Complete_Popup_L;
    const Handle<SceneObject>& portrait = perfect ? exercise_Perfect_Complete_Popup_P : exercise_Complete_Popup_P;
    for (const Handle<SceneObject>& popup : {landscape, portrait})
        if (SceneObject* p = popup.Get())
            ScoreDisplaySetup(*p, total_readingScore, total_writingScore, total_speakingScore, total_listeningScore, bonus);
    if (!perfect) {
        // Starts the review at the first card; the index may still stand where an earlier set's
        // review was left.
        index_for_wrong_exercises_quick_review = 0;
        QuickReviewForWrongExerciseSetup(0);
    }
    for (const Handle<SceneObject>& popup : {landscape, portrait})
        PlayerPopups::SetShown(popup, true);
    // The learner's Next runs the end of the exercise again, which finds the popup showing.
    for (const Handle<Button>& next : {nextBtnL, nextBtnP})
        if (Button* b = next.Get()) {
            // Both steps are needed: an inactive button is not seen, and one that is not
            // interactable does not take the click that leads on from this popup.
            b->Owner().SetActive(true);
            b->SetInteractable(true);
        }
    SetPreviousInteractable(false);
}

void LessonPlayer::ScoreDisplaySetup(SceneObject& popup, float reading, float writing, float speaking, float listening, float bonus)
{
    PlayerPopups::ScoreRows(popup, reading, writing, speaking, listening, bonus);
}

// Pages through the cards answered wrongly in the set. The list is reduced to one entry per card
// at each step, so the count used for wrapping fits the cards that can be shown.
void LessonPlayer::QuickReviewForWrongExerciseSetup(int step)
{
    // Kept as a local list for the whole call, because `card` below is a reference into one of its
    // records.
    const RecordList<CardObj> cards = PlayerPopups::OnePerCardId(incorrectPromptCardListForDisplay);
    if (cards.empty())
        return;
    index_for_wrong_exercises_quick_review = PlayerPopups::Wrap(index_for_wrong_exercises_quick_review, step, static_cast<int>(cards.size()));
    const CardObj& card = *cards[static_cast<std::size_t>(index_for_wrong_exercises_quick_review)];
    for (const Handle<SceneObject>& popup : {exercise_Complete_Popup_L, exercise_Complete_Popup_P}) {
        SceneObject* panel = ChildOf(popup, "QuickReviewPanel");
        if (!panel)
            continue;
        ShowReviewCard(*panel, card);
        PlayerPopups::OnClick(panel->FindChild("NextBtn"), *this, Bind(this, [](LessonPlayer& self) { self.QuickReviewForWrongExerciseSetup(+1); }));
        PlayerPopups::OnClick(panel->FindChild("PreviousBtn"), *this, Bind(this, [](LessonPlayer& self) { self.QuickReviewForWrongExerciseSetup(-1); }));
        panel->SetActive(true);
    }
}

// -- The unit's score ---------------------------------------------------------------------

void LessonPlayer::CallBack_UnitCompleteAPI(int totalScore, const std::string& unitName, const std::string& unitCompleteMessage, int unitReviewPercentage, bool)
{
    // The unit's popup replaces whichever score popup is still up, in both layouts; one left open
    // would lie over it or under it.
    for (const Handle<SceneObject>& popup : {lesson_Complete_Popup_L, lesson_Complete_Popup_P, singleExercisePointPopUpL, singleExercisePointPopUpP,
             exercise_Complete_Popup_L, exercise_Complete_Popup_P, exercise_Perfect_Complete_Popup_L, exercise_Perfect_Complete_Popup_P})
        Show(popup.Get(), false);
    for (const Handle<SceneObject>& popup : {unitCompletePopUpL, unitCompletePopUpP})
        if (SceneObject* p = popup.Get())
            SetupUnitCompletePopUp(*p, totalScore, unitName, unitCompleteMessage, unitReviewPercentage);
}

void LessonPlayer::SetupUnitCompletePopUp(SceneObject& popup, int totalScore, const std::string& unitName, const std::string& message, int percentage)
{
    timeStarted = false; // the day's allowance stops here and does not start again on this screen
    PlayerPopups::SetShown(&popup, true);
    PlayerPopups::SetText(&popup, "UnitNameText", unitName);
    // A total of 120 reads "+120 XP".
    PlayerPopups::SetText(&popup, "PointText", "+" + std::to_string(totalScore) + " XP");
    PlayerPopups::SetText(&popup, "MessageText", message);
    SceneObject* review = popup.FindChild("StartReviewBtn");
    PlayerPopups::OnClick(review, *this, Bind(this, &LessonPlayer::StartReview));
    if (auto* button = review ? review->GetComponent<Button>() : nullptr)
        SetUnitReviewIcon(*button, percentage);
    PlayerPopups::OnClick(popup.FindChild("BackToUnitsBtn"), *this, Bind(this, &LessonPlayer::GotoUnitSelectionScene));
    // The unit is finished, so Next is taken away and the popup's own buttons lead on: to the
    // review or back to the units.
    for (const Handle<Button>& next : {nextBtnL, nextBtnP})
        if (next)
            next->Owner().SetActive(false);
}

void LessonPlayer::SetUnitReviewIcon(Button& button, int percentage)
{
    // A percentage of 60 picks the high picture and 59 the medium one; a negative one has no tier
    // and leaves the button's picture unchanged.
    const std::optional<Tier> tier = UnitMasteryTiers::For(percentage);
    if (!tier)
        return;
    if (auto* image = button.GetComponent<Image>())
        image->SetSprite(reviewPictures.Pick(*tier));
}

// -- For the scene to bind ------------------------------------------------------------------

void LessonPlayer::ShowAlertForNextUnit()
{
    // Cancel has an empty action, so it leaves the screen as it is; Yes goes back the way the Back
    // button does.
    Popups::Show(*this, std::string(WendroMessage::TITLE_APP), std::string(WendroMessage::MESSAGE_FOR_GO_TO_NEXT_UNIT),
        {{std::string(WendroMessage::OPTIONS_CANCEL), {}}, {std::string(WendroMessage::OPTIONS_YES), Bind(this, [](LessonPlayer& self) {
                                                                // Stopped before leaving, so the sound does not play
                                                                // on while the screen is being left.
                                                                self.sounds->StopIfPlaying();
                                                                self.BackBtnClick();
                                                            })}});
}

// Uses the path's picture from the cache and does not download it. With no address stored, no
// cache path or no file there, the button keeps the picture it has.
void LessonPlayer::SetNextUnitBtnImage(Button& button)
{
    const std::string address = PreferenceStore::Shared().GetString(WendroConstants::USER_LEARNING_PATH_IMG_URL);
    if (address.empty())
        return;
    const std::optional<std::string> path = UserMediaCache::PathFor(address);
    if (!path || !Files::IsRegularFile(*path))
        return;
    // Loading may end after the button is gone, so the callback holds the image by handle and
    // tests it before setting the sprite.
    if (auto* image = button.GetComponent<Image>())
        UserMediaCache::LoadCachedImage(*this, *path, FilterMode::Point, [shown = Handle<Image>(image)](std::shared_ptr<Sprite> sprite) {
            if (shown)
                shown->SetSprite(std::move(sprite));
        });
}

// Sets both layouts together, so Previous behaves the same after the device is turned.
void LessonPlayer::SetPreviousInteractable(bool interactable)
{
    for (const Handle<Button>& previous : {previousBtnL, previousBtnP})
        if (previous)
            previous->SetInteractable(interactable);
}
