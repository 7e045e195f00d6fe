/*
 * Sends the lesson screen's requests and fetches its pictures and sounds, each as a task on this
 * component. A request's service name decides whether the loading panel is shown. Asset downloads
 * end in one report to the screen, found on the same object when the report is made.
 */
#include "players/lesson/LessonLearningModel.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/net/WebRequest.h"
#include "foundation/UserMediaCache.h"
#include "players/DailyStreakCheck.h"
#include "players/PlayerClient.h"
#include "players/lesson/LessonLearingUI.h"
#include "players/lesson/LessonLearningController.h"

bool LessonLearningModel::IsBackgroundRequest(std::string_view serviceName)
{
    // Keep the size equal to the number of tags: a spare element would be an empty view and match
    // an empty service name.
    static constexpr std::array<std::string_view, 4> Background {DailyStreakCheck::GlobalFireTag, DailyStreakCheck::ReviewHaveOrNotTag,
        LessonLearningController::LessonFrameCompleteTag, PlayerClient::AddProgressTimerTag};
    for (std::string_view tag : Background)
        if (serviceName == tag)
            return true;
    return false;
}

void LessonLearningModel::SendRequest(std::string url, std::string rawData, Header header, std::string serviceName)
{
    StartTask(WebServiceCallPOST(std::move(url), std::move(rawData), std::move(header), std::move(serviceName)));
}

engine::Task LessonLearningModel::WebServiceCallPOST(std::string url, std::string rawData, Header header, std::string serviceName)
{
    engine::WebRequest request = engine::WebRequest::Put(std::move(url), std::move(rawData));
    for (const auto& [name, value] : header)
        request.SetHeader(name, value);
    // A null handle leaves the request without an overlay; names not listed as background get the
    // panel.
    const engine::Handle<engine::SceneObject> panel = IsBackgroundRequest(serviceName) ? nullptr : loadingPanel;
    return PlayerClient::RequestTask(*this, std::move(request), panel, std::move(serviceName));
}

void LessonLearningModel::AssetDownload(const std::string& url, std::string_view type)
{
    const bool image = type == "image";
    if (!image && type != "audio")
        return;
    // Here the callback runs before this call returns, so a caller that counts reports must set
    // its count first.
    if (url.empty() || UserMediaCache::IsCached(url)) {
        ReportAssetDownload();
        return;
    }
    StartTask(AssetFetch(url, image ? MediaDownloads::Kind::Picture : MediaDownloads::Kind::Sound));
}

// The address is taken by value because the coroutine outlives the caller's reference.
engine::Task LessonLearningModel::AssetFetch(std::string url, MediaDownloads::Kind kind)
{
    engine::Task fetched = m_media.DownloadTask(std::move(url), kind);
    // The outcome is not examined, so a failed download reports too.
    co_await fetched;
    ReportAssetDownload();
}

void LessonLearningModel::ReportAssetDownload()
{
    if (LessonLearingUI* ui = GetComponent<LessonLearingUI>())
        ui->CallBack_AssetDownload();
    else
        engine::Log::Warning("LessonLearningModel: no LessonLearingUI on " + Owner().Name() + " for an asset download");
}
