#pragma once

#include "account/SocialPointTiers.h"
#include "widgets/TierPictures.h"

// The pictures a screen draws a learner's badges with: the four fires without
// their background and the five social badges, set on the fields the settings
// and forum screens both hold.
template <class Screen>
void SetBadgePictures(Screen& ui)
{
    const TierPictures fires = TierPictures::WithoutBackground();
    ui.ultraRevwSpt_no_bg = fires.ultra;
    ui.highRevwSpt_no_bg = fires.high;
    ui.mediumRevwSpt_no_bg = fires.medium;
    ui.lowRevwSpt_no_bg = fires.low;
    ui.social_badge_spt_5000 = SocialPointTiers::Picture(5000);
    ui.social_badge_spt_1000 = SocialPointTiers::Picture(1000);
    ui.social_badge_spt_250 = SocialPointTiers::Picture(250);
    ui.social_badge_spt_100 = SocialPointTiers::Picture(100);
    ui.social_badge_spt_5 = SocialPointTiers::Picture(5);
}
