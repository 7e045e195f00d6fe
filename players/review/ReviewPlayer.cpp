/*
 * Runs a learner through a queue of review exercises, one entry at a time. A token check leads to
 * the queue request; its answer enters at ReviewExerciseSetup, which shows entry 0 through the row
 * registered for its type. An answer goes out in ExerciseFrameUpdateAPICall, the verdict returns
 * in ExerciseComplete_Updated_Successfully, and dismissing it leads to the next prompt, the next
 * entry or a new fetch. currentExerciseIndex and currentExerciseDetailsObject carry the position
 * between these callbacks. Timers, streak calls and sound tasks run beside the walk, and widgets
 * are reached through handles that are tested before use.
 */
#include "players/review/ReviewPlayer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ClipLoader.h"
#include "engine/platform/Device.h"
#include "engine/store/Files.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Popups.h"
#include "engine/ui/Text.h"
#include "exercises/ExerciseRows.h"
#include "exercises/PlayerPopups.h"
#include "foundation/SceneBack.h"
#include "foundation/UserMediaCache.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"
#include "players/DailyStreakCheck.h"
#include "players/review/ReviewExerciseController.h"
#include "widgets/ActiveSoundObj.h"
#include "widgets/FireDayTiers.h"
#include "widgets/TierPictures.h"

using WC = WendroConstants;
using engine::SceneObject;

namespace {

// The tag of the entry check's renewal, which repeats the entry check (not
// the queue request's, ReviewExerciseController::ReviewExerciseDetailsTag).
constexpr const char* EntryCheckTag = "reviewExerciseDetails";

engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Shared(); }

SceneObject* Get(const engine::Handle<SceneObject>& handle) { return handle.Get(); }

// A null parent gives null, so lookups can be chained without testing the popup or panel first;
// ShowChild and SetColor rely on this and do nothing when the child is missing.
SceneObject* ChildNamed(SceneObject* parent, std::string_view name) { return parent ? parent->FindChild(name) : nullptr; }

void ShowChild(SceneObject* parent, std::string_view name, bool shown)
{
    if (SceneObject* child = ChildNamed(parent, name))
        child->SetActive(shown);
}

void SetColor(SceneObject* object, engine::Color color)
{
    if (auto* image = object ? object->GetComponent<engine::Image>() : nullptr)
        image->color = color;
}

void SetLabel(const engine::Handle<engine::Text>& label, const std::string& text)
{
    if (engine::Text* shown = label.Get())
        shown->text = text;
}

} // namespace

ReviewExerciseController* ReviewPlayer::Client() const { return GetComponent<ReviewExerciseController>(); }

PlayerClient* ReviewPlayer::ScreenClient() const { return Client(); }

bool ReviewPlayer::IsUnitReview() const { return Prefs().GetInt(WC::IS_UNIT_REVEW_EXERCISE) == 1; }

const ExerciseScreenOptions& ReviewPlayer::ScreenOptions() const
{
    // Static, because the method returns a reference that must outlive the call.
    static constexpr ExerciseScreenOptions Options = ExerciseScreenOptions::Review();
    return Options;
}

// -- Start-up, token and network ------------------------------------------------

void ReviewPlayer::Start()
{
    // Registered before the first check below, so that a renewal needed by that very check already
    // has something to repeat.
    m_renewal.Repeat(EntryCheckTag, "FetchReviewExerciseWithAccessTokenCheck", engine::Bind(*this, &ReviewPlayer::FetchReviewExerciseWithAccessTokenCheck));
    reviewCountForPopup = 0;
    FetchReviewExerciseWithAccessTokenCheck();
    m_allowance.Start();
    m_idle.Start();
}

// Runs at start-up and again from GotoNextExercise after the last entry, so each pass over the
// queue repeats the streak call as well as the queue request.
void ReviewPlayer::FetchReviewExerciseWithAccessTokenCheck()
{
    m_renewal.WithAccessTokenCheck(EntryCheckTag, [this] {
        GetGlobalFireServiceCall(std::string(DailyStreakCheck::NextUse));
        FetchAllReviewExerciseDetails();
    });
}

