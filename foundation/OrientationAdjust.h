#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/ProcessWide.h"

#include "foundation/LayoutSwitch.h"
#include "foundation/ScreenShape.h"

namespace engine {
class SceneObject;
}

// What listens to OrientationAdjust::OnOrientationChanged: no arguments, no result.
using OrientationChangeNotify = engine::Event<>::Listener;

// Shows the one of a screen's two layout panels that matches the device: the
// sensor's orientation when it reports one, else the screen's shape, where
// `isLandscape` / `isPortrait` keep the shape from ever picking that layout.
// It decides at start; the scene runs OrientationChange again on every change
// (DeviceChange::ConnectLayoutSwitch).
class OrientationAdjust : public LayoutSwitch {
public:
    // Raised after every OrientationChange, whether or not the panels changed.
    // Shared by every screen for the whole run: listen with an owner, so that
    // the subscription ends with it:
    //     OrientationAdjust::OnOrientationChanged.Subscribe(*this, [this] { ... });
    static inline engine::Event<> OnOrientationChanged;
    static inline const engine::ProcessReset resetListeners {[] { OnOrientationChanged.Clear(); }};

    engine::Handle<engine::SceneObject> landscapePanel;
    engine::Handle<engine::SceneObject> portraitPanel;
    // More twins shown and hidden with the panels: parts of the layouts that
    // sit elsewhere in the tree, such as popups drawn over the keyboard.
    struct Twins {
        engine::Handle<engine::SceneObject> landscape;
        engine::Handle<engine::SceneObject> portrait;
    };
    std::vector<Twins> alsoSwitched;

    void OrientationChange() override;

    // What every two-layout screen's builder ends with: the switch between
    // `landscapePanel` and `portraitPanel` on `canvas`, connected to resizes
    // and turns (a DeviceChange on `canvas`).
    static OrientationAdjust& AddSwitch(engine::SceneObject& canvas, engine::SceneObject& landscapePanel, engine::SceneObject& portraitPanel);

private:
    void Show(ScreenLayout layout);
};
