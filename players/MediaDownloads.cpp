#include "players/MediaDownloads.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/net/TextureDownload.h"
#include "engine/net/WebRequest.h"
#include "engine/store/Files.h"
#include "engine/ui/Image.h"
#include "foundation/UserMediaCache.h"

void MediaDownloads::ShowPicture(engine::Image* img, std::string_view url)
{
    if (!img)
        return;
    if (url.empty()) {
        m_pendingImages.erase(img);
        return;
    }
    m_pendingImages[img] = PendingImage {std::string(url), img->sprite};
    // A cached file is decoded on the picture worker too (at once when something shows it already).
    if (std::optional<std::string> path = UserMediaCache::PathFor(url); path && engine::Files::IsRegularFile(*path))
        m_owner->StartTask(CachedPictureFor(engine::Handle<engine::Image>(*img), std::string(url), *path));
    else
        m_owner->StartTask(PictureFor(engine::Handle<engine::Image>(*img), std::string(url)));
}

engine::Task MediaDownloads::CachedPictureFor(engine::Handle<engine::Image> img, std::string url, std::string path)
{
    std::shared_ptr<engine::Sprite> cached;
    engine::Task loaded = UserMediaCache::LoadSpriteOnWorker(std::move(path), m_filter, &cached);
    co_await loaded;
    Show(img, url, std::move(cached));
}

void MediaDownloads::Show(const engine::Handle<engine::Image>& img, const std::string& url, std::shared_ptr<engine::Sprite> sprite)
{
    auto pending = m_pendingImages.find(img.Address());
    if (pending == m_pendingImages.end() || pending->second.url != url)
        return; // the image waits for another address now, or for none
    const std::shared_ptr<engine::Sprite> shownWhenAsked = std::move(pending->second.shownWhenAsked);
    m_pendingImages.erase(pending);
    engine::Image* target = img.Get();
    if (sprite && target && target->sprite == shownWhenAsked)
        target->SetSprite(std::move(sprite));
}

void MediaDownloads::CacheSound(std::string_view url)
{
    if (url.empty() || UserMediaCache::IsCached(url) || UnderWay(url))
        return;
    m_owner->StartTask(Fetch(std::string(url), Kind::Sound, nullptr));
}

engine::Task MediaDownloads::Fetch(std::string url, Kind kind, std::shared_ptr<engine::Sprite>* shown)
{
    // Only a download into a cache file can be shared: the others' results are their own.
    const bool shared = UserMediaCache::PathFor(url).has_value();
    if (auto it = m_downloads.find(url); shared && it != m_downloads.end()) {
        const std::shared_ptr<Download> joined = it->second;
        // Named: a temporary awaiter holding a capture is destroyed twice by GCC 12's coroutines.
        const engine::WaitUntil over {[joined] { return joined->done; }};
        co_await over;
        if (shown)
            if (std::optional<std::string> path = UserMediaCache::PathFor(url); path && engine::Files::IsRegularFile(*path))
                *shown = UserMediaCache::LoadSprite(*path, m_filter);
        co_return;
    }
    const auto mine = std::make_shared<Download>();
    if (shared)
        m_downloads[url] = mine;
    ShowLoadingPanel(true);
    engine::WebRequest request = kind == Kind::Picture ? UserMediaCache::ImageRequest(url) : UserMediaCache::SoundRequest(url);
    co_await request;
    ShowLoadingPanel(false);
    mine->done = true;
    if (auto it = m_downloads.find(url); it != m_downloads.end() && it->second == mine)
        m_downloads.erase(it);
    if (!shown)
        co_return;
    *shown = UserMediaCache::ShownImage(request);
    // The cached file as this screen draws it (decoded once more for another filter).
    if (const auto* download = request.Download<engine::TextureDownload>(); *shown && m_filter != engine::FilterMode::Point && download && download->Stored())
        if (auto filtered = UserMediaCache::LoadSprite(download->File(), m_filter))
            *shown = std::move(filtered);
}

engine::Task MediaDownloads::PictureFor(engine::Handle<engine::Image> img, std::string url)
{
    std::shared_ptr<engine::Sprite> downloaded;
    engine::Task fetched = Fetch(url, Kind::Picture, &downloaded);
    co_await fetched;
    Show(img, url, std::move(downloaded));
}

void MediaDownloads::ShowLoadingPanel(bool shown)
{
    if (engine::SceneObject* panel = m_loadingPanel->Get())
        panel->SetActive(shown);
}
