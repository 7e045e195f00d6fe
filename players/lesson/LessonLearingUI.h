#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/media/Texture.h"
#include "players/DailyAllowanceTimer.h"
#include "players/IdleTimer.h"
#include "players/LessonContentModel.h"
#include "players/PlayerTimerHost.h"
#include "players/PlayerUI.h"

// What the lesson screen's client needs of the lesson screen: the holders the
// answer parser fills and the callbacks it and the downloads report to. The
// lesson player implements it; LessonLearningController and
// LessonLearningModel find it on their own scene object.
//
// It also carries the lesson screen's day: the two timers (PlayerTimerHost's
// fields) and the lesson copy of the daily streak check, whose fire camp
// takes the countdown's place once the day is over.
class LessonLearingUI : public PlayerUI, public PlayerTimerHost {
public:
    // The unit's steps in the server's order; appended by each unit answer, never cleared.
    RecordList<UnitResultObj> unitResultList;
    // The lesson or exercise on screen, replaced by each lesson or exercise answer.
    std::shared_ptr<const LessonDetailsObject> currentLessonDetailsObject;
    std::shared_ptr<const ExerciseDetailsObject> currentExerciseDetailsObject;
    // The addresses under "assets" of the last lesson or exercise answer.
    std::vector<std::string> imageAssetUrlList;
    std::vector<std::string> audioAssetUrlList;

    // A request's answer carried a rejected token (ACCESS_TOKEN is already empty).
    virtual void InvalidAccessTokenForService(const std::string& serviceName) = 0;
    // The unit's steps have arrived: walk them from `index`.
    virtual void UnitDetailsListing(int index) = 0;
    // A lesson ("lesson") or exercise ("exercise") is stored with its asset lists.
    virtual void CallBack_LessonExerciseDetailsAPICall(const std::string& type) = 0;
    // One AssetDownload has ended: the file is cached, or the download failed.
    virtual void CallBack_AssetDownload() = 0;
    virtual void LessonComplete_Updated_Successfully(float lessonScore) = 0;
    // The back end's verdict on one answer; `answerType` is true for a right answer.
    virtual void ExerciseComplete_Updated_Successfully(float readingScore, float writingScore, float speakingScore, float listeningScore, float bonus, bool answerType)
        = 0;
    virtual void ExerciseSetComplete_Updated_Successfully(float total_readingScore, float total_writingScore, float total_speakingScore,
        float total_listeningScore, float bonus, bool is_exerciseSetComplete)
        = 0;
    virtual void CallBack_UnitCompleteAPI(int totalScore, const std::string& unitName, const std::string& unitCompleteMessage, int unitReviewPercentage, bool isReviewBtnBig)
        = 0;

    // -- The day's allowance and the idle check -------------------------------
    DailyAllowanceTimer allowanceTimer {*this, *this};
    IdleTimer idleTimer {*this, *this};

    // Start-up, step 2: both timers start.
    void StartTimers();
    // The frame's timer steps, right after the back key: the countdown, its
    // labels and the day end, then the idle check.
    void UpdateTimers();
    // The unit-complete popup stops the countdown for good (no minute is
    // reported any more, and no idle popup comes).
    void StopTimers() { timeStarted = false; }

    // -- The daily streak check -----------------------------------------------
    // The fire camp's pictures, without background, one per FireDayTiers tier.
    std::shared_ptr<engine::Sprite> ultraRevwSpt_no_bg;
    std::shared_ptr<engine::Sprite> highRevwSpt_no_bg;
    std::shared_ptr<engine::Sprite> mediumRevwSpt_no_bg;
    std::shared_ptr<engine::Sprite> lowRevwSpt_no_bg;
    std::shared_ptr<engine::Sprite> deadRevwSpt_no_bg;

    // Step 1, with "nextuse" (the unit's steps have arrived) or "achievement"
    // (the day-end popup's "OK").
    virtual void GetGlobalFireServiceCall(const std::string& type);
    // Step 1 was accepted: step 2 follows only when the day is over as the
    // answer arrives (`dayTimeEnd` read now, not when step 1 was sent).
    void CallBack_GlobalFireService_Complete() override;
    // Step 2 was accepted: the fire camp of `_fireDay` (0 without reviews waiting).
    void CallBack_ReviewHaveOrNotService_Complete(int _fireDay) override;
    // Hides the countdown for good and shows the fire camp with the picture of
    // the tier of `fireDays` (dead for 0 or less).
    void SetFireCampImage_BaseOnFireDays(int fireDays);

protected:
    // Back from pause, or focus regained: the idle check starts over.
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool hasFocus) override;

    // The minute report: "AddProgressTimerAPI" with 1 minute.
    void ReportSpentMinute() override;
    // "OK" on the day-end popup: the "achievement" streak check.
    void OnDayEndConfirmed() override;
};
