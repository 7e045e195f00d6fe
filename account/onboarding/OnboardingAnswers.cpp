/*
 * Turns parsed answers into records, a verdict or a stored choice. A handler is expected to call
 * Passed first and go on only when it returns true; then Paths or Speeds reads a list, or
 * StoreChoice takes the id from an update answer, saves it and changes the scene. Nothing is kept
 * here between calls.
 */
#include "account/onboarding/OnboardingAnswers.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/ServiceResponseEnvelope.h"
#include "foundation/WendroConstants.h"

namespace Json = engine::Json;

namespace {

// "data"."results" when it is an array; null otherwise.
const Json::Value* ResultsArray(const Json::Value& answer)
{
    // A missing "data" throws, while a "results" that is missing or no array gives null and so an
    // empty list. The pointer returned points into the answer, which must outlive its use.
    const Json::Value& data = Json::Require(answer, "data");
    return Json::IsArray(data, "results") ? &data["results"] : nullptr;
}

} // namespace

namespace OnboardingAnswers {

std::vector<LearningPathObject> Paths(const Json::Value& answer)
{
    std::vector<LearningPathObject> paths;
    if (const Json::Value* results = ResultsArray(answer)) {
        paths.reserve(results->size());
        for (const Json::Value& item : *results)
            paths.push_back({Json::RequireInt32(item, "id"), Json::RequireText(item, "label"), Json::RequireText(item, "description")});
    }
    return paths;
}

std::vector<LearningSpeedObject> Speeds(const Json::Value& answer)
{
    std::vector<LearningSpeedObject> speeds;
    if (const Json::Value* results = ResultsArray(answer)) {
        speeds.reserve(results->size());
        for (const Json::Value& item : *results)
            speeds.push_back({Json::RequireInt32(item, "id"), Json::RequireText(item, "label"), Json::RequireText(item, "description"),
                Json::RequireInt32(item, "minutes")});
    }
    return speeds;
}

bool Passed(const Json::Value& answer, const std::function<void()>& onRejectedToken)
{
    // The three outcomes each return from the switch; the return after it covers a value outside
    // them and counts it as not passed.
    switch (ServiceResponseEnvelope::Check(answer, ServiceResponseEnvelope::StatusRule::Silent)) {
    case ServiceResponseEnvelope::Outcome::TokenRejected: onRejectedToken(); return false;
    case ServiceResponseEnvelope::Outcome::Failed: return false;
    case ServiceResponseEnvelope::Outcome::Passed: return true;
    }
    return false;
}

// The id is read before anything is stored, so an answer without it throws with the old preference
// and the scene unchanged. The result of the write is dropped: the next scene opens either way.
void StoreChoice(const Json::Value& answer, std::string_view key, std::string_view storedKey, std::string_view nextScene)
{
    (void)engine::PreferenceStore::Shared().SetInt(storedKey, UpdatedId(answer, key));
    engine::Engine::Current().Scenes().LoadScene(nextScene);
}

std::int32_t UpdatedId(const Json::Value& answer, std::string_view key)
{
    const Json::Value& results = ServiceResponseEnvelope::Results(answer);
    // The emptiness test comes before front(), which must not be called on an empty array. With
    // several records, the first one counts.
    if (!results.is_array() || results.empty())
        throw engine::JsonError("\"results\" holds no user record");
    return Json::RequireInt32(results.front(), key);
}

} // namespace OnboardingAnswers
