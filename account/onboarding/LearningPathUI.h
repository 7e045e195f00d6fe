#pragma once

#include <cstdint>
#include <vector>

#include "account/onboarding/LearningPathObject.h"
#include "account/onboarding/OnboardingChoiceUI.h"

// The learning-path screen ("LearningPathScene"), the first onboarding step:
// lists the paths once a token is held, marks the one tapped, and sends the
// choice with Next. A list of one path is chosen and sent without a tap.
class LearningPathUI : public OnboardingChoiceUI {
public:
    LearningPathUI();

    // The row template (children "TitleText", "DescriptionText", "SelectBtn"
    // and a LearningPathProperty on its root) and the list's content object.
    engine::Handle<engine::SceneObject> learningPathTemplate;
    engine::Handle<engine::SceneObject> learningScrollViewContent;
    // The chosen path's id; 0: none.
    std::int32_t selectpathID = 0;

    static constexpr RowSpacing Rows {-40, 70, 80};

    // The token gate: its entry (at start and after a rejected list answer) and its second step.
    void LearningPathSetupWithAccessTokenCheck();
    void GetLearningPathFromServer();
    engine::Task CheckingAccessTokenAfterDelay(engine::Seconds delayTime);
    void ValidAccessTokenRetrieve();

    // One row per record, in order.
    void LearningPathSetup(const std::vector<LearningPathObject>& objList);
    void PathSelectBtnClick(engine::Button& btn, engine::SceneObject& obj);

    void NextBtnClick();
    void StartLearingBtnClick();
    // A rejected token on the update: renew, and Next again 2 seconds later.
    void InvalidAccessTokenForUserUpdate();

protected:
    void Start() override;
};