void ReviewPlayer::FetchAllReviewExerciseDetails()
{
    // Emptied before the token test, so the entries of the last pass are gone even when the
    // request has to wait. Without this the new answer would be appended to them and the walk
    // would start over at the old entry 0.
    exerciseObjectList.clear();
    // With no token nothing is sent; the method hands itself to the delayed token check and runs
    // again from the top, where clearing the list a second time does no harm.
    if (WC::ACCESS_TOKEN.empty()) {
        StartTask(TokenRenewalRetry::CheckingAccessTokenAfterDelay(TokenRenewalRetry::RepeatDelay, engine::Bind(*this, &ReviewPlayer::FetchAllReviewExerciseDetails)));
        return;
    }
    if (ReviewExerciseController* client = Client())
        client->ReviewExerciseDetailsAPICall(ReviewExerciseController::ReviewExerciseDetailsTag);
}

void ReviewPlayer::InvalidAccessTokenForService(const std::string& serviceName) { m_renewal.InvalidAccessTokenForService(serviceName); }

void ReviewPlayer::GetGlobalFireServiceCall(const std::string& type) { SendGlobalFire(type); }

// -- The walk -------------------------------------------------------------------

void ReviewPlayer::ReviewExerciseSetup()
{
    // A queue answer can arrive after the learner has pressed back; it must not put an exercise or
    // a popup on a screen that is closing.
    if (m_leaving)
        return;
    if (!exerciseObjectList.empty()) {
        DisplayExercise_From_ExerciseList(0);
        return;
    }
    // An empty queue ends the walk: the popup's only button leaves through BackBtnClick.
    engine::Popups::Show(*this, std::string(WendroMessage::TITLE_APP), std::string(WendroMessage::MESSAGE_FOR_NO_EXERCISE_IN_REVEIW_QUEUE),
        {{"OK", engine::Bind(*this, &ReviewPlayer::BackBtnClick)}});
}

// Puts entry `index` on both display panels. An index outside the queue only blanks the
// instructions; the current entry and its position stay as they were.
void ReviewPlayer::DisplayExercise_From_ExerciseList(int index)
{
    SetLabel(exerciseInstructionL, "");
    SetLabel(exerciseInstructionP, "");
    if (index < 0 || static_cast<std::size_t>(index) >= exerciseObjectList.size())
        return;
    currentExerciseIndex = index;
    // The shared pointer keeps the entry alive when exerciseObjectList is cleared for the next
    // fetch, so a verdict that arrives late can still read its type.
    currentExerciseDetailsObject = exerciseObjectList[static_cast<std::size_t>(index)];
    // Only the first frame of an entry is shown. An entry without frames gives null here and ends
    // in the warning below.
    const std::shared_ptr<const ExerciseFrameObject> frame
        = currentExerciseDetailsObject->exerciseFrameList.empty() ? nullptr : currentExerciseDetailsObject->exerciseFrameList.front();
    for (SceneObject* panel : {Get(exerciseDiplayPanelL), Get(exerciseDiplayPanelP)}) {
        if (!panel)
            continue;
        DeactiveBlock(panel);
        panel->SetActive(true);
        // Everything of the previous exercise goes dark, including the instruction labels, which
        // are children of the panels too. The labels and the new exercise must therefore be
        // switched on after this loop.
        for (std::size_t i = 0; i < panel->ChildCount(); ++i)
            SetActiveRecursively(*panel->Child(i), false);
    }
    const std::string& instruction = TextOrEmpty(currentExerciseDetailsObject->exercise_instruction);
    for (const engine::Handle<engine::Text>& label : {exerciseInstructionL, exerciseInstructionP})
        if (engine::Text* text = label.Get()) {
            text->text = instruction;
            // Undoes the loop above for the label alone.
            text->Owner().SetActive(true);
        }
    const std::string& type = TextOrEmpty(currentExerciseDetailsObject->exercise_type);
    if (type == "fill_in_the_blanks")
        curretnExerciseFrameObject = frame;
    // Emptied before the row builds the new question, so right options of an earlier question are
    // not mixed with its own.
    if (type == "multiple-choice")
        mcqRightOptionGameObjList.clear();
    // The row found by type does the actual showing. It needs a frame, so an unknown type and an
    // entry without frames take the same warning branch.
    if (const ExerciseRow* row = FindExerciseRow(type); row && frame)
        row->show(Owner(), frame);
    else
        engine::Log::Warning("ReviewPlayer: nothing shows an entry of type \"" + type + "\"");
}

