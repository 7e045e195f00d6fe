#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/media/Texture.h"

namespace engine {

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
        entry.texture = nullptr;
    }
    if (!entry.texture) {
        entry.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->Width(), texture->Height());
        if (!entry.texture) {
            Log::Error(std::string("TextureCache: cannot create a texture: ") + SDL_GetError());
            m_entries.erase(texture.get());
            return nullptr;
        }
        SDL_UpdateTexture(entry.texture, nullptr, texture->Pixels().data(), texture->Width() * 4);
        entry.source = texture;
        entry.version = texture->Version();
        // A picture decoded from a file or a download is held here from now on.
        texture->ReleasePixels();
    }
    SDL_SetTextureScaleMode(entry.texture, texture->Filter() == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return entry.texture;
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
