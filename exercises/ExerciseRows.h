#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "exercises/ExerciseContent.h"

namespace engine {
class SceneObject;
}

// The exercise dispatcher's rows, shared by the lesson and the review screen:
// an exercise type and what shows one question of it through the type's
// component on the screen's object (after the screen has cleared its exercise
// areas and shown the instruction). A new type is one component, one scene
// part and one row here.
struct ExerciseRow {
    std::string_view exerciseType;
    void (*show)(engine::SceneObject& screen, const std::shared_ptr<const ExerciseFrameObject>& frame);
};

std::span<const ExerciseRow> ExerciseRows();
// The row of `exerciseType`; null for a type no component shows.
const ExerciseRow* FindExerciseRow(std::string_view exerciseType);

// The after-answer step's question, once an answer's popup is dismissed:
// whether the question on screen goes on by itself (a match the pair with a
// prompt still open focuses the next one). False when the screen moves on
// (the lesson to its next frame, the review to its next exercise).
bool GoOnWithQuestion(engine::SceneObject& screen, std::string_view exerciseType);

// An answer to the question on screen never reached the back end (its
// transfer failed, or no token was held): what the answer used up opens
// again, so the question takes it once more (a match the pair's prompt and
// response; the other types stay open for another answer by themselves).
void AnswerNotReported(engine::SceneObject& screen, std::string_view exerciseType);
