/*
 * Checks a credential store that keeps a slow or failing keyring away from its caller by using it
 * from a worker. Most tests wrap a GatedStore, which holds every call until the gate in its Shared
 * state opens, then records it and passes it to a keyring in memory. The test closes the gate to
 * see what the caller gets meanwhile, and opens it before Flush or destruction, which wait for the
 * worker. The last test wraps the real Secret Service store instead.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/store/BackgroundCredentialStore.h"
#include "engine/store/SecretServiceStore.h"

using namespace engine;

namespace {

// A keyring whose every call waits until the test opens the gate, as the
// Secret Service waits while the desktop asks the user to unlock it. It
// records the calls it answered, in order.
class GatedStore final : public CredentialStore {
public:
    // Held by both the test and the store, so the test can work the gate after giving the store
    // away, and read the calls and the keyring once the store is gone.
    struct Shared {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
        bool fails = false;
        std::vector<std::string> calls;
        MemoryCredentialStore keyring;

        void Open()
        {
            {
                // The flag changes under the mutex, so a worker between testing it and going to
                // sleep cannot miss the change. The lock ends before the notification, so the
                // woken worker need not wait for it.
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

private:
    // The return type is that of the wrapped call, so one template serves both Status and the
    // Result types, and a failure is built in the matching type.
    template <class Call>
    auto Answer(std::string call, Call answer) -> decltype(answer())
    {
        std::unique_lock lock(m_shared->mutex);
        // The condition is tested before sleeping, so an open gate lets calls straight through,
        // and a spurious wake-up goes back to waiting.
        m_shared->opened.wait(lock, [&] { return m_shared->open; });
        // Recorded before the failure check, so a call that fails is listed too.
        m_shared->calls.push_back(std::move(call));
        if (m_shared->fails)
            return decltype(answer())::Failure("org.freedesktop.DBus.Error.ServiceUnknown");
        return answer();
    }

    std::shared_ptr<Shared> m_shared;
};

std::optional<std::string> Read(CredentialStore& store, std::string_view key)
{
    // An absent key and a failed read both come back as nullopt, but the failure also fails the
    // test.
    auto found = store.Read(key);
    EXPECT_TRUE(found) << found.Error();
    return found ? found.Value() : std::nullopt;
}

TEST(BackgroundCredentialStoreTest, TheKeyringIsReadOnTheWorkerWhileTheCallerGoesOn)
{
    auto keyring = std::make_shared<GatedStore::Shared>();
    // Written straight to the keyring behind the gate, so it neither waits nor appears among the
    // calls.
    ASSERT_TRUE(keyring->keyring.Write("password", "s3cret"));
    BackgroundCredentialStore store(std::make_unique<GatedStore>(keyring));
    EXPECT_FALSE(store.Ready()); // the user is being asked to unlock it; the frame loop goes on
    keyring->Open();
    store.Flush();
    EXPECT_TRUE(store.Ready());
    EXPECT_EQ(Read(store, "password"), "s3cret");
    EXPECT_FALSE(store.InMemory());
}

TEST(BackgroundCredentialStoreTest, ChangesReturnAtOnceAreReadAtOnceAndReachTheKeyringInOrder)
{
    auto keyring = std::make_shared<GatedStore::Shared>();
    keyring->Open();
    {
        BackgroundCredentialStore store(std::make_unique<GatedStore>(keyring));
        // Lets the initial ReadAll finish before the gate closes again; the changes below are then
        // what waits.
        store.Flush();
        {
            std::lock_guard lock(keyring->mutex);
            keyring->open = false; // the keyring asks again: every change waits there
        }
        EXPECT_TRUE(store.Write("password", "first"));
        EXPECT_TRUE(store.Write("userParentalLock", "0420"));
        EXPECT_TRUE(store.Write("password", "second"));
        EXPECT_TRUE(store.Delete("userParentalLock"));
        // The gate is still closed, so this answer cannot have come from the keyring; no Read
        // appears among the calls below either.
        EXPECT_EQ(Read(store, "password"), "second");
        EXPECT_EQ(Read(store, "userParentalLock"), std::nullopt);
        keyring->Open();
        EXPECT_TRUE(store.Write("providerToken", "t0ken"));
    } // the queue is applied before the store goes
    // Both password writes arrive: queued changes to one key are not merged.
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
    // Set only after the initial ReadAll has succeeded, so the first call to fail is the write.
    keyring->fails = true;
    ScopedLogCapture log;
    // Succeeds although the keyring will refuse it; the failure shows only in InMemory and the
    // log.
    EXPECT_TRUE(store.Write("password", "s3cret"));
    store.Flush();
    EXPECT_TRUE(store.InMemory());
    EXPECT_TRUE(store.Write("password", "changed"));
    store.Flush();
    EXPECT_EQ(Read(store, "password"), "changed");
    EXPECT_EQ(keyring->calls, (std::vector<std::string> {"ReadAll", "Write password"})); // not asked again
    EXPECT_TRUE(log.Contains("kept in memory for this run")) << log.Text();
    // The first and last occurrence are at the same place, so the warning was logged once. The
    // check above rules out that both searches found nothing.
    EXPECT_EQ(log.Text().find("kept in memory"), log.Text().rfind("kept in memory"));
    EXPECT_FALSE(log.Contains("s3cret"));
}

TEST(BackgroundCredentialStoreTest, WithoutASessionBusTheSecretServiceFallsBackToMemory)
{
    // A session bus that is not there: libsecret fails at once, as on a desktop without one.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tavunai-test-bus", 1);
    ScopedLogCapture log;
    BackgroundCredentialStore store(std::make_unique<SecretServiceStore>());
    EXPECT_TRUE(store.Write("password", "s3cret"));
    EXPECT_TRUE(store.InMemory());
    EXPECT_EQ(Read(store, "password"), "s3cret");
    EXPECT_TRUE(store.Delete("password"));
    EXPECT_EQ(Read(store, "password"), std::nullopt);
    EXPECT_TRUE(log.Contains("kept in memory for this run")) << log.Text();
    EXPECT_FALSE(log.Contains("s3cret"));
}

} // namespace
