#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

// File access for the engine's stores and caches.
namespace Files {

bool IsRegularFile(const std::filesystem::path& path);
bool IsDirectory(const std::filesystem::path& path);
// Creates the folder and its parents; succeeds when it already exists.
Status CreateFolders(const std::filesystem::path& path);
Result<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path);
Result<std::string> ReadText(const std::filesystem::path& path);
// Removes a file; succeeds when there was none.
Status Delete(const std::filesystem::path& path);

// Who may read a file the engine writes. The app's stores and caches hold the
// user's record and media: readable by the user only.
enum class Readers { OwnerOnly, Everyone };

// Creates the folder (its missing parents as CreateFolders does) and makes it
// 0700, an existing one too: for folders that hold the user's own data.
Status CreatePrivateFolder(const std::filesystem::path& path);

// Writes a whole file so that a reader sees either the old content or the new,
// never a part: the bytes go to a temporary file in the same folder, which is
// flushed to disk and then renamed over the target. On failure the target is
// untouched and no temporary file is left. The file is 0600 (OwnerOnly) or 0644.
Status AtomicWrite(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, Readers readers = Readers::OwnerOnly);
Status AtomicWrite(const std::filesystem::path& path, std::string_view text, Readers readers = Readers::OwnerOnly);
// Writes over an existing file where it stands (truncated, written, flushed to
// disk), for a folder that takes no new file, where AtomicWrite cannot work.
// Not atomic: a crash can leave a part of the new content.
Status OverwriteInPlace(const std::filesystem::path& path, std::string_view text);
// Removes what AtomicWrite of `path` left behind when the process was killed
// mid-write (its temporary files); returns how many were removed.
int SweepTemporaryFiles(const std::filesystem::path& path);

// Whether `name` can name a file inside a folder, and nothing else: not empty,
// not "." or "..", no "/", "\\" or NUL. A cached item with another name is used without caching.
bool IsSafeFileName(std::string_view name);
// Whether `path` names a folder inside another, and nothing else: relative, and
// each "/"-separated component a safe file name ("LoginLogo", "Tavunai_7/GalleryImage";
// not "", "/tmp", "a/../b" or "a//b").
bool IsSafeRelativePath(std::string_view path);

} // namespace Files

} // namespace engine
