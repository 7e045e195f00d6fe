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

// A data folder of the run's own, for runs that must leave the user's data
// alone (a screenshot run): a fresh temporary folder (0700) in place of the
// user's while this lives, removed with everything in it at the end.
class TemporaryForRun {
public:
    TemporaryForRun();
    ~TemporaryForRun();
    TemporaryForRun(const TemporaryForRun&) = delete;
    TemporaryForRun& operator=(const TemporaryForRun&) = delete;
    // False when no temporary folder could be made (the run must not go on).
    explicit operator bool() const { return !m_folder.empty(); }

private:
    std::filesystem::path m_folder;
};

} // namespace DataFolder

} // namespace engine
