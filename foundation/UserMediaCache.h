#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Task.h"
#include "engine/media/Texture.h"

// The per-user file cache of downloaded pictures and sounds: a file in
// WendroCommon::GetUserFolderPath() named by WendroCommon::GetFileName of its
// address. A present file is used as it is; pictures are kept as PNG, sounds
// as the downloaded bytes; a file is written only after a successful transfer,
// atomically; nothing is ever deleted. An address whose file name cannot name
// a plain file (empty, ".", "..", separators) is used without caching.
class UserMediaCache {
public:
    // The cache file of `url`; none for the empty address or an uncacheable name.
    static std::optional<std::string> PathFor(std::string_view url);
    static bool IsCached(std::string_view url);

    // A cached picture as shown: decoded into a new texture with point filtering,
    // a sprite over the whole picture pivoted at its centre. Null when the file is
    // missing or does not decode (it is then neither deleted nor fetched again).
    static std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path);
    // The same display rule for a picture just downloaded.
    static std::shared_ptr<engine::Sprite> SpriteFrom(std::shared_ptr<engine::Texture> texture);

    // Writes a downloaded picture as PNG under the cache file of `url`; false when
    // it has no cache file or the write failed (logged).
    static bool StoreImage(std::string_view url, const engine::Texture& texture);
    // Writes downloaded sound bytes unchanged under the cache file of `url`.
    static bool StoreSound(std::string_view url, std::span<const std::uint8_t> bytes);

    // Downloads a picture and, on success, caches it as PNG; `done` gets the
    // picture as shown (point filtering, centre pivot) or null when it failed.
    // Run it as a task of the component that waits for it.
    static engine::Task FetchImage(std::string url, std::function<void(std::shared_ptr<engine::Sprite>)> done);
    // Downloads a sound and, on success only, caches its bytes; a failed
    // download leaves no file. `done` gets whether it succeeded.
    static engine::Task FetchSound(std::string url, std::function<void(bool)> done);
};
