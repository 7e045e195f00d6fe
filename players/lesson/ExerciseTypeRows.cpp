#include "players/lesson/ExerciseTypeRows.h"

#include <array>

std::span<const ExerciseTypeRow> ExerciseTypeRows()
{
    // One row per exercise type, added with the type's component.
    static constexpr std::array<ExerciseTypeRow, 0> rows {};
    return rows;
}
