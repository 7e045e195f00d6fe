/*
 * Decides where the app's data lives and remembers the answer. Path() works the folder out on the
 * first call and creates it; later calls return the stored path, so a change of the environment
 * variables has no effect until SetForTests clears it. TemporaryForRun uses that same switch to
 * redirect a whole run.
 */
#include "engine/store/DataFolder.h"

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/ProcessWide.h"
#include "engine/store/Files.h"

namespace engine::DataFolder {

namespace fs = std::filesystem;

namespace {
// The folder in use (once asked for) and the one a test put in its place.
struct Folder {
    std::optional<fs::path> path;
    fs::path testFolder;
};
ProcessWide<Folder> g_folder;

fs::path DataHome()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return xdg;
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to the user's passwd entry, and to /tmp when there is
    // none.
    if (!home || !*home) {
        const passwd* entry = ::getpwuid(::getuid());
        home = entry ? entry->pw_dir : "/tmp";
    }
    return fs::path(home) / ".local" / "share";
}
} // namespace

const fs::path& Path()
{
    Folder& folder = *g_folder;
    if (!folder.path) {
        folder.path = folder.testFolder.empty() ? DataHome() / "tavunai" : folder.testFolder;
        // The user's record and media: for the user only.
        if (Status created = Files::CreatePrivateFolder(*folder.path); !created)
            Log::Error("Data folder: " + created.Error());
    }
    return *folder.path;
}

void SetForTests(fs::path folder)
{
    g_folder->testFolder = std::move(folder);
    // Makes the next Path() choose and create the folder again; references it returned earlier
    // must not be used after this.
    g_folder->path.reset();
}

TemporaryForRun::TemporaryForRun()
{
    // mkdtemp replaces the X's in this string itself, so it then holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "tavunai-run-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        Log::Error("Data folder: no temporary folder could be made in " + fs::temp_directory_path().string());
        return;
    }
    m_folder = pattern;
    SetForTests(m_folder);
}

TemporaryForRun::~TemporaryForRun()
{
    if (m_folder.empty())
        return;
    // Path() must stop pointing at the folder before it is deleted.
    SetForTests({});
    std::error_code ignored;
    fs::remove_all(m_folder, ignored);
}

} // namespace engine::DataFolder
