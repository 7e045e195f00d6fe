#pragma once

#include <memory>
#include <vector>

#include "engine/store/Json.h"
#include "home/unitpath/LessonLevelObject.h"

// Reads the unit path's answers ("data"."results" of each). Values are taken
// in their text form (a number id reads "7", true reads "True") and moved out
// of the parsed answer, not copied; integers are strict 32-bit decimals
// (45.5, "abc" or a number beyond 32 bits is none). A required key that is
// missing or null, or a value that does not read, throws engine::JsonError,
// which ends the answer's handling silently.
class LessonPathReader {
public:
    using LevelList = std::vector<std::shared_ptr<const LessonLevelObject>>;

    // The path details: each level of "levels", read key by key, level by
    // level and unit by unit, is appended to `levels` once it is whole, so a
    // bad value keeps the levels before it. "levels" must be there and not
    // null; false (nothing appended) when it is no array. A level's "units"
    // must be there and not null; no array gives a level without units. Its
    // "image" must be there: null is no icon, else an object with "ResizeImageUrl".
    static bool AppendLevels(engine::Json::Value& results, LevelList& levels);

    // The minutes of learning left today: "time_remaining".
    static int TimeRemaining(const engine::Json::Value& results);
};
