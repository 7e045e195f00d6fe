#include "home/DashboardModel.h"

#include "engine/core/SceneObject.h"
#include "engine/net/WebRequest.h"
#include "foundation/ScreenRequest.h"
#include "foundation/UserMediaCache.h"
#include "home/DashboardController.h"
#include "home/DashboardUI.h"

void DashboardModel::GetTextureServiceMethod(std::string url, std::string serviceName)
{
    // The refreshed user sets the pictures up again, often while the first
    // downloads are still on their way.
    if (!m_onTheirWay.emplace(url, serviceName).second)
        return;
    StartTask(Fetch(std::move(url), std::move(serviceName)));
}

engine::Task DashboardModel::Fetch(std::string url, std::string serviceName)
{
    auto key = std::make_pair(url, serviceName);
    engine::Task download = WebServiceCallGETForTexture(std::move(url), std::move(serviceName));
    co_await download;
    m_onTheirWay.erase(key);
}

engine::Task DashboardModel::WebServiceCallGETForTexture(std::string url, std::string serviceName)
{
    // Only the learning path picture shows the busy overlay; the profile
    // picture ends it all the same, as every request of the model does.
    const bool profile = serviceName == DashboardController::UserProfileImageTag;
    // Decoded and kept in the media cache as PNG on the picture worker; a
    // failed or undecodable download alerts the transport's error text. The
    // request and the callbacks are named locals: as temporaries of the
    // co_await expression, GCC 12 freed one of them twice.
    engine::WebRequest request = UserMediaCache::ImageRequest(std::move(url));
    FailureAlertText alert = [](const engine::WebRequest& failed) { return failed.Error(); };
    std::function<void(engine::WebRequest&)> deliver = [this, serviceName](engine::WebRequest& answer) {
        if (auto* controller = GetComponent<DashboardController>())
            controller->ReturnRespondsForTexture(UserMediaCache::ShownImage(answer, DashboardUI::PictureFilter), serviceName);
    };
    engine::Task sent = SendScreenRequest(std::move(request), profile ? nullptr : loadingPanel, std::move(alert), std::move(deliver));
    co_await sent;
    if (engine::SceneObject* panel = loadingPanel.Get(); profile && panel)
        panel->SetActive(false);
}
