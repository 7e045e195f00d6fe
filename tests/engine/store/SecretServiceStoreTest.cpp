// Built only into engine_store_secret_service_test, which secret_service_test.sh
// runs on a private session bus with an unlocked gnome-keyring; in the unit
// test binary this file is empty.
#ifdef TAVUNAI_SECRET_SERVICE_TEST

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/store/BackgroundCredentialStore.h"
#include "engine/store/SecretServiceStore.h"

using namespace engine;

// libsecret 0.20 leaks a little of each item object a search makes (in its
// asynchronous set-up, a library fault, not ours); the search test makes some.
// The suppression needs whole stacks, through glib's frames too.
extern "C" const char* __lsan_default_suppressions() { return "leak:secret_item_new_for_dbus_path\n"; }
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }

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

TEST(SecretServiceStoreTest, TheBackgroundStoreLoadsEverySecretAndWritesBehindOnTheService)
{
    ASSERT_TRUE(SecretServiceStore().DeleteAll());
    ASSERT_TRUE(SecretServiceStore().Write("password", "s3cret"));
    ASSERT_TRUE(SecretServiceStore().Write("userParentalLock", "0420"));
    EXPECT_EQ(SecretServiceStore().ReadAll().Value(), (std::map<std::string, std::string> {{"password", "s3cret"}, {"userParentalLock", "0420"}}));

    ScopedLogCapture log;
    {
        BackgroundCredentialStore store(std::make_unique<SecretServiceStore>());
        store.Flush(); // the first load
        EXPECT_EQ(store.Read("userParentalLock").Value(), "0420");
        ASSERT_TRUE(store.Write("password", "changed"));
        ASSERT_TRUE(store.Delete("userParentalLock"));
        store.Flush();
        EXPECT_FALSE(store.InMemory()) << log.Text();
    }
    EXPECT_EQ(SecretServiceStore().Read("password").Value(), "changed");
    EXPECT_EQ(SecretServiceStore().Read("userParentalLock").Value(), std::nullopt);
    EXPECT_TRUE(SecretServiceStore().DeleteAll());
    EXPECT_FALSE(log.Contains("changed"));
}

} // namespace

#endif
