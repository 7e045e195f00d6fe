#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/media/Texture.h"
#include "foundation/ScreenShape.h"
#include "foundation/TokenRenewalRetry.h"
#include "home/unitpath/LessonLevelObject.h"
#include "widgets/Tier.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine

// The unit path ("LessonLearningPathDetailsScene"): the levels of the user's
// learning path and, for the selected level, its units with their progress,
// skill scores, review picture and lock. From here the user starts a unit's
// lessons, its review, the general review, the forum of the level or of a
// unit, or goes back home. The server decides what is locked; the screen
// shows it. Both layouts hold a level list and a unit list, filled together;
// in portrait the level list sits in a side panel that slides in from the left.
class LessonLearningPathUI : public engine::Component {
public:
    // The selected level's button colour.
    engine::Color selectColor;
    // Row templates (outside the lists) and the lists' contents, per layout.
    engine::Handle<engine::SceneObject> unitPanelTemplateL;
    engine::Handle<engine::SceneObject> unitPanelScrollViewContentL;
    engine::Handle<engine::SceneObject> levelPanelTemplateL;
    engine::Handle<engine::SceneObject> levelPanelScrollViewContentL;
    engine::Handle<engine::SceneObject> unitPanelTemplateP;
    engine::Handle<engine::SceneObject> unitPanelScrollViewContentP;
    engine::Handle<engine::SceneObject> levelPanelTemplateP;
    // Inside the side panel.
    engine::Handle<engine::SceneObject> levelPanelScrollViewContentP;
    // "This level has no units yet", per layout.
    engine::Handle<engine::SceneObject> noUnitLableObjL;
    engine::Handle<engine::SceneObject> noUnitLableObjP;
    // The portrait side panel: x = SidePanelClosed hides it, SidePanelOpen shows it whole.
    engine::Handle<engine::SceneObject> swipePanelForPortrait;
    // Shown while the side panel is closed; its first child is an image with the selected level's icon.
    engine::Handle<engine::SceneObject> swipeBtn;
    // Dims the unit list while the side panel is open.
    engine::Handle<engine::SceneObject> panelForLockUnitScroll;
    // The general review button's icon per layout; the button is on its parent.
    engine::Handle<engine::Image> reviewImgL;
    engine::Handle<engine::Image> reviewImgP;
    // The five tier pictures: the general review's (fire days) and each unit's (mastery).
    std::shared_ptr<engine::Sprite> ultraRevwSpt;
    std::shared_ptr<engine::Sprite> highRevwSpt;
    std::shared_ptr<engine::Sprite> mediumRevwSpt;
    std::shared_ptr<engine::Sprite> lowRevwSpt;
    std::shared_ptr<engine::Sprite> deadRevwSpt;
    // The path's levels, appended by the controller (once per visit).
    std::vector<std::shared_ptr<const LessonLevelObject>> lessonLevelList;
    // The level whose units are shown; none until a level is selected.
    std::shared_ptr<const LessonLevelObject> currentLevelObj;

    // The renewal takes the user type from the stored "usertype" first, and
    // repeats only the path details, 2 s after each renewal, without limit.
    TokenRenewalRetry renewal {*this, TokenRenewalRetry::UserTypeSource::Stored};

    static constexpr engine::Vec2 SidePanelOpen {110, -65.2f};
    static constexpr engine::Vec2 SidePanelClosed {-100, -65.2f};
    static constexpr engine::Seconds SidePanelMove {0.25};

    // Called by the controller.
    void InvalidAccessTokenForService(const std::string& serviceName);
    // The minutes left today and the streak check's first request, at once.
    void LessonLevelSetup();
    void CallBack_GlobalFireService_Complete();
    void CallBack_ReviewHaveOrNotService_Complete(bool isReviewBtnWillShow, bool isNeedReviewHighlited, int fireDay);

    // The scene's buttons; each scene move stores its keys first and loads in the background.
    void ReviewExerciseBtnClick();
    // Does nothing while no level is selected.
    void VillageBtnClick();
    // Opens the lesson of the stored unit; does nothing when none is stored.
    void ContinueBtnClick();
    void BackBtnClick();
    // Opens the side panel (also a right swipe).
    void SwipeRightBtnClick();
    // Closes the side panel (also a left swipe, and a level tapped in portrait).
    void SwipeLeftBtnClick();

    void ValidAccessTokenRetrieve();
    // Sends the path details; also the 2-second timed call after a renewal.
    void GettingLessonPathDetailsFromServer();
    void ReviewBtnSetup(bool reviewShown, bool highlight, int fireDays);
    void SetReviewBtnProperImage_BaseOnFireDays(int fireDay);
    // Both layouts' level rows; an enabled first level opens at once.
    void LessonLearningLevelListSetup();
    // Selects a level: highlights it in both lists and rebuilds both unit lists.
    void LessonLearningUnitListSetup(const std::shared_ptr<const LessonLevelObject>& level, engine::Button& selectedButton,
        engine::Text& selectedLabel, engine::SceneObject& levelListContent);
    // The unit's mastery picture on its review button; a negative one leaves the template's.
    void SetUnitReviewIcon(engine::Button& unitReviewButton, int percentage);
    void LockUnitMessage();
    void UnitDetailsScene(const std::string& unitID, const std::string& levelID);
    void UnitReviewExerciseScene(const std::string& unitID, const std::string& levelID);
    void UnitVillageBtnClick(const std::string& unitID, const std::string& levelID);

protected:
    void Awake() override;
    void Start() override;
    // Swipes open and close the side panel; Android's back key sends the app to the background.
    void Update() override;

private:
    // The rows of a level or unit list: the content sized for every one at
    // once, the rows made as they come into view (engine::LazyRows).
    void LevelRows(engine::SceneObject& rowTemplate, engine::SceneObject& content, ScreenLayout layout);
    engine::SceneObject& LevelRow(int index, const std::shared_ptr<const LessonLevelObject>& level, engine::SceneObject& rowTemplate,
        engine::SceneObject& content, ScreenLayout layout);
    void UnitRows(const std::shared_ptr<const LessonLevelObject>& level, engine::SceneObject* rowTemplate, engine::SceneObject* content, ScreenLayout layout);
    void FillUnitRow(engine::SceneObject& row, const LessonLevelObject& level, const LessonLevelUnitObject& unit);
    const std::shared_ptr<engine::Sprite>& TierPicture(Tier tier) const;
    void Open(std::string_view scene);
};
