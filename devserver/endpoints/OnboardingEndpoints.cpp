// The onboarding's lists of learning paths and speeds, and the user's choice of either.
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/Caller.h"
#include "devserver/endpoints/Endpoints.h"
#include "engine/core/WholeNumber.h"

namespace devserver {

namespace {

using nlohmann::json;

// The learning speeds the back end offers: minutes of learning a day.
struct LearningSpeed {
    // The number a form sends as "learningspeed_id" and FindSpeed matches. Accounts store it, so
    // an id given to another speed would change what existing records mean.
    int id;
    const char* label;
    const char* description;
    int minutes;
};
// GetSpeed lists the speeds in this order. UpdateUser copies id, label and minutes into the
// account, so an edit here reaches a user's record only when the speed is next chosen.
constexpr LearningSpeed Speeds[] = {
    {1, "Casual", "10 minutes a day", 10},
    {2, "Regular", "20 minutes a day", 20},
    {3, "Serious", "30 minutes a day", 30},
};

// On/off fields the update takes besides the path and the speed, kept in the
// user object as sent ("1" or "0").
constexpr const char* SwitchFields[] = {"complete_findfriend_page", "fb_status", "google_status"};

// The unnamed namespace keeps this apart from the function of the same name in LearnerRequest.cpp.
std::string MissingFieldText(std::string_view name) { return "Missing field \"" + std::string(name) + "\"."; }

// Null when the course has no path with this id; UpdateUser turns that into its refusal.
const CoursePath* FindPath(const Backend& backend, int id)
{
    for (const CoursePath& path : backend.course.Paths())
        if (path.id == id)
            return &path;
    return nullptr;
}

const LearningSpeed* FindSpeed(int id)
{
    for (const LearningSpeed& speed : Speeds)
        if (speed.id == id)
            return &speed;
    return nullptr;
}

// The learning paths of the course: "user_id" must be the caller.
Answer GetPath(const Request& request, Backend& backend)
{
    const Caller caller = Caller::FromBearer(request, backend.accounts);
    if (!caller)
        return *caller.refusal;
    if (!request.form.Has("user_id"))
        return Answer::Failure(MissingFieldText("user_id"));
    if (auto refused = caller.RequireSelf(request.form.Value("user_id")))
        return *refused;
    json paths = json::array();
    for (const CoursePath& path : backend.course.Paths())
        paths.push_back({{"id", path.id}, {"label", path.label}, {"description", path.description}});
    return Answer::Success(paths);
}

// Asks for a valid token but no "user_id", since the list is the same for every caller.
Answer GetSpeed(const Request& request, Backend& backend)
{
    const Caller caller = Caller::FromBearer(request, backend.accounts);
    if (!caller)
        return *caller.refusal;
    json speeds = json::array();
    for (const LearningSpeed& speed : Speeds)
        speeds.push_back({{"id", speed.id}, {"label", speed.label}, {"description", speed.description}, {"minutes", speed.minutes}});
    return Answer::Success(speeds);
}

// The caller's learning path or speed ("id" must be the caller): either must
// be one the lists offer; and the on/off fields. Answers the changed user object.
Answer UpdateUser(const Request& request, Backend& backend)
{
    const Caller caller = Caller::FromBearer(request, backend.accounts);
    if (!caller)
        return *caller.refusal;
    const Form& form = request.form;
    if (!form.Has("id"))
        return Answer::Failure(MissingFieldText("id"));
    if (auto refused = caller.RequireSelf(form.Value("id")))
        return *refused;
    // Find gives null for a field that was not sent, which keeps "not sent" apart from "sent but
    // unknown". Each of the fields may be left out, though not all of them.
    const std::string* pathText = form.Find("learningpath_id");
    const std::string* speedText = form.Find("learningspeed_id");
    std::vector<std::pair<const char*, std::string>> switches;
    for (const char* name : SwitchFields)
        if (const std::string* value = form.Find(name)) {
            // Checked while collecting, so a bad switch is refused before the account is touched.
            if (*value != "1" && *value != "0")
                return Answer::Failure("Field \"" + std::string(name) + "\" must be 1 or 0.");
            switches.emplace_back(name, *value);
        }
    if (!pathText && !speedText && switches.empty())
        return Answer::Failure("Nothing to update: send \"learningpath_id\", \"learningspeed_id\" or an on/off field.");
    // Past this block null can only mean that no path was sent, because an unknown one has already
    // been refused. The speed below follows the same rule.
    const CoursePath* path = nullptr;
    if (pathText) {
        const std::optional<int> id = engine::WholeNumber(*pathText);
        path = id ? FindPath(backend, *id) : nullptr;
        if (!path)
            return Answer::Failure("Unknown learning path.");
    }
    const LearningSpeed* speed = nullptr;
    if (speedText) {
        const std::optional<int> id = engine::WholeNumber(*speedText);
        speed = id ? FindSpeed(*id) : nullptr;
        if (!speed)
            return Answer::Failure("Unknown learning speed.");
    }
    std::string record;
    // All checks lie before this call, so a request is applied as a whole or not at all: a valid
    // path sent with an unknown speed changes nothing.
    backend.accounts.Update(caller.userId, [&](UserAccount& account) {
        if (path) {
            // The id and the object describing it are written together so that they cannot
            // disagree; the speed is stored the same way.
            account.record["learningpath_id"] = path->id;
            account.record["learningpath"] = {{"id", path->id}, {"label", path->label}, {"FullImageUrl", path->image}};
        }
        if (speed) {
            account.record["learningspeed_id"] = speed->id;
            account.record["learningspeed"] = {{"id", speed->id}, {"label", speed->label}, {"minutes", speed->minutes}};
        }
        for (const auto& [name, value] : switches)
            account.record[name] = value;
        // Dumped as the last step, so the text holds every change made above, and inside the
        // callback, where the account is at hand.
        record = account.record.dump();
    });
    // The brackets make the results a list with one user object; the record is already JSON text
    // and is not parsed again here.
    return Answer::SuccessWithResultsText("[" + record + "]", "Your profile has been updated.");
}

} // namespace

void AddOnboardingEndpoints(Router& router, Backend& backend)
{
    router.Post("LearningPath/getpath.json", WithBackend(backend, GetPath));
    router.Get("LearningSpeed/getspeed.json", WithBackend(backend, GetSpeed));
    router.Post("users/updateuser.json", WithBackend(backend, UpdateUser));
}

} // namespace devserver
