#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/media/Texture.h"
#include "foundation/TokenRenewalRetry.h"
#include "players/DailyAllowanceTimer.h"
#include "players/IdleTimer.h"
#include "players/PlayerHost.h"
#include "players/PlayerTimerHost.h"
#include "players/review/ReviewExerciseUI.h"

namespace engine {
class AudioSource;
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine
class ReviewExerciseController;

// The review player, the screen of "ReviewExerciseScene": it fetches the
// learner's review queue, shows each entry through the exercise components
// (it is their ExerciseHost, under the review's screen options), reports each
// answer and shows the server's verdict, fills the daily review goal's bar,
// and fetches the queue again after its last entry, until the server sends an
// empty queue or the learner leaves. Beside it run the day's allowance
// countdown with its minute report, the idle pause and the streak check with
// its fire-day picture. It sits on the canvas with ReviewExerciseController,
// ReviewExerciseModel and AccessTokenHandler; the scene builder sets every
// handle below.
class ReviewPlayer : public ReviewExerciseUI, public PlayerHost, public PlayerTimerHost {
public:
    // -- The walk through the queue --------------------------------------------
    int currentExerciseIndex = 0;
    std::shared_ptr<const ExerciseDetailsObject> currentExerciseDetailsObject;
    engine::Handle<engine::SceneObject> exerciseDiplayPanelL;
    engine::Handle<engine::SceneObject> exerciseDiplayPanelP;
    // The instruction above the exercise, a direct child of each display panel.
    engine::Handle<engine::Text> exerciseInstructionL;
    engine::Handle<engine::Text> exerciseInstructionP;

    // -- Verdicts and the daily goal ---------------------------------------------
    engine::Handle<engine::SceneObject> singleExercisePointPopUpL;
    engine::Handle<engine::SceneObject> singleExercisePointPopUpP;
    engine::Handle<engine::SceneObject> NextFrameBtnObjL;
    engine::Handle<engine::SceneObject> NextFrameBtnObjP;
    engine::Handle<engine::SceneObject> reviewProgressPanel;
    engine::Handle<engine::Image> reviewProgressImg;
    // The point popups: the day-end points and the review-complete message
    // ("CompleteText", "PointText", "MessageText", "ContinueReviewBtn", "NextUnitBtn").
    engine::Handle<engine::SceneObject> review_Point_Popup_L;
    engine::Handle<engine::SceneObject> review_Point_Popup_P;
    // The last count toward the daily goal the server reported.
    int reviewCountForPopup = 0;
    static constexpr int DailyReviewGoal = 25;

    // -- The fire-day pictures (the countdown's fields are PlayerTimerHost's) ------
    std::shared_ptr<engine::Sprite> ultraRevwSpt, highRevwSpt, mediumRevwSpt, lowRevwSpt, deadRevwSpt;

    // -- Sound -----------------------------------------------------------------
    std::string previousSoundPath;
    static constexpr engine::Seconds LookAgainDelay {1.0};
    static constexpr engine::Seconds EndTestRepeat {0.5};

    // -- Start-up, token and network --------------------------------------------
    void FetchReviewExerciseWithAccessTokenCheck();
    void FetchAllReviewExerciseDetails();
    void InvalidAccessTokenForService(const std::string& serviceName);
    void GetGlobalFireServiceCall(const std::string& type);

    // -- The walk --------------------------------------------------------------
    void ReviewExerciseSetup() override;
    void DisplayExercise_From_ExerciseList(int index);
    void ExerciseComplete_Updated_Successfully(float readingScore, float writingScore, float speakingScore, float listeningScore, float bonus,
        bool answerType, bool showModal, int reviewCount) override;
    void ExercisePointPopUpDismiss();
    void NextFrameBtnPopUpDismiss();
    void NextFrameCallAfterResponseOnExercise();
    void GotoNextExercise();
    void DeactiveAllExercise();

    // -- Popups over the walk ------------------------------------------------------
    void ReviewCompletePopupSetup();
    void ReviewCointinueBtnClick();
    void ReviewPointFunction();
    void CallBack_ReviewPointAPI_Complete(
        float total_readingScore, float total_writingScore, float total_speakingScore, float total_listeningScore, float bonus) override;
    void ReviewPointPopupClosedBtnClick();
    // Fills one point popup with the day's totals.
    void ScoreDisplaySetup(engine::SceneObject* parentObj, float total_readingScore, float total_writingScore, float total_speakingScore,
        float total_listeningScore, float bonus);

    // -- The timers and the fire -------------------------------------------------
    void ReportSpentMinute() override;
    void OnDayEndConfirmed() override;
    void CallBack_GlobalFireService_Complete() override;
    void CallBack_ReviewHaveOrNotService_Complete(int _fireDay) override;
    void SetFireCampImage_BaseOnFireDays(int fireDays);

    // -- Leaving ---------------------------------------------------------------
    void BackBtnClick();

    // -- ExerciseHost ------------------------------------------------------------
    const ExerciseScreenOptions& ScreenOptions() const override;
    const ExerciseDetailsObject* ExerciseOnScreen() const override { return currentExerciseDetailsObject.get(); }
    void ExerciseFrameUpdateAPICall(bool _answertype, const std::string& promtCardId, const std::string& respondCardId) override;
    void PlaySoundFromURLUpdated(const std::string& soundPath, engine::Handle<engine::Button> btn) override;

protected:
    PlayerClient* ScreenClient() const override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

private:
    ReviewExerciseController* Client() const;
    bool IsUnitReview() const;
    void ShowVerdictPopup(engine::SceneObject* popup, bool right, float score);
    // Which card of a wrong answer the quick review shows: the prompt (with
    // the flip to the response picked) or that response.
    enum class QuickReviewCard { Prompt, Response };
    void ShowQuickReview(engine::SceneObject& panel, const std::shared_ptr<const CardObj>& card, QuickReviewCard side);
    void SetNextButtons(bool shown);
    void ReviewCompletePopupShow(engine::SceneObject* popup);

    // Sound.
    engine::Task audioClipPlayUpdated(std::string soundPath, engine::Handle<engine::Button> btn);
    engine::Task PlaySoundAfterDelay(std::string soundPath, engine::Handle<engine::Button> btn);
    engine::Task audioClipPlayComplete(engine::Seconds delay, int playId);
    void StopSound();
    void SoundIcons(bool playing);

    TokenRenewalRetry m_renewal {*this};
    DailyAllowanceTimer m_allowance {*this, *this};
    IdleTimer m_idle {*this, *this};
    // The one sound retry waiting for a download; a new start replaces it.
    engine::TaskId m_soundRetry {};
    // Which playback an end check belongs to.
    int m_playId = 0;
    bool m_leaving = false;
};
