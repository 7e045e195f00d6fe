// The find-friends list's own work: drawing a long list of rows, and the
// search by name that runs on every change of the search field.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "account/findfriends/FindFriendUI.h"
#include "bench/engine/ui/BenchEngine.h"
#include "engine/core/ProcessWide.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"

using namespace engine;

namespace {

FriendList Users(int count)
{
    const char* names[] = {"Ana Veyla", "Kaito Arvel", "Sela Varn", "Mira Talven", "Oren Rask", "Noa Pellin", "Iva Serrin", "Corin Vale"};
    FriendList users;
    for (int i = 0; i < count; ++i) {
        auto user = std::make_shared<FriendObject>();
        user->id = 100 + i;
        user->name = std::string(names[i % 8]) + " " + std::to_string(i);
        user->friendStatus = i % 3 == 0 ? "True" : "False";
        user->userType = "site";
        users.push_back(std::move(user));
    }
    return users;
}

// "FindFriendsScene" with nothing to reach: its start finds no network and sends nothing.
struct OfflineScreen {
    OfflineScreen()
    {
        ProcessState::Reset();
        WendroCommon::ProbeAddress = "http://127.0.0.1:1/";
        WendroServiceConstants::SetBackend("http://127.0.0.1:1/");
        WendroConstants::ACCESS_TOKEN = "bench";
        screen = std::make_unique<BenchEngine>(960, 540, "FindFriendsScene");
        ui = screen->engine->Scenes().ActiveScene()->FindComponent<FindFriendUI>();
    }
    ~OfflineScreen()
    {
        screen.reset();
        ProcessState::Reset();
    }
    OfflineScreen(const OfflineScreen&) = delete;
    OfflineScreen& operator=(const OfflineScreen&) = delete;

    std::unique_ptr<BenchEngine> screen;
    FindFriendUI* ui = nullptr;
};

// 150 rows (three pages) drawn again in place of the last drawing, and the
// frame in which the old rows go; no pictures to fetch.
void BM_FindFriendsDraw150Rows(benchmark::State& state)
{
    OfflineScreen offline;
    const FriendList users = Users(150);
    for (auto _ : state) {
        offline.ui->FriendListSetup(users);
        offline.screen->Step();
    }
}
BENCHMARK(BM_FindFriendsDraw150Rows)->Unit(benchmark::kMillisecond);

// The search by name over 1,000 users (a text that one in eight names holds).
void BM_FindFriendsLocalSearch1000(benchmark::State& state)
{
    const FriendList users = Users(1000);
    std::size_t found = 0;
    for (auto _ : state) {
        found = FindFriendUI::SearchList("SELA", users).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_FindFriendsLocalSearch1000)->Unit(benchmark::kMicrosecond);

} // namespace
