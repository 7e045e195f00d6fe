/*
 * Assembles the learning-path screen from the shared onboarding layout, then adds the parts that
 * make it this step. UI, controller, model and token handler all go on the canvas object, because
 * the UI and the controller find their partners with GetComponent on their own object.
 */
#include "account/onboarding/LearningPathScene.h"

#include "account/onboarding/LearningPathController.h"
#include "account/onboarding/LearningPathModel.h"
#include "account/onboarding/LearningPathProperty.h"
#include "account/onboarding/LearningPathUI.h"
#include "account/onboarding/OnboardingScene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "foundation/AccessTokenHandler.h"

void BuildLearningPathScene(engine::Scene& scene)
{
    OnboardingScene::Parts parts = OnboardingScene::Build(scene,
        {"Step 1 of 3", "Choose your learning path", "You can change it later in Settings.", "PathList", "PathRow"}, OnboardingScene::RowShape::Stacked, 64);
    // Goes on the template, since the UI looks for this component on each row's root to store and
    // read the path's id.
    parts.rowTemplate.AddComponent<LearningPathProperty>();

    auto& ui = parts.canvas.AddComponent<LearningPathUI>();
    ui.learningPathTemplate = &parts.rowTemplate;
    ui.learningScrollViewContent = &parts.content;
    parts.canvas.AddComponent<LearningPathController>();
    parts.canvas.AddComponent<LearningPathModel>().loadingPanel = &parts.loading;
    parts.canvas.AddComponent<AccessTokenHandler>();

    parts.next.OnClick.Subscribe(ui, &LearningPathUI::NextBtnClick);
    parts.startLearning.OnClick.Subscribe(ui, &LearningPathUI::StartLearingBtnClick);
    OnboardingScene::ConnectLayout(parts, LayoutAdjust::sceneName::LearningPathScene);
}
