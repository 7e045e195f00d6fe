/*
 * Assembles the learning-speed screen from the shared onboarding layout, in the same way as the
 * learning-path step but with inline rows. The components share the canvas object because they
 * reach each other with GetComponent.
 */
#include "account/onboarding/LearningSpeedScene.h"

#include "account/onboarding/LearningSpeedController.h"
#include "account/onboarding/LearningSpeedModel.h"
#include "account/onboarding/LearningSpeedProperty.h"
#include "account/onboarding/LearningSpeedUI.h"
#include "account/onboarding/OnboardingScene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "foundation/AccessTokenHandler.h"

void BuildLearningSpeedScene(engine::Scene& scene)
{
    OnboardingScene::Parts parts = OnboardingScene::Build(scene,
        {"Step 2 of 3", "How much time a day?", "Choose a pace you can keep. You can change it later.", "SpeedList", "SpeedRow"},
        OnboardingScene::RowShape::Inline, 54);
    // Has to be on the template: the UI fills this component in on each row and reads the id from
    // it on a tap.
    parts.rowTemplate.AddComponent<LearningSpeedProperty>();

    auto& ui = parts.canvas.AddComponent<LearningSpeedUI>();
    ui.learningSpeedTemplate = &parts.rowTemplate;
    ui.learningSpeedScrollViewContent = &parts.content;
    parts.canvas.AddComponent<LearningSpeedController>();
    // The loading panel is handed to the model, which makes the requests, not to the UI.
    parts.canvas.AddComponent<LearningSpeedModel>().loadingPanel = &parts.loading;
    parts.canvas.AddComponent<AccessTokenHandler>();

    parts.next.OnClick.Subscribe(ui, &LearningSpeedUI::NextBtnClick);
    parts.startLearning.OnClick.Subscribe(ui, &LearningSpeedUI::StartLearingBtnClick);
    OnboardingScene::ConnectLayout(parts, LayoutAdjust::sceneName::LearningSpeedScene);
}
