#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "account/onboarding/LearningPathObject.h"
#include "account/onboarding/LearningSpeedObject.h"
#include "engine/store/Json.h"

// The answers of the learning-path and learning-speed requests, as the
// onboarding and the settings screens read them. Every key read must be
// there: a missing one, or an "id" or "minutes" that is no 32-bit whole
// number, throws engine::JsonError, which ends the handler.
namespace OnboardingAnswers {

// The records of a list answer's "data"."results", in order; none when
// "results" is not an array. One bad element throws, so a list is taken whole
// or not at all.
std::vector<LearningPathObject> Paths(const engine::Json::Value& answer);
std::vector<LearningSpeedObject> Speeds(const engine::Json::Value& answer);

// The envelope's checks of an answer (a status other than "True" stops it
// silently): true when it passed; a rejected token (ACCESS_TOKEN now empty)
// runs `onRejectedToken`.
bool Passed(const engine::Json::Value& answer, const std::function<void()>& onRejectedToken);

// "data"."results"[0].`key` of an update answer: the id the back end now holds.
std::int32_t UpdatedId(const engine::Json::Value& answer, std::string_view key);

// A passed update answer: stores its `key` id under `storedKey` and opens
// `nextScene` at once.
void StoreChoice(const engine::Json::Value& answer, std::string_view key, std::string_view storedKey, std::string_view nextScene);

} // namespace OnboardingAnswers