// Reports one answer for the entry on screen. The verdict comes back later through
// ExerciseComplete_Updated_Successfully, which reads the type from currentExerciseDetailsObject
// again, so the walk must not move on in between.
void ReviewPlayer::ExerciseFrameUpdateAPICall(bool _answertype, const std::string& promtCardId, const std::string& respondCardId)
{
    if (WC::ACCESS_TOKEN.empty()) {
        InvalidAccessTokenForService(ExerciseFrameUpdateTag); // the answer is not sent; the entry waits for another
        AnswerNotReported();
        return;
    }
    const ExerciseDetailsObject* entry = currentExerciseDetailsObject.get();
    if (!entry)
        return;
    // Decides which cards count as met in this answer: for multiple choice the list comes from the
    // options, for the other types from the prompt and the response.
    const MetCards met = entry->exercise_type == "multiple-choice" ? MetCards::Options : MetCards::PromptAndResponse;
    const std::string ids = ExerciseHost::ReviewCardIds(promtCardId, respondCardId, met, experiencecard_ids_for_mcq);
    if (ReviewExerciseController* client = Client())
        client->ExerciseFrameComplete_UpdateAPICall(_answertype ? "right" : "wrong", promtCardId, ids, TextOrEmpty(entry->promtetype),
            TextOrEmpty(entry->responsetype), TextOrEmpty(entry->exercise_type), Prefs().GetInt(WC::IS_UNIT_REVEW_EXERCISE),
            ReviewExerciseController::ExerciseFrameCompleteTag);
}

// Shows the verdict in one of two ways and then updates the daily goal. Either way the walk waits
// for a click, and both ways meet in NextFrameCallAfterResponseOnExercise.
void ReviewPlayer::ExerciseComplete_Updated_Successfully(
    float readingScore, float writingScore, float speakingScore, float listeningScore, float bonus, bool answerType, bool showModal, int reviewCount)
{
    const std::string type = currentExerciseDetailsObject ? TextOrEmpty(currentExerciseDetailsObject->exercise_type) : std::string();
    // These two types get no verdict popup, only the next button, so their points are not
    // displayed here.
    if (type == "multiple-choice" || type == "truefalse") {
        SetNextButtons(true);
    } else {
        // The popup shows one number for all skills: reading 2, speaking 1 and bonus 0.5 with the
        // rest 0 give 3.5.
        const float score = readingScore + writingScore + speakingScore + listeningScore + bonus;
        ShowVerdictPopup(Get(singleExercisePointPopUpL), answerType, score);
        ShowVerdictPopup(Get(singleExercisePointPopUpP), answerType, score);
    }
    // The daily review goal.
    if (showModal) {
        // Kept because the day-end popup, filled in ScoreDisplaySetup, needs the count long after
        // this call.
        reviewCountForPopup = reviewCount;
        if (SceneObject* panel = Get(reviewProgressPanel); panel && !panel->ActiveSelf())
            panel->SetActive(true);
        // The casts keep the division in floating point: 10 of 25 fills 0.4 of the bar, where
        // integers would give 0 for any count from 0 to 24.
        if (engine::Image* bar = reviewProgressImg.Get())
            bar->SetFillAmount(static_cast<float>(reviewCount) / static_cast<float>(DailyReviewGoal));
        // Equality, not "at least": the message appears at 25 and does not come back with 26, 27
        // and so on.
        if (reviewCount == DailyReviewGoal)
            ReviewCompletePopupSetup();
    } else if (SceneObject* panel = Get(reviewProgressPanel); panel && panel->ActiveSelf()) {
        // Only the bar goes; reviewCountForPopup keeps the last count.
        panel->SetActive(false);
    }
}

void ReviewPlayer::SetNextButtons(bool shown)
{
    for (const engine::Handle<SceneObject>& button : {NextFrameBtnObjL, NextFrameBtnObjP}) {
        SceneObject* object = button.Get();
        if (!object)
            continue;
        object->SetActive(shown);
        // The button sits in a bar of its own that is switched with it; an active button under an
        // inactive parent would stay invisible.
        if (SceneObject* bar = object->Parent())
            bar->SetActive(shown);
        if (shown)
            PlayerPopups::OnClick(object, *this, engine::Bind(*this, &ReviewPlayer::NextFrameBtnPopUpDismiss));
    }
}

