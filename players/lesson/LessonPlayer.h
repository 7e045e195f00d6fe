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
#include "foundation/TokenRenewalRetry.h"
#include "players/LessonLearingUI.h"
#include "widgets/AutoPlaySoundObj.h"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class SceneObject;
class Text;
} // namespace engine
class LessonLearningController;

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
class LessonPlayer : public LessonLearingUI {
public:
    // -- The unit's course ----------------------------------------------------
    int curntLsnIndex = 0;
    int currentLessonFrameIndex = 0;
    int currentExerciseFrameIndex = 0;
    // The typed fill-in question on screen, set by the dispatcher.
    std::shared_ptr<const ExerciseFrameObject> curretnExerciseFrameObject;
    // AssetPreload callbacks still to come, and what to show when they have ("lesson" or "exercise").
    int assetDownloadCount = 0;
    std::string displayType;

    // -- The step list --------------------------------------------------------
    // The row templates (inactive; children "UpperRopeImage", "LowerRopeImage", "LessonImage").
    engine::Handle<engine::SceneObject> unitIndexPrefabL;
    engine::Handle<engine::SceneObject> unitIndexPrefabP;
    // The content of each layout's scroll view ("Viewport/Content").
    engine::Handle<engine::SceneObject> unitIndexScrollViewContentL;
    engine::Handle<engine::SceneObject> unitIndexScrollViewContentP;
    std::shared_ptr<engine::Sprite> lessionEnableImg;
    std::shared_ptr<engine::Sprite> lessionDisableImg;
    std::shared_ptr<engine::Sprite> exerciseEnableImg;
    std::shared_ptr<engine::Sprite> exerciseDisableImg;
    // The colour of a reached step's ropes.
    static constexpr engine::Color ReachedRopeColor = engine::Color::FromBytes(30, 135, 202);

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
    // The unit-complete popups, hidden when the learner goes back from them.
    engine::Handle<engine::SceneObject> unitCompletePopUpL;
    engine::Handle<engine::SceneObject> unitCompletePopUpP;

    // -- Sound ----------------------------------------------------------------
    // The one player of frame, block and card sounds; its object carries the ActiveSoundObj.
    engine::Handle<engine::AudioSource> objAudioPlay;
    // The sounds of the frame on screen that play by themselves, in turn.
    std::vector<AutoPlaySoundObj> autoPlaySoundObjList;
    // The address of the sound last started or stopped here.
    std::string previousSoundPath;

    // The waits of the sound routines.
    static constexpr engine::Seconds FIRST_SOUND_DELAY {1.0};
    static constexpr engine::Seconds NEXT_SOUND_DELAY {2.0};
    static constexpr engine::Seconds LOOK_AGAIN_DELAY {1.0};
    static constexpr engine::Seconds END_TEST_REPEAT {0.5};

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
    static void SetActiveRecursively(engine::SceneObject& object, bool active);
    static void DeactiveBlock(engine::SceneObject* object);
    void DeactiveAllExercise();

    // -- Sound ----------------------------------------------------------------
    // Play or stop on a tap of a sound button; also for the exercise components.
    void PlaySoundFromURLUpdated(const std::string& soundPath, engine::Handle<engine::Button> btn);
    void LessonAudioPlayAutomatically();
    bool IsAudioFileAlreadyDownload(std::string_view soundPath) const;
    // The cache file a sound is played from; none for the empty address or one
    // that names no file (such a sound is neither queued, fetched nor retried).
    static std::optional<std::string> SoundFileOf(std::string_view soundPath);

    // -- Leaving --------------------------------------------------------------
    void BackBtnClick();
    void StartReview();
    void GotoUnitSelectionScene();

    // -- What later parts of the screen answer (nothing yet) ---------------------
    void LessonComplete_Updated_Successfully(float lessonScore) override;
    void ExerciseComplete_Updated_Successfully(float readingScore, float writingScore, float speakingScore, float listeningScore, float bonus, bool answerType) override;
    void ExerciseSetComplete_Updated_Successfully(float total_readingScore, float total_writingScore, float total_speakingScore,
        float total_listeningScore, float bonus, bool is_exerciseSetComplete) override;
    void CallBack_UnitCompleteAPI(
        int totalScore, const std::string& unitName, const std::string& unitCompleteMessage, int unitReviewPercentage, bool isReviewBtnBig) override;
    void CallBack_SaveRecordAudioAPI(const std::string& recordAudioLink, const std::string& audioId, bool _isForShare) override;
    void CallBack_EmailShare(const std::string& msg) override;
    void CallBack_ForumShare(const std::string& msg) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    LessonLearningController* Controller() const;
    // The fetched lesson or exercise, once its preload is over.
    void ShowFetchedContent();
    // A lesson or exercise without frames: no frame, no navigation.
    void ShowNothing();
    void SetTitle(const std::string& title) const;
    // Shows or hides both copies of the navigation buttons, and sets whether they take taps.
    void SetNavigation(bool shown, bool interactable);

    // Frames: filling one template (of the landscape or the portrait copy) with one block.
    void FillBlockTemplate(const LessonFrameBlockObj& blockObj, engine::SceneObject& blockTemplate, bool landscapeCopy);
    void ShowSoundButton(engine::SceneObject& blockTemplate, const std::string& soundPath, bool landscapeCopy);
    void ShowRichText(engine::Text& text, const std::string& html);
    engine::Task FitRichTextSizes(engine::Handle<engine::Text> text, std::string html, std::string shown);
    // The button joins the queue entry of its sound, as the copy of its layout.
    void RegisterInQueue(const std::string& soundPath, engine::Button& button, bool landscapeCopy);

    // Sound: the routines of the queue and of a tap.
    void EmptyQueue();
    engine::Task PlayFrameAudioAfterDelay(
        std::string soundurl, engine::Handle<engine::Button> btnL, engine::Handle<engine::Button> btnP, engine::Seconds delay, int queueGeneration);
    void PlaySoundFromURLAutomaticallyWhenLoad(
        const std::string& soundPath, engine::Handle<engine::Button> btnL, engine::Handle<engine::Button> btnP, int queueGeneration);
    engine::Task audioClipPlayAutomatically(std::string soundPath, engine::Handle<engine::Button> btnL, engine::Handle<engine::Button> btnP, int queueGeneration);
    engine::Task audioClipPlayUpdated(std::string soundPath, engine::Handle<engine::Button> btn);
    engine::Task PlaySoundAfterDelay(std::string soundPath, engine::Handle<engine::Button> btn, engine::Seconds delay);
    engine::Task audioClipPlayComplete(engine::Seconds delay, int playId, int queueGeneration);
    // Starts a loaded clip on the player and lights the buttons; returns the playback's id.
    int StartPlayback(std::shared_ptr<engine::AudioClip> clip, float volume, engine::Handle<engine::Button> btnL, engine::Handle<engine::Button> btnP);
    void StopIfPlaying();
    void SoundIcons(bool playing);
    // A sound of the queue is over: the next one starts after NEXT_SOUND_DELAY.
    void NextInQueue(int queueGeneration);
    void DownloadSound(const std::string& soundPath);

    TokenRenewalRetry m_renewal {*this};
    // Which queue a routine belongs to: raised each time the queue is emptied.
    int m_queueGeneration = 0;
    // Which playback an end test belongs to: raised each time a clip starts.
    int m_playId = 0;
    // The tap retry that waits for a sound to be downloaded; a new tap replaces it.
    engine::TaskId m_tapRetry {};
};
