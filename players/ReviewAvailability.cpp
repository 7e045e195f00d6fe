/*
 * Turns the answer's results into a ReviewAvailability, or into none when a needed value is
 * missing or unusable. The helpers return null or nullopt for a missing key and a wrong type
 * alike, so Read needs one test per value.
 */
#include "players/ReviewAvailability.h"

namespace Json = engine::Json;

namespace {
const Json::Value* Member(const Json::Value& object, std::string_view key)
{
    if (!object.is_object())
        return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

const Json::Value* Object(const Json::Value& parent, std::string_view key)
{
    const Json::Value* member = Member(parent, key);
    return member && member->is_object() ? member : nullptr;
}

// The 32-bit whole number under object.key, when there is one.
std::optional<std::int32_t> WholeNumber(const Json::Value& object, std::string_view key)
{
    const Json::Value* member = Member(object, key);
    return member ? Json::ToInt32(*member) : std::nullopt;
}
} // namespace

std::optional<ReviewAvailability> ReviewAvailability::Read(const Json::Value& results, Progress progress)
{
    const Json::Value* have = Member(results, "haveReviewExercise");
    if (!have)
        return std::nullopt;
    ReviewAvailability availability;
    // The comparison is exact: a text form of "true" counts as no reviews.
    availability.haveReviewExercise = Json::TextForm(*have) == "True";
    // Returns before "FireData" is looked at, so an answer without reviews is valid even if that
    // object is missing.
    if (!availability.haveReviewExercise)
        return availability;

    const Json::Value* fire = Object(results, "FireData");
    auto days = fire ? WholeNumber(*fire, "fire_days") : std::nullopt;
    if (!days)
        return std::nullopt;
    availability.fire_days = *days;

    if (progress == Progress::Required) {
        const Json::Value* minutes = Object(results, "progressData");
        auto path = minutes ? WholeNumber(*minutes, "pathTimeMinute") : std::nullopt;
        auto review = minutes ? WholeNumber(*minutes, "reviewTimeMinute") : std::nullopt;
        // One missing count drops the whole answer: a path of 12 without a review count gives
        // none, although fire_days was read.
        if (!path || !review)
            return std::nullopt;
        availability.progressData = ProgressMinutes {*path, *review};
    }
    return availability;
}
