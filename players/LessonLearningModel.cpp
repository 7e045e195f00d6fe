/*
 * Runs the screen's form requests and media downloads as tasks on the model. A request goes from
 * SendRequest through WebServiceCallPOST to the controller's ReturnResponds, while pictures,
 * sounds and preloads all meet in Fetch. Two maps link overlapping tasks: m_downloads lets a
 * second request for an address wait for the first, and m_pendingImages records which address an
 * image still wants. Both are written before a task suspends and checked again after it resumes,
 * since other calls may have changed them in between.
 */
#include "players/LessonLearningModel.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/net/WebRequest.h"
#include "engine/store/Files.h"
#include "engine/ui/Image.h"
#include "foundation/ScreenRequest.h"
#include "foundation/TransportFailureAlert.h"
#include "foundation/UserMediaCache.h"
#include "players/LessonLearingUI.h"
#include "players/LessonLearningController.h"

bool LessonLearningModel::IsBackgroundRequest(std::string_view serviceName)
{
    // The match is exact and case-sensitive; a tag that is not listed here runs with the loading
    // panel.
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
    // Chosen before the lambda below takes serviceName by move; a null handle means no panel for
    // this request.
    const engine::Handle<engine::SceneObject> panel = IsBackgroundRequest(serviceName) ? nullptr : loadingPanel;
    return SendScreenRequest(
        std::move(request), panel, [](const engine::WebRequest& failed) { return TransportFailureAlert::WithError(failed.Error()); },
        [this, serviceName = std::move(serviceName)](engine::WebRequest& answer) {
            // Looked up when the answer arrives, not when the request is sent; without a
            // controller on the object the answer is dropped.
            if (LessonLearningController* controller = GetComponent<LessonLearningController>())
                controller->ReturnResponds(answer.Text(), serviceName);
        });
}

void LessonLearningModel::ImageDownloadAndSave(engine::Image& _img, std::string url)
{
    // A newer call for the same image overwrites its entry. If an image asks for A and then B, the
    // task for A finds B here when it ends and leaves the image alone. The address is copied
    // because the next line moves it away.
    m_pendingImages[&_img] = PendingImage {url, _img.sprite};
    StartTask(ImageDownload(engine::Handle<engine::Image>(_img), std::move(url)));
}

// Removes only the wish to show the picture; the download goes on, and ImageDownload stops when it
// finds no entry.
void LessonLearningModel::ForgetImageDownload(const engine::Image& _img) { m_pendingImages.erase(&_img); }

std::shared_ptr<LessonLearningModel::Download> LessonLearningModel::UnderWay(const std::string& url) const
{
    // Only a download into a cache file can be shared: the others' results are their own.
    if (!UserMediaCache::PathFor(url))
        return nullptr;
    auto it = m_downloads.find(url);
    return it == m_downloads.end() ? nullptr : it->second;
}

std::shared_ptr<LessonLearningModel::Download> LessonLearningModel::Begin(const std::string& url)
{
    // An address without a cache path still gets a record, but an unregistered one, so two
    // requests for it download separately.
    auto download = std::make_shared<Download>();
    if (UserMediaCache::PathFor(url))
        m_downloads[url] = download;
    return download;
}

void LessonLearningModel::End(const std::string& url, const std::shared_ptr<Download>& download)
{
    // Releases the tasks waiting in Fetch. They hold the record themselves, so it outlives its
    // removal from the map.
    download->done = true;
    // Compares the record as well as the address, so a download can remove only its own entry.
    if (auto it = m_downloads.find(url); it != m_downloads.end() && it->second == download)
        m_downloads.erase(it);
}

// The first task for a cacheable address downloads it; later ones wait and read the file it left.
// `shown` must stay valid until this task ends, because it is written after the wait.
engine::Task LessonLearningModel::Fetch(std::string url, bool image, std::shared_ptr<engine::Sprite>* shown)
{
    if (std::shared_ptr<Download> underWay = UnderWay(url)) {
        std::shared_ptr<Download> joined = std::move(underWay);
        // Named: a temporary awaiter holding a capture is destroyed twice by GCC 12's coroutines.
        const engine::WaitUntil over {[joined] { return joined->done; }};
        co_await over;
        // Without a cache file after the wait, `shown` keeps its old value, which is null for
        // ImageDownload.
        if (shown)
            if (std::optional<std::string> path = UserMediaCache::PathFor(url); path && engine::Files::IsRegularFile(*path))
                *shown = UserMediaCache::LoadSprite(*path);
        co_return;
    }
    // Registered before the first suspension, so a request made while this one is in flight finds
    // it.
    const std::shared_ptr<Download> mine = Begin(url);
    ShowLoadingPanel(true);
    engine::WebRequest request = image ? UserMediaCache::ImageRequest(url) : UserMediaCache::SoundRequest(url);
    co_await request;
    ShowLoadingPanel(false);
    // Reached without looking at the request's outcome: a failed download also has to release its
    // waiters and free the address for a new attempt.
    End(url, mine);
    if (shown)
        *shown = UserMediaCache::ShownImage(request);
}

engine::Task LessonLearningModel::ImageDownload(engine::Handle<engine::Image> img, std::string url)
{
    std::shared_ptr<engine::Sprite> downloaded;
    co_await Fetch(url, true, &downloaded);
    // The address serves only as a map key, so the entry can be found and removed even if the
    // image no longer exists.
    auto pending = m_pendingImages.find(img.Address());
    if (pending == m_pendingImages.end() || pending->second.url != url)
        co_return; // the face waits for another address now, or for none
    const std::shared_ptr<engine::Sprite> shownWhenAsked = std::move(pending->second.shownWhenAsked);
    m_pendingImages.erase(pending);
    engine::Image* target = img.Get();
    // A changed sprite means something else has set the picture since the request, and that newer
    // picture stays.
    if (downloaded && target && target->sprite == shownWhenAsked)
        target->SetSprite(std::move(downloaded));
}

// Does not look in the cache first; only a download of the same address already under way prevents
// a new request.
void LessonLearningModel::AudioDownloadAndSave(std::string soundPath)
{
    if (soundPath.empty())
        return;
    StartTask(Fetch(std::move(soundPath), false, nullptr));
}

void LessonLearningModel::AssetDownload(const std::string& url, std::string_view type)
{
    const bool image = type == "image";
    if (!image && type != "audio")
        return;
    // Here the report arrives before this call returns, so a caller that counts reports must have
    // its count ready beforehand.
    if (url.empty() || UserMediaCache::IsCached(url)) {
        ReportAssetDownload();
        return;
    }
    StartTask(AssetFetch(url, image));
}

engine::Task LessonLearningModel::AssetFetch(std::string url, bool image)
{
    co_await Fetch(std::move(url), image, nullptr);
    // Follows both ways through Fetch, so two preloads of one address make one download but two
    // reports.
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
