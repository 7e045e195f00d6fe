/*
 * Runs the lesson screen's timers and the later steps of its streak check. A confirmed day end
 * sends the "achievement" request, and its accepted answer asks about reviews only if dayTimeEnd
 * is set by then. The day count that comes back picks the fire camp's picture.
 */
#include "players/lesson/LessonLearingUI.h"

#include "players/DailyStreakCheck.h"
#include "widgets/FireDayTiers.h"
#include "widgets/TierPictures.h"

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

void LessonLearingUI::ReportSpentMinute() { SendSpentMinute(); }

void LessonLearingUI::OnDayEndConfirmed() { GetGlobalFireServiceCall(std::string(DailyStreakCheck::Achievement)); }

void LessonLearingUI::GetGlobalFireServiceCall(const std::string& type) { SendGlobalFire(type); }

void LessonLearingUI::CallBack_GlobalFireService_Complete()
{
    if (dayTimeEnd)
        SendReviewHaveOrNot();
}

void LessonLearingUI::CallBack_ReviewHaveOrNotService_Complete(int _fireDay) { SetFireCampImage_BaseOnFireDays(_fireDay); }

void LessonLearingUI::SetFireCampImage_BaseOnFireDays(int fireDays)
{
    // The pictures are matched by position, best tier first and dead last, so a swapped pair would
    // still compile and show the wrong fire.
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
