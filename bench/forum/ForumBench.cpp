// Costs of the forum ("ForumScene"): reading a post-list answer, laying out
// the accumulated posts of many pages, the scene's build, its frame, and the
// frame of a post page with the keyboard open for a reply.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/engine/ui/BenchEngine.h"
#include "bench/engine/ui/SceneBench.h"
#include "engine/core/ProcessWide.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/UiRenderer.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Popups.h"
#include "forum/ForumAnswerReader.h"
#include "forum/ForumController.h"
#include "forum/ForumUI.h"
#include "foundation/ServiceResponseEnvelope.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"

using namespace engine;
using WC = WendroConstants;
using nlohmann::json;

namespace {

constexpr const char* MediaRoot = "http://127.0.0.1:1/backend/";

// A post-list answer of `posts` posts as the devserver sends them, texts as
// long as the fixtures', every author with a picture and a badge, every
// third post with a sound.
std::string PostListAnswer(int posts, int page = 1)
{
    json items = json::array();
    for (int i = 0; i < posts; ++i) {
        const int id = (page - 1) * posts + i + 1;
        json badge = {{"socialpoint", (id * 37) % 6000}, {"firebadges", {{"fire_days", id % 20}}},
            {"levelbadge",
                {{{"name", "Level 1"}, {"image", std::string(MediaRoot) + "img/badge-level-1.png"}, {"status", true}},
                    {{"name", "Level 2"}, {"image", std::string(MediaRoot) + "img/badge-level-2.png"}, {"status", id % 2 == 0}}}}};
        items.push_back({{"id", id}, {"parent_id", nullptr}, {"forum_id", 1}, {"title", "How do I say good morning? (" + std::to_string(id) + ")"},
            {"content", "Is it 'sela vunai' at any time of the day, or is there a word for the morning?"}, {"viewer_count", id % 30},
            {"entry_time", "2024-05-03 18:40:00"}, {"user_id", 60 + id % 4},
            {"user",
                {{"name", "Pell Ordan"}, {"role_id", 2}, {"usersetting", {{"FullProfileImageUrl", std::string(MediaRoot) + "img/profile-61.png"}}},
                    {"badge", std::move(badge)}}},
            {"replycounter", id % 13}, {"audio_detail", id % 3 == 0 ? json {{"link", std::string(MediaRoot) + "audio/hello.wav"}} : json()}});
    }
    return json {{"message", "valid token"},
        {"data",
            {{"status", true}, {"message", ""},
                {"results",
                    {{"pageinfo", {{"totalpage", 20}, {"currentpage", page}}},
                        {"report_flag", {"Spam", "Offensive or rude", "Off topic", "other (explain)"}}, {"items", std::move(items)}}}}}}
        .dump();
}

// A post page as the devserver sends it: the topic and `replies` replies,
// each by an author with a picture and a badge, the topic with a sound.
std::string PostDetailsAnswer(int replies)
{
    auto post = [](int id, json parent) {
        return json {{"id", id}, {"parent_id", std::move(parent)}, {"forum_id", 1}, {"title", "How do I say good morning?"},
            {"content", "Is it 'sela vunai' at any time of the day, or is there a word for the morning?"}, {"viewer_count", 9},
            {"entry_time", "2024-05-03 18:40:00"}, {"user_id", 61},
            {"user",
                {{"name", "Pell Ordan"}, {"role_id", 2}, {"usersetting", {{"FullProfileImageUrl", std::string(MediaRoot) + "img/profile-61.png"}}},
                    {"badge",
                        {{"socialpoint", 120}, {"firebadges", {{"fire_days", 4}}},
                            {"levelbadge", json::array({{{"name", "Level 1"}, {"image", std::string(MediaRoot) + "img/badge-level-1.png"}, {"status", true}}})}}}}},
            {"replycounter", 0}, {"audio_detail", nullptr}};
    };
    json topic = post(5, nullptr);
    topic["audio_detail"] = {{"link", std::string(MediaRoot) + "audio/hello.wav"}};
    json children = json::array();
    for (int i = 0; i < replies; ++i)
        children.push_back(post(100 + i, 5));
    topic["replycounter"] = replies;
    topic["child_forum_posts"] = std::move(children);
    return json {{"message", "valid token"}, {"data", {{"status", true}, {"message", ""}, {"results", std::move(topic)}}}}.dump();
}

// What the controller does with a post-list answer of 50 posts: parse, the
// envelope's checks, the page state and every post read into records.
void BM_ReadFiftyPostAnswer(benchmark::State& state)
{
    const std::string answer = PostListAnswer(50);
    for (auto _ : state) {
        Json::Value parsed = ServiceResponseEnvelope::Parse(answer);
        if (ServiceResponseEnvelope::Check(parsed) != ServiceResponseEnvelope::Outcome::Passed)
            state.SkipWithError("the answer did not pass the envelope's checks");
        ForumPostListPageInfo page;
        ForumAnswerReader::PostList posts;
        std::vector<std::string> reasons;
        benchmark::DoNotOptimize(ForumAnswerReader::ReadPostList(ServiceResponseEnvelope::Results(parsed), {page, posts, reasons}));
        benchmark::DoNotOptimize(posts.data());
    }
    state.counters["bytes"] = static_cast<double>(answer.size());
}
BENCHMARK(BM_ReadFiftyPostAnswer)->Unit(benchmark::kMicrosecond);

// The same answer through nlohmann's parser alone, for comparison.
void BM_ParseFiftyPostAnswerOnly(benchmark::State& state)
{
    const std::string answer = PostListAnswer(50);
    for (auto _ : state)
        benchmark::DoNotOptimize(json::parse(answer));
}
BENCHMARK(BM_ParseFiftyPostAnswerOnly)->Unit(benchmark::kMicrosecond);

// A signed-in demo user whose pictures are in the media cache, on a network
// that is down: the screen starts with its requests failing (their alerts are
// pressed away); the posts are then put in as the controller would.
struct SignedInForum {
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "tavunai-bench-forum";

