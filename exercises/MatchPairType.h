#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "exercises/ExerciseContent.h"

// Sits on each item button of a match-the-pair column that is in use: the
// item's card, and the card id by which the two copies of an item (one per
// layout) find each other. A prompt also holds the id of its matching
// response; a response leaves `responseId` empty.
class MatchPairType : public engine::Cloneable<MatchPairType> {
public:
    std::shared_ptr<const CardObj> cardObj;
    std::string cardId;
    std::string responseId;
};
