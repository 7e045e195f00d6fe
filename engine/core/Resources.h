#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The program's own read-only files (sprites, fonts, the devserver's
// fixtures), found from where the program is, never from a path compiled in.
// They sit in share/tavunai/ beside the program's folder, as `cmake --install`
// lays them out (PREFIX/bin/tavunai, PREFIX/share/tavunai/assets). A build
// folder has the same layout, linked to the sources when it is configured;
// its tests sit deeper in it, so the folders above the program's are looked
// at too, nearest first.
namespace Resources {

// The folder of the running program.
const std::filesystem::path& ProgramFolder();
// share/tavunai/<name> in the program's folder or the nearest folder above it
// (at most five levels up) that has it; empty when none has.
std::filesystem::path Folder(std::string_view name);

} // namespace Resources

} // namespace engine
