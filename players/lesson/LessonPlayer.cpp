/*
 * Walks a unit step by step: a step not yet complete is fetched as a lesson or an exercise, its
 * images and sounds are downloaded, and its frames are then shown one at a time. The details
 * callback starts the downloads, and the download callback counts them down until the content can
 * be displayed. curntLsnIndex holds the place in the unit, and two frame indices hold the place
 * inside a step. Displaying a lesson clears the exercise object and the other way round, which is
 * how the buttons know what they are moving through. Requests refused for their token are taken up
 * again through the repeats bound in Awake.
 */
#include "players/lesson/LessonPlayer.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSource.h"
#include "engine/platform/Device.h"
#include "engine/store/Files.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/Popups.h"
#include "engine/ui/Text.h"
#include "exercises/ExerciseRows.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"
#include "players/lesson/LessonLearningController.h"
#include "players/lesson/LessonLearningModel.h"
#include "players/lesson/LessonSounds.h"
#include "players/lesson/LessonStepList.h"
#include "widgets/MicrophoneCapture.h"

using namespace engine;

namespace {

// Only the exact text "True" counts; an absent value, "true" or "1" is taken as not completed.
bool IsTrue(const OptionalText& text) { return text && *text == "True"; }

} // namespace

void LessonPlayer::Awake()
{
    // After a renewal, the unit request is checked and sent again, and a
    // refused lesson or exercise request resumes the walk at the current step.
    m_renewal.Repeat(LessonLearningController::UnitDetailsTag, "FetchAllUnitDataWithAccessTokenCheck",
        Bind(this, &LessonPlayer::FetchAllUnitDataWithAccessTokenCheck));
    // Lesson and exercise share one repeat, because the walk reads the flow type of the current
    // step again and picks the matching request itself.
    m_renewal.Repeat(LessonLearningController::LessonDetailsTag, "LessonOrExerciseAPICallAgain", Bind(this, &LessonPlayer::LessonOrExerciseAPICallAgain));
    m_renewal.Repeat(LessonLearningController::ExerciseDetailsTag, "LessonOrExerciseAPICallAgain", Bind(this, &LessonPlayer::LessonOrExerciseAPICallAgain));
    // A lesson score asked for without a token is asked for again once renewed.
    m_renewal.Repeat(LessonCompleteCallTag, "LessonCompleteUpdateAPICall", Bind(this, &LessonPlayer::LessonCompleteUpdateAPICall));
}

void LessonPlayer::Start()
{
    FetchAllUnitDataWithAccessTokenCheck();
    StartTimers();
    // The last recording belongs to the last exercise: this screen starts without one.
    const std::filesystem::path recording = MicrophoneCapture::RecordingFilePath(MicrophoneCapture::RecordFileName);
    // The result of the deletion is dropped, so a file that cannot be removed does not keep the
    // screen from starting.
    if (Files::IsRegularFile(recording))
        (void)Files::Delete(recording);
}

void LessonPlayer::Update()
{
    if (WendroCommon::BackKeyPressed())
        WendroCommon::AndroidBackBtnFunction();
    UpdateTimers();
}

LessonLearningController* LessonPlayer::Controller() const { return GetComponent<LessonLearningController>(); }

PlayerClient* LessonPlayer::ScreenClient() const { return Controller(); }

// -- Start-up, token and network ------------------------------------------------

void LessonPlayer::FetchAllUnitDataWithAccessTokenCheck()
{
    m_renewal.WithAccessTokenCheck(LessonLearningController::UnitDetailsTag, [this] { FetchAllUnitDataDetails(); });
}

void LessonPlayer::FetchAllUnitDataDetails()
{
    // With no token yet, nothing is sent: this same method is handed to a delayed task, so the
    // token is looked at afresh on the next attempt.
    if (WendroConstants::ACCESS_TOKEN.empty()) {
        StartTask(CheckingAccessTokenAfterDelay(TokenRenewalRetry::RepeatDelay));
        return;
    }
    if (LessonLearningController* controller = Controller())
        controller->UnitDetailsAPICall(LessonLearningController::UnitDetailsTag);
}

