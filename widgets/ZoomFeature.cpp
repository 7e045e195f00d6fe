/*
 * Turns a two-finger pinch into fixed scale steps on one panel. Update checks the touch count,
 * TrackTouches keeps the distance at which the pinch began and passes it with the current one to
 * MobileZoom, which picks ZoomIn, ZoomOut or nothing. ZoomFeatureScreen adds the choice of panel
 * and the holding of buttons, and its own ZoomOut is reached through the virtual call. Scroll
 * views and buttons are kept as handles, and those that no longer resolve are skipped.
 */
#include "widgets/ZoomFeature.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

bool Began(const Touch& t) { return t.phase == TouchPhase::Began; }
bool Moved(const Touch& t) { return t.phase == TouchPhase::Moved; }

// Where the zoom pivots: the primary touch, else the mouse.
Vec2 PointerPosition() { return Input::TouchCount() > 0 ? Input::GetTouch(0).position : Input::MousePosition(); }

template <class T>
std::vector<Handle<T>> EveryInScene(const SceneObject& owner)
{
    std::vector<Handle<T>> handles;
    if (Scene* scene = owner.GetScene())
        for (T* found : scene->FindComponents<T>())
            handles.emplace_back(found);
    return handles;
}

} // namespace

void ZoomFeature::Awake()
{
    zoomDeltaVector = {zoomDelta, zoomDelta};
    if (SceneObject* content = zoomableContent.Get()) {
        initialZoom = content->Rect().LocalScale();
        initialPivot = content->Rect().Pivot();
    }
    FindScrollRects();
}

void ZoomFeature::Update()
{
    if (Input::TouchCount() != 2)
        return;
    EnableScrollRects(false);
    TrackTouches();
    EnableScrollRects(true);
}

bool ZoomFeature::TrackTouches()
{
    Touch first = Input::GetTouch(0), second = Input::GetTouch(1);
    // The distance is taken only when a finger lands, so later frames compare with the start of
    // the pinch, not with the frame before.
    if (Began(first) || Began(second))
        initialTouchDistance = (first.position - second.position).Length();
    if (!Moved(first) && !Moved(second))
        return false;
    currentTouchDistance = (first.position - second.position).Length();
    MobileZoom(initialTouchDistance, currentTouchDistance);
    return true;
}

void ZoomFeature::ResetZoom()
{
    if (SceneObject* content = zoomableContent.Get()) {
        content->Rect().SetPivot(initialPivot);
        content->Rect().SetLocalScale(initialZoom);
    }
}

void ZoomFeature::FindScrollRects()
{
    if (scrollRects.empty())
        scrollRects = EveryInScene<ScrollRect>(Owner());
}

void ZoomFeature::EnableScrollRects(bool enabled)
{
    for (const Handle<ScrollRect>& scroll : scrollRects)
        if (ScrollRect* view = scroll.Get())
            view->SetEnabled(enabled);
}

bool ZoomFeature::CanZoomIn() const
{
    // The bound is strict on both axes: at a scale of exactly 2 with the default maxZoom the
    // answer is false, as it is without content.
    const SceneObject* content = zoomableContent.Get();
    Vec2 scale = content ? content->Rect().LocalScale() : Vec2 {};
    return content && scale.x < maxZoom && scale.y < maxZoom;
}

bool ZoomFeature::CanZoomOut() const
{
    const SceneObject* content = zoomableContent.Get();
    Vec2 scale = content ? content->Rect().LocalScale() : Vec2 {};
    return content && scale.x > minZoom && scale.y > minZoom;
}

void ZoomFeature::MobileZoom(float startDistance, float currentDistance)
{
    EnableScrollRects(false);
    // With a start of 200, a distance of 260 zooms in, 150 zooms out and 200 does nothing. Closing
    // from 300 to 260 still zooms in, as 260 is above the start.
    if (currentDistance > startDistance && CanZoomIn())
        ZoomIn();
    else if (currentDistance < startDistance && CanZoomOut())
        ZoomOut();
    EnableScrollRects(true);
}

void ZoomFeature::ZoomIn()
{
    SceneObject* content = zoomableContent.Get();
    Vec2 screen = Device::ScreenSize();
    if (!content || screen.x <= 0 || screen.y <= 0)
        return;
    Vec2 pointer = PointerPosition();
    // A pointer at (540, 480) on a 1080 by 1920 screen gives the pivot (0.5, 0.25). The size check
    // above keeps this from dividing by zero.
    content->Rect().SetPivot({pointer.x / screen.x, pointer.y / screen.y});
    content->Rect().SetLocalScale(content->Rect().LocalScale() + zoomDeltaVector);
}

void ZoomFeature::ZoomOut()
{
    if (SceneObject* content = zoomableContent.Get())
        content->Rect().SetLocalScale(content->Rect().LocalScale() - zoomDeltaVector);
}

void ZoomFeatureScreen::Awake()
{
    // The base Awake is not called, so the step vector is set here too; the initial scale and
    // pivot wait for SetZoomableContent.
    zoomDeltaVector = {zoomDelta, zoomDelta};
    rects.clear();
    for (const Handle<SceneObject>& panel : {landscapeLessonDayPannel, portraitLessonDayPannel, landscapeExercisePannel, portraitExercisePannel})
        if (panel)
            rects.push_back(panel);
    FindScrollRects();
}

void ZoomFeatureScreen::Start()
{
    FindButtons();
    SetZoomableContent();
}

void ZoomFeatureScreen::Update()
{
    if (Input::TouchCount() != 2) {
        FindButtons();
        // This runs in every frame without exactly two touches, so other code cannot keep a listed
        // button off through its enabled flag.
        EnableButtons(true);
        EnableScrollRects(true);
        return;
    }
    EnableScrollRects(false);
    SetZoomableContent();
    EnableButtons(false);
    // The step turns the scroll views back on; fingers at rest leave them off.
    TrackTouches();
}

void ZoomFeatureScreen::ZoomOut()
{
    if (SceneObject* content = zoomableContent.Get()) {
        content->Rect().SetPivot(initialPivot);
        content->Rect().SetLocalScale(content->Rect().LocalScale() - zoomDeltaVector);
    }
}

void ZoomFeatureScreen::SetZoomableContent()
{
    for (const Handle<SceneObject>& handle : rects) {
        SceneObject* panel = handle.Get();
        if (!panel || !panel->ActiveSelf() || !panel->Parent() || !panel->Parent()->ActiveSelf())
            continue;
        // Recording happens only on a change of panel: this runs in each pinch frame, and
        // recording again would make a half-zoomed scale the one ResetZoom returns to.
        if (panel != zoomableContent.Get()) {
            zoomableContent = panel;
            initialZoom = panel->Rect().LocalScale();
            initialPivot = panel->Rect().Pivot();
        }
        return;
    }
}

void ZoomFeatureScreen::FindButtons()
{
    // An empty list is searched for again on the next call; once a button is found, those added
    // later are not picked up.
    if (Buttons.empty())
        Buttons = EveryInScene<Button>(Owner());
}

void ZoomFeatureScreen::EnableButtons(bool enabled)
{
    for (const Handle<Button>& handle : Buttons)
        if (Button* button = handle.Get())
            button->SetEnabled(enabled);
}
