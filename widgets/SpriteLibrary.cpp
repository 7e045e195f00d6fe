/*
 * Turns a sprite name into a shared sprite: the name becomes a PNG path under the assets folder,
 * the file is read and decoded, and the result is kept in one map for the whole program. Later
 * requests for that name are answered from the map until Clear empties it.
 */
#include "widgets/SpriteLibrary.h"

#include <cstdlib>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/media/ImageCodec.h"
#include "engine/store/Files.h"

using namespace engine;

namespace {
// The transparent comparator lets Get look up a string_view without building a string first.
std::map<std::string, std::shared_ptr<Sprite>, std::less<>>& Cache()
{
    static std::map<std::string, std::shared_ptr<Sprite>, std::less<>> cache;
    return cache;
}
} // namespace

std::filesystem::path SpriteLibrary::AssetsFolder()
{
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("TAVUNAI_ASSETS"); env && *env)
        return env;
    return engine::Resources::Folder("assets");
}

std::shared_ptr<Sprite> SpriteLibrary::Get(std::string_view name, float border)
{
    auto& cache = Cache();
    // The name alone is the key, so the border given by the first call for a name stays with its
    // sprite.
    if (auto it = cache.find(name); it != cache.end())
        return it->second;
    std::shared_ptr<Sprite> sprite;
    std::filesystem::path path = AssetsFolder() / "sprites" / (std::string(name) + ".png");
    auto bytes = Files::ReadBytes(path);
    if (!bytes) {
        Log::Warning("SpriteLibrary: no sprite \"" + std::string(name) + "\" (" + bytes.Error() + ")");
    } else if (auto texture = DecodeImage(bytes.Value()); !texture) {
        Log::Warning("SpriteLibrary: cannot decode \"" + path.string() + "\": " + texture.Error());
    } else {
        auto shared = std::make_shared<Texture>(std::move(texture).Value());
        shared->name = std::string(name);
        sprite = Sprite::FromTexture(shared);
        sprite->name = std::string(name);
        sprite->borderLeft = sprite->borderRight = sprite->borderTop = sprite->borderBottom = border;
    }
    // A failed load is stored as null too, so the file is not tried again, nor the warning
    // repeated, until Clear.
    cache.emplace(std::string(name), sprite);
    return sprite;
}

void SpriteLibrary::Clear() { Cache().clear(); }