Task LessonPlayer::CheckingAccessTokenAfterDelay(Seconds delayTime)
{
    return TokenRenewalRetry::CheckingAccessTokenAfterDelay(delayTime, Bind(this, &LessonPlayer::FetchAllUnitDataDetails));
}

void LessonPlayer::ValidAccessTokenRetrieve() { m_renewal.ValidAccessTokenRetrieve(); }

void LessonPlayer::InvalidAccessTokenForService(const std::string& serviceName)
{
    // A refused answer is renewed for, not repeated: the question takes it again.
    if (serviceName == PlayerClient::ExerciseFrameCompleteTag)
        AnswerNotReported();
    // The answer is given back before the renewal starts. Awake binds no repeat for the answer's
    // tag, so the learner's next answer is what sends it again.
    m_renewal.InvalidAccessTokenForService(serviceName);
}

// Starts at the current index, not the one after it: the refused step is still marked "False", so
// the walk stops there again and sends its request anew.
void LessonPlayer::LessonOrExerciseAPICallAgain() { UnitDetailsListing(curntLsnIndex); }

// -- The step walk --------------------------------------------------------------

void LessonPlayer::UnitDetailsListing(int index)
{
    const int steps = static_cast<int>(unitResultList.size());
    // A unit without steps has nothing to walk, so the message's OK button leads back out of the
    // screen.
    if (steps == 0) {
        curntLsnIndex = index;
        LessonLearningIndexListSetup();
        Popups::Show(*this, std::string(WendroMessage::TITLE_APP), std::string(WendroMessage::MESSAGE_FOR_NO_LESSON_OR_EXERCISE),
            {{"OK", Bind(this, &LessonPlayer::BackBtnClick)}});
        return;
    }
    // Steps already complete are passed over; the list is drawn once, where the walk stops.
    for (int i = index;; ++i) {
        // Stored on each turn, before the list is drawn or a request goes out, since both the
        // drawing and a later repeat read the index from this field.
        curntLsnIndex = i;
        // Only a bad starting index gets here, because the check at the loop's end returns before
        // i can run past the last step. The list is drawn and nothing is requested.
        if (i < 0 || i >= steps) {
            LessonLearningIndexListSetup();
            return;
        }
        const UnitResultObj& step = *unitResultList[static_cast<std::size_t>(i)];
        // Only the exact text "False" marks a step as open; a missing or different value is passed
        // over like a completed one.
        if (TextOrEmpty(step.complete) == "False") {
            LessonLearningIndexListSetup();
            const std::string& flow = TextOrEmpty(step.flowtype);
            if (flow == "lesson")
                LessonDetailsAPICall(TextOrEmpty(step.lesson_id));
            else if (flow == "exercise")
                ExerciseDetailsAPICall(TextOrEmpty(step.exercise_id));
            return;
        }
        // With 3 steps and a start at 1, where steps 1 and 2 are complete, i = 1 goes on (2 < 3)
        // and i = 2 ends here (3 >= 3): the unit is reported complete and the index stays at 2.
        if (i + 1 >= steps) {
            LessonLearningIndexListSetup();
            UnitCompleteAPICall();
            return;
        }
    }
}

void LessonPlayer::NextExerciseOrFrameCall()
{
    // Both frame indices go back to the start before the walk, so the new step does not inherit a
    // position from the one just left.
    currentLessonFrameIndex = 0;
    currentExerciseFrameIndex = 0;
    if (curntLsnIndex + 1 < static_cast<int>(unitResultList.size()))
        UnitDetailsListing(curntLsnIndex + 1);
    else
        UnitCompleteAPICall();
}

void LessonPlayer::LessonDetailsAPICall(const std::string& lessonID)
{
    // The lesson ID need not be kept for the repeat: the walk reads it from the step again once
    // the token is renewed.
    if (WendroConstants::ACCESS_TOKEN.empty())
        InvalidAccessTokenForService(LessonLearningController::LessonDetailsTag);
    else if (LessonLearningController* controller = Controller())
        controller->LessonDetailsAPICall(lessonID, LessonLearningController::LessonDetailsTag);
}

