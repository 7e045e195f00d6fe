/*
 * Checks the file helpers against a real folder: atomic replacement, error reports, permission
 * bits, the sweep of leftover temporary files, and the name and path checks. Each fixture test
 * works in its own folder under the system's temporary directory, made by the constructor and
 * removed by the destructor. The name checks need no folder and run as plain tests.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/store/Files.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

class FilesTest : public ::testing::Test {
protected:
    // The process id and the test name keep test processes running at the same time out of each
    // other's folders. Removing the folder first clears what an earlier run with the same id may
    // have left.
    FilesTest()
        : folder(fs::temp_directory_path()
            / ("tavunai-files-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        fs::remove_all(folder);
        EXPECT_TRUE(Files::CreateFolders(folder / "a" / "b"));
    }
    ~FilesTest() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(FilesTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporaryFile)
{
    fs::path file = folder / "a" / "b" / "data.txt";
    // The first text is the longer one, so overwriting in place without truncating would leave its
    // tail behind "second".
    ASSERT_TRUE(Files::AtomicWrite(file, std::string_view("first version, longer")));
    ASSERT_TRUE(Files::AtomicWrite(file, std::string_view("second")));
    EXPECT_EQ(Files::ReadText(file).Value(), "second");
    EXPECT_TRUE(Files::IsRegularFile(file));
    EXPECT_FALSE(Files::IsRegularFile(folder / "a"));
    int entries = 0;
    // Counts whatever the folder holds, so a leftover temporary file would make two, whatever its
    // name.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder / "a" / "b"))
        ++entries;
    EXPECT_EQ(entries, 1);
}

TEST_F(FilesTest, FailedWriteLeavesTheOldContentAndReportsThePath)
{
    fs::path file = folder / "missing-folder" / "x.bin";
    Status status = Files::AtomicWrite(file, std::string_view("data"));
    EXPECT_FALSE(status);
    EXPECT_NE(status.Error().find("missing-folder"), std::string::npos);
    EXPECT_FALSE(Files::ReadBytes(file));
    EXPECT_TRUE(Files::Delete(file)); // nothing there is fine
}

TEST_F(FilesTest, FilesAreForTheOwnerOnlyUnlessAskedAndPrivateFoldersAre0700)
{
    // The mask keeps only the owner, group and other bits, so set-id and sticky bits cannot upset
    // the comparisons.
    auto mode = [](const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; };
    ASSERT_TRUE(Files::AtomicWrite(folder / "record.json", std::string_view("{}")));
    EXPECT_EQ(mode(folder / "record.json"), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(Files::AtomicWrite(folder / "shot.png", std::string_view("png"), Files::Readers::Everyone));
    // These bits are 0644: the wider choice adds reading for others, never writing.
    EXPECT_EQ(mode(folder / "shot.png"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);

    ASSERT_TRUE(Files::CreatePrivateFolder(folder / "new" / "data"));
    EXPECT_EQ(mode(folder / "new" / "data"), fs::perms::owner_all);
    // Opens the folder to 0755 first, so that the narrowing below has something to remove.
    fs::permissions(folder / "a", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    ASSERT_TRUE(Files::CreatePrivateFolder(folder / "a")); // an existing folder is narrowed
    EXPECT_EQ(mode(folder / "a"), fs::perms::owner_all);
}

TEST_F(FilesTest, TheSweepRemovesOnlyTheTemporaryFilesOfOneTarget)
{
    fs::path file = folder / "preferences.json";
    ASSERT_TRUE(Files::AtomicWrite(file, std::string_view("{}")));
    for (const char* name : {".preferences.json.tmp-1", ".preferences.json.tmp-18446744073709551615", ".other.json.tmp-7", ".preferences.json.tmp-"})
        ASSERT_TRUE(Files::AtomicWrite(folder / name, std::string_view("torn")));
    // Only the names ending in -1 and -18446744073709551615 count. The .other.json file belongs to
    // another target, and the name ending in "tmp-" has no number after the dash.
    EXPECT_EQ(Files::SweepTemporaryFiles(file), 2);
    EXPECT_TRUE(Files::IsRegularFile(file));
    EXPECT_TRUE(Files::IsRegularFile(folder / ".other.json.tmp-7"));
    EXPECT_TRUE(Files::IsRegularFile(folder / ".preferences.json.tmp-"));
    EXPECT_FALSE(Files::IsRegularFile(folder / ".preferences.json.tmp-1"));
    // A folder that does not exist counts as nothing to remove.
    EXPECT_EQ(Files::SweepTemporaryFiles(folder / "missing" / "x.json"), 0);
}

TEST(FileNameTest, OnlyPlainNamesAreSafeForTheCache)
{
    using namespace std::string_view_literals;
    for (std::string_view name : {"pic.jpg"sv, "My20Photo.png"sv, ".hidden"sv, "..x"sv, "a b"sv})
        EXPECT_TRUE(Files::IsSafeFileName(name)) << name;
    // The sv suffix keeps the length of the literal, so the name with \0 arrives whole. As a plain
    // C string it would shrink to "nul" and the case would test nothing.
    for (std::string_view name : {""sv, "."sv, ".."sv, "a/b"sv, "/"sv, "..\\x"sv, "nul\0byte"sv})
        EXPECT_FALSE(Files::IsSafeFileName(name)) << name;
}

TEST(FileNameTest, AFolderPathIsSafeWhenEachComponentIs)
{
    using namespace std::string_view_literals;
    for (std::string_view path : {"LoginLogo"sv, "Tavunai_42/GalleryImage"sv, "a/.b/c"sv})
        EXPECT_TRUE(Files::IsSafeRelativePath(path)) << path;
    // Doubled and trailing slashes fail because they leave an empty component, and a leading slash
    // makes the path absolute.
    for (std::string_view path : {""sv, "/tmp"sv, "/"sv, "Tavunai_/../../x"sv, "a/.."sv, "./a"sv, "a//b"sv, "a/"sv, "a\\..\\b"sv, "a/b\0c"sv})
        EXPECT_FALSE(Files::IsSafeRelativePath(path)) << path;
}

} // namespace
