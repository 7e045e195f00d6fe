#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace devserver {

// A picture or sound the devserver serves.
struct MediaFile {
    std::string bytes;
    std::string contentType;
    // The user who uploaded it; none for the fixtures' files.
    std::optional<int> owner {};
};

// The pictures and sounds served under "/backend/": the fixture files, loaded
// into memory at start, and whatever endpoints add later (uploads). Keys are
// "<folder>/<name>" such as "img/login-logo.png". Thread-safe.
class MediaStore {
public:
    // Loads every file of the sub-folders "img" and "audio" of `folder`.
    engine::Status Load(const std::filesystem::path& folder);
    void Put(std::string key, MediaFile file);
    std::shared_ptr<const MediaFile> Find(std::string_view key) const;

    // Keeps a learner's recording (a WAVE file) as "audio/rec-N.wav", owned
    // by `owner`, and returns its number N (1, 2, ...).
    int AddRecording(std::string wav, int owner);
    // The key of recording N.
    static std::string RecordingKey(int id);
    // The owner of recording N; none when there is no such recording.
    std::optional<int> RecordingOwner(int id) const;

    // Keeps a picture a learner uploaded (a PNG file) as "img/<kind>-upload-N.png" (apart from the fixtures' names),
    // owned by `owner`, and returns its number N (1, 2, ... across kinds).
    int AddPicture(std::string_view kind, std::string png, int owner);
    static std::string PictureKey(std::string_view kind, int id);

    // Whether a name may be a media key's file name: letters, digits, '.', '_'
    // and '-', not starting with '.'. Nothing else reaches the store.
    static bool IsSafeName(std::string_view name);
    static std::string ContentTypeFor(std::string_view name);

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::shared_ptr<const MediaFile>, std::less<>> m_files;
    int m_recordings = 0;
    int m_pictures = 0;
};

} // namespace devserver
