/*
 * Sends the settings screen's form post without a header and downloads its badge and gallery
 * pictures. The public methods take their arguments by value and hand them to tasks that outlive
 * the call. The post's answer goes to the controller's ReturnResponds, while a picture goes
 * straight to the images that want it. These are held by handles, because the screen may destroy
 * them before the download ends. Badge requests for one address share a single download through
 * m_badgesOnTheirWay; gallery requests each start their own.
 */
#include "account/settings/SettingModel.h"

#include <optional>
#include <stdexcept>

#include "account/settings/SettingController.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/net/TextureDownload.h"
#include "engine/net/WebRequest.h"
#include "engine/store/Files.h"
#include "engine/ui/Image.h"
#include "foundation/ScreenRequest.h"
#include "foundation/TransportFailureAlert.h"
#include "foundation/UserMediaCache.h"
#include "foundation/WendroCommon.h"

namespace {

// Pictures are drawn smaller or larger than they come: smoothly (shared, with
// that filter, by everything that shows the cache file).
std::shared_ptr<engine::Sprite> Shown(const engine::WebRequest& answer) { return UserMediaCache::ShownImage(answer, engine::FilterMode::Bilinear); }

// The colour is reset together with the sprite, so a tint the empty image had does not stay on the
// picture.
void ShowOn(engine::Image& image, std::shared_ptr<engine::Sprite> picture)
{
    image.SetSprite(std::move(picture));
    image.color = engine::Color::White();
}

} // namespace

std::optional<std::string> SettingModel::GalleryFile(const std::string& url)
{
    std::string name;
    try {
        // GetFileName reports an unusable address by throwing. Here that becomes an empty result,
        // which callers treat like a file that is not there.
        name = WendroCommon::GetFileName(url);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    // The name comes out of an address and becomes part of a path, so it must be a plain file name
    // or the path could lead out of the gallery folder.
    if (!engine::Files::IsSafeFileName(name))
        return std::nullopt;
    const std::string folder = WendroCommon::GetUserFolderPath() + "/" + GalleryFolder;
    // ProfileSettingSetup creates this folder. While it is missing, a picture can still be
    // downloaded and shown, but is not kept.
    if (!engine::Files::IsDirectory(folder))
        return std::nullopt;
    return folder + "/" + name;
}

void SettingModel::PostServiceMethodWithOutAuthorization(std::string url, engine::WebForm form, std::string serviceName)
{
    StartTask(CallPostService(std::move(url), std::move(form), std::move(serviceName)));
}

engine::Task SettingModel::CallPostService(std::string url, engine::WebForm form, std::string serviceName)
{
    return Send(engine::WebRequest::Post(std::move(url), form), std::move(serviceName),
        TransportFailureAlert::Tagged(TransportFailureAlert::Settings), &Controller::ReturnResponds);
}

void SettingModel::GetMethodForImg(std::string _url, engine::Handle<engine::Image> _img)
{
    if (_url.empty())
        return;
    // `first` is true only for an address not yet in the map. DrawBadges asks twice for the same
    // badge, for landscape and portrait: the first call starts the download, the second only adds
    // its image to the list. The image is added before the task starts, so it is listed whenever
    // the answer comes.
    auto [waiting, first] = m_badgesOnTheirWay.try_emplace(_url);
    waiting->second.push_back(std::move(_img));
    if (first)
        StartTask(WebServiceCallGETForTexture(std::move(_url)));
}

void SettingModel::GetMethod(std::string _url, std::string _serviceName, engine::Handle<engine::SceneObject> obj)
{
    StartTask(WebServiceCallGETForImageDownload(std::move(_url), std::move(_serviceName), std::move(obj)));
}

engine::Task SettingModel::WebServiceCallGETForTexture(std::string url)
{
    // The request and the callback are named locals: as temporaries of the
    // co_await expression, GCC 12 freed one of them twice.
    engine::WebRequest request = UserMediaCache::ImageRequest(url);
    std::function<void(engine::WebRequest&)> deliver = [this, url](engine::WebRequest& answer) {
        auto picture = Shown(answer);
        if (!picture)
            return;
        // The list is read when the answer arrives, so images added during the download are served
        // too. Those destroyed meanwhile are skipped.
        for (const engine::Handle<engine::Image>& image : m_badgesOnTheirWay[url])
            if (engine::Image* shown = image.Get())
                ShowOn(*shown, picture);
    };
    engine::Task sent = SendScreenRequest(std::move(request), loadingPanel, std::optional<std::string>(), std::move(deliver));
    co_await sent;
    // Runs after success and failure alike. If the entry stayed, later requests for this address
    // would only join the list and never start a download.
    m_badgesOnTheirWay.erase(url);
}

engine::Task SettingModel::WebServiceCallGETForImageDownload(std::string url, std::string serviceName, engine::Handle<engine::SceneObject> obj)
{
    (void)serviceName;
    // The file must be worked out before `url` is moved into the request on the next line.
    const std::optional<std::string> file = GalleryFile(url);
    engine::WebRequest request = engine::WebRequest::Get(std::move(url));
    request.SetDownloadHandler(file ? std::make_unique<engine::TextureDownload>(*file) : std::make_unique<engine::TextureDownload>());
    std::function<void(engine::WebRequest&)> deliver = [obj](engine::WebRequest& answer) {
        engine::SceneObject* thumbnail = obj.Get();
        engine::Image* image = thumbnail ? thumbnail->GetComponent<engine::Image>() : nullptr;
        if (auto picture = Shown(answer); picture && image)
            ShowOn(*image, std::move(picture));
    };
    return SendScreenRequest(std::move(request), loadingPanel, std::optional<std::string>(), std::move(deliver));
}
