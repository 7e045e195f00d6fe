#pragma once

#include <filesystem>

namespace engine {

// The app's persistent data folder: $XDG_DATA_HOME/tavunai, or
// ~/.local/share/tavunai when XDG_DATA_HOME is unset or not absolute.
namespace DataFolder {

// The folder, created when missing and kept 0700 (a failure is logged once per path).
const std::filesystem::path& Path();
// Tests put the data folder at `folder` instead; an empty path restores the real one.
void SetForTests(std::filesystem::path folder);

} // namespace DataFolder

} // namespace engine
