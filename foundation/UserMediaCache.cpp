/*
 * Maps a media address to a file in the user's folder and turns a downloaded or cached file into a
 * sprite or a sound. PathFor decides where a file lives; ImageRequest and SoundRequest pick their
 * download handler by whether it gives a path, and ShownImage and SoundOf read the finished
 * request back. Files already on disk go through LoadSprite or LoadSpriteOnWorker instead. These
 * loaders and ShownImage publish their texture in engine::SharedTextures under the file path, and
 * the loaders look there before they decode.
 */
#include "foundation/UserMediaCache.h"

#include <atomic>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/media/ImageCodec.h"
#include "engine/media/SharedTextures.h"
#include "engine/net/FileDownload.h"
#include "engine/net/TextureDownload.h"
#include "engine/net/WebService.h"
#include "engine/store/Files.h"
#include "foundation/WendroCommon.h"

namespace {
constexpr engine::Vec2 CentrePivot {0.5f, 0.5f};
}

std::optional<std::string> UserMediaCache::PathFor(std::string_view url, std::string_view subFolder)
{
    if (url.empty())
        return std::nullopt;
    // GetFileName throws std::invalid_argument for a text that is not an absolute address; PathFor
    // lets that through, so IsCached and the request builders throw too instead of answering "no
    // path".
    std::string name = WendroCommon::GetFileName(url);
    // The name and sub-folder become part of a disk path, so both are checked before they are
    // joined. An address ending in "/" gives an empty name and so has no cache file.
    if (!engine::Files::IsSafeFileName(name) || (!subFolder.empty() && !engine::Files::IsSafeRelativePath(subFolder)))
        return std::nullopt;
    if (subFolder.empty())
        return WendroCommon::GetUserFolderPath() + "/" + name;
    return WendroCommon::GetUserFolderPath() + "/" + std::string(subFolder) + "/" + name;
}

bool UserMediaCache::IsCached(std::string_view url)
{
    // Looks only directly in the per-user folder: a picture kept in a sub-folder such as
    // GalleryFolder is not found here.
    auto path = PathFor(url);
    return path && engine::Files::IsRegularFile(*path);
}

std::shared_ptr<engine::Sprite> UserMediaCache::SpriteFrom(std::shared_ptr<engine::Texture> texture, engine::FilterMode filter)
{
    if (!texture)
        return nullptr;
    texture->SetFilter(filter);
    return engine::Sprite::FromTexture(std::move(texture), CentrePivot);
}

std::shared_ptr<engine::Sprite> UserMediaCache::LoadSprite(const std::string& path, engine::FilterMode filter)
{
    if (auto shared = engine::SharedTextures::Find(path, filter))
        return engine::Sprite::FromTexture(std::move(shared), CentrePivot);
    auto bytes = engine::Files::ReadBytes(path);
    if (!bytes)
        return nullptr;
    auto decoded = engine::DecodeImage(bytes.Value());
    if (!decoded) {
        engine::Log::Warning("Cached picture does not decode: " + decoded.Error());
        return nullptr;
    }
    auto texture = std::make_shared<engine::Texture>(std::move(decoded).Value());
    // The filter is set before Share because Find looks a texture up by path and filter together.
    texture->SetFilter(filter);
    texture->SetPixelSource(path);
    engine::SharedTextures::Share(path, texture);
    return engine::Sprite::FromTexture(std::move(texture), CentrePivot);
}

// The path is taken by value because the coroutine outlives the call's arguments. `shown` must
// stay valid until the task ends, and it is left untouched on failure, so the caller has to start
// it at null.
engine::Task UserMediaCache::LoadSpriteOnWorker(std::string path, engine::FilterMode filter, std::shared_ptr<engine::Sprite>* shown)
{
    if (auto sharedTexture = engine::SharedTextures::Find(path, filter)) {
        *shown = engine::Sprite::FromTexture(std::move(sharedTexture), CentrePivot);
        co_return;
    }
    // What the worker hands back: touched by it until `done`, then by the frame thread only.
    struct Decoding {
        // Orders the two threads: the worker fills `decoded` before its release store, and the
        // acquire load that sees true also sees the finished `decoded`, which has no lock of its
        // own.
        std::atomic<bool> done = false;
        std::optional<engine::Result<engine::Texture>> decoded; // none when the file could not be read
    };
    // Owned by both the job and this coroutine, so the worker still has somewhere to write if the
    // task is stopped while it waits.
    const auto decoding = std::make_shared<Decoding>();
    engine::WebService::Current().PostPictureJob([decoding, path] {
        if (auto bytes = engine::Files::ReadBytes(path))
            decoding->decoded = engine::DecodeImage(bytes.Value());
        decoding->done.store(true, std::memory_order_release);
    });
    // Named: a temporary awaiter holding a capture is destroyed twice by GCC 12's coroutines.
    const engine::WaitUntil decoded {[decoding] { return decoding->done.load(std::memory_order_acquire); }};
    co_await decoded;
    // Another showing of the file may have shared it meanwhile.
    if (auto sharedTexture = engine::SharedTextures::Find(path, filter)) {
        *shown = engine::Sprite::FromTexture(std::move(sharedTexture), CentrePivot);
        co_return;
    }
    if (!decoding->decoded)
        co_return; // a missing file shows nothing, as LoadSprite's
    // Two levels of failure: the optional is empty when the file was not read, and the Result
    // inside it holds an error when the bytes were read but did not decode.
    if (!*decoding->decoded) {
        engine::Log::Warning("Cached picture does not decode: " + decoding->decoded->Error());
        co_return;
    }
    auto texture = std::make_shared<engine::Texture>(std::move(*decoding->decoded).Value());
    texture->SetFilter(filter);
    texture->SetPixelSource(path);
    engine::SharedTextures::Share(path, texture);
    *shown = engine::Sprite::FromTexture(std::move(texture), CentrePivot);
}