void LessonPlayer::ExerciseDetailsAPICall(const std::string& exerciseID)
{
    if (WendroConstants::ACCESS_TOKEN.empty())
        InvalidAccessTokenForService(LessonLearningController::ExerciseDetailsTag);
    else if (LessonLearningController* controller = Controller())
        controller->ExerciseDetailsAPICall(exerciseID, LessonLearningController::ExerciseDetailsTag);
}

void LessonPlayer::UnitCompleteAPICall()
{
    if (LessonLearningController* controller = Controller())
        controller->UnitComplete_APICall(LessonLearningController::UnitCompleteTag);
}

// Draws from curntLsnIndex, so callers must set the index first.
void LessonPlayer::LessonLearningIndexListSetup() { stepList->LessonLearningIndexListSetup(unitResultList, curntLsnIndex); }

// -- AssetPreload and display ---------------------------------------------------

void LessonPlayer::CallBack_LessonExerciseDetailsAPICall(const std::string& type)
{
    // Kept in a field because the download reports that lead to the display do not carry the type.
    displayType = type;
    // The full count must stand before the first download starts. With 2 cached images and 1 sound
    // it begins at 3; counting up per request instead would reach zero after the first image and
    // show the content too early.
    assetDownloadCount = static_cast<int>(imageAssetUrlList.size() + audioAssetUrlList.size());
    // Without assets no report would ever arrive to trigger the display, so it is called directly.
    if (assetDownloadCount == 0) {
        ShowFetchedContent();
        return;
    }
    LessonLearningModel* model = GetComponent<LessonLearningModel>();
    if (!model)
        return;
    // A cached file reports at once, inside these loops.
    for (std::size_t i = 0; i < imageAssetUrlList.size(); ++i)
        model->AssetDownload(imageAssetUrlList[i], "image");
    for (std::size_t i = 0; i < audioAssetUrlList.size(); ++i)
        model->AssetDownload(audioAssetUrlList[i], "audio");
}

void LessonPlayer::CallBack_AssetDownload()
{
    // Of 3 assets, the reports leave 2, 1 and 0, and the third shows the content. That can happen
    // while the download loops are still running, so the display must not count on them having
    // ended.
    if (--assetDownloadCount <= 0)
        ShowFetchedContent();
}

void LessonPlayer::ShowFetchedContent()
{
    // Any type other than "lesson" is displayed as an exercise.
    if (displayType == "lesson")
        CurrentLessonDisplaySetup();
    else
        CurrentExerciseDisplaySetup();
}

void LessonPlayer::CurrentLessonDisplaySetup()
{
    // The local shared pointer keeps the lesson and its frame list alive even if the field is
    // replaced while the frames are being displayed.
    const std::shared_ptr<const LessonDetailsObject> lesson = currentLessonDetailsObject;
    if (!lesson)
        return;
    // A lesson already completed is skipped before anything is drawn, and the walk goes on to the
    // following step.
    if (IsTrue(lesson->isCompletedStatus)) {
        NextExerciseOrFrameCall();
        return;
    }
    currentExerciseDetailsObject = nullptr;
    LessonLearningIndexListSetup();
    SetTitle(TextOrEmpty(lesson->lessonName));
    if (lesson->LessonFrameList.empty())
        ShowNothing();
    else
        DisplayLessonFrame_From_FrameList(lesson->LessonFrameList, 0);
}

void LessonPlayer::CurrentExerciseDisplaySetup()
{
    const std::shared_ptr<const ExerciseDetailsObject> exercise = currentExerciseDetailsObject;
    if (!exercise)
        return;
    if (IsTrue(exercise->isCompletedStatus)) {
        CompletedExercise();
        return;
    }
    // Must be cleared: the button handlers test the lesson first, so one left here would take the
    // clicks meant for the exercise.
    currentLessonDetailsObject = nullptr;
    LessonLearningIndexListSetup();
    SetTitle(TextOrEmpty(exercise->exerciseName));
    if (exercise->exerciseFrameList.empty())
        ShowNothing();
    else
        DisplayExerciseFrame_From_FrameList(exercise->exerciseFrameList, 0);
}

