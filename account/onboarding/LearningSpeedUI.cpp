/*
 * Takes the learner from an empty screen to a chosen learning speed. Start enters the token gate;
 * once a token is held, the controller sends the list request, and while none is, the delayed
 * check leads back to the gate's first step. LearningSpeedSetup turns the list into rows, a tap on
 * a row leaves its id in selectSpeedID, and Next reads that id for the update. The controller is
 * looked up on this same object at each use, and without one no request goes out.
 */
#include "account/onboarding/LearningSpeedUI.h"

#include <memory>
#include <vector>

#include "account/onboarding/LearningSpeedController.h"
#include "account/onboarding/LearningSpeedProperty.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/WendroMessage.h"

// The name given here labels the timed call that runs GetLearningSpeedDataFromServer; the function
// itself is bound in LearningSpeedSetupWithAccessTokenCheck.
LearningSpeedUI::LearningSpeedUI()
    : OnboardingChoiceUI("GetLearningSpeedDataFromServer", WendroMessage::MESSAGE_SELECT_LEARNING_SPEED)
{
}

void LearningSpeedUI::Start() { LearningSpeedSetupWithAccessTokenCheck(); }

void LearningSpeedUI::LearningSpeedSetupWithAccessTokenCheck() { EnterGate(engine::Bind(this, &LearningSpeedUI::GetLearningSpeedDataFromServer)); }

void LearningSpeedUI::GetLearningSpeedDataFromServer()
{
    LookForToken([this](engine::Seconds delay) { return CheckingAccessTokenAfterDelay(delay); },
        [this] {
            if (auto* controller = GetComponent<LearningSpeedController>())
                controller->LearningSpeedHandler();
        });
}

engine::Task LearningSpeedUI::CheckingAccessTokenAfterDelay(engine::Seconds delayTime)
{
    return WaitThenEnter(delayTime, engine::Bind(this, &LearningSpeedUI::LearningSpeedSetupWithAccessTokenCheck));
}

void LearningSpeedUI::ValidAccessTokenRetrieve() { RenewToken(); }

void LearningSpeedUI::LearningSpeedSetup(const std::vector<LearningSpeedObject>& objList)
{
    // Rows are made as they come into view: they read a list of their own.
    auto speeds = std::make_shared<const std::vector<LearningSpeedObject>>(objList);
    // The row count and the copied list are taken at the same moment, so each index stays within
    // the copy even if the controller's list grows before a row is made.
    BuildRows(learningSpeedScrollViewContent.Get(), learningSpeedTemplate.Get(), objList.size(), Rows,
        [this, speeds](engine::SceneObject& row, const RowParts& parts, std::size_t i) {
            const LearningSpeedObject& speed = (*speeds)[i];
            if (parts.title)
                parts.title->text = speed.label;
            if (parts.description)
                parts.description->text = speed.description;
            // The record is copied onto the row because SpeedSelectBtnClick gets just the row
            // object, not its index.
            if (auto* property = row.GetComponent<LearningSpeedProperty>()) {
                property->id = speed.id;
                property->title = speed.label;
                property->description = speed.description;
                property->minutes = speed.minutes;
            }
            if (parts.select)
                parts.select->OnClick.Subscribe(
                    *this, [this, button = engine::Handle<engine::Button>(parts.select), row = engine::Handle<engine::SceneObject>(&row)] {
                        // A tap can come long after the row was filled, so both handles are tested
                        // before they are dereferenced.
                        if (button && row)
                            SpeedSelectBtnClick(*button, *row);
                    });
        });
}

void LearningSpeedUI::SpeedSelectBtnClick(engine::Button& btn, engine::SceneObject& obj)
{
    Mark(learningSpeedScrollViewContent.Get(), btn);
    if (auto* property = obj.GetComponent<LearningSpeedProperty>())
        selectSpeedID = property->id;
}

void LearningSpeedUI::NextBtnClick()
{
    ConfirmChoice(selectSpeedID, [this](std::int32_t id) {
        if (auto* controller = GetComponent<LearningSpeedController>())
            controller->UserUpdateWithLearningSpeedID(id);
    });
}

void LearningSpeedUI::StartLearingBtnClick() { OpenUnitPath(); }

// The repeat runs NextBtnClick from its start, which reads selectSpeedID afresh: with speed 2 sent
// and speed 3 tapped during the delay, the repeat sends 3.
void LearningSpeedUI::InvalidAccessTokenForUserUpdate() { RenewThenRepeat(engine::Bind(this, &LearningSpeedUI::NextBtnClick)); }
