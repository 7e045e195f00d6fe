#include "widgets/TierPictures.h"

#include <string>

#include "widgets/SpriteLibrary.h"

namespace {
TierPictures Load(const std::string& suffix)
{
    auto get = [&](const char* tier) { return SpriteLibrary::Get("fire_" + std::string(tier) + suffix); };
    return {get("ultra"), get("high"), get("medium"), get("low"), get("dead")};
}
} // namespace

TierPictures TierPictures::WithBackground() { return Load(""); }

TierPictures TierPictures::WithoutBackground() { return Load("_no_bg"); }

const std::shared_ptr<engine::Sprite>& TierPictures::Pick(Tier tier) const
{
    switch (tier) {
    case Tier::ultra: return ultra;
    case Tier::high: return high;
    case Tier::medium: return medium;
    case Tier::low: return low;
    case Tier::dead: return dead;
    }
    return dead;
}
