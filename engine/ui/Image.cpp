/*
 * Clamps an image's fill, requests a redraw when it changes, and picks its draw type from its
 * sprite.
 */
#include "engine/ui/Image.h"

namespace engine {

void Image::SetFillAmount(float amount)
{
    amount = amount < 0 ? 0 : amount > 1 ? 1 : amount;
    if (amount == m_fillAmount)
        return;
    m_fillAmount = amount;
    Redraw::Mark();
}

void Image::SetSprite(std::shared_ptr<Sprite> s)
{
    sprite = std::move(s);
    // A Filled image keeps its type, and a borderless sprite leaves Sliced as it is.
    if (sprite && type == Type::Simple && (sprite->borderLeft > 0 || sprite->borderRight > 0 || sprite->borderTop > 0 || sprite->borderBottom > 0))
        type = Type::Sliced;
}

} // namespace engine