namespace {
engine::Task ShowWhenDecoded(std::string path, engine::FilterMode filter, std::function<void(std::shared_ptr<engine::Sprite>)> done)
{
    // Lives in this coroutine's frame, which keeps the pointer given to LoadSpriteOnWorker valid
    // across the wait.
    std::shared_ptr<engine::Sprite> shown;
    engine::Task loaded = UserMediaCache::LoadSpriteOnWorker(std::move(path), filter, &shown);
    co_await loaded;
    if (shown && done)
        done(std::move(shown));
}
} // namespace

void UserMediaCache::LoadCachedImage(
    engine::Component& owner, std::string path, engine::FilterMode filter, std::function<void(std::shared_ptr<engine::Sprite>)> done)
{
    owner.StartTask(ShowWhenDecoded(std::move(path), filter, std::move(done)));
}

engine::WebRequest UserMediaCache::ImageRequest(std::string url, std::string_view subFolder)
{
    // Must come before the request is built, since that moves `url` away.
    auto path = PathFor(url, subFolder);
    engine::WebRequest request = engine::WebRequest::Get(std::move(url));
    request.SetDownloadHandler(path ? std::make_unique<engine::TextureDownload>(*path) : std::make_unique<engine::TextureDownload>());
    return request;
}

std::shared_ptr<engine::Sprite> UserMediaCache::ShownImage(const engine::WebRequest& request, engine::FilterMode filter)
{
    auto* download = request.Download<engine::TextureDownload>();
    if (!request.Succeeded() || !download || !download->Texture())
        return nullptr;
    auto sprite = SpriteFrom(download->Texture(), filter);
    // Only a texture whose file was written is shared; otherwise a later Find would answer for a
    // path with no such file behind it. SpriteFrom has already set the filter by then.
    if (download->Stored())
        engine::SharedTextures::Share(download->File(), sprite->texture);
    return sprite;
}

engine::WebRequest UserMediaCache::SoundRequest(std::string url)
{
    auto path = PathFor(url);
    engine::WebRequest request = engine::WebRequest::Get(std::move(url));
    request.SetAnswerKind(engine::WebRequest::AnswerKind::Media);
    // Without a path no file handler is set, and SoundOf takes the sound from the request's own
    // bytes.
    if (path)
        request.SetDownloadHandler(std::make_unique<engine::FileDownload>(*path, engine::DownloadHandler::Worker::Sounds));
    return request;
}

UserMediaCache::FetchedSound UserMediaCache::SoundOf(const engine::WebRequest& request)
{
    FetchedSound sound;
    if (!request.Succeeded())
        return sound;
    sound.succeeded = true;
    // A transfer that succeeded but was not stored still counts as succeeded; the caller then
    // plays `bytes`, and `path` stays empty.
    if (auto* file = request.Download<engine::FileDownload>(); file && file->Stored())
        sound.path = file->File();
    else
        sound.bytes.assign(request.Bytes().begin(), request.Bytes().end());
    return sound;
}

void UserMediaCache::FetchImage(engine::Handle<engine::Component> owner, std::string url, std::function<void(std::shared_ptr<engine::Sprite>)> done)
{
    // Unlike ShowWhenDecoded, this passes a null sprite on to `done` when ShownImage has no
    // picture, so `done` must handle null.
    ImageRequest(std::move(url)).Send(std::move(owner), [done = std::move(done)](engine::WebRequest& answer) {
        if (done)
            done(ShownImage(answer));
    });
}

void UserMediaCache::FetchSound(engine::Handle<engine::Component> owner, std::string url, std::function<void(FetchedSound)> done)
{
    SoundRequest(std::move(url)).Send(std::move(owner), [done = std::move(done)](engine::WebRequest& answer) {
        if (done)
            done(SoundOf(answer));
    });
}
