#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

// While enabled, its object and the subtree below it are drawn after the rest
// of their canvas, clipped by the screen only: outside every mask above it,
// over later siblings, and never passed over because a parent's area misses
// the clip. A dragged item switches it on for the drag, so it stays in sight
// wherever the finger takes it (its parent does not change).
class DrawOnTop : public Cloneable<DrawOnTop> {
public:
    DrawOnTop()
        : Cloneable(ComponentRole::Lift)
    {
    }
    DrawOnTop(const DrawOnTop& other)
        : Cloneable(other)
    {
    }
    ~DrawOnTop() override;

    // The enabled ones whose objects are active, in the order they were enabled.
    static const std::vector<DrawOnTop*>& Lifted();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
