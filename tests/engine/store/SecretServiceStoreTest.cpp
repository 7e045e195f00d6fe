// Built only into engine_store_secret_service_test, which secret_service_test.sh
// runs on a private session bus with an unlocked gnome-keyring; in the unit
// test binary this file is empty.
#ifdef TAVUNAI_SECRET_SERVICE_TEST

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/FallbackCredentialStore.h"
#include "engine/store/SecretServiceStore.h"

using namespace engine;

namespace {

TEST(SecretServiceStoreTest, StoresReadsAndDeletesSecretsInTheKeyring)
{
    SecretServiceStore store;
    ASSERT_TRUE(store.DeleteAll());
    auto missing = store.Read("password");
    ASSERT_TRUE(missing) << missing.Error();
    EXPECT_EQ(missing.Value(), std::nullopt);

    ASSERT_TRUE(store.Write("password", "s3cret pässword"));
    ASSERT_TRUE(store.Write("password", "changed"));
    ASSERT_TRUE(store.Write("userParentalLock", "0420"));
    EXPECT_EQ(store.Read("password").Value(), "changed");
    // Another instance (another run of the app) reads the same items.
    EXPECT_EQ(SecretServiceStore().Read("userParentalLock").Value(), "0420");

    EXPECT_TRUE(store.Delete("password"));
    EXPECT_EQ(store.Read("password").Value(), std::nullopt);
    EXPECT_EQ(store.Read("userParentalLock").Value(), "0420");
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_EQ(store.Read("userParentalLock").Value(), std::nullopt);
}

TEST(SecretServiceStoreTest, TheFallbackStaysOnTheServiceWhileItAnswers)
{
    ScopedLogCapture log;
    FallbackCredentialStore store(std::make_unique<SecretServiceStore>());
    ASSERT_TRUE(store.Write("password", "s3cret"));
    EXPECT_FALSE(store.InMemory()) << log.Text();
    EXPECT_EQ(SecretServiceStore().Read("password").Value(), "s3cret");
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_FALSE(log.Contains("s3cret"));
}

} // namespace

#endif