void LessonPlayer::ShowNothing()
{
    // Used for a step without frames: sound and both kinds of content are cleared, and the buttons
    // go too, as there is no frame to move to.
    sounds->EmptyQueue();
    DeactiveAllLessonBlock();
    DeactiveAllExercise();
    SetNavigation(Navigation::Hidden);
}

void LessonPlayer::SetTitle(const std::string& title) const
{
    // Both layouts are written, whichever is visible, so turning the device needs no new text. A
    // label that is missing is skipped.
    for (const Handle<Text>& label : {titleTextL, titleTextP})
        if (Text* text = label.Get())
            text->text = title;
}

void LessonPlayer::SetNavigation(Navigation navigation)
{
    const bool shown = navigation == Navigation::Shown;
    for (const Handle<Button>& button : {nextBtnL, nextBtnP, previousBtnL, previousBtnP})
        if (Button* b = button.Get()) {
            // Visibility and interactability change together, so showing the buttons again undoes
            // both halves of hiding them.
            b->Owner().SetActive(shown);
            b->SetInteractable(shown);
        }
}

// -- The frame walk ---------------------------------------------------------------

void LessonPlayer::NextLessonFrameBtnClick()
{
    if (const std::shared_ptr<const LessonDetailsObject> lesson = currentLessonDetailsObject) {
        const int frames = static_cast<int>(lesson->LessonFrameList.size());
        // With 5 frames, a click at index 3 shows frame 4 (4 < 5); a click at index 4 fails the
        // test (5 < 5) and ends the lesson.
        if (currentLessonFrameIndex + 1 < frames) {
            sounds->StopIfPlaying();
            DisplayLessonFrame_From_FrameList(lesson->LessonFrameList, currentLessonFrameIndex + 1);
        } else {
            LessonLastFrameNext();
        }
        // Keeps one click from being handled twice: the end of a lesson can lead on to an
        // exercise, which the test below would then pick up.
        return;
    }
    if (const std::shared_ptr<const ExerciseDetailsObject> exercise = currentExerciseDetailsObject) {
        const int frames = static_cast<int>(exercise->exerciseFrameList.size());
        if (currentExerciseFrameIndex + 1 < frames) {
            sounds->StopIfPlaying();
            DisplayExerciseFrame_From_FrameList(exercise->exerciseFrameList, currentExerciseFrameIndex + 1);
        } else {
            EndOfExercise();
        }
    }
}

void LessonPlayer::PreviousLessonFrameBtnClick()
{
    if (const std::shared_ptr<const LessonDetailsObject> lesson = currentLessonDetailsObject) {
        // On the first frame the click does nothing; it does not go back to the step before.
        if (currentLessonFrameIndex > 0)
            DisplayLessonFrame_From_FrameList(lesson->LessonFrameList, currentLessonFrameIndex - 1);
    } else if (const std::shared_ptr<const ExerciseDetailsObject> exercise = currentExerciseDetailsObject) {
        if (currentExerciseFrameIndex > 0)
            DisplayExerciseFrame_From_FrameList(exercise->exerciseFrameList, currentExerciseFrameIndex - 1);
    }
}

void LessonPlayer::LessonFrameCompleteAPICall()
{
    const std::shared_ptr<const LessonDetailsObject> lesson = currentLessonDetailsObject;
    // The index is checked before the cast below, where a negative value would turn into a huge
    // position.
    if (!lesson || currentLessonFrameIndex < 0 || currentLessonFrameIndex >= static_cast<int>(lesson->LessonFrameList.size()))
        return;
    if (LessonLearningController* controller = Controller())
        controller->LessonFrameComplete_UpdateAPICall(TextOrEmpty(lesson->lessonId),
            TextOrEmpty(lesson->LessonFrameList[static_cast<std::size_t>(currentLessonFrameIndex)]->lessonFrameId),
            LessonLearningController::LessonFrameCompleteTag);
}

