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

// Writes a whole file so that a reader sees either the old content or the new,
// never a part: the bytes go to a temporary file in the same folder, which is
// flushed to disk and then renamed over the target. On failure the target is
// untouched and no temporary file is left.
Status AtomicWrite(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
Status AtomicWrite(const std::filesystem::path& path, std::string_view text);

// Whether `name` can name a file inside a folder, and nothing else: not empty,
// not "." or "..", no "/", "\\" or NUL. A cached item with another name is used without caching.
bool IsSafeFileName(std::string_view name);

} // namespace Files

} // namespace engine
