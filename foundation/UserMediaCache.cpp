#include "foundation/UserMediaCache.h"

#include "engine/core/Log.h"
#include "engine/media/ImageCodec.h"
#include "engine/net/WebRequest.h"
#include "engine/store/Files.h"
#include "foundation/WendroCommon.h"

std::optional<std::string> UserMediaCache::PathFor(std::string_view url)
{
    if (url.empty())
        return std::nullopt;
    std::string name = WendroCommon::GetFileName(url);
    if (!engine::Files::IsSafeFileName(name))
        return std::nullopt;
    return WendroCommon::GetUserFolderPath() + "/" + name;
}

bool UserMediaCache::IsCached(std::string_view url)
{
    auto path = PathFor(url);
    return path && engine::Files::IsRegularFile(*path);
}

std::shared_ptr<engine::Sprite> UserMediaCache::SpriteFrom(std::shared_ptr<engine::Texture> texture)
{
    if (!texture)
        return nullptr;
    texture->SetFilter(engine::FilterMode::Point);
    return engine::Sprite::FromTexture(std::move(texture), {0.5f, 0.5f});
}

std::shared_ptr<engine::Sprite> UserMediaCache::LoadSprite(const std::string& path)
{
    auto bytes = engine::Files::ReadBytes(path);
    if (!bytes)
        return nullptr;
    auto texture = engine::DecodeImage(bytes.Value());
    if (!texture) {
        engine::Log::Warning("Cached picture does not decode: " + texture.Error());
        return nullptr;
    }
    return SpriteFrom(std::make_shared<engine::Texture>(std::move(texture).Value()));
}

bool UserMediaCache::StoreImage(std::string_view url, const engine::Texture& texture)
{
    auto path = PathFor(url);
    if (!path)
        return false;
    auto png = engine::EncodePng(texture);
    if (!png) {
        engine::Log::Warning(png.Error());
        return false;
    }
    if (auto status = engine::Files::AtomicWrite(*path, png.Value()); !status) {
        engine::Log::Error(status.Error());
        return false;
    }
    return true;
}

bool UserMediaCache::StoreSound(std::string_view url, std::span<const std::uint8_t> bytes)
{
    auto path = PathFor(url);
    if (!path)
        return false;
    if (auto status = engine::Files::AtomicWrite(*path, bytes); !status) {
        engine::Log::Error(status.Error());
        return false;
    }
    return true;
}

engine::Task UserMediaCache::FetchImage(std::string url, std::function<void(std::shared_ptr<engine::Sprite>)> done)
{
    engine::WebRequest request = engine::WebRequest::GetTexture(url);
    co_await request;
    std::shared_ptr<engine::Sprite> sprite;
    if (auto texture = request.DownloadedTexture()) {
        StoreImage(url, *texture);
        sprite = SpriteFrom(std::move(texture));
    }
    if (done)
        done(std::move(sprite));
}

engine::Task UserMediaCache::FetchSound(std::string url, std::function<void(bool)> done)
{
    engine::WebRequest request = engine::WebRequest::Get(url);
    co_await request;
    bool stored = request.Succeeded() && StoreSound(url, request.Bytes());
    if (done)
        done(stored);
}
