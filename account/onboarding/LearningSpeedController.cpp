/*
 * Asks for the learning speeds, sends the chosen one and handles both answers. The list request
 * goes out through the LearningSpeedModel, and its answer extends learnSpeedList, which
 * LearningSpeedUI then shows. The update has a handler of its own, which stores the speed and
 * leads on to the friends screen. In both handlers a rejected token goes back to the screen, which
 * has a different way to recover for each.
 */
#include "account/onboarding/LearningSpeedController.h"

#include "account/onboarding/LearningSpeedModel.h"
#include "account/onboarding/LearningSpeedUI.h"
#include "account/onboarding/OnboardingAnswers.h"
#include "engine/net/WebForm.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/ServiceResponseEnvelope.h"
#include "foundation/WendroConstants.h"
#include "foundation/WendroServiceConstants.h"

using Envelope = ServiceResponseEnvelope;

void LearningSpeedController::LearningSpeedHandler()
{
    // A GET without a form: unlike the path list, this request does not send the user's id.
    if (auto* model = GetComponent<LearningSpeedModel>())
        model->GetServiceMethod(Endpoint(WendroServiceConstants::LEARNING_SPEED_ENDPOINT), AuthorizationHeader, BearerValue(), LearningSpeedModel::LearningSpeedTag);
}

void LearningSpeedController::UserUpdateWithLearningSpeedID(std::int32_t _learningSpeedId)
{
    engine::WebForm form;
    form.AddField("id", engine::PreferenceStore::Shared().GetString(WendroConstants::USERID));
    form.AddField("learningspeed_id", std::to_string(_learningSpeedId));
    // The task is started directly on the model and carries no service name, so nothing in this
    // call tells its answer apart by tag.
    if (auto* model = GetComponent<LearningSpeedModel>())
        model->StartTask(model->WebServiceCallPOST(Endpoint(WendroServiceConstants::USER_UPDATE_ENDPOINT), std::move(form), AuthorizationHeader, BearerValue()));
}

// The service name is ignored and whatever arrives here is read as the speed list, so the update's
// answer has to come in through ReturnRespondsForUserUpdate.
void LearningSpeedController::ReturnResponds(const std::string& jsonString, const std::string& /*servicename*/)
{
    const engine::Json::Value answer = Envelope::Parse(jsonString);
    auto* ui = GetComponent<LearningSpeedUI>();
    if (!OnboardingAnswers::Passed(answer, [ui] {
            if (ui)
                ui->LearningSpeedSetupWithAccessTokenCheck();
        }))
        return;
    std::vector<LearningSpeedObject> speeds = OnboardingAnswers::Speeds(answer);
    // The records are moved out of the local vector, which is not read again. They are kept even
    // when no screen is found to show them.
    learnSpeedList.insert(learnSpeedList.end(), std::make_move_iterator(speeds.begin()), std::make_move_iterator(speeds.end()));
    if (ui)
        ui->LearningSpeedSetup(learnSpeedList);
}

void LearningSpeedController::ReturnRespondsForUserUpdate(const std::string& jsonString)
{
    const engine::Json::Value answer = Envelope::Parse(jsonString);
    auto* ui = GetComponent<LearningSpeedUI>();
    // The choice is stored only from an answer that passed; after a rejected token the screen's
    // retry brings a new answer here.
    if (OnboardingAnswers::Passed(answer, [ui] {
            if (ui)
                ui->InvalidAccessTokenForUserUpdate();
        }))
        OnboardingAnswers::StoreChoice(answer, "learningspeed_id", WendroConstants::USER_LEARNING_SPEED, WendroConstants::FIND_FRIENDS_SCENE);
}
