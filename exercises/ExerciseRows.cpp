#include "exercises/ExerciseRows.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "exercises/AnagramExercise.h"
#include "exercises/FillInBlanksExercise.h"
#include "exercises/MatchPairExercise.h"
#include "exercises/MultipleChoiceExercise.h"
#include "exercises/RecordingExercise.h"
#include "exercises/TrueFalseExercise.h"

namespace {

// Shows the question with the component T on the screen's object.
template <class T>
void Show(engine::SceneObject& screen, const std::shared_ptr<const ExerciseFrameObject>& frame)
{
    // A screen built without the component logs an error and shows nothing.
    if (T* component = screen.GetComponent<T>())
        component->ShowQuestion(frame);
    else
        engine::Log::Error(std::string("ExerciseRows: ") + screen.Path() + " has no component for " + T::Type);
}

} // namespace

std::span<const ExerciseRow> ExerciseRows()
{
    // In the order of the exercise host's dispatcher.
    static constexpr std::array<ExerciseRow, 6> Rows {{
        {MultipleChoiceExercise::Type, &Show<MultipleChoiceExercise>},
        {MatchPairExercise::Type, &Show<MatchPairExercise>},
        {TrueFalseExercise::Type, &Show<TrueFalseExercise>},
        {AnagramExercise::Type, &Show<AnagramExercise>},
        {FillInBlanksExercise::Type, &Show<FillInBlanksExercise>},
        {RecordingExercise::Type, &Show<RecordingExercise>},
    }};
    return Rows;
}

const ExerciseRow* FindExerciseRow(std::string_view exerciseType)
{
    // The match is exact, case included.
    for (const ExerciseRow& row : ExerciseRows())
        if (row.exerciseType == exerciseType)
            return &row;
    return nullptr;
}

bool GoOnWithQuestion(engine::SceneObject& screen, std::string_view exerciseType)
{
    if (exerciseType != MatchPairExercise::Type)
        return false;
    MatchPairExercise* pairs = screen.GetComponent<MatchPairExercise>();
    // With no prompt left open the pairs are finished, and false sends the screen on.
    if (!pairs || !pairs->HasOpenPrompt())
        return false;
    pairs->NextFrameHighlighted_InMatchPair();
    return true;
}

void AnswerNotReported(engine::SceneObject& screen, std::string_view exerciseType)
{
    if (MatchPairExercise* pairs = exerciseType == MatchPairExercise::Type ? screen.GetComponent<MatchPairExercise>() : nullptr)
        pairs->AnswerNotReported();
}
