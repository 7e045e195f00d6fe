#include "home/progress/ProgressController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/DebugLog.h"
#include "foundation/ServiceResponseEnvelope.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"
#include "home/progress/ProgressModel.h"
#include "home/progress/ProgressReader.h"
#include "home/progress/ProgressUI.h"

namespace Json = engine::Json;

namespace {
std::string StoredUserId() { return engine::PreferenceStore::Shared().GetString(WendroConstants::USERID); }
} // namespace

const AnswerRoutes<ProgressController, const Json::Value&> ProgressController::Routes {"ProgressController",
    {
        {ProgressDataTag, &ProgressController::ReturnRespondsForProgressData},
        {LeaderboardDataTag, &ProgressController::ReturnRespondsForLeaderboardData},
    }};

ProgressUI* ProgressController::Screen() const { return GetComponent<ProgressUI>(); }

void ProgressController::GetProgressDataAPI(int pathId, const std::string& _serviceName)
{
    engine::WebForm form;
    form.AddField("user_id", StoredUserId());
    form.AddField("path_id", std::to_string(pathId));
    PostWithToken<ProgressModel>(WendroServiceConstants::GET_PROGRESS_DATA_ENDPOINT, std::move(form), _serviceName);
}

void ProgressController::GetLeaderboardDataAPI(const std::string& _serviceName)
{
    engine::WebForm form;
    form.AddField("user_id", StoredUserId());
    PostWithToken<ProgressModel>(WendroServiceConstants::GET_LEADERBOARD_DATA_ENDPOINT, std::move(form), _serviceName);
}

void ProgressController::ReturnResponds(const std::string& jsonString, const std::string& serviceName)
{
    if (engine::Log::DebugEnabled())
        engine::Log::Debug(serviceName + ": jsonString:" + DebugLog::Redacted(jsonString));
    ProgressUI* screen = Screen();
    if (!screen) {
        engine::Log::Error("ProgressController: no ProgressUI on \"" + Owner().Path() + "\" for " + serviceName);
        return;
    }
    DispatchChecked(Routes, jsonString, serviceName, screen->renewal);
}

void ProgressController::ReturnRespondsForProgressData(const Json::Value& answer)
{
    ProgressReader::ProgressData data = ProgressReader::Progress(ServiceResponseEnvelope::Results(answer));
    ProgressUI* screen = Screen();
    if (data.levelBadges)
        screen->levelbadgeObjList = std::move(*data.levelBadges);
    screen->CallBack_ProgressDataAPICall(data.reviewScore, data.socialScore, data.pathScore, data.readingScore, data.writingScore,
        data.listeningScore, data.speakingScore, data.totalScore, data.fireDays, data.socialPoints);
}

void ProgressController::ReturnRespondsForLeaderboardData(const Json::Value& answer)
{
    auto items = ProgressReader::Leaderboard(ServiceResponseEnvelope::Results(answer));
    if (!items)
        return;
    ProgressUI* screen = Screen();
    screen->leaderBoardItemList = std::move(*items);
    screen->CallBack_LeaderboardDataAPICall();
}
