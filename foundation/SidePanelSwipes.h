#pragma once

#include "engine/ui/Input.h"

// What a screen with a side panel does with swipes, every frame: a left swipe
// runs `left`, otherwise a right swipe runs `right`.
template <class Left, class Right>
void FollowSwipes(Left&& left, Right&& right)
{
    switch (engine::Input::Swipe()) {
    case engine::SwipeDirection::Left: left(); break;
    case engine::SwipeDirection::Right: right(); break;
    case engine::SwipeDirection::None: break;
    }
}
