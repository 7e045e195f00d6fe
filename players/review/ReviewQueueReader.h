#pragma once

#include <memory>

#include "engine/store/Json.h"
#include "exercises/ExerciseContent.h"

// Turns data."results" of the review screen's answers into records: the
// review queue (independent exercises, one frame each, every card a plain
// card with its addresses as sent), the verdict on one answer with the daily
// review goal's count, and the review points. Faults end the handling as the
// lesson answers' do (players/AnswerKeys.h): the entries read before a faulty
// one stay appended.
class ReviewQueueReader {
public:
    using Value = engine::Json::Value;

    // Appends one record per entry of `results` (an array) whose type is one
    // of the six; an entry of any other type is skipped.
    static void AppendEntries(Value& results, RecordList<ExerciseDetailsObject>& queue);
    // One entry; none for a type no exercise shows.
    static std::shared_ptr<const ExerciseDetailsObject> Entry(Value& entry);

    struct Verdict {
        float readingScore = 0, writingScore = 0, speakingScore = 0, listeningScore = 0, bonus = 0;
        bool answerType = false; // "type" is "right"
        bool showModal = false;  // "showModal" reads "True" in any letter case
        int reviewCount = 0;     // "review_counter", required when showModal
    };
    static Verdict ReviewVerdict(Value* results);

    struct Points {
        float total_readingScore = 0, total_writingScore = 0, total_speakingScore = 0, total_listeningScore = 0, bonus = 0;
    };
    // `results` may be null: every total 0.
    static Points ReviewPoints(Value* results);
};
