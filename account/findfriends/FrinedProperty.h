#pragma once

#include <string>

#include "engine/core/Component.h"

// On the root of each row of the find-friends list. The screen sets
// `friend_name` to the row's user's name and leaves the others empty.
class FrinedProperty : public engine::Cloneable<FrinedProperty> {
public:
    std::string friend_name;
    std::string imageLink;
    std::string socialId;
    std::string friendStatus;
};
