#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"

namespace devserver {

// One step of a unit: a lesson or an exercise, by id.
struct CourseStep {
    bool isLesson = true;
    int id = 0;
};

struct CourseUnit {
    int id = 0;
    std::string name;
    std::string description;
    std::vector<CourseStep> steps;
};

struct CourseLevel {
    int id = 0;
    std::string name;
    std::string description;
    std::optional<std::string> image; // the level's icon, if it has one
    std::vector<CourseUnit> units;
};

struct CoursePath {
    int id = 0;
    std::string label;
    std::string description;
    std::string image; // the path's picture ("FullImageUrl" of a user record)
    std::vector<CourseLevel> levels;
};

// Where a unit sits in the course.
struct UnitPlace {
    const CoursePath* path = nullptr;
    const CourseLevel* level = nullptr;
    const CourseUnit* unit = nullptr;
};

// A lesson's answer as the lesson screen reads it, and what the progress needs of it.
struct CourseLesson {
    nlohmann::json results; // "IsCompleted" is set per learner
    std::vector<int> frameIds;
};

struct CourseExercise {
    nlohmann::json results; // "IsCompleted" is set per learner
    std::string type;
    // The exercise as an entry of the review queue: its first question (match
    // the pair: every pair), every card a plain card with plain addresses.
    nlohmann::json reviewEntry;
    std::set<std::string> reviewCardIds; // the ids of the entry's cards, as texts
};

// The Veyari course of fixtures/course.json: the learning paths with their
// levels and units, the unit steps, and each lesson and exercise already in
// the shape the lesson screen reads: cards of the card bank written out in
// full, every address under "assets", and "FullUrl" addresses sent with a
// backslash before each "/", as the back end sends them. Read-only once loaded.
class Course {
public:
    // Loads the course; "{media}" at the start of a text becomes `mediaRoot`.
    engine::Status Load(const std::filesystem::path& file, const std::string& mediaRoot);

    const std::vector<CoursePath>& Paths() const { return m_paths; }
    // The unit of that id in that level (of that path, when `pathId` is given).
    std::optional<UnitPlace> FindUnit(std::optional<int> pathId, int levelId, int unitId) const;
    const CourseLesson* FindLesson(int id) const;
    const CourseExercise* FindExercise(int id) const;
    static bool HasStep(const CourseUnit& unit, CourseStep step);
    // The unit whose steps hold the exercise; none when no unit has it.
    const CourseUnit* UnitOfExercise(int exerciseId) const;

    // The learners' progress as the fixture starts it, by user id.
    const nlohmann::json& InitialProgress() const { return m_initialProgress; }

private:
    std::vector<CoursePath> m_paths;
    std::map<int, CourseLesson> m_lessons;
    std::map<int, CourseExercise> m_exercises;
    nlohmann::json m_initialProgress;
};

} // namespace devserver
