/*
 * Keeps the shared store in one slot, which Shared fills on demand and SetShared and CloseShared
 * replace or empty.
 */
#include "engine/store/CredentialStore.h"

#include "engine/core/ProcessWide.h"
#include "engine/store/BackgroundCredentialStore.h"
#include "engine/store/SecretServiceStore.h"

namespace engine {

namespace {
std::unique_ptr<CredentialStore>& SharedSlot()
{
    static ProcessWide<std::unique_ptr<CredentialStore>> shared;
    return *shared;
}
} // namespace

CredentialStore& CredentialStore::Shared()
{
    auto& shared = SharedSlot();
    // Also true after SetShared(nullptr) or CloseShared: the next call then builds a new default
    // store and starts its worker.
    if (!shared)
        shared = std::make_unique<BackgroundCredentialStore>(std::make_unique<SecretServiceStore>());
    return *shared;
}

void CredentialStore::SetShared(std::unique_ptr<CredentialStore> store) { SharedSlot() = std::move(store); }

void CredentialStore::CloseShared() { SharedSlot().reset(); }

} // namespace engine
