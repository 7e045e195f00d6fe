/*
 * Sends the lesson path screen's four requests and hands each answer to the handler listed for its
 * tag. Requests leave through PostWithToken with a tag, and ReturnResponds takes the raw answer
 * with a tag and dispatches it through Routes. The handlers pass results on to
 * LessonLearningPathUI, or to DailyTimeAllowance for the remaining time. Some of them use the
 * screen without testing it, so they must be reached through ReturnResponds, which checks it
 * first. Level icons take a separate way, from the media cache first and by download otherwise.
 */
#include "home/unitpath/LessonLearningPathController.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/store/Files.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "foundation/DailyTimeAllowance.h"
#include "foundation/DebugLog.h"
#include "foundation/ServiceResponseEnvelope.h"
#include "foundation/UserMediaCache.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"
#include "home/unitpath/LessonLearningPathModel.h"
#include "home/unitpath/LessonLearningPathUI.h"
#include "home/unitpath/LessonPathReader.h"
#include "players/DailyStreakCheck.h"
#include "players/ReviewAvailability.h"

namespace Json = engine::Json;
using engine::PreferenceStore;

namespace {
std::string StoredUserId() { return PreferenceStore::Shared().GetString(WendroConstants::USERID); }
// The path id is stored as an integer and turned into text here because the form fields are
// strings.
std::string StoredPathId() { return std::to_string(PreferenceStore::Shared().GetInt(WendroConstants::USER_LEARNING_PATH)); }
} // namespace

// The keys must match the tags the requests are sent with; a new request needs its own entry here
// for its answer to reach a handler.
const AnswerRoutes<LessonLearningPathController, Json::Value&> LessonLearningPathController::Routes {"LessonLearningPathController",
    {
        {LessonPathDetailsTag, &LessonLearningPathController::ReturnRespondsForPathDetails},
        {ProgressTimeTag, &LessonLearningPathController::ReturnRespondsForProgressTime},
        {DailyStreakCheck::GlobalFireTag, &LessonLearningPathController::ReturnRespondsForGlobalFire},
        {DailyStreakCheck::ReviewHaveOrNotTag, &LessonLearningPathController::ReturnRespondsForReviewHaveOrNot},
    }};

// Looked up anew on each call, and null when the owner has no such component.
LessonLearningPathUI* LessonLearningPathController::Screen() const { return GetComponent<LessonLearningPathUI>(); }

void LessonLearningPathController::GetLessonPathDetailsAPICall(const std::string& _serviceName)
{
    engine::WebForm form;
    form.AddField("path_id", StoredPathId());
    form.AddField("user_id", StoredUserId());
    PostWithToken<LessonLearningPathModel>(WendroServiceConstants::GET_LESSON_PATH_DETAILS_ENDPOINT, std::move(form), _serviceName);
}

void LessonLearningPathController::GetProgressTimerAPICall(const std::string& _serviceName)
{
    // Taken once into a local, so the offset that is logged is the one that is sent.
    const std::string offset = DailyStreakCheck::TimestampOffset();
    engine::Log::Debug("offset in second:" + offset);
    engine::WebForm form;
    form.AddField("path_id", StoredPathId());
    form.AddField("user_id", StoredUserId());
    form.AddField("timestamp_offset", offset);
    PostWithToken<LessonLearningPathModel>(WendroServiceConstants::GET_PROGRESS_TIMER_ENDPOINT, std::move(form), _serviceName);
}

void LessonLearningPathController::GlobalFireServiceAPICall(const std::string& _serviceName)
{
    PostWithToken<LessonLearningPathModel>(
        WendroServiceConstants::GET_GLOBAL_FIRE_ENDPOINT, DailyStreakCheck::GlobalFireForm(StoredUserId(), DailyStreakCheck::NextUse), _serviceName);
}

void LessonLearningPathController::GetReviewHaveOrNotAPICall(const std::string& _serviceName)
{
    PostWithToken<LessonLearningPathModel>(
        WendroServiceConstants::GET_REVIEW_HAVE_OR_NOT_ENDPOINT, DailyStreakCheck::ReviewHaveOrNotForm(StoredUserId()), _serviceName);
}

void LessonLearningPathController::ReturnResponds(const std::string& jsonString, const std::string& serviceName)
{
    // The level is tested first so that the redacted copy of the answer is not built when debug
    // logging is off.
    if (engine::Log::DebugEnabled())
        engine::Log::Debug(serviceName + ": jsonString:" + DebugLog::Redacted(jsonString));
    LessonLearningPathUI* screen = Screen();
    // Must come before the dispatch: the screen supplies the renewal, and the fire and review
    // handlers dereference Screen() without a test of their own.
    if (!screen) {
        engine::Log::Error("LessonLearningPathController: no LessonLearningPathUI on \"" + Owner().Path() + "\" for " + serviceName);
        return;
    }
    // A rejected token renews it; only the path details are repeated (the screen's renewal names them).
    DispatchChecked(Routes, jsonString, serviceName, screen->renewal);
}

void LessonLearningPathController::ReturnRespondsForPathDetails(Json::Value& answer)
{
    LessonLearningPathUI* screen = Screen();
    // The levels are read straight into the screen's own list, and the screen is set up from it
    // only if the reader reports success.
    if (!LessonPathReader::AppendLevels(ServiceResponseEnvelope::Results(answer), screen->lessonLevelList))
        return;
    screen->LessonLevelSetup();
}

void LessonLearningPathController::ReturnRespondsForProgressTime(Json::Value& answer)
{
    // The remaining time goes to the shared allowance, not to the screen, so no callback follows.
    DailyTimeAllowance::Store(LessonPathReader::TimeRemaining(ServiceResponseEnvelope::Results(answer)));
}

void LessonLearningPathController::ReturnRespondsForGlobalFire(Json::Value&) { Screen()->CallBack_GlobalFireService_Complete(); }

void LessonLearningPathController::ReturnRespondsForReviewHaveOrNot(Json::Value& answer)
{
    auto availability = ReviewAvailability::Read(ServiceResponseEnvelope::Results(answer), ReviewAvailability::Progress::Required);
    // An incomplete answer ends here with a warning, and the screen's review callback is not
    // called for it.
    if (!availability) {
        engine::Log::Warning("LessonLearningPathController: a review answer without its fire days or minutes is dropped");
        return;
    }
    Screen()->CallBack_ReviewHaveOrNotService_Complete(availability->haveReviewExercise, false, availability->fire_days);
}

// Tries the cached file first, then gives up on an empty address, and downloads only when neither
// applies.
void LessonLearningPathController::LevelImageSet(engine::Image& image, const std::string& address)
{
    std::optional<std::string> path;
    try {
        // PathFor throws for an address that is not absolute, which ends the method before a
        // download is tried. It may also give no path, hence the test below.
        path = UserMediaCache::PathFor(address);
    } catch (const std::invalid_argument&) {
        engine::Log::Warning("LessonLearningPathController: a level icon address that is not absolute is not loaded");
        return;
    }
    if (path && engine::Files::IsRegularFile(*path)) {
        // The callback holds a Handle, not the reference, and tests it, so an image destroyed
        // before the sprite arrives is skipped.
        UserMediaCache::LoadCachedImage(*this, *path, LessonLearningPathModel::IconFilter, [shown = engine::Handle<engine::Image>(&image)](auto sprite) {
            if (shown)
                shown->SetSprite(std::move(sprite));
        });
        return;
    }
    // With no address there is nothing to download, and the image keeps what it shows.
    if (address.empty())
        return;
    if (auto* model = GetComponent<LessonLearningPathModel>())
        model->ImageDownloadAndSave(image, address);
}
