/*
 * Checks a credential store that puts a slow or failing keyring behind a worker thread, so that
 * reads and changes need not wait for it. GatedStore plays the keyring: its calls block on a gate,
 * and the state behind the gate is shared with the test, which can steer and inspect it after the
 * store has taken the keyring over. The gate is opened before Flush, because the tests then check
 * what the worker has finished. While the gate is shut, changes must already be readable from the
 * store itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/store/BackgroundCredentialStore.h"
#include "engine/store/MemoryCredentialStore.h"
#include "engine/store/SecretServiceStore.h"

using namespace engine;

namespace {

// A keyring whose every call waits until the test opens the gate, as the
// Secret Service waits while the desktop asks the user to unlock it. It
// records the calls it answered, in order.
class GatedStore final : public CredentialStore {
public:
    // Held by shared_ptr on both sides, so a worker left behind in a call still has a live mutex
    // and gate after the store and the test have let go. The mutex guards the flags and the list
    // of calls; Answer also holds it while it uses the keyring.
    struct Shared {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
        bool fails = false;
        bool honoursCancel = true; // false: a call that never returns, whatever it is told
        bool cancelled = false;
        std::vector<std::string> calls;
        MemoryCredentialStore keyring;

        void Open()
        {
            {
                // Setting the flag under the mutex keeps a waiter from checking it, missing the
                // notification and then sleeping on an open gate.
                std::lock_guard lock(mutex);
                open = true;
            }
            opened.notify_all();
        }
    };

    explicit GatedStore(std::shared_ptr<Shared> shared)
        : m_shared(std::move(shared))
    {
    }

    Result<std::optional<std::string>> Read(std::string_view key) override
    {
        return Answer("Read " + std::string(key), [&] { return m_shared->keyring.Read(key); });
    }
    Status Write(std::string_view key, std::string_view secret) override
    {
        return Answer("Write " + std::string(key), [&] { return m_shared->keyring.Write(key, secret); });
    }
    Status Delete(std::string_view key) override
    {
        return Answer("Delete " + std::string(key), [&] { return m_shared->keyring.Delete(key); });
    }
    Status DeleteAll() override
    {
        return Answer("DeleteAll", [&] { return m_shared->keyring.DeleteAll(); });
    }
    Result<std::map<std::string, std::string>> ReadAll() override
    {
        return Answer("ReadAll", [&] { return m_shared->keyring.ReadAll(); });
    }
    void CancelWaits() override
    {
        {
            std::lock_guard lock(m_shared->mutex);
            // Where honoursCancel is false the flag stays false, so a waiter woken below finds its
            // condition unmet and goes back to sleep.
            m_shared->cancelled = m_shared->honoursCancel;
        }
        m_shared->opened.notify_all();
    }

private:
    // The return type is that of the callable, a Status or a Result of some kind, so one body can
    // gate, record and fail each of the store's calls.
    template <class Call>
    auto Answer(std::string call, Call answer) -> decltype(answer())
    {
        std::unique_lock lock(m_shared->mutex);
        m_shared->opened.wait(lock, [&] { return m_shared->open || m_shared->cancelled; });
        // Cancelling wins over an open gate, and a cancelled call returns before it is recorded. A
        // call that fails through the fails flag is recorded first, so tests can see that it was
        // asked.
        if (m_shared->cancelled)
            return decltype(answer())::Failure("Secret Service: store: Operation was cancelled");
        m_shared->calls.push_back(std::move(call));
        if (m_shared->fails)
            return decltype(answer())::Failure("org.freedesktop.DBus.Error.ServiceUnknown");
        return answer();
    }

    std::shared_ptr<Shared> m_shared;
};

// A failed read fails the test, whereas a key that is not there gives nullopt without complaint.
// Where the store is expected not to know a key, the test calls store.Read directly.
std::optional<std::string> Read(CredentialStore& store, std::string_view key)
{
    auto found = store.Read(key);
    EXPECT_TRUE(found) << found.Error();
    return found ? found.Value() : std::nullopt;
}

TEST(BackgroundCredentialStoreTest, TheKeyringIsReadOnTheWorkerWhileTheCallerGoesOn)
{
    auto keyring = std::make_shared<GatedStore::Shared>();
    ASSERT_TRUE(keyring->keyring.Write("password", "s3cret"));
    // Building the store starts the read of the whole keyring, which stops at the shut gate.
    BackgroundCredentialStore store(std::make_unique<GatedStore>(keyring));
    EXPECT_FALSE(store.Ready()); // the user is being asked to unlock it; the frame loop goes on
    keyring->Open();
    store.Flush();
    EXPECT_TRUE(store.Ready());
    EXPECT_EQ(Read(store, "password"), "s3cret");
    EXPECT_FALSE(store.InMemory());
}

TEST(BackgroundCredentialStoreTest, WhileTheKeyringLoadsChangesNeitherWaitNorGetLostAndOnlyWhatTheyChangedIsKnown)
{
    auto keyring = std::make_shared<GatedStore::Shared>();
    ASSERT_TRUE(keyring->keyring.Write("password", "old"));
    ASSERT_TRUE(keyring->keyring.Write("userParentalLock", "0420"));
    ASSERT_TRUE(keyring->keyring.Write("providerToken", "t0ken"));
    BackgroundCredentialStore store(std::make_unique<GatedStore>(keyring));
    // The keyring's unlock prompt is open: nothing here may wait for it.
    EXPECT_TRUE(store.Write("password", "new"));
    EXPECT_TRUE(store.Delete("userParentalLock"));
    EXPECT_EQ(Read(store, "password"), "new");
    EXPECT_EQ(Read(store, "userParentalLock"), std::nullopt);
    // Three answers are told apart while loading: a written key has its new value, a deleted one
    // is known to be absent, and an untouched one fails rather than passing for absent.
    EXPECT_FALSE(store.Read("providerToken")) << "not known until the keyring answers";
    EXPECT_FALSE(store.ReadAll());
    EXPECT_FALSE(store.Ready());
    keyring->Open();
    store.Flush();
    EXPECT_TRUE(store.Ready());
    EXPECT_EQ(Read(store, "password"), "new") << "a change wins over what the keyring held";
    EXPECT_EQ(Read(store, "userParentalLock"), std::nullopt);
    EXPECT_EQ(Read(store, "providerToken"), "t0ken");
    EXPECT_EQ(keyring->calls, (std::vector<std::string> {"ReadAll", "Write password", "Delete userParentalLock"}));

    auto wiped = std::make_shared<GatedStore::Shared>();
    ASSERT_TRUE(wiped->keyring.Write("password", "old"));
    BackgroundCredentialStore signedOut(std::make_unique<GatedStore>(wiped));
    // DeleteAll settles every key, so even one the keyring has not reported yet reads as absent
    // instead of failing.
    EXPECT_TRUE(signedOut.DeleteAll());
    EXPECT_EQ(Read(signedOut, "password"), std::nullopt) << "a sign-out while loading is known at once";
    wiped->Open();
    signedOut.Flush();
    EXPECT_EQ(Read(signedOut, "password"), std::nullopt);
}

// A keyring that holds a write forever (a "new keyring" prompt nobody
// answers): the store's end waits at most twice its grace, and says what
// was not written. A keyring that gives up when told (libsecret's
// GCancellable) lets the worker end; one that never does is left behind.
TEST(BackgroundCredentialStoreTest, TheEndNeverWaitsForAKeyringThatHoldsAWriteAndSaysWhatItDidNotTake)
{
    for (bool honoursCancel : {true, false}) {
        SCOPED_TRACE(honoursCancel ? "the keyring gives up when told" : "the keyring never returns");
        auto keyring = std::make_shared<GatedStore::Shared>();
        // Open for the load, so that Flush can return and only the later changes are held up.
        keyring->Open();
        keyring->honoursCancel = honoursCancel;
        ScopedLogCapture log;
        auto store = std::make_unique<BackgroundCredentialStore>(std::make_unique<GatedStore>(keyring), std::chrono::milliseconds(100));
        store->Flush();
        {
            std::lock_guard lock(keyring->mutex);
            keyring->open = false; // the prompt opens, and stays open
        }
        EXPECT_TRUE(store->Write("password", "s3cret"));
        EXPECT_TRUE(store->Delete("userParentalLock"));
        const auto start = std::chrono::steady_clock::now();
        // The destructor is what is timed. With a grace of 100 ms, twice that is 200 ms; the limit
        // of 1000 leaves room for a slow machine.
        store.reset();
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_LT(took, std::chrono::milliseconds(1000));
        EXPECT_GE(took, std::chrono::milliseconds(100)) << "it waited for its grace first";
        EXPECT_TRUE(log.Contains("did not take these before the app ended: write of \"password\"; deletion of \"userParentalLock\"")) << log.Text();
        EXPECT_FALSE(log.Contains("s3cret"));
        // Answer records a call only once it is past the gate, so a write stuck there is not
        // listed.
        EXPECT_EQ(keyring->calls, (std::vector<std::string> {"ReadAll"}));
    }
}

TEST(BackgroundCredentialStoreTest, ChangesReturnAtOnceAreReadAtOnceAndReachTheKeyringInOrder)
{
    auto keyring = std::make_shared<GatedStore::Shared>();
    keyring->Open();
    {
        BackgroundCredentialStore store(std::make_unique<GatedStore>(keyring));
        store.Flush();
        {
            std::lock_guard lock(keyring->mutex);
            keyring->open = false; // the keyring asks again: every change waits there
        }
        EXPECT_TRUE(store.Write("password", "first"));
        EXPECT_TRUE(store.Write("userParentalLock", "0420"));
        EXPECT_TRUE(store.Write("password", "second"));
        EXPECT_TRUE(store.Delete("userParentalLock"));
        EXPECT_EQ(Read(store, "password"), "second");
        EXPECT_EQ(Read(store, "userParentalLock"), std::nullopt);
        keyring->Open();
        EXPECT_TRUE(store.Write("providerToken", "t0ken"));
    } // the queue is applied before the store goes
    // Both writes of password arrive: the queue does not merge changes to one key. The list is
    // complete here because the store's destructor has finished its work.
    EXPECT_EQ(keyring->calls,
        (std::vector<std::string> {"ReadAll", "Write password", "Write userParentalLock", "Write password", "Delete userParentalLock", "Write providerToken"}));
    EXPECT_EQ(Read(keyring->keyring, "password"), "second");
    EXPECT_EQ(Read(keyring->keyring, "userParentalLock"), std::nullopt);
}

TEST(BackgroundCredentialStoreTest, AKeyringThatFailsLeavesSecretsInMemoryForTheRunWithOneWarning)
{
    auto keyring = std::make_shared<GatedStore::Shared>();
    keyring->Open();
    BackgroundCredentialStore store(std::make_unique<GatedStore>(keyring));
    store.Flush();
    keyring->fails = true;
    ScopedLogCapture log;
    // The write is accepted although the keyring will refuse it, since a change returns without
    // waiting for the worker.
    EXPECT_TRUE(store.Write("password", "s3cret"));
    store.Flush();
    EXPECT_TRUE(store.InMemory());
    EXPECT_TRUE(store.Write("password", "changed"));
    store.Flush();
    EXPECT_EQ(Read(store, "password"), "changed");
    EXPECT_EQ(keyring->calls, (std::vector<std::string> {"ReadAll", "Write password"})); // not asked again
    EXPECT_TRUE(log.Contains("kept in memory for this run")) << log.Text();
    // First and last occurrence are the same place, so the warning appears once; two searches that
    // find nothing would be equal too, which the Contains above rules out.
    EXPECT_EQ(log.Text().find("kept in memory"), log.Text().rfind("kept in memory"));
    EXPECT_FALSE(log.Contains("s3cret"));
}

TEST(BackgroundCredentialStoreTest, WithoutASessionBusTheSecretServiceFallsBackToMemory)
{
    // A session bus that is not there: libsecret fails at once, as on a desktop without one.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tavunai-test-bus", 1);
    ScopedLogCapture log;
    BackgroundCredentialStore store(std::make_unique<SecretServiceStore>());
    // No Flush comes first, so this write may be queued before the bus is found missing; it must
    // survive the fall back to memory all the same.
    EXPECT_TRUE(store.Write("password", "s3cret"));
    store.Flush();
    EXPECT_TRUE(store.InMemory());
    EXPECT_EQ(Read(store, "password"), "s3cret");
    EXPECT_TRUE(store.Delete("password"));
    EXPECT_EQ(Read(store, "password"), std::nullopt);
    EXPECT_TRUE(log.Contains("kept in memory for this run")) << log.Text();
    EXPECT_FALSE(log.Contains("s3cret"));
}

} // namespace
