/*
 * Loads pictures and sounds through the UserMediaCache and puts pictures on images that may be
 * reused while a load runs. ShowPicture notes what the image waits for, then starts a task that
 * decodes the cached file or downloads it through Fetch; both paths end in Show, which checks that
 * note. Fetch registers downloads by cache file, so a second request for the same file waits for
 * the first.
 */
#include "players/MediaDownloads.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/net/WebRequest.h"
#include "engine/store/Files.h"
#include "engine/ui/Image.h"
#include "foundation/UserMediaCache.h"

std::string_view MediaDownloads::SubFolder(Folder folder) { return folder == Folder::Gallery ? UserMediaCache::GalleryFolder : std::string_view(); }

// An address that yields no cache path counts as not under way, since such a download is never
// registered.
bool MediaDownloads::UnderWay(std::string_view url, Folder folder) const
{
    const std::optional<std::string> path = UserMediaCache::PathFor(url, SubFolder(folder));
    return path && m_downloads.contains(*path);
}

void MediaDownloads::ShowPicture(engine::Image* img, std::string_view url, Folder folder)
{
    if (!img)
        return;
    if (url.empty()) {
        m_pendingImages.erase(img);
        return;
    }
    // Replaces an earlier wait of the same image. If it asks for A and then B, A's picture finds
    // B's address here on arrival and is not shown.
    m_pendingImages[img] = PendingImage {std::string(url), folder, img->sprite};
    // A cached file is decoded on the picture worker too (at once when something shows it already).
    if (std::optional<std::string> path = UserMediaCache::PathFor(url, SubFolder(folder)); path && engine::Files::IsRegularFile(*path))
        m_owner->StartTask(CachedPictureFor(engine::Handle<engine::Image>(*img), std::string(url), folder, *path));
    else
        m_owner->StartTask(PictureFor(engine::Handle<engine::Image>(*img), std::string(url), folder));
}

engine::Task MediaDownloads::CachedPictureFor(engine::Handle<engine::Image> img, std::string url, Folder folder, std::string path)
{
    // Lives in the coroutine's frame, so the pointer given to the worker stays valid across the
    // co_await.
    std::shared_ptr<engine::Sprite> cached;
    engine::Task loaded = UserMediaCache::LoadSpriteOnWorker(std::move(path), m_filter, &cached);
    co_await loaded;
    Show(img, url, folder, std::move(cached));
}

void MediaDownloads::Show(const engine::Handle<engine::Image>& img, const std::string& url, Folder folder, std::shared_ptr<engine::Sprite> sprite)
{
    auto pending = m_pendingImages.find(img.Address());
    if (pending == m_pendingImages.end() || pending->second.url != url || pending->second.folder != folder)
        return; // the image waits for another address now, or for none
    const std::shared_ptr<engine::Sprite> shownWhenAsked = std::move(pending->second.shownWhenAsked);
    // The entry goes before the sprite and image are tested, so a failed load or a vanished image
    // leaves no wait behind.
    m_pendingImages.erase(pending);
    engine::Image* target = img.Get();
    if (sprite && target && target->sprite == shownWhenAsked)
        target->SetSprite(std::move(sprite));
}

void MediaDownloads::CacheSound(std::string_view url)
{
    if (url.empty() || UserMediaCache::IsCached(url) || UnderWay(url))
        return;
    m_owner->StartTask(Fetch(std::string(url), Kind::Sound, Folder::Media, nullptr));
}

engine::Task MediaDownloads::Fetch(std::string url, Kind kind, Folder folder, std::shared_ptr<engine::Sprite>* shown)
{
    // Only a download into a cache file can be shared: the others' results are their own.
    const std::optional<std::string> cacheFile = UserMediaCache::PathFor(url, SubFolder(folder));
    if (auto it = cacheFile ? m_downloads.find(*cacheFile) : m_downloads.end(); it != m_downloads.end()) {
        // Holds the flag itself, because the downloading task erases the map entry once it has
        // finished.
        const std::shared_ptr<Download> joined = it->second;
        // Named: a temporary awaiter holding a capture is destroyed twice by GCC 12's coroutines.
        const engine::WaitUntil over {[joined] { return joined->done; }};
        co_await over;
        // No file after the wait means the shared download failed; `shown` is then left as it was.
        if (shown && engine::Files::IsRegularFile(*cacheFile)) {
            engine::Task loaded = UserMediaCache::LoadSpriteOnWorker(*cacheFile, m_filter, shown);
            co_await loaded;
        }
        co_return;
    }
    const auto mine = std::make_shared<Download>();
    // Registered before the first co_await, so requests made during the transfer find it.
    if (cacheFile)
        m_downloads[*cacheFile] = mine;
    ShowLoadingPanel(true);
    engine::WebRequest request = kind == Kind::Picture ? UserMediaCache::ImageRequest(url, SubFolder(folder)) : UserMediaCache::SoundRequest(url);
    co_await request;
    ShowLoadingPanel(false);
    mine->done = true;
    // Erases the entry only if it is still this task's own.
    if (auto it = cacheFile ? m_downloads.find(*cacheFile) : m_downloads.end(); it != m_downloads.end() && it->second == mine)
        m_downloads.erase(it);
    if (shown)
        *shown = UserMediaCache::ShownImage(request, m_filter);
}

engine::Task MediaDownloads::PictureFor(engine::Handle<engine::Image> img, std::string url, Folder folder)
{
    std::shared_ptr<engine::Sprite> downloaded;
    engine::Task fetched = Fetch(url, Kind::Picture, folder, &downloaded);
    co_await fetched;
    Show(img, url, folder, std::move(downloaded));
}

void MediaDownloads::ShowLoadingPanel(bool shown)
{
    // The handle is read at each call, so a panel that is gone is skipped.
    if (engine::SceneObject* panel = m_loadingPanel->Get())
        panel->SetActive(shown);
}
