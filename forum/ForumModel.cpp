#include "forum/ForumModel.h"

#include "engine/core/Log.h"
#include "forum/ForumController.h"
#include "foundation/TransportFailureAlert.h"
#include <stdexcept>

namespace {

// Starts a download unless its address names no cache file (one that is not
// absolute): that one is logged and left out, and the rows, replies and
// pictures after it still come.
template <class Start>
void UnlessUnreadable(Start start)
{
    try {
        start();
    } catch (const std::invalid_argument&) {
        engine::Log::Warning("ForumModel: a media address that is not absolute is not loaded");
    }
}

} // namespace

void ForumModel::GetMethodForImg(const std::string& _url, engine::Image* _img)
{
    UnlessUnreadable([&] { m_media.ShowPicture(_img, _url); });
}

void ForumModel::GalleryPicture(engine::Image* img, const std::string& url)
{
    UnlessUnreadable([&] { m_media.ShowPicture(img, url, MediaDownloads::Folder::Gallery); });
}

void ForumModel::AudioDownloadAndSave(const std::string& _soundurl)
{
    UnlessUnreadable([&] { m_media.CacheSound(_soundurl); });
}

engine::Task ForumModel::WebServiceCallPOST(std::string url, engine::WebForm formData, std::string headerName, std::string headerValue, std::string serviceName)
{
    if (serviceName != ForumController::AddOrRemoveFriendTag)
        return WendroWebService::WebServiceCallPOST(std::move(url), std::move(formData), std::move(headerName), std::move(headerValue), std::move(serviceName));
    engine::WebRequest request = engine::WebRequest::Post(std::move(url), formData);
    request.SetHeader(headerName, headerValue);
    // Every end goes to the handler below, a failure too (it alerts as the common task does).
    return SendScreenRequest(
        std::move(request), loadingPanel, FailureAlertText {}, [](const engine::WebRequest&) { return true; },
        [this, serviceName](engine::WebRequest& answer) {
            auto* controller = GetComponent<ForumController>();
            if (!controller)
                return;
            if (!answer.Succeeded()) {
                TransportFailureAlert::Show(TransportFailureAlert::CommonTask(serviceName));
                controller->FriendChangeNotConfirmed();
                return;
            }
            controller->ReturnResponds(std::string(answer.Text()), serviceName);
        });
}