// Fills one copy of the verdict popup. The popup is reused from answer to answer, so both branches
// set the feathers, the border colour, the points' visibility and the title; a piece set in one
// branch only would carry over into the next verdict.
void ReviewPlayer::ShowVerdictPopup(SceneObject* popup, bool right, float score)
{
    if (!popup)
        return;
    SceneObject* review = ChildNamed(popup, "QuickReviewPanel");
    if (right) {
        if (review)
            review->SetActive(false);
        ShowChild(popup, "feathersImage", true);
        SetColor(ChildNamed(popup, "borderImage"), engine::Color::FromBytes(50, 142, 55));
        PlayerPopups::SetText(popup, "PointText", PlayerPopups::PointsText(score));
        ShowChild(popup, "PointText", true);
        PlayerPopups::SetText(popup, "TitleText", std::string(PlayerPopups::PraiseTitle(score)));
    } else {
        // The quick review shows the last prompt answered wrong, whatever its kind.
        if (review && !incorrectPromptCardList.empty())
            ShowQuickReview(*review, incorrectPromptCardList.back(), QuickReviewCard::Prompt);
        ShowChild(popup, "feathersImage", false);
        SetColor(ChildNamed(popup, "borderImage"), engine::Color::FromBytes(196, 30, 36));
        ShowChild(popup, "PointText", false);
        PlayerPopups::SetText(popup, "TitleText", std::string(PlayerPopups::WrongExclamation()));
    }
    PlayerPopups::OnClick(ChildNamed(popup, "NextFrameButton"), *this, engine::Bind(*this, &ReviewPlayer::ExercisePointPopUpDismiss));
    // Shown last, once the texts, pictures and click are in place.
    PlayerPopups::SetShown(popup, true);
}

// Shows `card` on the wrong answer's quick review, with the flip to the
// other card of the answer when the response picked differs from the prompt.
void ReviewPlayer::ShowQuickReview(SceneObject& panel, const std::shared_ptr<const CardObj>& card, QuickReviewCard side)
{
    const bool towardResponse = side == QuickReviewCard::Response;
    const std::shared_ptr<const CardObj> prompt = towardResponse ? nullptr : card;
    // `card` must not be null, since it is dereferenced here. The card's sound button plays
    // through this screen, so it shares the tap-again-to-stop rule of PlaySoundFromURLUpdated.
    PlayerPopups::ShowCard(panel, *card, *this,
        [this](const std::string& soundPath, engine::Handle<engine::Button> button) { PlaySoundFromURLUpdated(soundPath, std::move(button)); });
    panel.SetActive(true);
    SceneObject* next = panel.FindChild("NextToRespondsCardBtn");
    SceneObject* previous = panel.FindChild("PreviousToPromptCardBtn");
    // Both flip buttons start hidden on each call, whichever side is shown; the code below then
    // turns on the one that applies.
    if (next)
        next->SetActive(false);
    if (previous)
        previous->SetActive(false);
    // The click handlers outlive this call, so they hold a handle and test it on the click rather
    // than keep a reference to a panel that may be gone.
    const engine::Handle<SceneObject> self(panel);
    if (!towardResponse) {
        const std::shared_ptr<const CardObj> response = currentIncorrectRespondsCard;
        // No flip when the response picked is the prompt's own card or was not recorded: prompt
        // card 7 with response card 7 has nothing else to show.
        if (next && response && response->cardId != card->cardId) {
            next->SetActive(true);
            // Both cards are captured as shared pointers, so the flip keeps showing this answer's
            // cards even after currentIncorrectRespondsCard has changed.
            PlayerPopups::OnClick(next, *this, [this, self, response, card] {
                if (SceneObject* shown = self.Get()) {
                    ShowQuickReview(*shown, response, QuickReviewCard::Response);
                    if (SceneObject* back = shown->FindChild("PreviousToPromptCardBtn")) {
                        // Must follow the nested ShowQuickReview call, which hides both flip
                        // buttons. The back click shows the prompt side again, and that call sets
                        // up the forward flip anew.
                        back->SetActive(true);
                        PlayerPopups::OnClick(back, *this, [this, self, card] {
                            if (SceneObject* again = self.Get())
                                ShowQuickReview(*again, card, QuickReviewCard::Prompt);
                        });
                    }
                }
            });
        }
    }
}

void ReviewPlayer::ExercisePointPopUpDismiss()
{
    // Both copies were filled and shown together, so both close, whichever one was clicked.
    PlayerPopups::SetShown(singleExercisePointPopUpL, false);
    PlayerPopups::SetShown(singleExercisePointPopUpP, false);
    NextFrameCallAfterResponseOnExercise();
}

