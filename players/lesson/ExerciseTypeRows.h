#pragma once

#include <memory>
#include <span>
#include <string_view>

class LessonPlayer;
struct ExerciseFrameObject;

// One row of the lesson screen's exercise dispatcher: an exercise type and
// what sets up one frame of it on the screen's panels of that type, after the
// dispatcher has cleared the exercise panels and shown the instruction.
struct ExerciseTypeRow {
    std::string_view exerciseType;
    void (*setup)(LessonPlayer& screen, const std::shared_ptr<const ExerciseFrameObject>& frame);
};

// The exercise types the lesson screen shows; a frame of any other type shows
// its instruction only.
std::span<const ExerciseTypeRow> ExerciseTypeRows();
