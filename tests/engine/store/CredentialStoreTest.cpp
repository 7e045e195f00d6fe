#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/store/FallbackCredentialStore.h"
#include "engine/store/MemoryCredentialStore.h"
#include "engine/store/SecretServiceStore.h"

using namespace engine;

namespace {

std::optional<std::string> Read(CredentialStore& store, std::string_view key)
{
    auto found = store.Read(key);
    EXPECT_TRUE(found) << found.Error();
    return found ? found.Value() : std::nullopt;
}

TEST(CredentialStoreTest, MemoryStoreKeepsSecretsByKey)
{
    MemoryCredentialStore store;
    EXPECT_EQ(Read(store, "password"), std::nullopt);
    EXPECT_TRUE(store.Write("password", "s3cret"));
    EXPECT_TRUE(store.Write("password", "longer s3cret"));
    EXPECT_TRUE(store.Write("userParentalLock", "0420"));
    EXPECT_EQ(Read(store, "password"), "longer s3cret");
    EXPECT_TRUE(store.Delete("password"));
    EXPECT_TRUE(store.Delete("password"));
    EXPECT_EQ(Read(store, "password"), std::nullopt);
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_EQ(Read(store, "userParentalLock"), std::nullopt);
}

TEST(CredentialStoreTest, WithoutASecretServiceSecretsLiveInMemoryWithOneWarning)
{
    // A session bus that is not there: libsecret fails at once, as on a desktop without one.
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tavunai-test-bus", 1);
    ScopedLogCapture log;
    FallbackCredentialStore store(std::make_unique<SecretServiceStore>());
    EXPECT_FALSE(store.InMemory());
    EXPECT_TRUE(store.Write("password", "s3cret"));
    EXPECT_TRUE(store.InMemory());
    EXPECT_EQ(Read(store, "password"), "s3cret");
    EXPECT_TRUE(store.Delete("password"));
    EXPECT_EQ(Read(store, "password"), std::nullopt);
    EXPECT_TRUE(log.Contains("kept in memory for this run")) << log.Text();
    EXPECT_EQ(log.Text().find("kept in memory"), log.Text().rfind("kept in memory")); // once
    EXPECT_FALSE(log.Contains("s3cret"));
}

} // namespace
