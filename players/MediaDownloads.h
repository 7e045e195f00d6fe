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
// a screen draws them smaller than they come). A failed download writes
// nothing and shows nothing, silently.
class MediaDownloads {
public:
    // Where a picture is kept: the per-user folder, or its gallery sub-folder
    // (UserMediaCache::GALLERY_FOLDER, which the screen creates first).
    enum class Folder { Media, Gallery };

    MediaDownloads(engine::Component& owner, const engine::Handle<engine::SceneObject>& loadingPanel, engine::FilterMode filter = engine::FilterMode::Point)
        : m_owner(&owner)
        , m_loadingPanel(&loadingPanel)
        , m_filter(filter)
    {
    }

    // Shows the picture of `url` on `img`: from the cache (at once when the
    // file is shown already, else once the picture worker has decoded it),
    // else once it is downloaded (and cached as PNG), never decoded on the
    // frame thread. An empty address shows nothing.
    void ShowPicture(engine::Image* img, std::string_view url, Folder folder = Folder::Media);
    // Caches the sound of `url` unless it is cached or on its way; a failed
    // transfer writes nothing, so the next request downloads it again.
    void CacheSound(std::string_view url);
    // Whether a download into the cache file of `url` runs.
    bool UnderWay(std::string_view url, Folder folder = Folder::Media) const;

    enum class Kind { Picture, Sound };
    // The task that downloads `url` into the cache (a picture as PNG, a sound
    // as it came), or waits for the download of `url` under way; it ends when
    // the file is written or the transfer failed, and reports nothing. For a
    // caller that awaits it (the lesson's asset preload).
    engine::Task DownloadTask(std::string url, Kind kind) { return Fetch(std::move(url), kind, Folder::Media, nullptr); }

private:
    struct Download {
        bool done = false;
    };
    struct PendingImage {
        std::string url;
        Folder folder = Folder::Media;
        std::shared_ptr<engine::Sprite> shownWhenAsked;
    };

    static std::string_view SubFolder(Folder folder);
    // DownloadTask, into `folder`, with `shown`, when given, set to the picture as shown.
    engine::Task Fetch(std::string url, Kind kind, Folder folder, std::shared_ptr<engine::Sprite>* shown);
    engine::Task PictureFor(engine::Handle<engine::Image> img, std::string url, Folder folder);
    // A cached picture decoded on the picture worker, then shown as a download is.
    engine::Task CachedPictureFor(engine::Handle<engine::Image> img, std::string url, Folder folder, std::string path);
    // Shows `sprite` on the image while it still waits for `url` in `folder` and shows what it did when asked.
    void Show(const engine::Handle<engine::Image>& img, const std::string& url, Folder folder, std::shared_ptr<engine::Sprite> sprite);
    void ShowLoadingPanel(bool shown);

    engine::Component* m_owner;
    const engine::Handle<engine::SceneObject>* m_loadingPanel;
    engine::FilterMode m_filter;
    std::map<const engine::Image*, PendingImage> m_pendingImages;
    // By cache file.
    std::map<std::string, std::shared_ptr<Download>, std::less<>> m_downloads;
};