// -- Exercises --------------------------------------------------------------------

void LessonPlayer::DisplayExerciseFrame_From_FrameList(const RecordList<ExerciseFrameObject>& frames, int index)
{
    // A bad index returns before anything is touched, so the frame on screen stays. The list
    // belongs to the details object, which callers must keep alive during this call.
    if (index < 0 || index >= static_cast<int>(frames.size()))
        return;
    for (const Handle<Text>& label : {exerciseInstructionL, exerciseInstructionP})
        if (Text* text = label.Get())
            text->text = std::string();
    currentExerciseFrameIndex = index;
    // An exercise moves on through its answer, not through Next and Previous.
    SetNavigation(Navigation::Hidden);
    const std::shared_ptr<const ExerciseFrameObject> frame = frames[static_cast<std::size_t>(index)];

    // The sounds of a lesson frame left behind play no further.
    sounds->EmptyQueue();
    DeactiveAllLessonBlock();
    DeactiveBlock(exerciseDiplayPanelL.Get());
    DeactiveBlock(exerciseDiplayPanelP.Get());
    for (const Handle<SceneObject>& panel : {lessonDiplayPanelL, lessonDiplayPanelP})
        if (panel)
            panel->SetActive(false);
    for (const Handle<SceneObject>& panel : {exerciseDiplayPanelL, exerciseDiplayPanelP})
        if (SceneObject* p = panel.Get()) {
            // The panel is switched on but its children are switched off right down the tree, so
            // no part of an earlier exercise shows through. Whatever this frame needs must be
            // activated after this loop.
            p->SetActive(true);
            for (std::size_t i = 0; i < p->ChildCount(); ++i)
                SetActiveRecursively(*p->Child(i), false);
        }

    const std::string instruction = currentExerciseDetailsObject ? TextOrEmpty(currentExerciseDetailsObject->exercise_instruction) : std::string();
    for (const Handle<Text>& label : {exerciseInstructionL, exerciseInstructionP})
        if (Text* text = label.Get()) {
            text->text = instruction;
            // The loop above may have switched the label off as a child of the panel, so setting
            // its text alone would not make it visible.
            text->Owner().SetActive(true);
        }

    // The type comes from the exercise, not the frame, so the frames of one exercise are shown by
    // the same row.
    const std::string type = currentExerciseDetailsObject ? TextOrEmpty(currentExerciseDetailsObject->exercise_type) : std::string();
    // A type no component shows has its instruction only.
    if (const ExerciseRow* row = FindExerciseRow(type))
        row->show(Owner(), frame);
}

void LessonPlayer::DeactiveAllExercise()
{
    DeactiveBlock(exerciseDiplayPanelL.Get());
    DeactiveBlock(exerciseDiplayPanelP.Get());
}

// -- Leaving ------------------------------------------------------------------------

void LessonPlayer::BackBtnClick() { (void)Engine::Current().Scenes().LoadSceneAsync(WendroConstants::LESSON_LEARNINGPATH_DETAILS); }

void LessonPlayer::StartReview()
{
    (void)PreferenceStore::Shared().SetInt(WendroConstants::IS_UNIT_REVEW_EXERCISE, 1);
    (void)Engine::Current().Scenes().LoadSceneAsync(WendroConstants::REVIEW_EXERCISE_SCENE);
}

void LessonPlayer::GotoUnitSelectionScene()
{
    for (const Handle<SceneObject>& popup : {unitCompletePopUpL, unitCompletePopUpP})
        if (SceneObject* p = popup.Get()) {
            p->SetActive(false);
            // The popup's parent is switched off as well, so nothing that surrounds the popup
            // stays on screen while the next scene loads.
            if (SceneObject* parent = p->Parent())
                parent->SetActive(false);
        }
    sounds->StopIfPlaying();
    BackBtnClick();
}

// -- Sound --------------------------------------------------------------------------

void LessonPlayer::PlaySoundFromURLUpdated(const std::string& soundPath, Handle<Button> btn)
{
    sounds->PlaySoundFromURLUpdated(soundPath, std::move(btn));
}
