/*
 * Runs the in-memory credential store through write, overwrite, read, delete and clear.
 */
#include <gtest/gtest.h>

#include "engine/store/MemoryCredentialStore.h"

using namespace engine;

namespace {

// Separates two outcomes: a failed read fails the test here, while a successful read of an absent
// key comes back as nullopt.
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
    EXPECT_EQ(store.ReadAll().Value(), (std::map<std::string, std::string> {{"password", "longer s3cret"}, {"userParentalLock", "0420"}}));
    EXPECT_TRUE(store.Delete("password"));
    // Deleting a key that is already gone still succeeds, so callers need not check first.
    EXPECT_TRUE(store.Delete("password"));
    EXPECT_EQ(Read(store, "password"), std::nullopt);
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_EQ(Read(store, "userParentalLock"), std::nullopt);
}

} // namespace
