// The desktop's stand-in for the phone's picture picker: the in-app file
// chooser on the popups' layer, and both deliveries through it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/DesktopPicturePicker.h"
#include "engine/ui/FileChooser.h"
#include "tests/support/Harness.h"

using engine::FileChooser;
namespace fs = std::filesystem;

namespace {

// Each test starts with the same small tree inside the harness's data folder. It mixes what the
// chooser should list (a folder, and pictures with lower- and upper-case extensions) with what it
// should leave out: a text file, a hidden picture and a hidden folder.
class FileChooserTest : public ::testing::Test, public testing_support::Harness {
protected:
    FileChooserTest()
    {
        folder = DataFolder() / "Pictures";
        fs::create_directories(folder / "Holidays");
        fs::create_directories(folder / ".cache");
        // b.PNG is made before a.jpg on purpose: the expected list has a.jpg first, so the order
        // must come from sorting and not from creation.
        for (const char* name : {"b.PNG", "a.jpg", "c.jpeg", "notes.txt", ".hidden.png"})
            std::ofstream(folder / name) << "x";
        // The contents matter here, unlike the "x" above: the byte delivery is compared with them.
        std::ofstream(folder / "Holidays" / "beach.png") << "png bytes";
    }
    // A row is named after its entry without the slash that Entries() puts after a folder, so
    // "Holidays/" is tapped as Row("Holidays").
    static std::string Row(const std::string& name) { return "PopupLayer/FileChooser/Panel/List/Viewport/Content/" + name; }

    fs::path folder;
};

TEST_F(FileChooserTest, ListsTheFoldersThenThePicturesAndWalksUpAndDown)
{
    std::vector<std::string> chosen;
    FileChooser::Open("Select Image", folder, [&](const std::string& path) { chosen.push_back(path); });
    RunFrames(1);
    FileChooser* chooser = FileChooser::Current();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->Entries(), (std::vector<std::string> {"Holidays/", "a.jpg", "b.PNG", "c.jpeg"})) << "no hidden names, no other files";

    ASSERT_TRUE(Tap(Row("Holidays")));
    RunFrames(1);
    EXPECT_EQ(chooser->Folder(), folder / "Holidays");
    EXPECT_EQ(chooser->Entries(), (std::vector<std::string> {"beach.png"}));
    ASSERT_TRUE(Tap("PopupLayer/FileChooser/Panel/Buttons/Up"));
    RunFrames(1);
    EXPECT_EQ(chooser->Folder(), folder);

    ASSERT_TRUE(Tap(Row("c.jpeg")));
    RunFrames(1);
    // One path in all: neither entering the folder nor going up may call the callback, and the
    // choice arrives as a full path, not a bare name.
    EXPECT_EQ(chosen, (std::vector<std::string> {(folder / "c.jpeg").string()}));
    EXPECT_EQ(FileChooser::Current(), nullptr) << "a choice closes it";
}

TEST_F(FileChooserTest, CancelClosesItWithNothingChosen)
{
    bool chosen = false;
    FileChooser::Open("Select Image", folder, [&](const std::string&) { chosen = true; });
    RunFrames(1);
    ASSERT_TRUE(Tap("PopupLayer/FileChooser/Panel/Buttons/Cancel"));
    // The second frame gives a choice delivered late the time to show up in the flag.
    RunFrames(2);
    EXPECT_EQ(FileChooser::Current(), nullptr);
    EXPECT_FALSE(chosen);
}

TEST_F(FileChooserTest, ThePicturesFolderIsXdgPicturesDirElseHome)
{
    const char* before = std::getenv("XDG_PICTURES_DIR");
    ::setenv("XDG_PICTURES_DIR", folder.c_str(), 1);
    EXPECT_EQ(FileChooser::PicturesFolder(), folder);
    ::setenv("XDG_PICTURES_DIR", "relative/Pictures", 1);
    // A relative value must not be taken as it stands, since it would depend on the working
    // directory. This check doesn't pin down which folder is used instead.
    EXPECT_NE(FileChooser::PicturesFolder(), fs::path("relative/Pictures"));
    if (before)
        ::setenv("XDG_PICTURES_DIR", before, 1);
    else
        ::unsetenv("XDG_PICTURES_DIR");
}

// Both phone deliveries through the chooser: a path (the iOS picker's way)
// and the file's bytes (the Android plug-in's), each a frame after the choice.
TEST_F(FileChooserTest, TheDesktopPickerDeliversThePathOrTheBytesAFrameLater)
{
    ::setenv("XDG_PICTURES_DIR", (folder / "Holidays").c_str(), 1);
    // The variable set above makes the chooser open straight in Holidays, so beach.png has a row
    // without any walking. Show answers through PickCompleted with a path, Open through the image
    // callback with bytes.
    engine::DesktopPicturePicker picker;
    std::string path;
    std::vector<std::uint8_t> bytes;
    picker.PickCompleted.Subscribe([&](const std::string& picked) { path = picked; });
    picker.SetImageCallback([&](const std::string&, const std::vector<std::uint8_t>& data) { bytes = data; });

    picker.Show("Select Image", "PickedImage.png", 512, engine::PicturePicker::Source::Camera);
    RunFrames(1);
    ASSERT_TRUE(Tap(Row("beach.png")));
    EXPECT_EQ(path, "") << "not inside the tap's frame";
    RunFrames(1);
    // The path is that of the chosen file itself, not one made from the "PickedImage.png" passed
    // to Show.
    EXPECT_EQ(path, (folder / "Holidays" / "beach.png").string());

    picker.Open(engine::PicturePicker::Source::Gallery);
    RunFrames(1);
    ASSERT_TRUE(Tap(Row("beach.png")));
    RunFrames(1);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "png bytes");
    ::unsetenv("XDG_PICTURES_DIR");
}

} // namespace
