#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class SceneObject;
class ScrollRect;
} // namespace engine

// Pinch zoom of one content panel. Every frame with exactly two touches on
// the screen, a frame in which one of them moved is one zoom step: in by
// zoomDelta when the fingers are farther apart than when the pinch began
// (around the primary touch, as a fraction of the screen, up to maxZoom),
// out when they are closer (down to minZoom). The step does not follow the
// amount of spreading: ten frames of spreading take a scale of 1 to 2.
// While the fingers are down in a frame, the scene's scroll views are off.
//
// The base zooms the one panel `zoomableContent` set in the scene; the
// screens use ZoomFeatureScreen (below), which picks its panel.
class ZoomFeature : public engine::Component {
public:
    float zoomDelta = 0.1f;
    float minZoom = 1;
    float maxZoom = 2;

    engine::Handle<engine::SceneObject> zoomableContent;
    // (zoomDelta, zoomDelta): the scale changes by this per step (depth has no scale here).
    engine::Vec2 zoomDeltaVector;
    float initialTouchDistance = 0;
    float currentTouchDistance = 0;
    // Scale and pivot of the content when it was taken up.
    engine::Vec2 initialZoom {1, 1};
    engine::Vec2 initialPivot {0.5f, 0.5f};
    // Every scroll view of the scene, hidden ones too, collected once.
    std::vector<engine::Handle<engine::ScrollRect>> scrollRects;

    // Puts the content back: pivot and scale as when it was taken up.
    void ResetZoom();

    bool CanZoomIn() const;
    bool CanZoomOut() const;

protected:
    void Awake() override;
    void Update() override;

    void FindScrollRects();
    void EnableScrollRects(bool enabled);
    // Two touches are down: notes the start distance in the frame one of
    // them began, and runs the step in a frame one of them moved; true when
    // it ran.
    bool TrackTouches();
    // One zoom step from the start and current distances of the fingers.
    void MobileZoom(float startDistance, float currentDistance);
    void ZoomIn();
    virtual void ZoomOut();
};

// The lesson and review screens' pinch zoom: it zooms the first shown panel
// (shown itself, with its parent shown itself) of its list, and while two
// fingers are down every button of the scene (collected when the screen
// starts, hidden ones too) is held still through its enabled flag, so that
// a greyed button stays greyed. Zooming out puts the pivot back first. A
// panel keeps its zoom when another one is shown; taken up again, its scale
// and pivot at that moment are its initial ones.
//
// One class serves both screens: the lesson screen sets all four panels
// (ZoomFeatureLessons), the review screen the two exercise panels
// (ZoomFeatureReview). Panels left unset are no candidates.
class ZoomFeatureScreen : public ZoomFeature {
public:
    engine::Handle<engine::SceneObject> landscapeLessonDayPannel;
    engine::Handle<engine::SceneObject> portraitLessonDayPannel;
    engine::Handle<engine::SceneObject> landscapeExercisePannel;
    engine::Handle<engine::SceneObject> portraitExercisePannel;

    // The set panels in the order above.
    std::vector<engine::Handle<engine::SceneObject>> rects;
    std::vector<engine::Handle<engine::Button>> Buttons;

    void SetZoomableContent();
    // Enables or disables every listed button that still exists.
    void EnableButtons(bool enabled);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void ZoomOut() override;

    void FindButtons();
};

// The lesson screen's four panels, the review screen's two.
using ZoomFeatureLessons = ZoomFeatureScreen;
using ZoomFeatureReview = ZoomFeatureScreen;
