#include "players/LessonLearningModel.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Image.h"
#include "foundation/ScreenRequest.h"
#include "foundation/TransportFailureAlert.h"
#include "foundation/UserMediaCache.h"
#include "players/LessonLearingUI.h"
#include "players/LessonLearningController.h"

bool LessonLearningModel::IsBackgroundRequest(std::string_view serviceName)
{
    static constexpr std::array<std::string_view, 4> background {"globalFireServiceAPI", "getReviewHaveOrNot", "lessonFrameCompleteUpdateAPI", "AddProgressTimerAPI"};
    for (std::string_view tag : background)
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
    const engine::Handle<engine::SceneObject> panel = IsBackgroundRequest(serviceName) ? nullptr : loadingPanel;
    return SendScreenRequest(
        std::move(request), panel, [](const engine::WebRequest& failed) { return TransportFailureAlert::WithError(failed.Error()); },
        [this, serviceName = std::move(serviceName)](engine::WebRequest& answer) {
            if (LessonLearningController* controller = GetComponent<LessonLearningController>())
                controller->ReturnResponds(answer.Text(), serviceName);
        });
}

void LessonLearningModel::ImageDownloadAndSave(engine::Image& _img, std::string url)
{
    m_pendingImages[&_img] = PendingImage {url, _img.sprite};
    StartTask(ImageDownload(engine::Handle<engine::Image>(_img), std::move(url)));
}

void LessonLearningModel::ForgetImageDownload(const engine::Image& _img) { m_pendingImages.erase(&_img); }

engine::Task LessonLearningModel::ImageDownload(engine::Handle<engine::Image> img, std::string url)
{
    ShowLoadingPanel(true);
    engine::WebRequest request = UserMediaCache::ImageRequest(url);
    co_await request;
    ShowLoadingPanel(false);
    std::shared_ptr<engine::Sprite> downloaded = UserMediaCache::ShownImage(request);
    auto pending = m_pendingImages.find(img.Address());
    if (pending == m_pendingImages.end() || pending->second.url != url)
        co_return; // the face waits for another address now, or for none
    const std::shared_ptr<engine::Sprite> shownWhenAsked = std::move(pending->second.shownWhenAsked);
    m_pendingImages.erase(pending);
    engine::Image* target = img.Get();
    if (downloaded && target && target->sprite == shownWhenAsked)
        target->SetSprite(std::move(downloaded));
}

void LessonLearningModel::AudioDownloadAndSave(std::string soundPath)
{
    if (soundPath.empty() || !m_soundsInFlight.insert(soundPath).second)
        return;
    StartTask(AudioDownload(std::move(soundPath)));
}

engine::Task LessonLearningModel::AudioDownload(std::string soundPath)
{
    ShowLoadingPanel(true);
    engine::WebRequest request = UserMediaCache::SoundRequest(soundPath);
    co_await request;
    m_soundsInFlight.erase(soundPath);
    ShowLoadingPanel(false);
}

void LessonLearningModel::AssetDownload(const std::string& url, std::string_view type)
{
    const bool image = type == "image";
    if (!image && type != "audio")
        return;
    if (url.empty() || UserMediaCache::IsCached(url)) {
        ReportAssetDownload();
        return;
    }
    StartTask(image ? ImageAssetDownload(url) : AudioAssetDownload(url));
}

engine::Task LessonLearningModel::ImageAssetDownload(std::string url)
{
    ShowLoadingPanel(true);
    engine::WebRequest request = UserMediaCache::ImageRequest(std::move(url));
    co_await request;
    ShowLoadingPanel(false);
    ReportAssetDownload();
}

engine::Task LessonLearningModel::AudioAssetDownload(std::string url)
{
    ShowLoadingPanel(true);
    engine::WebRequest request = UserMediaCache::SoundRequest(std::move(url));
    co_await request;
    ShowLoadingPanel(false);
    ReportAssetDownload();
}

void LessonLearningModel::ShowLoadingPanel(bool shown)
{
    if (engine::SceneObject* panel = loadingPanel.Get())
        panel->SetActive(shown);
}

void LessonLearningModel::ReportAssetDownload()
{
    if (LessonLearingUI* ui = GetComponent<LessonLearingUI>())
        ui->CallBack_AssetDownload();
    else
        engine::Log::Warning("LessonLearningModel: no LessonLearingUI on " + Owner().Name() + " for an asset download");
}