void ReviewPlayer::NextFrameBtnPopUpDismiss()
{
    SetNextButtons(false);
    NextFrameCallAfterResponseOnExercise();
}

// Where the popup and the next button meet. When GoOnWithQuestion takes over, the entry and its
// index stay and only the prompt changes.
void ReviewPlayer::NextFrameCallAfterResponseOnExercise()
{
    // A match the pair with a prompt still open goes on with its next prompt.
    if (currentExerciseDetailsObject && GoOnWithQuestion(Owner(), TextOrEmpty(currentExerciseDetailsObject->exercise_type)))
        return;
    GotoNextExercise();
}

void ReviewPlayer::GotoNextExercise()
{
    StopSound();
    // Adding to the index instead of subtracting from the size keeps an empty list from wrapping
    // around. With 3 entries, index 1 leads to entry 2, and index 2 leads to a new fetch, whose
    // answer restarts at entry 0.
    if (static_cast<std::size_t>(currentExerciseIndex) + 1 < exerciseObjectList.size())
        DisplayExercise_From_ExerciseList(currentExerciseIndex + 1);
    else
        FetchReviewExerciseWithAccessTokenCheck();
}

void ReviewPlayer::DeactiveAllExercise()
{
    DeactiveBlock(Get(exerciseDiplayPanelL));
    DeactiveBlock(Get(exerciseDiplayPanelP));
}

// -- Popups over the walk ----------------------------------------------------------

void ReviewPlayer::ReviewCompletePopupSetup()
{
    for (const engine::Handle<SceneObject>& popup : {review_Point_Popup_L, review_Point_Popup_P}) {
        ReviewCompletePopupShow(popup.Get());
        if (SceneObject* shown = popup.Get())
            shown->SetActive(true);
    }
}

// Dresses a point popup as the goal message. ScoreDisplaySetup uses the same popup for points, so
// the visibility of "PointText", "MessageText" and "NextUnitBtn" is set here explicitly, opposite
// to what it sets there.
void ReviewPlayer::ReviewCompletePopupShow(SceneObject* popup)
{
    if (!popup)
        return;
    PlayerPopups::SetText(popup, "CompleteText", "You have completed your review for today.");
    ShowChild(popup, "CompleteText", true);
    ShowChild(popup, "PointText", false);
    ShowChild(popup, "MessageText", true);
    SceneObject* nextUnit = ChildNamed(popup, "NextUnitBtn");
    if (nextUnit)
        nextUnit->SetActive(true);
    if (SceneObject* resume = ChildNamed(popup, "ContinueReviewBtn")) {
        const engine::Vec2 at = resume->Rect().LocalPosition();
        // Mirrors the continue button against the next-unit button: with that one at x = 120 this
        // one goes to -120, at its own height. Without a next-unit button it stays where it is.
        resume->Rect().SetLocalPosition({nextUnit ? -nextUnit->Rect().LocalPosition().x : at.x, at.y});
        resume->SetActive(true);
    }
    PlayerPopups::SetShown(popup, true);
}

void ReviewPlayer::ReviewCointinueBtnClick()
{
    // Only the popups close; the entry underneath keeps its state and the walk goes on from there.
    PlayerPopups::SetShown(review_Point_Popup_L, false);
    PlayerPopups::SetShown(review_Point_Popup_P, false);
}

// The totals come back through CallBack_ReviewPointAPI_Complete, which fills and opens the point
// popups.
void ReviewPlayer::ReviewPointFunction()
{
    if (ReviewExerciseController* client = Client())
        client->ReviewPointAPICall(ReviewExerciseController::ReviewPointTag);
}

void ReviewPlayer::CallBack_ReviewPointAPI_Complete(
    float total_readingScore, float total_writingScore, float total_speakingScore, float total_listeningScore, float bonus)
{
    // ReviewPointPopupDisplay: both copies filled, then both shown.
    for (const engine::Handle<SceneObject>& popup : {review_Point_Popup_L, review_Point_Popup_P})
        ScoreDisplaySetup(popup.Get(), total_readingScore, total_writingScore, total_speakingScore, total_listeningScore, bonus);
    for (const engine::Handle<SceneObject>& popup : {review_Point_Popup_L, review_Point_Popup_P})
        PlayerPopups::SetShown(popup, true);
}

