#include <gtest/gtest.h>

#include <filesystem>

#include "engine/store/Files.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

class FilesTest : public ::testing::Test {
protected:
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
    ASSERT_TRUE(Files::AtomicWrite(file, std::string_view("first version, longer")));
    ASSERT_TRUE(Files::AtomicWrite(file, std::string_view("second")));
    EXPECT_EQ(Files::ReadText(file).Value(), "second");
    EXPECT_TRUE(Files::IsRegularFile(file));
    EXPECT_FALSE(Files::IsRegularFile(folder / "a"));
    int entries = 0;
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

TEST(FileNameTest, OnlyPlainNamesAreSafeForTheCache)
{
    using namespace std::string_view_literals;
    for (std::string_view name : {"pic.jpg"sv, "My20Photo.png"sv, ".hidden"sv, "..x"sv, "a b"sv})
        EXPECT_TRUE(Files::IsSafeFileName(name)) << name;
    for (std::string_view name : {""sv, "."sv, ".."sv, "a/b"sv, "/"sv, "..\\x"sv, "nul\0byte"sv})
        EXPECT_FALSE(Files::IsSafeFileName(name)) << name;
}

} // namespace
