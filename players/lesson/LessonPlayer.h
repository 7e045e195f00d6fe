#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/media/Texture.h"
#include "exercises/ExerciseScreenOptions.h"
#include "foundation/ScreenShape.h"
#include "foundation/TokenRenewalRetry.h"
#include "players/PlayerHost.h"
#include "players/lesson/LessonLearingUI.h"
#include "widgets/TierPictures.h"

namespace engine {
class Button;
class SceneObject;
class Text;
} // namespace engine
class LessonLearningController;
class LessonSounds;
class LessonStepList;

// The lesson player, the screen of "LessonLearningScene": it plays the unit
// stored under "selectedLevelId" / "selectedUnitId". At start it checks the
// token and the network and asks for the unit's steps; it walks to the first
// open step, fetches that lesson or exercise, preloads its pictures and
// sounds, and shows it: a lesson frame by frame (each frame reported as seen,
// its sounds played in turn, card sounds on tap), an exercise through the
// dispatcher of exercise types. The step list beside the content lights the
// steps reached. It sits on the canvas with LessonLearningController,
// LessonLearningModel and AccessTokenHandler; the scene builder sets every
// handle below.
class LessonPlayer : public LessonLearingUI, public PlayerHost {
public:
    // -- The unit's course ----------------------------------------------------
    int curntLsnIndex = 0;
    int currentLessonFrameIndex = 0;
    int currentExerciseFrameIndex = 0;
    // AssetPreload callbacks still to come, and what to show when they have ("lesson" or "exercise").
    int assetDownloadCount = 0;
    std::string displayType;

    // -- The step list (a component of the canvas) ----------------------------
    engine::Handle<LessonStepList> stepList;

    // -- The panels -----------------------------------------------------------
    // The header's title: the name of the lesson or exercise on screen.
    engine::Handle<engine::Text> titleTextL;
    engine::Handle<engine::Text> titleTextP;
    engine::Handle<engine::SceneObject> lessonDiplayPanelL;
    engine::Handle<engine::SceneObject> lessonDiplayPanelP;
    engine::Handle<engine::SceneObject> exerciseDiplayPanelL;
    engine::Handle<engine::SceneObject> exerciseDiplayPanelP;
    // The exercise's instruction, a direct child of each exercise panel.
    engine::Handle<engine::Text> exerciseInstructionL;
    engine::Handle<engine::Text> exerciseInstructionP;
    engine::Handle<engine::Button> nextBtnL;
    engine::Handle<engine::Button> nextBtnP;
    engine::Handle<engine::Button> previousBtnL;
    engine::Handle<engine::Button> previousBtnP;
    // The block containers: the one for n blocks has n slot children, each
    // holding every block template (LessonBlockTemplates).
    engine::Handle<engine::SceneObject> One_Block_ContainerL;
    engine::Handle<engine::SceneObject> Two_Block_ContainerL;
    engine::Handle<engine::SceneObject> Three_Block_ContainerL;
    engine::Handle<engine::SceneObject> One_Block_ContainerP;
    engine::Handle<engine::SceneObject> Two_Block_ContainerP;
    engine::Handle<engine::SceneObject> Three_Block_ContainerP;

    // -- Sound ----------------------------------------------------------------
    // The frame's queue and the taps (a component of the canvas).
    engine::Handle<LessonSounds> sounds;

    // -- Start-up, token and network ------------------------------------------
    void FetchAllUnitDataWithAccessTokenCheck();
    void FetchAllUnitDataDetails();
    engine::Task CheckingAccessTokenAfterDelay(engine::Seconds delayTime);
    void ValidAccessTokenRetrieve();
    void InvalidAccessTokenForService(const std::string& serviceName) override;
    void LessonOrExerciseAPICallAgain();

    // -- The step walk --------------------------------------------------------
    void UnitDetailsListing(int index) override;
    void NextExerciseOrFrameCall();
    void LessonDetailsAPICall(const std::string& lessonID);
    void ExerciseDetailsAPICall(const std::string& exerciseID);
    void UnitCompleteAPICall();
    // Redraws the step list at curntLsnIndex.
    void LessonLearningIndexListSetup();

