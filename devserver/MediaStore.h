#pragma once

#include <cstddef>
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

// How much a learner may keep as recordings.
struct RecordingLimits {
    int countPerUser = 50;
    std::size_t bytesPerUser = std::size_t {64} << 20;
};

// The pictures and sounds served under "/backend/": the fixture files, loaded
// into memory at start, and whatever endpoints add later (uploads). Keys are
// "<folder>/<name>" such as "img/login-logo.png". Thread-safe.
class MediaStore {
public:
    explicit MediaStore(RecordingLimits limits = {})
        : m_limits(limits)
    {
    }

    // Loads every file of the sub-folders "img" and "audio" of `folder`.
    engine::Status Load(const std::filesystem::path& folder);
    void Put(std::string key, MediaFile file);
    std::shared_ptr<const MediaFile> Find(std::string_view key) const;

    // Keeps a learner's recording (a WAVE file), owned by `owner`, and returns
    // its number N (1, 2, ...), by which its owner shares it; none when the
    // owner's recordings would pass the limits. Its key is "audio/rec-" and 32
    // random hex digits ".wav": the link handed to people outside is a plain
    // address, so no one finds a recording by counting.
    std::optional<int> AddRecording(std::string wav, int owner);
    // The key of recording N; empty when there is none.
    std::string RecordingKey(int id) const;
    // The owner of recording N; none when there is no such recording.
    std::optional<int> RecordingOwner(int id) const;
    const RecordingLimits& Limits() const { return m_limits; }

    // Keeps a picture a learner uploaded (a PNG file) as "img/<kind>-upload-N.png" (apart from the fixtures' names),
    // owned by `owner`, and returns its number N (1, 2, ... across kinds).
    int AddPicture(std::string_view kind, std::string png, int owner);
    static std::string PictureKey(std::string_view kind, int id);

    // Whether a name may be a media key's file name: letters, digits, '.', '_'
    // and '-', not starting with '.'. Nothing else reaches the store.
    static bool IsSafeName(std::string_view name);
    static std::string ContentTypeFor(std::string_view name);

private:
    struct Recording {
        std::string key;
        int owner = 0;
    };
    struct Kept {
        int count = 0;
        std::size_t bytes = 0;
    };

    const RecordingLimits m_limits;
    mutable std::mutex m_mutex;
    std::map<std::string, std::shared_ptr<const MediaFile>, std::less<>> m_files;
    int m_pictures = 0;
    std::map<int, Recording> m_recordings; // by number
    std::map<int, Kept> m_kept;            // by owner
};

} // namespace devserver
