/*
 * Exercises a sign-out whose wipe is hindered: by folder or file permissions, by a keyring that
 * refuses deletion, or by a run that ended half-way. The fixture fills the shared preference and
 * credential stores with a login, a test then breaks one thing and calls SignOutReset::Run or
 * FinishPending. Results are read from the shared stores, from the marker file, and from a second
 * PreferenceStore opened on the same file, which shows what is really on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/Files.h"
#include "engine/store/MemoryCredentialStore.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/SignOutReset.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroMessage.h"
#include "tests/support/AppHarness.h"
#include "tests/support/UnprivilegedFiles.h"

namespace fs = std::filesystem;
using WC = WendroConstants;

namespace {

// A keyring that answers but refuses every deletion, as a locked one whose unlock was cancelled.
class RefusingStore final : public engine::CredentialStore {
public:
    // Reads and writes go to memory, so a test can put a password in and have the sign-out fail at
    // the deletion alone.
    engine::Result<std::optional<std::string>> Read(std::string_view key) override { return m_memory.Read(key); }
    engine::Status Write(std::string_view key, std::string_view secret) override { return m_memory.Write(key, secret); }
    engine::Status Delete(std::string_view) override { return engine::Status::Failure("the keyring is locked"); }
    engine::Status DeleteAll() override { return engine::Status::Failure("the keyring is locked"); }
    engine::Result<std::map<std::string, std::string>> ReadAll() override { return m_memory.ReadAll(); }

private:
    engine::MemoryCredentialStore m_memory;
};

class SignOutResetTest : public ::testing::Test, public testing_support::AppHarness {
protected:
    SignOutResetTest()
    {
        Engine().Scenes().AddScene("DashBoardScene", [](engine::Scene& scene) { scene.CreateRoot("Home"); });
        Engine().Scenes().AddScene("LoginScene", [](engine::Scene& scene) { scene.CreateRoot("Login"); });
        Engine().Scenes().LoadSceneNow("DashBoardScene");
        auto& prefs = engine::PreferenceStore::Shared();
        (void)prefs.SetString(WC::USERID, "7");
        (void)prefs.SetString(WC::USEREMAIL, "ana@example.org");
        (void)prefs.SetString(WC::IS_LOGGED_IN_USER, "true");
        (void)engine::CredentialStore::Shared().Write(WC::USERPASSWORD, "s3cret");
    }

    fs::path File() const { return DataFolder() / "preferences.json"; }
    // Present while a sign-out has been started but not completed; FinishPending acts on it.
    fs::path Marker() const { return DataFolder() / "signout-pending"; }
    // What the next start of the app reads.
    engine::PreferenceStore NextStart() const { return engine::PreferenceStore(File()); }
};

TEST_F(SignOutResetTest, AFolderThatTakesNoNewFileStillGetsTheSignOutOnDisk)
{
    // Without write permission on the folder no file can be created or renamed in it, but
    // preferences.json keeps its own mode and can still be rewritten in place.
    fs::permissions(DataFolder(), fs::perms::owner_read | fs::perms::owner_exec);
    engine::ScopedLogCapture log;
    {
        testing_support::UnprivilegedFiles files({DataFolder(), File()});
        SignOutReset::Run(SignOutReset::LoginSceneLoad::AtOnce);
    }
    fs::permissions(DataFolder(), fs::perms::owner_all);
    RunFrames(1);
    EXPECT_EQ(Engine().Scenes().ActiveSceneName(), "LoginScene");
    EXPECT_FALSE(TopPopup()) << TopPopup()->message;
    // Read from the file, not from the shared store, whose values in memory would hide a failed
    // write.
    engine::PreferenceStore next = NextStart();
    EXPECT_EQ(next.GetString(WC::IS_LOGGED_IN_USER), "false");
    EXPECT_FALSE(next.HasKey(WC::USEREMAIL));
    EXPECT_FALSE(engine::Files::IsRegularFile(Marker()));
    // Proves that the first way of writing really was refused; without this the test could pass
    // with the fallback unused.
    EXPECT_TRUE(log.Contains("Permission denied")) << "the atomic write was refused: " << log.Text();
}

TEST_F(SignOutResetTest, AWipeThatCannotBeWrittenAtAllIsReportedAndTheRunStaysSignedOut)
{
    fs::permissions(DataFolder(), fs::perms::owner_read | fs::perms::owner_exec);
    // With the file read-only too, neither replacing it nor rewriting it in place can work.
    fs::permissions(File(), fs::perms::owner_read);
    engine::ScopedLogCapture log;
    {
        testing_support::UnprivilegedFiles files({DataFolder(), File()});
        SignOutReset::Run(SignOutReset::LoginSceneLoad::InBackground);
    }
    fs::permissions(DataFolder(), fs::perms::owner_all);
    RunFrames(2);
    EXPECT_EQ(Engine().Scenes().ActiveSceneName(), "LoginScene");
    ASSERT_TRUE(TopPopup());
    EXPECT_EQ(TopPopup()->message, WendroMessage::MESSAGE_SIGN_OUT_NOT_SAVED);
    // The shared store is asked this time: the disk refused the wipe, so the running app must
    // count as signed out from memory.
    EXPECT_EQ(engine::PreferenceStore::Shared().GetString(WC::IS_LOGGED_IN_USER), "false");
    EXPECT_FALSE(engine::PreferenceStore::Shared().HasKey(WC::USEREMAIL));
    EXPECT_FALSE(log.Contains("ana@example.org"));
}

TEST_F(SignOutResetTest, AWipeCutShortIsFinishedAtTheNextStartBeforeTheStoredLoginIsRead)
{
    // The new store starts empty, so the fixture's password has to be written again.
    engine::CredentialStore::SetShared(std::make_unique<RefusingStore>());
    (void)engine::CredentialStore::Shared().Write(WC::USERPASSWORD, "s3cret");
    engine::ScopedLogCapture log;
    SignOutReset::Run(SignOutReset::LoginSceneLoad::AtOnce);
    ASSERT_TRUE(TopPopup());
    EXPECT_EQ(TopPopup()->message, WendroMessage::MESSAGE_SIGN_OUT_NOT_SAVED);
    EXPECT_TRUE(engine::Files::IsRegularFile(Marker()));

    // The next start, with a keyring that answers again.
    ASSERT_TRUE(PressPopup("OK"));
    // Swapping the store loses the password once more; it is put back so that its deletion can be
    // observed.
    engine::CredentialStore::SetShared(std::make_unique<engine::MemoryCredentialStore>());
    (void)engine::CredentialStore::Shared().Write(WC::USERPASSWORD, "s3cret");
    EXPECT_TRUE(SignOutReset::FinishPending());
    EXPECT_FALSE(TopPopup());
    EXPECT_FALSE(engine::Files::IsRegularFile(Marker()));
    // Value() is an optional here: false means the read succeeded and found no password.
    EXPECT_FALSE(engine::CredentialStore::Shared().Read(WC::USERPASSWORD).Value());
    EXPECT_FALSE(SignOutReset::FinishPending()); // nothing left to finish
}

TEST_F(SignOutResetTest, ARunKilledInTheMiddleOfASignOutNeverTakesTheStoredLoginAgain)
{
    // What a run killed after the marker and before the wipe leaves: the stored login and the marker.
    ASSERT_TRUE(engine::Files::AtomicWrite(Marker(), std::string_view()));
    engine::ScopedLogCapture log;
    // The marker alone is enough to trigger the wipe, although the stored login still says "true".
    EXPECT_TRUE(SignOutReset::FinishPending());
    engine::PreferenceStore next = NextStart();
    EXPECT_EQ(next.GetString(WC::IS_LOGGED_IN_USER), "false");
    EXPECT_FALSE(next.HasKey(WC::USERID));
    EXPECT_FALSE(engine::CredentialStore::Shared().Read(WC::USERPASSWORD).Value());
    EXPECT_FALSE(TopPopup());
    EXPECT_TRUE(log.Contains("did not reach the disk")) << log.Text();
}

} // namespace
