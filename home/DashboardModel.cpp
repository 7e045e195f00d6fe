#include "home/DashboardModel.h"

#include "engine/core/SceneObject.h"
#include "engine/net/TextureDownload.h"
#include "engine/net/WebRequest.h"
#include "foundation/UserMediaCache.h"
#include "foundation/WendroCommon.h"
#include "home/DashboardController.h"

void DashboardModel::GetTextureServiceMethod(std::string url, std::string serviceName)
{
    StartTask(WebServiceCallGETForTexture(std::move(url), std::move(serviceName)));
}

engine::Task DashboardModel::WebServiceCallGETForTexture(std::string url, std::string serviceName)
{
    auto showBusy = [this](bool shown) {
        if (engine::SceneObject* panel = loadingPanel.Get())
            panel->SetActive(shown);
    };
    if (serviceName == DashboardController::PATH_IMAGE_SERVICE)
        showBusy(true);
    // Decoded and kept in the media cache as PNG on the picture worker.
    engine::WebRequest request = UserMediaCache::ImageRequest(url);
    co_await request;
    showBusy(false);
    std::shared_ptr<engine::Sprite> picture = UserMediaCache::ShownImage(request);
    if (!picture) {
        WendroCommon::AlertShow(request.Error());
        co_return;
    }
    const auto* download = request.Download<engine::TextureDownload>();
    if (auto* controller = GetComponent<DashboardController>())
        controller->ReturnRespondsForTexture(std::move(picture), download && download->Stored() ? download->File() : std::string(), serviceName);
}