    SignedInForum()
    {
        ProcessState::Reset();
        std::filesystem::remove_all(folder);
        DataFolder::SetForTests(folder);
        const std::filesystem::path media(TAVUNAI_FIXTURE_MEDIA);
        std::filesystem::create_directories(folder / "Tavunai_1");
        for (const char* picture : {"profile-61.png", "badge-level-1.png", "badge-level-2.png"})
            std::filesystem::copy_file(media / "img" / picture, folder / "Tavunai_1" / picture);
        std::filesystem::copy_file(media / "audio" / "hello.wav", folder / "Tavunai_1" / "hello.wav");
        (void)PreferenceStore::Shared().SetString(WC::USERID, "1");
        WendroCommon::ProbeAddress = "http://127.0.0.1:1/";
        WendroServiceConstants::SetBackend("http://127.0.0.1:1/");
        WC::ACCESS_TOKEN = "bench";
    }
    ~SignedInForum()
    {
        ProcessState::Reset();
        std::filesystem::remove_all(folder);
    }
};

void PressAlertsAway(BenchEngine& bench)
{
    for (int i = 0; i < 120 && Popups::Count() == 0; ++i)
        bench.Step();
    while (Popups::Count() > 0)
        (void)Popups::PressOnlyButton();
}

// The screen with a forum selected and `posts` posts laid out in both lists.
ForumUI& ShowPosts(BenchEngine& bench, int posts)
{
    PressAlertsAway(bench);
    auto& ui = *bench.engine->Scenes().ActiveScene()->Find("Canvas")->GetComponent<ForumUI>();
    ui.currentForumListObj = std::make_shared<ForumListObj>(ForumListObj {"1", "1", {}, {}, "General", {}});
    Json::Value answer = ServiceResponseEnvelope::Parse(PostListAnswer(posts));
    (void)ForumAnswerReader::ReadPostList(
        ServiceResponseEnvelope::Results(answer), {ui.currentForumPostListPageInfo, ui.forumPostList, WendroCommon::report_flagList});
    ui.ForumPostListSetup(ui.forumPostList);
    bench.Step();
    return ui;
}

// 200 accumulated posts (20 pages of 10) laid out again in both lists, as
// every page's answer does, and the frame that removes the old rows.
void BM_ForumPostRows200(benchmark::State& state)
{
    SignedInForum forum;
    BenchEngine bench(960, 540, std::string(WC::FORUM_SCENE));
    ForumUI& ui = ShowPosts(bench, 200);
    for (auto _ : state) {
        ui.ForumPostListSetup(ui.forumPostList);
        bench.Step();
    }
    state.counters["rows"] = static_cast<double>(ui.forumPostPanelScrollViewContentL->ChildCount() + ui.forumPostPanelScrollViewContentP->ChildCount());
}
BENCHMARK(BM_ForumPostRows200)->Unit(benchmark::kMillisecond);

// Building "ForumScene" (both layouts, the panels, the keyboard, every
// component woken), then unloading it for an empty scene.
void BM_BuildForumScene(benchmark::State& state)
{
    SignedInForum forum;
    MeasureSceneBuild(state, WC::FORUM_SCENE);
}
BENCHMARK(BM_BuildForumScene)->Unit(benchmark::kMicrosecond);

// One frame of the forum showing a page of 10 posts (update, then an
// off-screen render of all of it).
void BM_ForumFrame(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    SignedInForum forum;
    BenchEngine bench(width, height, std::string(WC::FORUM_SCENE));
    (void)ShowPosts(bench, 10);
    MeasureFrames(state, bench, width, height);
}
BENCHMARK(BM_ForumFrame)->Args({960, 540})->Args({540, 960})->Unit(benchmark::kMillisecond);

// One frame of a post page with 10 replies over the posts, the keyboard open
// for a reply (its field tapped).
void BM_ForumDetailsKeyboardFrame(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    SignedInForum forum;
    BenchEngine bench(width, height, std::string(WC::FORUM_SCENE));
    ForumUI& ui = ShowPosts(bench, 10);
    ui.GetComponent<ForumController>()->ReturnResponds(PostDetailsAnswer(10), ForumController::ForumPostDetailsTag);
    bench.Step();
    SceneObject* reply = bench.engine->Scenes().ActiveScene()->Find("Canvas/DetailsPostHolder/DetailsPostPanel/ReplyBar/ReplyCustomIFBtn");
    if (!reply || !ui.detailsPostPanel->ActiveInHierarchy()) {
        state.SkipWithError("no post page");
        return;
    }
    reply->GetComponent<Button>()->Press();
    for (int i = 0; i < 60; ++i) // the keyboard's slide in
        bench.Step();
    if (!ui.keyboardObj || !ui.keyboardObj->ActiveInHierarchy()) {
        state.SkipWithError("no keyboard");
        return;
    }
    MeasureFrames(state, bench, width, height);
    state.counters["rows"] = static_cast<double>(ui.childPostsScrollViewContent->ChildCount());
}
BENCHMARK(BM_ForumDetailsKeyboardFrame)->Args({960, 540})->Args({540, 960})->Unit(benchmark::kMillisecond);

} // namespace
