/*
 * Turns the device's choice of layout into which objects are active: OrientationChange asks
 * ScreenShape, hands the answer to Show, and tells the listeners last, so they find the panels
 * already switched. AddSwitch sets the panels first and then connects the switch to a DeviceChange
 * on the same canvas.
 */
#include "foundation/OrientationAdjust.h"

#include "engine/core/SceneObject.h"
#include "foundation/DeviceChange.h"

void OrientationAdjust::OrientationChange()
{
    // No choice, as on a square screen whose sensor reports nothing, leaves panels and twins as
    // they are.
    if (auto choice = ScreenShape::Choose(isLandscape, isPortrait))
        Show(choice->layout);
    OnOrientationChanged.Raise();
}

void OrientationAdjust::Show(ScreenLayout layout)
{
    bool landscape = layout == ScreenLayout::Landscape;
    engine::SceneObject* shown = (landscape ? landscapePanel : portraitPanel).Get();
    engine::SceneObject* hidden = (landscape ? portraitPanel : landscapePanel).Get();
    if (shown)
        shown->SetActive(true);
    if (hidden)
        hidden->SetActive(false);
    for (const Twins& twins : alsoSwitched) {
        if (engine::SceneObject* l = twins.landscape.Get())
            l->SetActive(landscape);
        if (engine::SceneObject* p = twins.portrait.Get())
            p->SetActive(!landscape);
    }
}

OrientationAdjust& OrientationAdjust::AddSwitch(engine::SceneObject& canvas, engine::SceneObject& landscapePanel, engine::SceneObject& portraitPanel)
{
    auto& adjust = canvas.AddComponent<OrientationAdjust>();
    adjust.landscapePanel = &landscapePanel;
    adjust.portraitPanel = &portraitPanel;
    canvas.AddComponent<DeviceChange>().ConnectLayoutSwitch(adjust);
    return adjust;
}
