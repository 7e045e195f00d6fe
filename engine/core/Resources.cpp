/*
 * Finds the program's data folders at run time by walking up from the folder of the running
 * executable.
 */
#include "engine/core/Resources.h"

#include <system_error>

#include "engine/core/Log.h"

namespace engine::Resources {

namespace {
constexpr int LevelsUp = 5;
}

const std::filesystem::path& ProgramFolder()
{
    // Worked out on the first call and kept for the whole run, the fallback included.
    static const std::filesystem::path folder = [] {
        std::error_code error;
        std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
        if (error) {
            Log::Error("Resources: cannot find the running program: " + error.message());
            return std::filesystem::current_path(error);
        }
        return program.parent_path();
    }();
    return folder;
}

std::filesystem::path Folder(std::string_view name)
{
    std::filesystem::path at = ProgramFolder();
    // Level 0 is the program's own folder, so up to six folders are tried.
    for (int level = 0; level <= LevelsUp && !at.empty(); ++level) {
        std::filesystem::path candidate = at / "share" / "tavunai" / name;
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error))
            return candidate;
        // The root is its own parent, so going on would only repeat the same check.
        if (at == at.root_path())
            break;
        at = at.parent_path();
    }
    return {};
}

} // namespace engine::Resources
