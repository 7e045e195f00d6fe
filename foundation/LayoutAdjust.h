#pragma once

#include <vector>

#include "engine/core/Handle.h"

#include "foundation/LayoutSwitch.h"
#include "foundation/ScreenShape.h"

namespace engine {
class SceneObject;
class Text;
}

// Arranges the one set of controls of the login, sign-up and onboarding scenes
// for landscape or portrait: moves the common panel to the scene's place, sets
// the login label's colour and shows the items of that layout only. The sensor
// decides when it reports an orientation; otherwise the screen's shape picks
// each layout once per scene at most, as picking it sets the matching flag for
// good. It decides at start; the scene runs OrientationChange again on every
// change (DeviceChange::ConnectLayoutSwitch).
class LayoutAdjust : public LayoutSwitch {
public:
    enum class sceneName { LoginScene = 0, SignUpScene = 1, LearningPathScene = 2, LearningSpeedScene = 3, FindFriendsScene = 4 };

    sceneName currentScene = sceneName::LoginScene;
    engine::Handle<engine::SceneObject> commonPanel;
    std::vector<engine::Handle<engine::SceneObject>> landscapeItem;
    std::vector<engine::Handle<engine::SceneObject>> portraitItem;
    engine::Handle<engine::Text> signInText;

    void OrientationChange() override;

private:
    void Setup(ScreenLayout layout);
};
