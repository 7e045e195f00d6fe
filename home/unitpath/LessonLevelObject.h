#pragma once

#include <optional>
#include <string>
#include <vector>

#include "home/unitpath/LessonLevelUnitObject.h"

// One level of the user's learning path: its texts, its icon's address, its
// units in answer order and its lock flag in the server's text form ("True"
// open, "False" locked). Built once from the path-details answer, then only read.
struct LessonLevelObject {
    std::string levelId; // the server's text
    std::string levelName;
    std::string levelDescription; // kept, not shown
    // None when the level has no image, which is not the empty address.
    std::optional<std::string> levelIconUrl;
    std::vector<LessonLevelUnitObject> levelUnitList;
    std::string levelEnable;
};
