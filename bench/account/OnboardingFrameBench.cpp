// Frames of the sign-up and onboarding screens as a learner sees them: the
// lists filled from an in-process devserver, one row marked (the find-friends
// list as it arrives).
#include <benchmark/benchmark.h>

#include <httplib.h>

#include <filesystem>
#include <string>

#include "bench/engine/ui/BenchEngine.h"
#include "devserver/Devserver.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/net/WebService.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/UiRenderer.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Json.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"

using namespace engine;

namespace {

// The demo account signed in (its id stored, a token held) against a devserver of its own.
class SignedInDemo {
public:
    // The server has to run before the back end's address is set, as its port is part of that
    // address. If it does not start, the rest is skipped and no token is held; a benchmark that
    // waits for a list then reports an error instead of a time.
    SignedInDemo()
        : m_folder(std::filesystem::temp_directory_path() / "tavunai-bench-onboarding")
    {
        ProcessState::Reset();
        DataFolder::SetForTests(m_folder);
        if (!m_server.Start())
            return;
        WendroServiceConstants::SetBackend(m_server.BaseUrl());
        WendroCommon::ProbeAddress = m_server.Root() + "backend/img/login-logo.png";
        (void)PreferenceStore::Shared().SetString(WendroConstants::USERID, std::to_string(m_server.Demo().id));
        httplib::Client client("127.0.0.1", m_server.Port());
        // The token is fetched with a plain blocking request, so no engine or login screen is
        // needed yet.
        auto answer = client.Post("/backend/api/users/token.json",
            httplib::Params {{"type", "site"}, {"email", m_server.Demo().email}, {"password", m_server.Demo().password},
                {"id", std::to_string(m_server.Demo().id)}});
        // Without an answer that parses, the token is left as it was.
        if (auto json = answer ? Json::Parse(answer->body) : Result<Json::Value>::Failure("no answer"))
            WendroConstants::ACCESS_TOKEN = Json::RequireText(Json::Require(json.Value(), "data"), "token");
    }
    ~SignedInDemo()
    {
        ProcessState::Reset();
        DataFolder::SetForTests({});
        std::filesystem::remove_all(m_folder);
    }
    SignedInDemo(const SignedInDemo&) = delete;
    SignedInDemo& operator=(const SignedInDemo&) = delete;

private:
    std::filesystem::path m_folder;
    devserver::Devserver m_server;
};

// One frame (update, then an off-screen render of all of it) of `scene`; with
// `list`, once its rows are there and, with `mark`, the first's button of that name pressed.
void Frames(benchmark::State& state, const char* scene, const char* list, const char* mark = "SelectBtn")
{
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    SignedInDemo demo;
    {
        BenchEngine screen(width, height, scene);
        if (list) {
            SceneObject* rows = nullptr;
            for (int i = 0; i < 2000 && !(rows && rows->ChildCount() > 0); ++i) {
                WebService::Current().WaitForActivity(Seconds(0.01));
                screen.Step();
                rows = screen.engine->Scenes().ActiveScene()->Find(list);
            }
            if (!rows || rows->ChildCount() == 0) {
                state.SkipWithError("the list did not arrive");
                return;
            }
            if (mark)
                rows->Child(0)->FindChild(mark)->GetComponent<Button>()->Press();
            // What the rows started (their pictures) arrives before the frames are timed.
            for (int i = 0; i < 2000 && (WebService::Current().InFlightCount() > 0 || WebService::Current().EndedCount() > 0); ++i) {
                WebService::Current().WaitForActivity(Seconds(0.01));
                screen.Step();
            }
        }
        screen.Step();
        OffscreenTarget target(width, height);
        for (auto _ : state) {
            screen.Step();
            target.Render();
        }
        state.counters["drawn"] = target.Renderer().DrawnGraphics();
    }
}

void BM_SignUpFrame(benchmark::State& state) { Frames(state, "SignUpScene", nullptr); }
BENCHMARK(BM_SignUpFrame)->Args({960, 540})->Args({540, 960})->Unit(benchmark::kMillisecond);
void BM_LearningPathFrame(benchmark::State& state) { Frames(state, "LearningPathScene", "Canvas/CommonPanel/PathList/Viewport/Content"); }
BENCHMARK(BM_LearningPathFrame)->Args({960, 540})->Args({540, 960})->Unit(benchmark::kMillisecond);
void BM_LearningSpeedFrame(benchmark::State& state) { Frames(state, "LearningSpeedScene", "Canvas/CommonPanel/SpeedList/Viewport/Content"); }
BENCHMARK(BM_LearningSpeedFrame)->Args({960, 540})->Args({540, 960})->Unit(benchmark::kMillisecond);
// The demo account's find-friends list: the devserver's other users, their pictures shown.
void BM_FindFriendsFrame(benchmark::State& state) { Frames(state, "FindFriendsScene", "Canvas/CommonPanel/FriendList/Viewport/Content", nullptr); }
BENCHMARK(BM_FindFriendsFrame)->Args({960, 540})->Args({540, 960})->Unit(benchmark::kMillisecond);

} // namespace
