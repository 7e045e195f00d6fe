/*
 * Replaces the countdown labels of both layouts with the fire-camp images; each handle is tested
 * by itself, so a screen may lack some of them.
 */
#include "players/PlayerTimerHost.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void PlayerTimerHost::ShowFireCamp(const std::shared_ptr<engine::Sprite>& picture)
{
    for (engine::Text* label : {timerTextL.Get(), timerTextP.Get()})
        if (label)
            label->Owner().SetActive(false);
    for (engine::Image* image : {fireCampImgL.Get(), fireCampImgP.Get()})
        if (image) {
            image->Owner().SetActive(true);
            image->SetSprite(picture);
        }
}
