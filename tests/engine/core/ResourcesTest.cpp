#include <gtest/gtest.h>

#include "engine/core/Resources.h"

namespace {

TEST(ResourcesTest, TheProgramsOwnFilesAreFoundAboveItsFolderAndNothingElseIs)
{
    // This test runs from deep in the build folder, whose share/tavunai links to the sources.
    const std::filesystem::path assets = engine::Resources::Folder("assets");
    ASSERT_FALSE(assets.empty());
    EXPECT_TRUE(std::filesystem::is_directory(assets / "sprites"));
    EXPECT_EQ(assets.parent_path().filename(), "tavunai");
    EXPECT_TRUE(engine::Resources::Folder("no-such-folder").empty());
    EXPECT_TRUE(std::filesystem::is_directory(engine::Resources::ProgramFolder()));
}

} // namespace
