#include "home/DashboardModel.h"

#include "engine/core/SceneObject.h"
#include "engine/net/WebRequest.h"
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
    engine::WebRequest request = engine::WebRequest::GetTexture(url);
    co_await request;
    showBusy(false);
    if (!request.Succeeded()) {
        WendroCommon::AlertShow(request.Error());
        co_return;
    }
    if (auto* controller = GetComponent<DashboardController>())
        controller->ReturnRespondsForTexture(request.DownloadedTexture(), url, serviceName);
}
