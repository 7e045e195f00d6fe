#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/media/Texture.h"
#include "engine/net/WebRequest.h"

namespace engine {
class Component;
}

// The per-user file cache of downloaded pictures and sounds: a file in
// WendroCommon::GetUserFolderPath() named by WendroCommon::GetFileName of its
// address. A present file is used as it is; pictures are kept as PNG, sounds
// as the downloaded bytes; a file is written only after a successful transfer,
// atomically; nothing is ever deleted. An address whose file name cannot name
// a plain file (empty, ".", "..", separators) is used without caching.
//
// Downloads are decoded, encoded and written on workers; the frame thread
// only takes the results. Everything that shows one cached file shares one
// texture, whose pixels the renderer lets go once it holds them.
class UserMediaCache {
public:
    // The sub-folder of the per-user folder that holds gallery pictures.
    static constexpr std::string_view GalleryFolder = "GalleryImage";

    // The cache file of `url` (in `subFolder` of the per-user folder when one
    // is given); none for the empty address or an uncacheable name.
    static std::optional<std::string> PathFor(std::string_view url, std::string_view subFolder = {});
    static bool IsCached(std::string_view url);

    // A cached picture as shown: the file decoded (once for everything that
    // shows it with that filter; point filtering is the cache's rule), a
    // sprite over the whole picture pivoted at its centre. Null when the file
    // is missing or does not decode (it is then neither deleted nor fetched
    // again). The texture is shared: change neither its pixels nor its filter.
    // This decodes on the calling thread: screens show cached pictures with
    // LoadCachedImage (or LoadSpriteOnWorker), which never decodes on the frame thread.
    static std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path, engine::FilterMode filter = engine::FilterMode::Point);
    // The same picture, decoded off the frame thread: the shared texture at
    // once when something shows the file already, else the file read and
    // decoded on the picture worker, as a download is, `*shown` set in the
    // frame it is done (null as LoadSprite's). Await it in a task.
    static engine::Task LoadSpriteOnWorker(std::string path, engine::FilterMode filter, std::shared_ptr<engine::Sprite>* shown);
    // LoadSpriteOnWorker as a task of `owner`: `done` gets the picture in the
    // frame it is ready (within the call when something shows the file
    // already), unless the owner's tasks stop first, and never when the file
    // is missing or does not decode. How every screen shows a cached file.
    static void LoadCachedImage(engine::Component& owner, std::string path, engine::FilterMode filter, std::function<void(std::shared_ptr<engine::Sprite>)> done);
    // The same display rule, with `filter`, for a picture just downloaded.
    static std::shared_ptr<engine::Sprite> SpriteFrom(std::shared_ptr<engine::Texture> texture, engine::FilterMode filter = engine::FilterMode::Point);

    // A GET of a picture that, once it succeeded, is decoded and kept under
    // the cache file of `url` as PNG on the picture worker (a PNG as it came,
    // any other picture encoded as PNG); an address without a cache file is only
    // decoded. Send it with a callback, or co_await it in a task. With a
    // `subFolder` the file is kept there (the folder must exist).
    static engine::WebRequest ImageRequest(std::string url, std::string_view subFolder = {});
    // The picture of a done ImageRequest as shown (point filtering unless a
    // screen draws it with another `filter`, centre pivot), then the shared
    // texture of its cache file with that filter; null when it failed. The
    // downloaded pixels are used as they are: nothing is decoded again.
    static std::shared_ptr<engine::Sprite> ShownImage(const engine::WebRequest& request, engine::FilterMode filter = engine::FilterMode::Point);

    // A downloaded sound: its cache file when it was kept there, else the bytes
    // themselves (an address without a cache file, a failed write), so that it
    // can be played without asking for it again.
    struct FetchedSound {
        bool succeeded = false;
        std::string path;                // the cache file; empty when the sound is not in it
        std::vector<std::uint8_t> bytes; // the sound when it is not in the cache file
        bool Stored() const { return !path.empty(); }
    };
    // A GET of a sound that, once it succeeded, is kept unchanged under the cache
    // file of `url` on the clip loader's worker; a failed download leaves no file.
    static engine::WebRequest SoundRequest(std::string url);
    static FetchedSound SoundOf(const engine::WebRequest& request);

    // Downloads a picture with ImageRequest; `done` gets ShownImage of it on the
    // frame thread, only while `owner` lives (an owner destroyed first cancels it).
    static void FetchImage(engine::Handle<engine::Component> owner, std::string url, std::function<void(std::shared_ptr<engine::Sprite>)> done);
    // Downloads a sound with SoundRequest; `done` gets SoundOf of it, the same way.
    static void FetchSound(engine::Handle<engine::Component> owner, std::string url, std::function<void(FetchedSound)> done);
};
