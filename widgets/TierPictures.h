#pragma once

#include <memory>

#include "engine/media/Texture.h"
#include "widgets/Tier.h"

// One picture per tier, as a screen holds them: the five fires of
// assets/sprites, ember to blaze, on a round background ("fire_<tier>", the
// review buttons) or without one ("fire_<tier>_no_bg", the fire camps and the
// single badge pictures).
struct TierPictures {
    std::shared_ptr<engine::Sprite> ultra, high, medium, low, dead;

    static TierPictures WithBackground();
    static TierPictures WithoutBackground();

    const std::shared_ptr<engine::Sprite>& Pick(Tier tier) const;
};
