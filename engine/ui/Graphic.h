#pragma once

#include "engine/core/Component.h"
#include "engine/core/Drawn.h"
#include "engine/core/Math.h"

namespace engine {

// Something drawn in a UI rectangle (an image, a text). It is a raycast target
// for the event system unless told otherwise, even when fully transparent, so
// an invisible overlay blocks what lies beneath it.
class Graphic : public Component {
public:
    // What the renderer draws it as.
    enum class Kind { Image, Text };

    explicit Graphic(Kind kind)
        : Component(ComponentRole::Graphic)
        , m_kind(kind)
    {
    }
    Kind GraphicKind() const { return m_kind; }

    Drawn<Color> color = Color::White();
    bool raycastTarget = true;

    // The colour a control multiplies in to show its state (pressed, disabled);
    // kept apart from `color`, which belongs to the screen.
    Color Tint() const { return m_tint; }
    void SetTint(Color tint)
    {
        if (!(m_tint == tint)) {
            m_tint = tint;
            Redraw::Mark();
        }
    }
    Color DrawColor() const { return color.Get() * m_tint; }

private:
    Kind m_kind;
    Color m_tint = Color::White();
};

} // namespace engine
