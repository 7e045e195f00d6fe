// Answers far larger than a screen shows, in what the players, the unit path
// and the learning-path list read: texts of 1 MiB (twelve of them in an
// answer, as many as fit its 16 MiB) and lists of 100,000 entries. Each screen
// must reach its first drawn frame quickly and with its memory bounded by what
// it shows, not by what was sent. Each row prints its figures.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "account/StoredUserRecord.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/net/WebService.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/UiRenderer.h"
#include "engine/store/CredentialStore.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/LazyRows.h"
#include "engine/ui/Text.h"
#include "foundation/WendroCommon.h"
#include "foundation/WendroConstants.h"
#include "tests/support/AppHarness.h"

namespace {

using nlohmann::json;
using WC = WendroConstants;

constexpr std::size_t MiB = std::size_t {1} << 20;

// Under a sanitizer its shadow memory and its quarantine of freed blocks are
// most of the peak: the memory figures are printed, not held to the bounds.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool MemoryBounded = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool MemoryBounded = false;
#else
constexpr bool MemoryBounded = true;
#endif
#else
constexpr bool MemoryBounded = true;
#endif

// The process's resident memory now and at its peak since ResetPeak, in bytes.
std::size_t StatusField(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(field))
            return std::stoull(line.substr(std::string_view(field).size())) * 1024;
    return 0;
}
std::size_t ResidentBytes() { return StatusField("VmRSS:"); }
std::size_t PeakBytes() { return StatusField("VmHWM:"); }
// Gives freed memory back first, so that what the row allocates counts even
// where it reuses what the row's preparation freed.
void ResetPeak()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// `text` repeated, words and all, to 1 MiB (cut at a character's start).
std::string MiBOf(std::string_view text)
{
    std::string big;
    big.reserve(MiB + 8);
    while (big.size() < MiB) {
        big += text;
        big += ' ';
    }
    std::size_t cut = MiB;
    while (cut > 0 && (static_cast<unsigned char>(big[cut]) & 0xC0) == 0x80)
        --cut;
    big.resize(cut);
    return big;
}

// Values that steer the screens (types, flags, ids, addresses), not texts they show.
bool IsSteering(const std::string& key, const std::string& value)
{
    static const std::set<std::string> keys = {"message", "status", "flowType", "complete", "exercise_type", "promteresponsetype", "promotetype",
        "responsetype", "card_type", "enable", "haveReviewExercise", "type", "response_true_false", "prompt_preview_option",
        "responce_preview_option", "fill_in_the_blank_type", "text_option", "id", "lesson_id", "exercise_id"};
    return value.size() < 2 || keys.contains(key) || key.starts_with("is_") || value == "True" || value == "False" || value.starts_with("http")
        || value.find_first_not_of("0123456789") == std::string::npos;
}

// Up to `budget` of the answer's texts, in document order, made 1 MiB long;
// its data."message" too, which a screen shows when the status is not "True".
void InflateTexts(json& value, const std::string& key, int& budget)
{
    if (budget <= 0)
        return;
    if (value.is_string()) {
        if (!IsSteering(key, value.get<std::string>())) {
            value = MiBOf(value.get<std::string>());
            --budget;
        }
    } else if (value.is_object()) {
        for (auto& [name, item] : value.items())
            InflateTexts(item, name, budget);
    } else if (value.is_array()) {
        for (json& item : value)
            InflateTexts(item, key, budget);
    }
}
json WithHugeTexts(json answer)
{
    int budget = 11;
    InflateTexts(answer["data"]["results"], "results", budget);
    answer["data"]["message"] = MiBOf("The back end says:");
    return answer;
}