void ReviewPlayer::ScoreDisplaySetup(
    SceneObject* parentObj, float total_readingScore, float total_writingScore, float total_speakingScore, float total_listeningScore, float bonus)
{
    if (!parentObj)
        return;
    std::string complete = "You have completed your time goal for the day.";
    // Only a unit review mentions the goal: a stored count of 10 reads as 10 completed and 15 more
    // to unlock the next unit. The count is 0 until a verdict with showModal has arrived.
    if (IsUnitReview())
        complete += " You have completed " + std::to_string(reviewCountForPopup) + " Reviews questions. Please complete "
            + std::to_string(DailyReviewGoal - reviewCountForPopup) + " more to unlock the next unit.";
    PlayerPopups::SetText(parentObj, "CompleteText", complete);
    ShowChild(parentObj, "CompleteText", true);
    const float total = total_writingScore + total_listeningScore + total_readingScore + total_speakingScore + bonus;
    PlayerPopups::SetText(parentObj, "PointText", PlayerPopups::ShortestNumber(total) + " XP");
    ShowChild(parentObj, "PointText", true);
    ShowChild(parentObj, "MessageText", false);
    if (SceneObject* resume = ChildNamed(parentObj, "ContinueReviewBtn")) {
        // Centred, because the next-unit button is hidden in this form. It also undoes the
        // sideways shift that ReviewCompletePopupShow may have left on the same button.
        resume->Rect().SetLocalPosition({0, resume->Rect().LocalPosition().y});
        resume->SetActive(true);
    }
    ShowChild(parentObj, "NextUnitBtn", false);
    PlayerPopups::SetShown(parentObj, true);
}

void ReviewPlayer::ReviewPointPopupClosedBtnClick()
{
    PlayerPopups::SetShown(review_Point_Popup_L, false);
    PlayerPopups::SetShown(review_Point_Popup_P, false);
}

// -- The timers and the fire --------------------------------------------------------

void ReviewPlayer::Update()
{
    if (WendroCommon::BackKeyPressed())
        WendroCommon::AndroidBackBtnFunction();
    // Both timers are driven from this per-frame update.
    m_allowance.Update();
    m_idle.Update();
}

void ReviewPlayer::OnApplicationFocus(bool hasFocus)
{
    // Coming back to the app starts the idle time afresh, so time spent away is not held against
    // the learner; the resume case below does the same.
    if (hasFocus)
        m_idle.Restart();
}

void ReviewPlayer::OnApplicationPause(bool paused)
{
    if (!paused)
        m_idle.Restart();
}

void ReviewPlayer::ReportSpentMinute() { SendSpentMinute(); }

// Sends the achievement streak call and asks for the day's points. The two answers arrive
// separately: one continues in CallBack_GlobalFireService_Complete, the other opens the point
// popups.
void ReviewPlayer::OnDayEndConfirmed()
{
    GetGlobalFireServiceCall(std::string(DailyStreakCheck::Achievement));
    ReviewPointFunction();
}

void ReviewPlayer::CallBack_GlobalFireService_Complete()
{
    // The streak call of each queue fetch ends here too. Only once the day's time is up does it
    // lead on to the request whose answer picks the fire picture.
    if (dayTimeEnd)
        SendReviewHaveOrNot();
}

void ReviewPlayer::CallBack_ReviewHaveOrNotService_Complete(int _fireDay) { SetFireCampImage_BaseOnFireDays(_fireDay); }

void ReviewPlayer::SetFireCampImage_BaseOnFireDays(int fireDays)
{
    // The order matters: the pictures are matched by position, from ultra down to dead, and a swap
    // would show the wrong one for a tier.
    const TierPictures pictures {ultraRevwSpt, highRevwSpt, mediumRevwSpt, lowRevwSpt, deadRevwSpt};
    ShowFireCamp(pictures.Pick(FireDayTiers::For(fireDays)));
}

// -- Leaving ----------------------------------------------------------------------

void ReviewPlayer::BackBtnClick()
{
    // Set before the scene change, so a queue answer still on its way is dropped by
    // ReviewExerciseSetup.
    m_leaving = true;
    SceneBack::Open(WC::REVIEW_EXERCISE_SCENE);
}

// -- Sound ------------------------------------------------------------------------------

