#include "engine/ui/Image.h"

namespace engine {

void Image::SetSprite(std::shared_ptr<Sprite> s)
{
    sprite = std::move(s);
    if (sprite && type == Type::Simple && (sprite->borderLeft > 0 || sprite->borderRight > 0 || sprite->borderTop > 0 || sprite->borderBottom > 0))
        type = Type::Sliced;
}

} // namespace engine
