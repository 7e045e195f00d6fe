#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "devserver/Answer.h"
#include "devserver/Backend.h"
#include "devserver/Request.h"

namespace devserver {

// What the learner's endpoints (lessons, points, the unit path) share.

// `Missing field "NAME".`
std::string MissingFieldText(std::string_view name);

// An id: decimal digits that fit an int; none otherwise.
std::optional<int> ParseId(std::string_view text);

// A "timestamp_offset": whole seconds, at most 14 hours either way: one
// optional sign and decimal digits, nothing else.
std::optional<long> ParseOffset(std::string_view text);

// What every request of a learner checks first: the caller's token, the
// fields, and that the field `self` ("user_id" as a rule) names the caller.
// Holds the refusal when one of them fails.
struct Checked {
    int userId = 0;
    std::optional<Answer> refusal;
};
Checked CheckLearner(const Request& request, Backend& backend, std::initializer_list<std::string_view> fields, std::string_view self = "user_id");

// "True" or "False", as the back end writes its flags.
std::string TrueFalse(bool value);

// A skill set's scores as an answer sends them: "reading_score" + `suffix`, ...,
// "path_score" + `suffix`.
nlohmann::json ScoreFields(const SkillScores& s, std::string_view suffix);

// Whether a form names its unit's learning path too ("path_id").
enum class PathField { Absent, Named };

// The unit the form names by "unit_id" and "level_id" (and "path_id" when `path` is Named).
std::optional<UnitPlace> FormUnit(const Request& request, const Backend& backend, PathField path);

// The minutes counted on a local day.
int MinutesOn(const std::map<long, int>& minutes, long day);

} // namespace devserver
