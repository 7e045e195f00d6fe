#pragma once

#include <memory>

#include "engine/media/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (or a plain colour when it has none) drawn over the rectangle.
class Image : public Cloneable<Image, Graphic> {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: Left or Right; vertical: Bottom or Top; radial: where the sweep starts.
    enum class FillOrigin { Left, Right, Bottom, Top };

    Image()
        : Cloneable(Kind::Image)
    {
    }

    Drawn<std::shared_ptr<Sprite>> sprite;
    Drawn<Type> type = Type::Simple;
    Drawn<FillMethod> fillMethod = FillMethod::Horizontal;
    Drawn<FillOrigin> fillOrigin = FillOrigin::Left;
    Drawn<bool> fillClockwise = true;
    // A simple or filled image drawn whole: its sprite at the sprite's own
    // aspect ratio, as large as fits and centred in the rectangle.
    Drawn<bool> preserveAspect = false;

    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount);

    // Sets the sprite and draws it sliced when it has nine-slice borders.
    void SetSprite(std::shared_ptr<Sprite> s);

private:
    float m_fillAmount = 1;
};

} // namespace engine
