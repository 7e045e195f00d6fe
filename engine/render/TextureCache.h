#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture;

// The renderer's copies of the engine's pictures: one SDL texture per engine
// Texture, uploaded on first use and again whenever its content version
// changes, and dropped once the picture is gone. Once uploaded, a picture that
// can decode its pixels again lets them go (Texture::ReleasePixels).
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The SDL texture of `texture` as it stands, with its filter applied;
    // null for an empty picture or when the upload fails (logged).
    SDL_Texture* Get(const std::shared_ptr<Texture>& texture);
    // Drops the copies of pictures nobody holds any more.
    void Evict();
    std::size_t Count() const { return m_entries.size(); }

private:
    struct Entry {
        std::weak_ptr<Texture> source;
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
    };

    SDL_Renderer* m_renderer;
    std::unordered_map<const Texture*, Entry> m_entries;
};

} // namespace engine
