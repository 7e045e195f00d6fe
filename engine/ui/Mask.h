#pragma once

#include "engine/core/Component.h"
#include "engine/core/Drawn.h"

namespace engine {

// Clips the drawing and the pointer hits of everything below its object to the
// object's rectangle. Masks nest: the clip is the overlap of all of them.
class Mask : public Cloneable<Mask> {
public:
    Mask()
        : Cloneable(ComponentRole::Clip)
    {
    }

    // Whether the object's own graphic is drawn (it always clips).
    Drawn<bool> showMaskGraphic = true;
};

} // namespace engine
