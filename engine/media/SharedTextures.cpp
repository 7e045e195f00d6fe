/*
 * Keeps a table of weak references to textures, keyed by file and filter. Share enters a texture
 * after it was decoded, and Find turns an entry back into an owning pointer while someone else
 * still holds the texture. Both drop dead entries as they go.
 */
#include "engine/media/SharedTextures.h"

#include <map>
#include <utility>

#include "engine/core/ProcessWide.h"

namespace engine::SharedTextures {

namespace {
using Key = std::pair<std::string, FilterMode>;
std::map<Key, std::weak_ptr<Texture>>& Table()
{
    static ProcessWide<std::map<Key, std::weak_ptr<Texture>>> table;
    return *table;
}
} // namespace

std::shared_ptr<Texture> Find(const std::string& file, FilterMode filter)
{
    auto& table = Table();
    auto it = table.find(Key {file, filter});
    if (it == table.end())
        return nullptr;
    // Locking both tests and takes hold, so the texture cannot die between the check and the
    // return.
    auto texture = it->second.lock();
    if (!texture)
        table.erase(it);
    return texture;
}

void Share(const std::string& file, const std::shared_ptr<Texture>& texture)
{
    if (!texture)
        return;
    auto& table = Table();
    auto [it, added] = table.insert_or_assign(Key {file, texture->Filter()}, texture);
    // Only a new key can make the table grow, so only then are all dead entries swept out.
    if (added)
        std::erase_if(table, [](const auto& entry) { return entry.second.expired(); });
}

} // namespace engine::SharedTextures