// The list at `pointer` of the answer, its first entry copied to `count`
// entries with ids 1, 2, ... under `idKey` (as text when the entry has them as text).
json WithLongList(
    json answer, const json::json_pointer& pointer, std::size_t count, const std::string& idKey, const std::function<void(json&)>& trim = [](json&) {})
{
    json& list = answer[pointer];
    json first = list.at(0);
    trim(first);
    list = json::array();
    for (std::size_t i = 1; i <= count; ++i) {
        json entry = first;
        if (entry.contains(idKey))
            entry[idKey] = entry[idKey].is_string() ? json(std::to_string(i)) : json(i);
        list.push_back(std::move(entry));
    }
    return answer;
}

struct Row {
    const char* name;
    std::string_view scene;
    // Scripts the answers of the row from the devserver's real ones.
    std::function<void(class LargeAnswersTest&)> script;
    // Checks that the screen took them in (a list of its length, a label with a megabyte text).
    std::function<void(class LargeAnswersTest&)> shown;
    std::size_t maxGrowth; // what the row may add to the process's peak
};
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class LargeAnswersTest : public ::testing::TestWithParam<Row>, public testing_support::AppHarness {
public:
    // The devserver's own answer to a request of the signed-in user.
    json Real(const std::string& method, const std::string& endpoint, const httplib::Params& form)
    {
        httplib::Client client("127.0.0.1", Server().Port());
        const httplib::Headers bearer = {{"Authorization", "Bearer " + WC::ACCESS_TOKEN}};
        const std::string path = "/backend/api/" + endpoint;
        auto answer = method == "PUT" ? client.Put(path.c_str(), bearer, form) : client.Post(path.c_str(), bearer, form);
        EXPECT_TRUE(answer && answer->status == 200) << endpoint;
        return answer ? json::parse(answer->body) : json();
    }
    // The answer kept as its text: what the back end holds is not the screen's to pay for.
    void Script(const std::string& endpoint, const json& answer) { Server().Script(endpoint).Body(answer.dump(), "application/json").Always(); }

    // As a login leaves it: the demo's record, password and token; path 1,
    // level 1, unit 1 chosen; 30 minutes left today.
    void SignIn(const std::string& email, const std::string& password, int id)
    {
        auto& prefs = engine::PreferenceStore::Shared();
        (void)prefs.SetString(WC::USERID, std::to_string(id));
        (void)prefs.SetString(WC::USEREMAIL, email);
        (void)engine::CredentialStore::Shared().Write(WC::USERPASSWORD, password);
        WC::USER_TYPE = WC::UserType::site;
        FetchToken();
        httplib::Client client("127.0.0.1", Server().Port());
        auto user = client.Get(("/backend/api/users/getuser/" + std::to_string(id) + ".json").c_str(), {{"Authorization", "Bearer " + WC::ACCESS_TOKEN}});
        ASSERT_TRUE(user);
        ASSERT_TRUE(StoredUserRecord::Store(json::parse(user->body)));
        (void)prefs.SetString(WC::USERTYPEKEY, "site");
        (void)prefs.SetInt(WC::USER_LEARNING_PATH, 1);
        (void)prefs.SetString(WC::SELECTED_LEVEL_ID, "1");
        (void)prefs.SetString(WC::SELECTED_UNIT_ID, "1");
        (void)prefs.SetInt(WC::IS_UNIT_REVEW_EXERCISE, 0);
        (void)prefs.SetInt(WC::USER_TIME_REMAINING_KEY, 30);
        WendroCommon::FolderCreate("Tavunai_" + std::to_string(id));
        WC::PREVIOUS_SCENE = std::string(WC::DASHBOARD_SCENE);
    }
    void SignInDemo() { SignIn("demo@tavunai.test", "Veyari-demo-1", 1); }
    // The moderator has done nothing of unit 1: the lesson screen shows its first lesson.
    void SignInModerator() { SignIn("moderator@tavunai.test", "Veyari-mod-5", 5); }

    const httplib::Params PathForm() const { return {{"path_id", "1"}, {"user_id", "1"}, {"timestamp_offset", "0"}}; }

    // The list under `content` counts `count` rows, some of them built.
    void ExpectList(const std::string& content, std::size_t count)
    {
        engine::SceneObject* list = Find(content);
        ASSERT_TRUE(list) << content;
        auto* rows = list->GetComponent<engine::LazyRows>();
        ASSERT_TRUE(rows) << content;
        EXPECT_EQ(rows->Count(), count) << content;
        EXPECT_GT(rows->Built(), 0u) << content;
    }
    // A label of the screen holds one of the answers' megabyte texts.
    void ExpectAMegabyteLabel()
    {
        std::size_t longest = 0;
        for (engine::Text* label : Engine().Scenes().ActiveScene()->FindComponents<engine::Text>())
            longest = std::max(longest, label->text->size());
        EXPECT_GE(longest, MiB / 2);
    }

    engine::ScopedLogCapture quiet;
};

