#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/media/Texture.h"

namespace engine {
class Component;
class Image;
class SceneObject;
} // namespace engine

// A player screen's picture and sound downloads into the UserMediaCache,
// held by the screen's model, whose tasks they run as (so they end with it).
// Each download shows the model's loading panel while it runs. One download
// per address at a time: asking again for an address under way waits for it.
// Faces are reused from card to card, so a picture is shown only if its image
// still waits for that address and shows what it showed when it asked.
// Pictures are drawn with the filter given (the cache's point filtering unless
// a screen draws them smaller than they come).
class MediaDownloads {
public:
    MediaDownloads(engine::Component& owner, const engine::Handle<engine::SceneObject>& loadingPanel, engine::FilterMode filter = engine::FilterMode::Point)
        : m_owner(&owner)
        , m_loadingPanel(&loadingPanel)
        , m_filter(filter)
    {
    }

    // Shows the picture of `url` on `img`: from the cache (at once when the
    // file is shown already, else once the picture worker has decoded it),
    // else once it is downloaded (and cached as PNG). An empty address shows nothing.
    void ShowPicture(engine::Image* img, std::string_view url);
    // Caches the sound of `url` unless it is cached or on its way; a failed
    // transfer writes nothing, so the next request downloads it again.
    void CacheSound(std::string_view url);
    bool UnderWay(std::string_view url) const { return m_downloads.contains(url); }

    enum class Kind { Picture, Sound };
    // The task that downloads `url` into the cache (a picture as PNG, a sound
    // as it came), or waits for the download of `url` under way; it ends when
    // the file is written or the transfer failed, and reports nothing. For a
    // caller that awaits it (the lesson's asset preload).
    engine::Task DownloadTask(std::string url, Kind kind) { return Fetch(std::move(url), kind, nullptr); }

private:
    struct Download {
        bool done = false;
    };
    struct PendingImage {
        std::string url;
        std::shared_ptr<engine::Sprite> shownWhenAsked;
    };

    // DownloadTask, with `shown`, when given, set to the picture as shown.
    engine::Task Fetch(std::string url, Kind kind, std::shared_ptr<engine::Sprite>* shown);
    engine::Task PictureFor(engine::Handle<engine::Image> img, std::string url);
    // A cached picture decoded on the picture worker, then shown as a download is.
    engine::Task CachedPictureFor(engine::Handle<engine::Image> img, std::string url, std::string path);
    // Shows `sprite` on the image while it still waits for `url` and shows what it did when asked.
    void Show(const engine::Handle<engine::Image>& img, const std::string& url, std::shared_ptr<engine::Sprite> sprite);
    void ShowLoadingPanel(bool shown);

    engine::Component* m_owner;
    const engine::Handle<engine::SceneObject>* m_loadingPanel;
    engine::FilterMode m_filter;
    std::map<const engine::Image*, PendingImage> m_pendingImages;
    std::map<std::string, std::shared_ptr<Download>, std::less<>> m_downloads;
};
