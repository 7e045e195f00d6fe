#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "players/MediaDownloads.h"

namespace engine {
class SceneObject;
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

    // The screen's picture and sound downloads into the UserMediaCache (the
    // controller's LessonImageSet and AudioDownloadAndSave go through them).
    MediaDownloads& Downloads() { return m_media; }
    // The asset preload's download: `type` "image" or "audio". A cached file
    // reports at once; otherwise the file is downloaded and cached, and the
    // download reports whether it succeeded or not; an empty address reports at
    // once as failed. Exactly one CallBack_AssetDownload per call; any other
    // type does nothing. A download of an address already under way is not
    // made twice: the second waits for the first.
    void AssetDownload(const std::string& url, std::string_view type);

private:
    engine::Task AssetFetch(std::string url, MediaDownloads::Kind kind);
    void ReportAssetDownload();

    MediaDownloads m_media {*this, loadingPanel};
};
