#pragma once

#include <string>

#include "foundation/WendroWebService.h"
#include "players/MediaDownloads.h"

namespace engine {
class Image;
}

// The forum's model: every forum request on the common request tasks (the
// answers go to the ForumController on the same object), and the forum's three
// downloads into the per-user media cache: pictures on screen, gallery
// pictures (its "GalleryImage" sub-folder) and shared recordings. A cached
// file is used as it is; one download per file at a time; the loading panel
// shows while a download runs; a failed one changes nothing, silently.
class ForumModel : public WendroWebService {
public:
    // The picture of `_url` on `_img`; the empty address does nothing.
    void GetMethodForImg(const std::string& _url, engine::Image* _img);
    // A gallery picture on `img`, kept in the gallery sub-folder.
    void GalleryPicture(engine::Image* img, const std::string& url);
    // Caches the recording of `_soundurl` unless it is cached or on its way.
    void AudioDownloadAndSave(const std::string& _soundurl);
    // The task that downloads the recording of `url` into the cache, or waits
    // for its download under way; it ends when the file is written or the
    // transfer failed.
    engine::Task SoundDownload(const std::string& url) { return m_media.DownloadTask(url, MediaDownloads::Kind::Sound); }

protected:
    using WendroWebService::WebServiceCallPOST;
    // The common task, but for an add or remove of a friend, whose failure in
    // transport also tells the controller (the row is put back).
    engine::Task WebServiceCallPOST(std::string url, engine::WebForm formData, std::string headerName, std::string headerValue, std::string serviceName) override;

private:
    MediaDownloads m_media {*this, loadingPanel};
};