    // -- AssetPreload and display ---------------------------------------------
    void CallBack_LessonExerciseDetailsAPICall(const std::string& type) override;
    void CallBack_AssetDownload() override;
    void CurrentLessonDisplaySetup();
    void CurrentExerciseDisplaySetup();

    // -- Lesson frames --------------------------------------------------------
    void DisplayLessonFrame_From_FrameList(const RecordList<LessonFrameObject>& _lessonFrameList, int lessonFrameIndex);
    void DeactiveAllLessonBlock();
    void SetupBlockDisplay(const LessonFrameBlockObj& blockObj, engine::SceneObject* blockContainerL, engine::SceneObject* blockContainerP, int blockIndex);
    // The template child of a content code (LessonBlockTemplates::TemplateFor).
    static std::string_view GetLessonBlockChildObjectName(std::string_view displayblockContent);
    void LessonFrameCompleteAPICall();
    void NextLessonFrameBtnClick();
    void PreviousLessonFrameBtnClick();

    // -- Exercises --------------------------------------------------------------
    void DisplayExerciseFrame_From_FrameList(const RecordList<ExerciseFrameObject>& frames, int index);
    void DeactiveAllExercise();

    // -- Sound ----------------------------------------------------------------
    // Play or stop on a tap of a sound button; also for the exercise components.
    void PlaySoundFromURLUpdated(const std::string& soundPath, engine::Handle<engine::Button> btn) override;

    // -- Leaving --------------------------------------------------------------
    void BackBtnClick();
    void StartReview();
    void GotoUnitSelectionScene();

    // -- The exercise host --------------------------------------------------------
    const ExerciseScreenOptions& ScreenOptions() const override { return Options; }
    const ExerciseDetailsObject* ExerciseOnScreen() const override { return currentExerciseDetailsObject.get(); }
    void ExerciseFrameUpdateAPICall(bool _answertype, const std::string& promtCardId, const std::string& respondCardId) override;

    // -- Answers, sets and scores ---------------------------------------------------
    // Prompt cards missed in the set's earlier passes, gathered at each replay.
    RecordList<CardObj> incorrectPromptCardListForDisplay;
    // The ids of the exercises finished in the current set, none twice.
    std::vector<std::string> exerciseIdListOnCurrentExerciseSet;
    // Replays of the current set so far.
    int repeatExerciseCount = 0;
    // True while a set is replayed.
    bool needToShowCompletePopup = false;
    int index_for_lesson_complete_quick_review = 0;
    int index_for_wrong_exercises_quick_review = 0;
    // The popups (each with its overlay as parent), one copy per layout.
    engine::Handle<engine::SceneObject> lesson_Complete_Popup_L;
    engine::Handle<engine::SceneObject> lesson_Complete_Popup_P;
    engine::Handle<engine::SceneObject> exercise_Complete_Popup_L;
    engine::Handle<engine::SceneObject> exercise_Complete_Popup_P;
    engine::Handle<engine::SceneObject> exercise_Perfect_Complete_Popup_L;
    engine::Handle<engine::SceneObject> exercise_Perfect_Complete_Popup_P;
    engine::Handle<engine::SceneObject> singleExercisePointPopUpL;
    engine::Handle<engine::SceneObject> singleExercisePointPopUpP;
    engine::Handle<engine::SceneObject> unitCompletePopUpL;
    engine::Handle<engine::SceneObject> unitCompletePopUpP;
    // The Next button after a multiple-choice or true/false verdict (its parent is its bar).
    engine::Handle<engine::SceneObject> NextFrameBtnObjL;
    engine::Handle<engine::SceneObject> NextFrameBtnObjP;
    // The start-review button's pictures by the unit's mastery (ultraRevwSpt ... deadRevwSpt).
    TierPictures reviewPictures;

