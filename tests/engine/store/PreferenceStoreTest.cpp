/*
 * Checks that the preference store keeps strings and integers in one JSON file and that a second
 * store opened on that file sees the same values. Reads are answered from memory, and outside a
 * batch each change is written before the setter returns. Tests therefore compare the live store
 * with a fresh PreferenceStore(file), which shows what is really on disk. Other tests start from
 * damaged, foreign or leftover files and check what loading does with them. The last test follows
 * the environment variables that choose the data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Files.h"
#include "engine/store/PreferenceStore.h"
#include "tests/support/Harness.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

class PreferenceStoreTest : public ::testing::Test, public testing_support::Harness {
protected:
    // Calls the harness's DataFolder(), which is ready because base classes are constructed before
    // members.
    fs::path file = DataFolder() / "preferences.json";

    std::size_t FilesInFolder() const
    {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(DataFolder()), fs::directory_iterator()));
    }
};

TEST_F(PreferenceStoreTest, ValuesSurviveARestartAndKeepTheirKind)
{
    {
        PreferenceStore store(file);
        EXPECT_EQ(store.GetString("email"), "");
        EXPECT_EQ(store.GetString("email", "none"), "none");
        EXPECT_EQ(store.GetInt("userFireDay", -1), -1);
        EXPECT_FALSE(store.HasKey("email"));
        EXPECT_TRUE(store.SetString("email", "ana@example.org"));
        // Quotes, a newline and multi-byte letters would break the file or change the value if
        // they were not escaped properly on writing.
        EXPECT_TRUE(store.SetString("name", "Ána \"Ŷ\"\n"));
        EXPECT_TRUE(store.SetInt("userFireDay", 7));
        EXPECT_TRUE(store.SetInt("big", INT32_MIN));
        EXPECT_TRUE(store.SetString("IsLogIn", "true"));
        // The second write to the same key must replace the first, in memory and in the file.
        EXPECT_TRUE(store.SetString("IsLogIn", "false"));
    }
    PreferenceStore reopened(file); // every write was on disk before it returned
    EXPECT_EQ(reopened.GetString("email"), "ana@example.org");
    EXPECT_EQ(reopened.GetString("name"), "Ána \"Ŷ\"\n");
    EXPECT_EQ(reopened.GetInt("userFireDay"), 7);
    EXPECT_EQ(reopened.GetInt("big"), INT32_MIN);
    EXPECT_EQ(reopened.GetString("IsLogIn"), "false");
    // A key holds one kind of value; the other kind reads as its default.
    EXPECT_EQ(reopened.GetInt("email", 3), 3);
    EXPECT_EQ(reopened.GetString("userFireDay", "x"), "x");
    EXPECT_TRUE(reopened.HasKey("userFireDay"));
    EXPECT_EQ(FilesInFolder(), 1u); // no temporary file left behind
}

TEST_F(PreferenceStoreTest, ABatchWritesOnceWhenItsOutermostScopeEnds)
{
    PreferenceStore store(file);
    {
        // Batches nest. The end of the inner one writes nothing, and the file appears only when
        // the outer one is destroyed.
        PreferenceStore::Batch outer(store);
        EXPECT_TRUE(store.SetString("userid", "42"));
        {
            PreferenceStore::Batch inner(store);
            EXPECT_TRUE(store.SetInt("userLearningPath", 3));
        }
        EXPECT_FALSE(Files::IsRegularFile(file)); // the outer batch is still open
        // Values set inside a batch can be read at once, before they reach the disk.
        EXPECT_EQ(store.GetInt("userLearningPath"), 3);
    }
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetString("userid"), "42");
    EXPECT_EQ(reopened.GetInt("userLearningPath"), 3);
}

TEST_F(PreferenceStoreTest, DeleteKeyAndDeleteAllArePersisted)
{
    PreferenceStore store(file);
    ASSERT_TRUE(store.SetString("a", "1"));
    ASSERT_TRUE(store.SetInt("b", 2));
    ASSERT_TRUE(store.SetString("c", "3"));
    EXPECT_TRUE(store.DeleteKey("a"));
    // Deleting an unknown key is a success, not an error.
    EXPECT_TRUE(store.DeleteKey("never-there"));
    EXPECT_FALSE(store.HasKey("a"));
    // A temporary store loads the file again, so this checks the disk and not the memory of the
    // first store.
    EXPECT_FALSE(PreferenceStore(file).HasKey("a"));
    EXPECT_TRUE(PreferenceStore(file).HasKey("b"));

    EXPECT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.HasKey("b"));
    PreferenceStore reopened(file);
    EXPECT_FALSE(reopened.HasKey("b"));
    EXPECT_FALSE(reopened.HasKey("c"));
}

TEST_F(PreferenceStoreTest, AnUnreadableFileIsSetAsideAndTheStoreStartsEmpty)
{
    // A cut-off object, valid JSON that is not an object, an empty file and bytes that are not
    // UTF-8 all take the same path.
    for (const char* content : {"{\"email\": \"ana@exa", "[1, 2]", "", "\xff\xfe garbage"}) {
        ASSERT_TRUE(Files::AtomicWrite(file, std::string_view(content)));
        ScopedLogCapture log;
        PreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("email")) << content;
        EXPECT_TRUE(log.Contains("moved to")) << log.Text();
        fs::path aside = file;
        // += extends the file name to preferences.json.corrupt, whereas / would name an entry
        // below it. Each round expects its own content there, so a newer damaged file replaces the
        // one set aside before.
        aside += ".corrupt";
        EXPECT_EQ(Files::ReadText(aside).Value(), content);
        // The store works on: the next write makes a good file.
        EXPECT_TRUE(store.SetString("email", "b@example.org"));
        EXPECT_EQ(PreferenceStore(file).GetString("email"), "b@example.org");
    }
}

TEST_F(PreferenceStoreTest, EntriesOfOtherKindsAreIgnored)
{
    // Entries are judged one by one: the file as a whole is good, so "s" and "i" load although
    // their neighbours are dropped. 4294967296 is 2^32, too large for a 32-bit integer, and is
    // dropped rather than cut to 0.
    ASSERT_TRUE(Files::AtomicWrite(file, std::string_view(R"({"s": "text", "i": 5, "f": 1.5, "huge": 4294967296, "n": null, "o": {}})")));
    PreferenceStore store(file);
    EXPECT_EQ(store.GetString("s"), "text");
    EXPECT_EQ(store.GetInt("i"), 5);
    EXPECT_FALSE(store.HasKey("f"));
    EXPECT_FALSE(store.HasKey("huge"));
    EXPECT_FALSE(store.HasKey("n"));
}

TEST_F(PreferenceStoreTest, AFailedWriteIsReportedAndTheValueKeptForTheRun)
{
    // The parent folder does not exist and the store does not create it, so the write has to fail.
    PreferenceStore store(DataFolder() / "missing" / "preferences.json");
    ScopedLogCapture log;
    Status written = store.SetString("email", "ana@example.org");
    EXPECT_FALSE(written);
    EXPECT_NE(written.Error().find("missing"), std::string::npos);
    EXPECT_EQ(store.GetString("email"), "ana@example.org");
    // The log may report the failure but must not contain the stored value, which can be personal.
    EXPECT_FALSE(log.Contains("ana@example.org"));
}

TEST_F(PreferenceStoreTest, LoadingSweepsTheTemporaryFilesOfKilledWrites)
{
    ASSERT_TRUE(PreferenceStore(file).SetString("email", "ana@example.org"));
    // What a run killed between creating its temporary file and renaming it leaves.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(Files::AtomicWrite(DataFolder() / (".preferences.json.tmp-" + std::to_string(1000 + i)), std::string_view("{\"em")));
    ASSERT_TRUE(Files::AtomicWrite(DataFolder() / "keep.png", std::string_view("png")));
    // The capture has to start before the store is built, because the sweep runs during loading.
    ScopedLogCapture log;
    PreferenceStore store(file);
    EXPECT_EQ(store.GetString("email"), "ana@example.org");
    // The preference file and keep.png remain; the sweep leaves unrelated files alone.
    EXPECT_EQ(FilesInFolder(), 2u);
    EXPECT_TRUE(log.Contains("removed 3 temporary file(s)")) << log.Text();
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(PreferenceStoreTest, TheSharedStoreLivesInTheDataFolder)
{
    // The qualified name is needed: inside the fixture, a bare DataFolder means the harness's
    // method and not the engine class.
    EXPECT_EQ(engine::DataFolder::Path(), DataFolder());
    ASSERT_TRUE(PreferenceStore::Shared().SetInt("userLearningPath", 3));
    EXPECT_EQ(PreferenceStore::Shared().File(), file);
    EXPECT_EQ(PreferenceStore(file).GetInt("userLearningPath"), 3);
}

TEST(DataFolderTest, FollowsXdgDataHomeElseHome)
{
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    fs::path base = fs::temp_directory_path() / ("tavunai-xdg-" + std::to_string(::getpid()));
    // These strings are named because the cases hold only pointers into them, which must stay
    // valid through the loop.
    std::string absolute = (base / "xdg").string();
    std::string home = (base / "home").string();
    // A relative XDG_DATA_HOME is ignored just like an unset one, and both fall back to
    // .local/share under HOME.
    for (Case c : {Case {absolute.c_str(), home.c_str(), "xdg/tavunai"}, {"relative/path", home.c_str(), "home/.local/share/tavunai"},
             {nullptr, home.c_str(), "home/.local/share/tavunai"}}) {
        if (c.xdg)
            ::setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        ::setenv("HOME", c.home, 1);
        // Path() remembers its answer, so without this the second case would get the folder of the
        // first.
        engine::DataFolder::SetForTests({}); // forget the folder found before
        EXPECT_EQ(engine::DataFolder::Path(), base / c.expected);
        // Nothing here creates the folder beforehand, so it must exist as a result of asking for
        // it.
        EXPECT_TRUE(Files::IsDirectory(base / c.expected));
    }
    engine::DataFolder::SetForTests(base / "test");
    EXPECT_EQ(engine::DataFolder::Path(), base / "test");
    // Drops the override so that it does not reach tests that run later in the same process.
    engine::DataFolder::SetForTests({});
    fs::remove_all(base);
}

} // namespace
