#pragma once

#include <string>

// One level badge of the progress answer ("badge"."levelbadge").
struct LevelbadgeObj {
    std::string name;      // kept, not shown
    std::string image_url; // the badge picture's address; empty when the answer has none
    bool staus = false;    // earned ("status" read as a boolean)
};
