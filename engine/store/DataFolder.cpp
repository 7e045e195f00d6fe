#include "engine/store/DataFolder.h"

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/store/Files.h"

namespace engine::DataFolder {

namespace fs = std::filesystem;

namespace {
std::optional<fs::path> g_path;
fs::path g_testFolder;

fs::path DataHome()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return xdg;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* entry = ::getpwuid(::getuid());
        home = entry ? entry->pw_dir : "/tmp";
    }
    return fs::path(home) / ".local" / "share";
}
} // namespace

const fs::path& Path()
{
    if (!g_path) {
        g_path = g_testFolder.empty() ? DataHome() / "tavunai" : g_testFolder;
        // The user's record and media: for the user only.
        if (Status created = Files::CreatePrivateFolder(*g_path); !created)
            Log::Error("Data folder: " + created.Error());
    }
    return *g_path;
}

void SetForTests(fs::path folder)
{
    g_testFolder = std::move(folder);
    g_path.reset();
}

} // namespace engine::DataFolder
