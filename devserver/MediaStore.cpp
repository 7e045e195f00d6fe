/*
 * Holds media files in memory under "folder/name" keys, filled from disk by Load and later by
 * uploads. Files are handed out as shared pointers to constant data, so a reader can go on using
 * one after the lock is released. Recordings get random keys plus a number that leads back to key
 * and owner, while a picture's key is derived from its kind and number.
 */
#include "devserver/MediaStore.h"

#include <fstream>
#include <sstream>

#include "devserver/PasswordHash.h"

namespace devserver {

namespace fs = std::filesystem;

engine::Status MediaStore::Load(const fs::path& folder)
{
    for (const char* sub : {"img", "audio"}) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder / sub, error)) {
            const std::string name = entry.path().filename().string();
            // Files with other names are passed over without an error.
            if (!entry.is_regular_file() || !IsSafeName(name))
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            // This tests the input stream, not `bytes`: an empty file sets the fail bit of `bytes`
            // only, and so still loads.
            if (!in)
                return engine::Status::Failure("cannot read media file " + entry.path().string());
            Put(std::string(sub) + "/" + name, MediaFile {std::move(bytes).str(), ContentTypeFor(name)});
        }
        if (error)
            return engine::Status::Failure("cannot list media folder " + (folder / sub).string() + ": " + error.message());
    }
    return {};
}

void MediaStore::Put(std::string key, MediaFile file)
{
    auto shared = std::make_shared<const MediaFile>(std::move(file));
    std::lock_guard lock(m_mutex);
    // An existing key gets the new file, while readers that hold the old one keep it alive.
    m_files[std::move(key)] = std::move(shared);
}

std::shared_ptr<const MediaFile> MediaStore::Find(std::string_view key) const
{
    std::lock_guard lock(m_mutex);
    // The map's transparent comparison lets the view be looked up without making a string.
    auto it = m_files.find(key);
    return it == m_files.end() ? nullptr : it->second;
}

std::optional<int> MediaStore::AddRecording(std::string wav, int owner)
{
    // The size must be taken before `wav` is moved into the file below.
    const std::size_t bytes = wav.size();
    // 128 random bits: a name no one guesses.
    std::string key = "audio/rec-" + RandomHex(16) + ".wav";
    auto file = std::make_shared<const MediaFile>(MediaFile {std::move(wav), "audio/wav", owner});
    std::lock_guard lock(m_mutex);
    Kept& kept = m_kept[owner];
    // Comparing with the room left avoids an overflowing sum, and the min keeps the subtraction
    // from wrapping below zero. With 60 of 64 MiB kept, 4 MiB more still fits and 5 MiB is
    // refused.
    if (kept.count >= m_limits.countPerUser || bytes > m_limits.bytesPerUser - std::min(kept.bytes, m_limits.bytesPerUser))
        return std::nullopt;
    if (m_files.contains(key))
        return std::nullopt; // never: 2^-128
    ++kept.count;
    kept.bytes += bytes;
    const int id = m_recordings.empty() ? 1 : m_recordings.rbegin()->first + 1;
    // The key is copied here because the next line moves it away.
    m_recordings[id] = {key, owner};
    m_files[std::move(key)] = std::move(file);
    return id;
}

int MediaStore::AddPicture(std::string_view kind, std::string png, int owner)
{
    auto file = std::make_shared<const MediaFile>(MediaFile {std::move(png), "image/png", owner});
    std::lock_guard lock(m_mutex);
    // One counter serves all kinds, so a number is not used twice even when the kinds differ.
    const int id = ++m_pictures;
    m_files[PictureKey(kind, id)] = std::move(file);
    return id;
}

std::string MediaStore::PictureKey(std::string_view kind, int id) { return "img/" + std::string(kind) + "-upload-" + std::to_string(id) + ".png"; }

std::string MediaStore::RecordingKey(int id) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_recordings.find(id);
    return it == m_recordings.end() ? std::string() : it->second.key;
}

std::optional<int> MediaStore::RecordingOwner(int id) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_recordings.find(id);
    return it == m_recordings.end() ? std::nullopt : std::optional<int>(it->second.owner);
}

bool MediaStore::IsSafeName(std::string_view name)
{
    // Refusing a leading dot rules out "." and "..", and the character list below rules out path
    // separators.
    if (name.empty() || name.front() == '.')
        return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

std::string MediaStore::ContentTypeFor(std::string_view name)
{
    // Only the text after the last dot counts, and case matters: "a.b.png" is a PNG picture,
    // "a.PNG" falls through to the general type.
    const auto dot = name.rfind('.');
    const std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
    if (ext == "png")
        return "image/png";
    if (ext == "jpg" || ext == "jpeg")
        return "image/jpeg";
    if (ext == "wav")
        return "audio/wav";
    if (ext == "mp3")
        return "audio/mpeg";
    if (ext == "ogg")
        return "audio/ogg";
    return "application/octet-stream";
}

} // namespace devserver