    void LessonCompleteUpdateAPICall();
    void LessonComplete_Updated_Successfully(float lessonScore) override;
    // The lesson's card blocks, one card per id, in frame and block order.
    RecordList<CardObj> GetLesson_CardObjectsList() const;
    // Moves the lesson popup's quick review by `step` (0, +1, -1), wrapping.
    void QuickReviewSetup(int step);
    void ExerciseComplete_Updated_Successfully(float readingScore, float writingScore, float speakingScore, float listeningScore, float bonus, bool answerType) override;
    void NextFrameBtnPopUpDismiss();
    void ExercisePointPopUpDismiss();
    void NextFrameCallAfterResponseOnExercise();
    void NextToRespondsCard(engine::SceneObject& panel, const std::shared_ptr<const CardObj>& response, const std::shared_ptr<const CardObj>& prompt);
    void PreviousToPromptCard(engine::SceneObject& panel, const std::shared_ptr<const CardObj>& prompt);
    // Whether the exercise set ends at step `index`: the unit's last step, or one before a lesson.
    bool IsEnd_ForCurrent_ExerciseSet(int index) const;
    void ShowAlertForNextLesson_Or_Exercise();
    void ExerciseSetCompleteUpdateAPICall();
    void ExerciseSetComplete_Updated_Successfully(float total_readingScore, float total_writingScore, float total_speakingScore,
        float total_listeningScore, float bonus, bool is_exerciseSetComplete) override;
    void ScoreDisplaySetup(engine::SceneObject& popup, float reading, float writing, float speaking, float listening, float bonus);
    // Moves the set popup's review of the missed cards by `step` (0, +1, -1), wrapping.
    void QuickReviewForWrongExerciseSetup(int step);
    void CallBack_UnitCompleteAPI(
        int totalScore, const std::string& unitName, const std::string& unitCompleteMessage, int unitReviewPercentage, bool isReviewBtnBig) override;
    void SetupUnitCompletePopUp(engine::SceneObject& popup, int totalScore, const std::string& unitName, const std::string& message, int percentage);
    // The start-review button's picture by the unit's mastery percentage; none below 0.
    void SetUnitReviewIcon(engine::Button& button, int percentage);
    // Not bound by this scene: a confirmation before leaving for the unit path,
    // and the learning path's picture on a button (the cached file, once the
    // picture worker has decoded it).
    void ShowAlertForNextUnit();
    void SetNextUnitBtnImage(engine::Button& button);

protected:
    PlayerClient* ScreenClient() const override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static constexpr ExerciseScreenOptions Options = ExerciseScreenOptions::Lesson();
    // The tag of a lesson score asked for without a token, repeated after the renewal.
    static constexpr const char* LessonCompleteCallTag = "LessonCompleteUpdateAPICall";

    LessonLearningController* Controller() const;
    // Next on a lesson's last frame: the score, then the next step.
    void LessonLastFrameNext();
    // Next on an exercise's last frame: the set goes on, replays or is scored.
    void EndOfExercise();
    // A fetched exercise the server counts as done.
    void CompletedExercise();
    void JoinExerciseIdToSet();
    // Nothing of the set stays: no replay, no ids, no missed cards.
    void EmptySetState();
    void RightAnswerPopup(engine::SceneObject& popup, float score);
    void WrongAnswerPopup(engine::SceneObject& popup);
    void ShowReviewCard(engine::SceneObject& panel, const CardObj& card);
    void SetPreviousInteractable(bool interactable);
    // The fetched lesson or exercise, once its preload is over.
    void ShowFetchedContent();
    // A lesson or exercise without frames: no frame, no navigation.
    void ShowNothing();
    void SetTitle(const std::string& title) const;
    // Next and Previous of both layouts: shown and taking taps, or hidden and not.
    enum class Navigation { Hidden, Shown };
    void SetNavigation(Navigation navigation);

    // Frames: filling one template (of the landscape or the portrait copy) with one block.
    void FillBlockTemplate(const LessonFrameBlockObj& blockObj, engine::SceneObject& blockTemplate, ScreenLayout copy);
    void ShowSoundButton(engine::SceneObject& blockTemplate, const std::string& soundPath, ScreenLayout copy);
    void ShowRichText(engine::Text& text, const std::string& html);
    engine::Task FitRichTextSizes(engine::Handle<engine::Text> text, std::string html, std::string shown);

    TokenRenewalRetry m_renewal {*this};
    // The cards of the lesson popup's quick review.
    RecordList<CardObj> m_lessonReviewCards;
};
