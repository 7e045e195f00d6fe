#pragma once

#include <cstdint>
#include <string>

// One learning path as the back end lists it ("LearningPath/getpath.json").
// The onboarding and the settings screens read the same list.
struct LearningPathObject {
    std::int32_t id = 0;
    std::string label;       // the path's title
    std::string description; // shown under the title
};
