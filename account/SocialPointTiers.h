#pragma once

#include <array>
#include <memory>
#include <optional>

#include "engine/media/Texture.h"

// The social badges a learner earns by social points: 5, 100, 250, 1000 and
// 5000, each reached at its threshold or more. Settings, progress and the
// forum draw them from here.
struct SocialPointTiers {
    // The badges' thresholds, highest first.
    static constexpr std::array<int, 5> Badges {5000, 1000, 250, 100, 5};

    // The highest badge `points` reach; none below 5.
    static constexpr std::optional<int> Highest(int points)
    {
        for (int badge : Badges)
            if (points >= badge)
                return badge;
        return std::nullopt;
    }
    static constexpr bool Reached(int badge, int points) { return points >= badge; }

    // The picture of a badge of `Badges` ("social_<badge>"); null for another number.
    static std::shared_ptr<engine::Sprite> Picture(int badge);
};
