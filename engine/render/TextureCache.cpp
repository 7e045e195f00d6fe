#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/media/Texture.h"

namespace engine {

namespace {

// Looks kept per picture: a sprite is drawn by a few parts (nine for a sliced
// one); a fill that moves makes new parts all the time, which are worked out
// each time once the list is full.
constexpr std::size_t MaxLooks = 16;

// What `region` of an RGBA picture `width` pixels wide holds.
RegionLook LookAt(const std::uint8_t* rgba, int width, PixelRegion region)
{
    RegionLook look;
    look.opaque = true;
    look.uniform = true;
    const std::uint8_t* first = rgba + (static_cast<std::size_t>(region.y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(region.x)) * 4;
    std::memcpy(look.rgba, first, 4);
    for (int y = region.y; y < region.y + region.height && (look.opaque || look.uniform); ++y) {
        const std::uint8_t* p = rgba + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(region.x)) * 4;
        for (int x = 0; x < region.width; ++x, p += 4) {
            look.opaque = look.opaque && p[3] == 255;
            look.uniform = look.uniform && std::memcmp(p, first, 4) == 0;
        }
    }
    return look;
}

} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer)
    : m_renderer(renderer)
{
}

TextureCache::~TextureCache()
{
    for (auto& [key, entry] : m_entries)
        SDL_DestroyTexture(entry.texture);
}

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture>& texture)
{
    if (!texture || texture->Empty())
        return nullptr;
    Entry& entry = m_entries[texture.get()];
    // The same address may belong to a new picture once the old one is gone.
    if (entry.texture && (entry.source.expired() || entry.source.lock() != texture || entry.version != texture->Version())) {
        SDL_DestroyTexture(entry.texture);
        entry = Entry {};
    }
    if (!entry.texture) {
        const int width = texture->Width(), height = texture->Height();
        entry.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
        if (!entry.texture) {
            Log::Error(std::string("TextureCache: cannot create a texture: ") + SDL_GetError());
            m_entries.erase(texture.get());
            return nullptr;
        }
        const std::vector<std::uint8_t>& pixels = texture->Pixels();
        SDL_UpdateTexture(entry.texture, nullptr, pixels.data(), width * 4);
        entry.source = texture;
        entry.version = texture->Version();
        entry.width = width;
        entry.height = height;
        entry.whole = LookAt(pixels.data(), width, {0, 0, width, height});
        if (width * height <= SmallPixels)
            entry.pixels = pixels;
        // A picture decoded from a file or a download is held here from now on.
        texture->ReleasePixels();
    }
    SDL_SetTextureScaleMode(entry.texture, texture->Filter() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    entry.picture = m_picture;
    return entry.texture;
}

bool TextureCache::PictureTexturesChanged() const
{
    for (const auto& [key, entry] : m_entries) {
        if (entry.picture != m_picture)
            continue;
        std::shared_ptr<Texture> source = entry.source.lock();
        if (!source || source->Version() != entry.version)
            return true;
    }
    return false;
}

RegionLook TextureCache::Look(const Texture& texture, PixelRegion region)
{
    auto it = m_entries.find(&texture);
    if (it == m_entries.end() || !it->second.texture)
        return {};
    Entry& entry = it->second;
    if (region.x < 0 || region.y < 0 || region.width <= 0 || region.height <= 0 || region.x + region.width > entry.width
        || region.y + region.height > entry.height)
        return {};
    if (region == PixelRegion {0, 0, entry.width, entry.height})
        return entry.whole;
    if (entry.pixels.empty())
        return {};
    for (const auto& [known, look] : entry.looks)
        if (known == region)
            return look;
    RegionLook look = LookAt(entry.pixels.data(), entry.width, region);
    if (entry.looks.size() < MaxLooks)
        entry.looks.emplace_back(region, look);
    return look;
}

void TextureCache::Evict()
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
