#include "home/about/AboutModel.h"

#include "engine/media/Texture.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/Image.h"
#include "foundation/ScreenRequest.h"

void AboutModel::ImageDownloadAndSave(engine::Handle<engine::Image> image, std::string address, StillWanted stillWanted, Ended then)
{
    if (address.empty())
        return;
    StartTask(ImageDownload(std::move(image), std::move(address), std::move(stillWanted), std::move(then)));
}

engine::Task AboutModel::ImageDownload(engine::Handle<engine::Image> image, std::string address, StillWanted stillWanted, Ended then)
{
    // The request and the callback are named locals (see DashboardModel).
    engine::WebRequest request = engine::WebRequest::GetTexture(std::move(address));
    bool shown = false;
    std::function<void(engine::WebRequest&)> show = [image, stillWanted, &shown](engine::WebRequest& answer) {
        std::shared_ptr<engine::Texture> picture = answer.DownloadedTexture();
        engine::Image* target = image.Get();
        if (!picture || !target || (stillWanted && !stillWanted()))
            return;
        picture->SetFilter(PictureFilter);
        target->SetSprite(engine::Sprite::FromTexture(std::move(picture), {0.5f, 0.5f}));
        shown = true;
    };
    engine::Task sent = SendScreenRequest(std::move(request), loadingPanel, std::nullopt, std::move(show));
    co_await sent;
    if (then)
        then(shown);
}
