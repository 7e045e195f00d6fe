/*
 * Turns the text fields of a learner's form into checked values for the endpoints. CheckLearner
 * comes first and gives either the caller's user id or a refusal. ParseId, ParseOffset and
 * FormUnit then read single fields, and answer bad input with nullopt instead of a default, so the
 * endpoint picks the failure text.
 */
#include "devserver/endpoints/LearnerRequest.h"

#include <charconv>

#include "devserver/Caller.h"

namespace devserver {

std::string MissingFieldText(std::string_view name) { return "Missing field \"" + std::string(name) + "\"."; }

std::optional<int> ParseId(std::string_view text)
{
    int id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // from_chars stops without an error at the first character that is no digit, so "12ab" is
    // caught only by the end check. A number too large for int comes back as an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || id < 0)
        return std::nullopt;
    return id;
}

std::optional<long> ParseOffset(std::string_view text)
{
    // 50400 seconds: "+50400" and "-50400" pass, "50401" does not.
    constexpr unsigned long Bound = 14 * 3600;
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    // Digits only from here: from_chars would take a second sign.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    unsigned long offset = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), offset);
    // The bound is tested on the bare magnitude, so the casts and the negation below cannot
    // overflow.
    if (error != std::errc() || end != text.data() + text.size() || offset > Bound)
        return std::nullopt;
    return negative ? -static_cast<long>(offset) : static_cast<long>(offset);
}

Checked CheckLearner(const Request& request, Backend& backend, std::initializer_list<std::string_view> fields, std::string_view self)
{
    const Caller caller = Caller::FromBearer(request, backend.accounts);
    if (!caller)
        return {0, caller.refusal};
    if (auto missing = request.form.FirstMissing(fields); !missing.empty())
        return {0, Answer::Failure(MissingFieldText(missing))};
    if (auto refused = caller.RequireSelf(request.form.Value(self)))
        return {0, refused};
    // userId stays 0 in a refusal, so callers test `refusal` before they use it.
    return {caller.userId, std::nullopt};
}

nlohmann::json ScoreFields(const SkillScores& s, std::string_view suffix)
{
    const std::string end(suffix);
    return {{"reading_score" + end, s.reading}, {"writing_score" + end, s.writing}, {"speaking_score" + end, s.speaking},
        {"listening_score" + end, s.listening}, {"path_score" + end, s.path}};
}

std::optional<UnitPlace> FormUnit(const Request& request, const Backend& backend, PathField path)
{
    std::optional<int> pathId;
    // A Named path that is no id ends the search here. It must not go on with an empty pathId,
    // which is how Absent looks to FindUnit.
    if (path == PathField::Named && !(pathId = ParseId(request.form.Value("path_id"))))
        return std::nullopt;
    const std::optional<int> levelId = ParseId(request.form.Value("level_id"));
    const std::optional<int> unitId = ParseId(request.form.Value("unit_id"));
    if (!levelId || !unitId)
        return std::nullopt;
    return backend.course.FindUnit(pathId, *levelId, *unitId);
}

std::string TrueFalse(bool value) { return value ? "True" : "False"; }

int MinutesOn(const std::map<long, int>& minutes, long day)
{
    // A day without an entry counts as 0 minutes, and looking it up adds none.
    auto it = minutes.find(day);
    return it == minutes.end() ? 0 : it->second;
}

} // namespace devserver
