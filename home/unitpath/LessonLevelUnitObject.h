#pragma once

#include <string>

// One unit of a level of the learning path, as the back end reports it for
// the user: its texts, how much of it is done, its four skill scores and its
// mastery (0 to 100 as sent; the screen clamps what it draws), and its lock
// flag in the server's text form ("True" open, "False" locked).
struct LessonLevelUnitObject {
    std::string unitId;
    std::string unitName;
    std::string unitDescription; // shown as the unit's title line
    int unitCompletePercentage = 0;
    int readingPercentage = 0;
    int writingPercentage = 0;
    int listeningPercentage = 0;
    int speakingPercentage = 0;
    int allSkillPercentage = 0; // picks the unit's review picture (UnitMasteryTiers)
    std::string unitEnable;
};
