/*
 * Turns a badge number into its sprite: 250 looks up "social_250", while 300, not a threshold,
 * gives null.
 */
#include "account/SocialPointTiers.h"

#include <algorithm>
#include <string>

#include "widgets/SpriteLibrary.h"

std::shared_ptr<engine::Sprite> SocialPointTiers::Picture(int badge)
{
    if (std::find(Badges.begin(), Badges.end(), badge) == Badges.end())
        return nullptr;
    return SpriteLibrary::Get("social_" + std::to_string(badge));
}
