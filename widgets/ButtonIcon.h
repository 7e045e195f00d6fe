#pragma once

#include <memory>

#include "engine/media/Texture.h"

namespace engine {
class Button;
}

// The icon a button shows: the sprite of its own image (its target graphic
// when that is an image, else the image on its object).
class ButtonIcon {
public:
    // Nothing for a null button; a button without an image is logged and left alone.
    static void Show(engine::Button* button, std::shared_ptr<engine::Sprite> icon);
    // The sprite the button shows now; null without a button or an image.
    static std::shared_ptr<engine::Sprite> Of(const engine::Button* button);
};
