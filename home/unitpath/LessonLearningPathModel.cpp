/*
 * Fetches level icons so that one request serves all the images that ask for an address while it
 * is under way: the first call starts the task, later ones only join its list in m_waiting.
 */
#include "home/unitpath/LessonLearningPathModel.h"

#include "engine/ui/Image.h"
#include "foundation/ScreenRequest.h"
#include "foundation/UserMediaCache.h"

void LessonLearningPathModel::ImageDownloadAndSave(engine::Image& image, std::string address)
{
    if (address.empty())
        return;
    if (auto underWay = m_waiting.find(address); underWay != m_waiting.end()) {
        underWay->second.emplace_back(&image);
        return;
    }
    m_waiting[address].emplace_back(&image);
    StartTask(ImageDownload(std::move(address)));
}

engine::Task LessonLearningPathModel::ImageDownload(std::string address)
{
    std::shared_ptr<engine::Sprite> shown;
    engine::Task request = SendScreenRequest(UserMediaCache::ImageRequest(address), loadingPanel, NoAlert,
        [&shown](engine::WebRequest& done) { shown = UserMediaCache::ShownImage(done, IconFilter); });
    co_await request;
    // Taken out on failure too, so a later call for this address starts a new download.
    auto waiting = m_waiting.extract(address);
    if (!shown || waiting.empty())
        co_return;
    // A row may be destroyed while the download runs; its handle is then empty.
    for (const engine::Handle<engine::Image>& image : waiting.mapped())
        if (image)
            image->SetSprite(shown);
}
