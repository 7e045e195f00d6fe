/*
 * Sends the learning-path screen's two requests and turns their answers into rows or a stored
 * choice. Both requests go out through the LearningPathModel with a tag; the answer comes back
 * with that tag, and Routes picks its handler. The list answer fills learnPathList and goes on to
 * LearningPathUI, while a passed update answer is stored and leads to the next screen. Model and
 * screen are looked up at each use, and a missing one is skipped.
 */
#include "account/onboarding/LearningPathController.h"

#include "account/onboarding/LearningPathModel.h"
#include "account/onboarding/LearningPathUI.h"
#include "account/onboarding/OnboardingAnswers.h"
#include "engine/net/WebForm.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/ServiceResponseEnvelope.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"

using Envelope = ServiceResponseEnvelope;

void LearningPathController::LearningPathHandler()
{
    engine::WebForm form;
    form.AddField("user_id", engine::PreferenceStore::Shared().GetString(WendroConstants::USERID));
    if (auto* model = GetComponent<LearningPathModel>())
        model->PostServiceMethod(Endpoint(WendroServiceConstants::LEARNING_PATH_ENDPOINT), std::move(form), AuthorizationHeader, BearerValue(),
            LearningPathModel::LearningPathTag);
}

void LearningPathController::UserUpdateWithLearningPathID(std::int32_t _learningPathId)
{
    engine::WebForm form;
    // The update names the user "id" where the list request says "user_id"; both take the value
    // stored under USERID.
    form.AddField("id", engine::PreferenceStore::Shared().GetString(WendroConstants::USERID));
    form.AddField("learningpath_id", std::to_string(_learningPathId));
    if (auto* model = GetComponent<LearningPathModel>())
        model->PostServiceMethod(Endpoint(WendroServiceConstants::USER_UPDATE_ENDPOINT), std::move(form), AuthorizationHeader, BearerValue(),
            LearningPathModel::UserUpdateTag);
}

// A tag this class gives to PostServiceMethod needs its entry here. The list's entry takes the
// ReturnResponds with one argument, not the overload that dispatches through this table.
const AnswerRoutes<LearningPathController> LearningPathController::Routes {"LearningPathController",
    {
        {LearningPathModel::LearningPathTag, &LearningPathController::ReturnResponds},
        {LearningPathModel::UserUpdateTag, &LearningPathController::ReturnRespondsForUserUpdate},
    }};

void LearningPathController::ReturnResponds(const std::string& jsonString, const std::string& serviceName)
{
    Routes.Dispatch(*this, serviceName, jsonString);
}

void LearningPathController::ReturnResponds(const std::string& jsonString)
{
    const engine::Json::Value answer = Envelope::Parse(jsonString);
    auto* ui = GetComponent<LearningPathUI>();
    if (!OnboardingAnswers::Passed(answer, [ui] {
            if (ui)
                ui->LearningPathSetupWithAccessTokenCheck();
        }))
        return;
    std::vector<LearningPathObject> paths = OnboardingAnswers::Paths(answer);
    // LearningPathSetup gets the whole list, so its test for a single path counts earlier answers
    // too: one path held and one more received make two.
    learnPathList.insert(learnPathList.end(), std::make_move_iterator(paths.begin()), std::make_move_iterator(paths.end()));
    if (ui)
        ui->LearningPathSetup(learnPathList);
}

void LearningPathController::ReturnRespondsForUserUpdate(const std::string& jsonString)
{
    const engine::Json::Value answer = Envelope::Parse(jsonString);
    auto* ui = GetComponent<LearningPathUI>();
    if (OnboardingAnswers::Passed(answer, [ui] {
            if (ui)
                ui->InvalidAccessTokenForUserUpdate();
        }))
        OnboardingAnswers::StoreChoice(answer, "learningpath_id", WendroConstants::USER_LEARNING_PATH, WendroConstants::LEARNING_SPEED_SCENE);
}
