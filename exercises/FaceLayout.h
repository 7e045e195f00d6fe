#pragma once

#include "engine/core/Component.h"

// Places the shown parts of a card face so that they share its room: a
// picture beside or above the texts only when both are shown, the English
// text under the Veyari one only when both are. The card face renderer calls
// Arrange after each fill; a face without one keeps its scene's places.
class FaceLayout : public engine::Cloneable<FaceLayout> {
public:
    // Single: one part large, above the sound button when that is shown.
    // Stack: the picture above the texts (a panel face's list layout).
    // Row: the picture left of the texts (an option or pair button).
    enum class Shape { Single, Stack, Row };
    Shape shape = Shape::Stack;
    // Room kept free for the sound button: at the bottom (Single) or the right (Row, Stack).
    float soundRoom = 0.16f;

    void Arrange();
};
