#include "players/lesson/LessonLearingUI.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "players/DailyStreakCheck.h"
#include "players/FireDayTiers.h"
#include "players/TierPictures.h"
#include "players/lesson/LessonLearningController.h"

LessonLearningController* LessonLearingUI::Client() const
{
    LessonLearningController* controller = GetComponent<LessonLearningController>();
    if (!controller)
        engine::Log::Error("LessonLearingUI: no LessonLearningController on " + Owner().Name());
    return controller;
}

void LessonLearingUI::StartTimers()
{
    allowanceTimer.Start();
    idleTimer.Start();
}

void LessonLearingUI::UpdateTimers()
{
    allowanceTimer.Update();
    idleTimer.Update();
}

void LessonLearingUI::ReportSpentMinute()
{
    if (LessonLearningController* controller = Client())
        controller->AddProgressTimerAPI(1, PlayerClient::AddProgressTimerTag);
}

void LessonLearingUI::OnDayEndConfirmed() { GetGlobalFireServiceCall(std::string(DailyStreakCheck::Achievement)); }

void LessonLearingUI::GetGlobalFireServiceCall(const std::string& type)
{
    if (LessonLearningController* controller = Client())
        controller->GlobalFireServiceAPICall(DailyStreakCheck::GlobalFireTag, type);
}

void LessonLearingUI::CallBack_GlobalFireService_Complete()
{
    if (!dayTimeEnd)
        return;
    if (LessonLearningController* controller = Client())
        controller->GetReviewHaveOrNotAPICall(DailyStreakCheck::ReviewHaveOrNotTag);
}

void LessonLearingUI::CallBack_ReviewHaveOrNotService_Complete(int _fireDay) { SetFireCampImage_BaseOnFireDays(_fireDay); }

void LessonLearingUI::SetFireCampImage_BaseOnFireDays(int fireDays)
{
    const TierPictures pictures {ultraRevwSpt_no_bg, highRevwSpt_no_bg, mediumRevwSpt_no_bg, lowRevwSpt_no_bg, deadRevwSpt_no_bg};
    ShowFireCamp(pictures.Pick(FireDayTiers::For(fireDays)));
}

void LessonLearingUI::OnApplicationPause(bool paused)
{
    if (!paused)
        idleTimer.Restart();
}

void LessonLearingUI::OnApplicationFocus(bool hasFocus)
{
    if (hasFocus)
        idleTimer.Restart();
}
