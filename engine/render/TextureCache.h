#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture;

// A part of a picture in pixels, from its top-left.
struct PixelRegion {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRegion&) const = default;
};

// What a part of a picture holds, so that it is drawn the cheap way: an opaque
// part needs no blending, and one of a single opaque colour is a plain fill.
struct RegionLook {
    bool opaque = false;
    bool uniform = false;
    std::uint8_t rgba[4] {}; // the one colour, when uniform
};

// The renderer's copies of the engine's pictures: one SDL texture per engine
// Texture, uploaded on first use and again whenever its content version
// changes, and dropped once the picture is gone. When it uploads a picture it
// notes what it needs to know of its parts later (see Look); then a picture
// that can decode its pixels again lets them go (Texture::ReleasePixels).
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The SDL texture of `texture` as it stands, with its filter applied;
    // null for an empty picture or when the upload fails (logged).
    SDL_Texture* Get(const std::shared_ptr<Texture>& texture);
    // What `region` of `texture` held when Get last uploaded it: known for
    // any part of a small picture (a sprite, whose pixels the cache keeps a
    // copy of) and for the whole of a larger one; otherwise neither opaque
    // nor uniform, which draws it blended.
    RegionLook Look(const Texture& texture, PixelRegion region);
    // Starts a new picture: the textures Get hands out from now on are in it.
    void NewPicture() { ++m_picture; }
    // Whether a texture in the last picture changed its content or is gone.
    bool PictureTexturesChanged() const;
    // Drops the copies of pictures nobody holds any more.
    void Evict();
    std::size_t Count() const { return m_entries.size(); }

    // Pictures of at most this many pixels are small.
    static constexpr int SmallPixels = 128 * 128;

private:
    struct Entry {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::uint64_t picture = 0; // the last picture it was in
        int width = 0, height = 0;
        RegionLook whole;
        std::vector<std::uint8_t> pixels; // a small picture's, for the looks of its parts
        std::vector<std::pair<PixelRegion, RegionLook>> looks;
    };

    SDL_Renderer* m_renderer;
    std::unordered_map<const Texture*, Entry> m_entries;
    std::uint64_t m_picture = 0;
};

} // namespace engine
