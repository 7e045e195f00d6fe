#pragma once

#include "engine/core/Component.h"

namespace engine {

// What a RowLayout leaves an item at least: a blank in a line of glyphs keeps
// room for the word chip that may be placed in it, however short its dashes.
class LayoutElement : public Cloneable<LayoutElement> {
public:
    float minWidth = 0;
};

} // namespace engine
