#pragma once

// What the players' screen benchmarks share: a learner signed in with a token
// of the in-process devserver, with a data folder of its own, and frames run
// until a screen is ready.
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "bench/engine/ui/BenchEngine.h"
#include "devserver/Devserver.h"
#include "engine/core/ProcessWide.h"
#include "engine/net/WebService.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"

namespace players_bench {

// Learner `userId` on unit 1 of path 1.
struct SignedInLearner {
    std::filesystem::path folder;
    devserver::Devserver server;

    explicit SignedInLearner(int userId, const std::string& name)
        : folder(std::filesystem::temp_directory_path() / ("tavunai-bench-" + name))
    {
        using WC = WendroConstants;
        engine::ProcessState::Reset();
        RemoveFolder();
        engine::DataFolder::SetForTests(folder);
        if (!server.Start())
            return;
        WendroServiceConstants::SetBackend(server.BaseUrl());
        WendroCommon::ProbeAddress = server.Root() + "backend/img/login-logo.png";
        auto& prefs = engine::PreferenceStore::Shared();
        (void)prefs.SetString(WC::USERID, std::to_string(userId));
        (void)prefs.SetInt(WC::USER_LEARNING_PATH, 1);
        (void)prefs.SetString(WC::SELECTED_LEVEL_ID, "1");
        (void)prefs.SetString(WC::SELECTED_UNIT_ID, "1");
        WC::ACCESS_TOKEN = server.State().accounts.IssueToken(userId);
    }
    ~SignedInLearner()
    {
        engine::ProcessState::Reset();
        RemoveFolder();
    }
    // A picture worker may still be writing its file into the folder: whatever is
    // left goes with the next run.
    void RemoveFolder() const
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// Frames until `done`, waiting on the transfers in flight between them.
inline bool RunUntil(BenchEngine& bench, const std::function<bool()>& done)
{
    for (int i = 0; i < 20000 && !done(); ++i) {
        auto& web = engine::WebService::Current();
        if (web.InFlightCount() > 0 || web.EndedCount() > 0)
            web.WaitForActivity(engine::Seconds(0.05));
        bench.Step();
    }
    return done();
}

} // namespace players_bench
