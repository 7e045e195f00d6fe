#pragma once

#include "engine/core/Component.h"

// The base of the two layout switches of a screen (OrientationAdjust for the
// twin panels, LayoutAdjust for the account scenes' one set of controls): the
// vetoes on the screen's shape, and the decision at start. A scene runs the
// decision again on every resize or turn with DeviceChange::ConnectLayoutSwitch.
class LayoutSwitch : public engine::Component {
public:
    // Set by the scene (or by the switch itself): when true, the screen's shape
    // never picks that layout; the orientation sensor still does.
    bool isLandscape = false;
    bool isPortrait = false;

    // Shows the layout the device asks for now.
    virtual void OrientationChange() = 0;

protected:
    void Start() override { OrientationChange(); }
};
