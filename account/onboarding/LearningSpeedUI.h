#pragma once

#include <cstdint>
#include <vector>

#include "account/onboarding/LearningSpeedObject.h"
#include "account/onboarding/OnboardingChoiceUI.h"

// The learning-speed screen ("LearningSpeedScene"), the second onboarding
// step: lists the speeds once a token is held, marks the one tapped, and
// sends the choice with Next. A single speed is not chosen by itself.
class LearningSpeedUI : public OnboardingChoiceUI {
public:
    LearningSpeedUI();

    // The row template (children "TitleText", "DescriptionText", "SelectBtn"
    // and a LearningSpeedProperty on its root) and the list's content object.
    engine::Handle<engine::SceneObject> learningSpeedTemplate;
    engine::Handle<engine::SceneObject> learningSpeedScrollViewContent;
    // The chosen speed's id; 0: none.
    std::int32_t selectSpeedID = 0;

    static constexpr RowSpacing Rows {-40, 60, 70};

    void LearningSpeedSetupWithAccessTokenCheck();
    void GetLearningSpeedDataFromServer();
    engine::Task CheckingAccessTokenAfterDelay(engine::Seconds delayTime);
    void ValidAccessTokenRetrieve();

    void LearningSpeedSetup(const std::vector<LearningSpeedObject>& objList);
    void SpeedSelectBtnClick(engine::Button& btn, engine::SceneObject& obj);

    void NextBtnClick();
    void StartLearingBtnClick();
    void InvalidAccessTokenForUserUpdate();

protected:
    void Start() override;
};
