// libFuzzer target: the lesson screen's answer parser. Every input is read as
// an answer and handed to each reader of the lesson controller's tags, as
// ReturnResponds does after the envelope checks. A reader may end with
// engine::JsonError (that is how a bad answer ends); anything else escaping,
// or a crash, is a fault. Its corpus is fuzz/corpus/LessonAnswer, the devserver course's answers.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/store/Json.h"
#include "players/LessonAnswerReader.h"

namespace {

using Value = engine::Json::Value;

template <class Read>
void Try(const Value& results, Read read)
{
    Value copy = results; // the readers move texts out of what they read
    try {
        read(copy);
    } catch (const engine::JsonError&) {
    }
}

Value* Pointer(Value& value) { return value.is_null() ? nullptr : &value; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto parsed = engine::Json::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed)
        return 0;
    const Value& answer = parsed.Value();
    Value results;
    if (answer.is_object() && answer.contains("data") && answer["data"].is_object() && answer["data"].contains("results"))
        results = answer["data"]["results"];
    else
        results = answer;

    Try(results, [](Value& r) {
        RecordList<UnitResultObj> steps;
        if (r.is_array())
            LessonAnswerReader::AppendUnitSteps(r, steps);
    });
    Try(results, [](Value& r) {
        std::vector<std::string> images, sounds;
        (void)LessonAnswerReader::Lesson(r);
        LessonAnswerReader::AssetLists(r, images, sounds);
    });
    Try(results, [](Value& r) { (void)LessonAnswerReader::Exercise(r); });
    Try(results, [](Value& r) { (void)LessonAnswerReader::LessonScore(Pointer(r)); });
    Try(results, [](Value& r) { (void)LessonAnswerReader::Verdict(Pointer(r)); });
    Try(results, [](Value& r) { (void)LessonAnswerReader::ExerciseSetTotals(Pointer(r)); });
    Try(results, [](Value& r) { (void)LessonAnswerReader::UnitComplete(Pointer(r)); });
    Try(results, [](Value& r) { (void)LessonAnswerReader::ReviewFireDays(r); });
    Try(results, [](Value& r) { (void)LessonAnswerReader::Recording(r); });
    return 0;
}
