#include "home/unitpath/LessonLearningPathModel.h"

#include "engine/store/Files.h"
#include "engine/ui/Image.h"
#include "foundation/ScreenRequest.h"
#include "foundation/UserMediaCache.h"

void LessonLearningPathModel::ImageDownloadAndSave(engine::Image& image, std::string address)
{
    if (address.empty())
        return;
    StartTask(ImageDownload(&image, std::move(address)));
}

engine::Task LessonLearningPathModel::ImageDownload(engine::Handle<engine::Image> image, std::string address)
{
    std::optional<std::string> cacheFile = UserMediaCache::PathFor(address);
    return SendScreenRequest(
        UserMediaCache::ImageRequest(std::move(address)), loadingPanel, NoAlert, [image, cacheFile = std::move(cacheFile)](engine::WebRequest& done) {
            std::shared_ptr<engine::Sprite> sprite = UserMediaCache::ShownImage(done);
            if (!sprite || !image)
                return;
            if (cacheFile && engine::Files::IsRegularFile(*cacheFile))
                if (auto smooth = UserMediaCache::LoadSprite(*cacheFile, ICON_FILTER))
                    sprite = std::move(smooth);
            image->SetSprite(std::move(sprite));
        });
}
