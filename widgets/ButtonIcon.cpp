/*
 * Sets or reads the sprite of a button's image, with one shared lookup so that both work on the
 * same image.
 */
#include "widgets/ButtonIcon.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {
Image* ImageOf(const Button& button)
{
    // The cast gives null for an unset target as well as for a graphic of another kind; both fall
    // back to the object's image.
    if (auto* image = dynamic_cast<Image*>(button.targetGraphic.Get()))
        return image;
    return button.GetComponent<Image>();
}
} // namespace

void ButtonIcon::Show(Button* button, std::shared_ptr<Sprite> icon)
{
    if (!button)
        return;
    if (Image* image = ImageOf(*button))
        image->SetSprite(std::move(icon));
    else
        Log::Warning("ButtonIcon: the button " + button->Owner().Path() + " has no image to show an icon on");
}

std::shared_ptr<Sprite> ButtonIcon::Of(const Button* button)
{
    if (!button)
        return nullptr;
    Image* image = ImageOf(*button);
    return image ? image->sprite.Get() : nullptr;
}
