#pragma once

#include <cstdint>
#include <string>

// One learning speed as the back end lists it ("LearningSpeed/getspeed.json").
// The onboarding and the settings screens read the same list.
struct LearningSpeedObject {
    std::int32_t id = 0;
    std::string label;        // the speed's title
    std::string description;  // shown beside the title
    std::int32_t minutes = 0; // of learning per day
};
