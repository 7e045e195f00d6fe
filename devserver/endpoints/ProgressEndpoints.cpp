// The progress screen's endpoints: a learner's points, streak and badges, and
// the leaderboard of the top learners and of the learner's friends.
#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/Standing.h"
#include "devserver/endpoints/Endpoints.h"
#include "devserver/endpoints/LearnerRequest.h"

namespace devserver {

namespace {

using nlohmann::json;

// How many learners the leaderboard's top list holds.
constexpr std::size_t TopLearners = 10;

// record.key when it is an object, else an empty object.
const json& ObjectAt(const json& record, const char* key)
{
    static const json none = json::object();
    auto it = record.is_object() ? record.find(key) : record.end();
    return it != record.end() && it->is_object() ? *it : none;
}

// A learner's points, streak and badges: the scores by skill, review, path
// and in all over the learner's progress; the streak as it stands; the social
// points ("social_score" and the badge's "socialpoint") and level badges of
// the user record. "path_id" names the learner's path: one of the course, or
// 0 for a learner who has not chosen one yet.
Answer ProgressData(const Request& request, Backend& backend)
{
    const Checked checked = CheckLearner(request, backend, {"user_id", "path_id"});
    if (checked.refusal)
        return *checked.refusal;
    const std::optional<int> pathId = ParseId(request.form.Value("path_id"));
    const auto& paths = backend.course.Paths();
    if (!pathId || (*pathId != 0 && std::none_of(paths.begin(), paths.end(), [&](const CoursePath& path) { return path.id == *pathId; })))
        return Answer::Failure("Learning path not found.");
    const json badge
        = backend.accounts.Read(checked.userId, [](const UserAccount& account) { return ObjectAt(account.record, "badge"); }).value_or(json::object());
    const json socialPoints = badge.value("socialpoint", json(0));
    const json levelBadges = badge.contains("levelbadge") ? badge["levelbadge"] : json::array();
    const auto [totals, fireDays] = backend.progress.Update(
        checked.userId, [&](const LearnerProgress& learner) { return std::pair(TotalsOf(backend.course, learner), learner.fireDays); });
    return Answer::Success({{"reading_score", totals.reading}, {"writing_score", totals.writing}, {"speaking_score", totals.speaking},
        {"listening_score", totals.listening}, {"review_total_score", totals.review}, {"path_total_score", totals.path}, {"total_score", totals.total},
        {"FireData", {{"fire_days", fireDays}}}, {"social_score", socialPoints}, {"badge", {{"socialpoint", socialPoints}, {"levelbadge", levelBadges}}}});
}

// A learner as the leaderboard shows them: points, name and picture, nothing else.
struct Ranking {
    int id = 0;
    int points = 0;
    json entry;
};

struct Learner {
    int id = 0;
    bool active = false;
    bool onLeaderboard = false; // "public_leaderboard" "1"
    json name;
    json picture;
};

std::vector<Learner> Learners(const Backend& backend)
{
    std::vector<Learner> learners;
    backend.accounts.ForEach([&](const UserAccount& account) {
        const json& settings = ObjectAt(account.record, "usersetting");
        learners.push_back({account.id, account.Active(), settings.value("public_leaderboard", json()) == "1", account.record.value("name", json()),
            settings.value("FullProfileImageUrl", json())});
    });
    return learners;
}

// The learners' entries, most points first (then by id), at most `limit`.
json Ranked(Backend& backend, const std::vector<const Learner*>& learners, std::size_t limit)
{
    std::vector<Ranking> ranked;
    for (const Learner* learner : learners) {
        const int points
            = backend.progress.Update(learner->id, [&](const LearnerProgress& progress) { return TotalsOf(backend.course, progress).total; });
        ranked.push_back({learner->id, points,
            {{"totalpoint", points}, {"user", {{"name", learner->name}, {"usersetting", {{"FullProfileImageUrl", learner->picture}}}}}}});
    }
    std::sort(ranked.begin(), ranked.end(), [](const Ranking& a, const Ranking& b) { return a.points != b.points ? a.points > b.points : a.id < b.id; });
    json list = json::array();
    for (std::size_t i = 0; i < ranked.size() && i < limit; ++i)
        list.push_back(std::move(ranked[i].entry));
    return list;
}

// The leaderboard: with the caller's "public_leaderboard" "1", flag "1" and
// the top learners of everyone who shows on it; otherwise flag "0" and no top
// list. Then the caller's friends, whatever their own setting. Deactivated
// accounts show nowhere.
Answer LeaderBoard(const Request& request, Backend& backend)
{
    const Checked checked = CheckLearner(request, backend, {"user_id"});
    if (checked.refusal)
        return *checked.refusal;
    const std::vector<Learner> learners = Learners(backend);
    const auto caller = std::find_if(learners.begin(), learners.end(), [&](const Learner& learner) { return learner.id == checked.userId; });
    const bool shown = caller != learners.end() && caller->onLeaderboard;
    std::vector<const Learner*> top;
    std::vector<const Learner*> friends;
    const std::vector<int> friendIds = backend.friends.FriendsOf(checked.userId);
    for (const Learner& learner : learners) {
        if (!learner.active)
            continue;
        if (shown && learner.onLeaderboard)
            top.push_back(&learner);
        if (std::find(friendIds.begin(), friendIds.end(), learner.id) != friendIds.end())
            friends.push_back(&learner);
    }
    return Answer::Success(
        {{"leaderboard_flag", shown ? "1" : "0"}, {"top_users", Ranked(backend, top, TopLearners)}, {"friends", Ranked(backend, friends, friends.size())}});
}

} // namespace

void AddProgressEndpoints(Router& router, Backend& backend)
{
    router.Post("UserPoints/getprogressdata.json", WithBackend(backend, ProgressData));
    router.Post("Users/getLeaderBoardData.json", WithBackend(backend, LeaderBoard));
}

} // namespace devserver