void ReviewPlayer::PlaySoundFromURLUpdated(const std::string& soundPath, engine::Handle<engine::Button> btn)
{
    // An empty address plays nothing and is never retried (it would retry every second).
    if (soundPath.empty())
        return;
    engine::AudioSource* player = objAudioPlay.Get();
    // A tap on the sound that is playing stops it; any other tap starts a sound. With A playing, A
    // again gives silence, while B replaces A.
    if (player && player->IsPlaying() && soundPath == previousSoundPath) {
        player->SetClip(nullptr);
        player->Stop();
        SoundIcons(false);
    } else {
        StartTask(audioClipPlayUpdated(soundPath, std::move(btn)));
    }
    // Recorded after the comparison above, which needs the earlier address. PlaySoundAfterDelay
    // also reads it to recognise a sound already playing.
    previousSoundPath = soundPath;
}

// Plays a sound from the local cache, or starts its download and tries again later. The parameters
// are taken by value because the coroutine goes on after the caller's strings may be gone.
engine::Task ReviewPlayer::audioClipPlayUpdated(std::string soundPath, engine::Handle<engine::Button> btn)
{
    const std::optional<std::string> path = UserMediaCache::PathFor(soundPath);
    if (!path || !engine::Files::IsRegularFile(*path)) {
        AudioDownloadAndSave(soundPath);
        // One retry per screen: a newer sound replaces the one waiting.
        if (m_soundRetry)
            StopTask(m_soundRetry);
        // The retry comes back into this coroutine, so while the file is absent it is looked for
        // about once a second, until it exists or another missing sound takes the waiting place.
        m_soundRetry = StartTask(PlaySoundAfterDelay(soundPath, btn));
        co_return;
    }
    StopSound();
    engine::ClipLoad load = engine::LoadClip("file://" + *path);
    engine::ClipResult clip = co_await load;
    // Resolved only after the await, since the audio object may disappear while the clip loads.
    engine::AudioSource* player = objAudioPlay.Get();
    if (!clip || !player) {
        SoundIcons(false); // a file that does not load: the icons off, nothing plays
        co_return;
    }
    player->SetClip(clip.Value());
    player->SetVolume(1.0f);
    player->Play();
    // Without a button there is no icon to switch on, and so no end check to switch it off.
    if (btn) {
        if (auto* icons = player->GetComponent<ActiveSoundObj>()) {
            icons->currentPlayAudioBtnL = btn;
            icons->SoundBtnIconChange(true);
        }
        // Each playback with a button gets a new number. If playback 4 is followed by playback 5,
        // the check holding 4 sees the difference when it wakes and leaves the icons of 5 alone.
        StartTask(audioClipPlayComplete(engine::Seconds {player->LengthSeconds()}, ++m_playId));
    }
}

engine::Task ReviewPlayer::PlaySoundAfterDelay(std::string soundPath, engine::Handle<engine::Button> btn)
{
    const engine::WaitForSeconds wait {LookAgainDelay};
    co_await wait;
    // Cleared because this wait is over: the start below may store a new retry, and it must not
    // try to stop the task that is starting it.
    m_soundRetry = {};
    // The retry counts as a new start, not as a second tap of the sound playing.
    if (engine::AudioSource* player = objAudioPlay.Get(); player && player->IsPlaying() && previousSoundPath == soundPath)
        co_return;
    StartTask(audioClipPlayUpdated(soundPath, btn));
}

// Turns the icons off when a playback has ended. It first waits the clip's length, then looks
// again every half second while the player is still running: a 2.3 second clip is checked at about
// 2.3, 2.8 and 3.3 seconds.
engine::Task ReviewPlayer::audioClipPlayComplete(engine::Seconds delay, int playId)
{
    engine::Seconds wait = delay;
    while (true) {
        const engine::WaitForSeconds pause {wait};
        co_await pause;
        if (playId != m_playId)
            co_return; // another sound started meanwhile
        engine::AudioSource* player = objAudioPlay.Get();
        if (!player || !player->IsPlaying())
            break;
        wait = EndTestRepeat;
    }
    SoundIcons(false);
}

void ReviewPlayer::StopSound()
{
    // The icons are touched only when something was playing, so a call in silence, as on moving to
    // the next entry, changes nothing.
    if (engine::AudioSource* player = objAudioPlay.Get(); player && player->IsPlaying()) {
        player->Stop();
        SoundIcons(false);
    }
}

void ReviewPlayer::SoundIcons(bool playing)
{
    if (engine::AudioSource* player = objAudioPlay.Get())
        if (auto* icons = player->GetComponent<ActiveSoundObj>())
            icons->SoundBtnIconChange(playing);
}