TEST_P(LargeAnswersTest, TheScreenDrawsItsFirstFrameSoonWithItsMemoryBoundedByWhatItShows)
{
    const Row& row = GetParam();
    engine::OffscreenTarget target(960, 540); // the real fonts measure the labels
    ASSERT_TRUE(target);
    row.script(*this);
    Server().Recorder().Clear();
    engine::WebService& web = engine::WebService::Current();

    ResetPeak();
    const std::size_t before = ResidentBytes();
    const auto start = std::chrono::steady_clock::now();
    Engine().Scenes().LoadSceneNow(row.scene);
    // The screen's chain of requests has ended once nothing is in flight a few frames on.
    auto idle = [&] { return web.InFlightCount() == 0 && web.EndedCount() == 0; };
    for (int calm = 0; calm < 5;) {
        ASSERT_TRUE(RunUntil(idle, 20000));
        RunFrames(1);
        calm = idle() ? calm + 1 : 0;
    }
    target.Render();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::size_t growth = PeakBytes() - before;
    std::cout << "[ figures  ] " << row.name << ": first frame " << seconds << " s, peak +" << growth / MiB << " MB (process peak " << PeakBytes() / MiB << " MB)\n";
    EXPECT_EQ(Engine().Scenes().ActiveSceneName(), row.scene);
    row.shown(*this); // what was sent reached the screen
    EXPECT_GT(target.Renderer().DrawnGraphics(), 0);
    if (MemoryBounded) {
        EXPECT_LT(growth, row.maxGrowth) << "peak +" << growth / MiB << " MB";
    }
}

