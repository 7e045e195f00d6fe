#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"

namespace engine {
class Image;
class SceneObject;
struct Sprite;
}

// The lesson screen's transport: every request of the screen is an HTTP PUT
// with an url-encoded form body, its answer handed with its service name to
// the LessonLearningController on the same object; and the picture and sound
// downloads into the UserMediaCache, among them the asset preload's, which
// report to the LessonLearingUI on the same object. Tasks end with the scene.
class LessonLearningModel : public engine::Component {
public:
    // Header name to value, set in map order; the builders put one entry.
    using Header = std::map<std::string, std::string>;

    // The lesson screen's loading overlay: each foreground request and each
    // download shows it when it starts and hides it when it ends.
    engine::Handle<engine::SceneObject> loadingPanel;

    // The request task: a PUT of `rawData` (an encoded form) to `url`. On
    // success ReturnResponds gets the answer; on a transport failure or an HTTP
    // error status, the alert with the transport's error text. Never retried.
    engine::Task WebServiceCallPOST(std::string url, std::string rawData, Header header, std::string serviceName);
    // Starts the request task on this model.
    void SendRequest(std::string url, std::string rawData, Header header, std::string serviceName);
    // Requests that run without the loading panel: the streak check, the frame
    // report and the time report.
    static bool IsBackgroundRequest(std::string_view serviceName);

    // Downloads a picture for `_img`, caches it as PNG and shows it, but only
    // while `_img` still waits for that address: a face that was given another
    // address or cleared meanwhile keeps what it shows (the picture is cached).
    void ImageDownloadAndSave(engine::Image& _img, std::string url);
    // `_img` no longer waits for a download: it was given a cached picture or none.
    void ForgetImageDownload(const engine::Image& _img);
    // Downloads a sound and caches its bytes; a failed transfer writes nothing. Nothing reports.
    // (Here and below, a download of an address already under way is not made twice.)
    void AudioDownloadAndSave(std::string soundPath);
    // The asset preload's download: `type` "image" or "audio". A cached file
    // reports at once; otherwise the file is downloaded and cached, and the
    // download reports whether it succeeded or not; an empty address reports at
    // once as failed. Exactly one CallBack_AssetDownload per call; any other
    // type does nothing.
    void AssetDownload(const std::string& url, std::string_view type);

private:
    // One download per address at a time: a request for an address being
    // fetched waits for that download instead, and reads its cache file.
    struct Download {
        bool done = false;
    };
    std::shared_ptr<Download> UnderWay(const std::string& url) const;
    std::shared_ptr<Download> Begin(const std::string& url);
    void End(const std::string& url, const std::shared_ptr<Download>& download);
    // Fetches a picture or a sound into the cache (or waits for the download
    // under way); `shown`, when given, gets the picture as shown.
    engine::Task Fetch(std::string url, bool image, std::shared_ptr<engine::Sprite>* shown);

    engine::Task ImageDownload(engine::Handle<engine::Image> img, std::string url);
    engine::Task AssetFetch(std::string url, bool image);
    void ShowLoadingPanel(bool shown);
    void ReportAssetDownload();

    // The address each face waits for, and the picture it showed when it asked.
    struct PendingImage {
        std::string url;
        std::shared_ptr<engine::Sprite> shownWhenAsked;
    };
    std::map<const engine::Image*, PendingImage> m_pendingImages;
    std::map<std::string, std::shared_ptr<Download>, std::less<>> m_downloads;
};
