#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/Json.h"
#include "players/LessonContentModel.h"

// Turns data."results" of the lesson screen's answers into records and scores.
// A key that must be there and is not (absent, null, or of the wrong kind: an
// object where a text is read, a text where an object is read, a number that
// does not parse, an empty "promteresponsetype") throws engine::JsonError,
// which ends the handling of that answer; what was done before stays done.
// A list key whose value is not an array gives no items. Texts are moved out
// of the answer, which the caller owns and drops afterwards, not copied.
class LessonAnswerReader {
public:
    using Value = engine::Json::Value;

    // The key test: `data` is present, is an object and has a member `key`
    // (whatever its value, null included).
    static bool HasKey(const Value* data, std::string_view key);

    // The unit's steps ("UnitDeatilsAPI"), appended one by one: the steps read
    // before a faulty one stay appended. `results` is an array.
    static void AppendUnitSteps(Value& results, RecordList<UnitResultObj>& steps);
    // A lesson ("LessonDetailsAPI") or an exercise ("ExerciseDetailsAPI"),
    // without its asset lists; a fault anywhere drops it whole.
    static std::shared_ptr<const LessonDetailsObject> Lesson(Value& results);
    static std::shared_ptr<const ExerciseDetailsObject> Exercise(Value& results);
    // "assets"."image" and "assets"."audio": a list that is an array replaces
    // its holder's entries; any other value leaves them as they were.
    static void AssetLists(Value& results, std::vector<std::string>& images, std::vector<std::string>& sounds);

    // A score: the decimal number of a number or a text, in single precision.
    static float Score(const Value& value);
    // An optional score of `results` (absent, or `results` no object: 0).
    static float OptionalScore(const Value* results, std::string_view key);
    // A float as a 32-bit integer, truncated toward zero: clamped to the range
    // first, NaN giving 0 (a conversion out of range is undefined).
    static int TruncateToInt32(float value);

    struct ExerciseVerdict {
        float readingScore = 0, writingScore = 0, speakingScore = 0, listeningScore = 0, bonus = 0;
        bool answerType = false; // "type" is "right"
    };
    struct SetTotals {
        float total_readingScore = 0, total_writingScore = 0, total_speakingScore = 0, total_listeningScore = 0, bonus = 0;
        bool is_exerciseSetComplete = true; // unless "exercise_set" is "False"
    };
    struct UnitScore {
        int totalScore = 0;
        std::string unitName;
        std::string unitCompleteMessage;
        int unitReviewPercentage = 0;
        bool isReviewBtnBig = false;
    };
    struct RecordingUpload {
        std::string recordAudioLink;
        std::string audioId;
    };

    // `results` may be null (no "results" in the answer).
    static float LessonScore(const Value* results);
    static ExerciseVerdict Verdict(Value* results);
    static SetTotals ExerciseSetTotals(Value* results);
    static UnitScore UnitComplete(Value* results);
    static RecordingUpload Recording(Value& results);
};
