#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace devserver {

// A picture or sound the devserver serves.
struct MediaFile {
    std::string bytes;
    std::string contentType;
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

    // Whether a name may be a media key's file name: letters, digits, '.', '_'
    // and '-', not starting with '.'. Nothing else reaches the store.
    static bool IsSafeName(std::string_view name);
    static std::string ContentTypeFor(std::string_view name);

private:
    mutable std::mutex m_mutex;
    std::map<std::string, std::shared_ptr<const MediaFile>, std::less<>> m_files;
};

} // namespace devserver