std::vector<Row> Rows()
{
    const auto pathDetails = json::json_pointer("/data/results/levels");
    const auto unitsOfLevel1 = json::json_pointer("/data/results/levels/0/units");
    return {
        {"UnitPathWithHugeTexts", WC::LESSON_LEARNINGPATH_DETAILS,
            [](LargeAnswersTest& t) {
                t.SignInDemo();
                t.Script("LearningPath/getPathDetails.json", WithHugeTexts(t.Real("POST", "LearningPath/getPathDetails.json", t.PathForm())));
                t.Script("UserPoints/getProgressTimer.json", WithHugeTexts(t.Real("POST", "UserPoints/getProgressTimer.json", t.PathForm())));
                t.Script("UserPoints/getGlobalFire.json",
                    WithHugeTexts(t.Real("POST", "UserPoints/getGlobalFire.json", {{"user_id", "1"}, {"timestamp_offset", "0"}, {"type", "nextuse"}})));
                t.Script("Review/getReviewHaveOrNot.json", WithHugeTexts(t.Real("POST", "Review/getReviewHaveOrNot.json", {{"user_id", "1"}})));
            },
            [](LargeAnswersTest& t) { t.ExpectAMegabyteLabel(); }, 200 * MiB},
        {"UnitPathWith100000Levels", WC::LESSON_LEARNINGPATH_DETAILS,
            [=](LargeAnswersTest& t) {
                t.SignInDemo();
                t.Script("LearningPath/getPathDetails.json",
                    WithLongList(t.Real("POST", "LearningPath/getPathDetails.json", t.PathForm()), pathDetails, 100'000, "id", [](json& level) {
                        level = {{"id", 1}, {"name", "L"}, {"description", ""}, {"image", nullptr}, {"enable", "True"}, {"units", json::array()}};
                    }));
            },
            [](LargeAnswersTest& t) { t.ExpectList("Canvas/LandscapePanel/LevelColumn/LevelArea/LevelList/Viewport/Content", 100'000); }, 150 * MiB},
        {"UnitPathWithALevelOf60000Units", WC::LESSON_LEARNINGPATH_DETAILS,
            [=](LargeAnswersTest& t) {
                t.SignInDemo();
                t.Script("LearningPath/getPathDetails.json",
                    WithLongList(t.Real("POST", "LearningPath/getPathDetails.json", t.PathForm()), unitsOfLevel1, 60'000, "id"));
            },
            [](LargeAnswersTest& t) { t.ExpectList("Canvas/LandscapePanel/UnitArea/UnitList/Viewport/Content", 60'000); }, 150 * MiB},
        {"LessonWithHugeTexts", WC::LESSON_LEARNING_SCENE,
            [](LargeAnswersTest& t) {
                t.SignInModerator();
                t.Script("LearningPath/getUnitDetails.json",
                    WithHugeTexts(t.Real("PUT", "LearningPath/getUnitDetails.json", {{"path_id", "1"}, {"user_id", "5"}, {"unit_id", "1"}, {"level_id", "1"}})));
                t.Script("Lessons/getLessons.json",
                    WithHugeTexts(t.Real("PUT", "Lessons/getLessons.json", {{"lesson_id", "1"}, {"unit_id", "1"}, {"level_id", "1"}, {"user_id", "5"}})));
            },
            [](LargeAnswersTest& t) { t.ExpectAMegabyteLabel(); }, 200 * MiB},
        {"LessonWith100000Steps", WC::LESSON_LEARNING_SCENE,
            [](LargeAnswersTest& t) {
                t.SignInModerator();
                t.Script("LearningPath/getUnitDetails.json",
                    WithLongList(t.Real("PUT", "LearningPath/getUnitDetails.json", {{"path_id", "1"}, {"user_id", "5"}, {"unit_id", "1"}, {"level_id", "1"}}),
                        json::json_pointer("/data/results"), 100'000, "lesson_id"));
            },
            [](LargeAnswersTest& t) { t.ExpectList("Canvas/LandscapePanel/StepListCardL/StepListL/Viewport/Content", 100'000); }, 150 * MiB},
        {"ReviewWithHugeTexts", WC::REVIEW_EXERCISE_SCENE,
            [](LargeAnswersTest& t) {
                t.SignInDemo();
                (void)engine::PreferenceStore::Shared().SetString(WC::SELECTED_UNIT_ID, "");
                t.Script("Review/getReviewExercise.json", WithHugeTexts(t.Real("POST", "Review/getReviewExercise.json", {{"user_id", "1"}, {"unit_id", ""}})));
            },
            [](LargeAnswersTest& t) { t.ExpectAMegabyteLabel(); }, 200 * MiB},
        {"LearningPathsWith100000Paths", WC::LEARNING_PATH_SCENE,
            [](LargeAnswersTest& t) {
                t.SignInDemo();
                t.Script("LearningPath/getpath.json",
                    WithLongList(t.Real("POST", "LearningPath/getpath.json", {{"user_id", "1"}}), json::json_pointer("/data/results"), 100'000, "id"));
            },
            [](LargeAnswersTest& t) { t.ExpectList("Canvas/CommonPanel/PathList/Viewport/Content", 100'000); }, 150 * MiB},
    };
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LargeAnswersTest, ::testing::ValuesIn(Rows()), [](const ::testing::TestParamInfo<Row>& param) { return param.param.name; });

} // namespace
