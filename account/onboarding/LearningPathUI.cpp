/*
 * Runs the learning-path screen from the token check to the sent choice. Start enters the gate,
 * whose second step either waits and enters again or asks the controller for the list; the
 * controller then calls LearningPathSetup with the records. Each row carries its path in a
 * LearningPathProperty, a tap copies the id to selectpathID, and Next sends it.
 */
#include "account/onboarding/LearningPathUI.h"

#include <memory>
#include <vector>

#include "account/onboarding/LearningPathController.h"
#include "account/onboarding/LearningPathProperty.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/WendroMessage.h"

LearningPathUI::LearningPathUI()
    : OnboardingChoiceUI("GetLearningPathFromServer", WendroMessage::MESSAGE_SELECT_LEARNING_PATH)
{
}

void LearningPathUI::Start() { LearningPathSetupWithAccessTokenCheck(); }

void LearningPathUI::LearningPathSetupWithAccessTokenCheck() { EnterGate(engine::Bind(this, &LearningPathUI::GetLearningPathFromServer)); }

void LearningPathUI::GetLearningPathFromServer()
{
    // The first function is the way back: its task waits, then enters the gate from the start. The
    // second is the way on to the list request.
    LookForToken([this](engine::Seconds delay) { return CheckingAccessTokenAfterDelay(delay); },
        [this] {
            if (auto* controller = GetComponent<LearningPathController>())
                controller->LearningPathHandler();
        });
}

engine::Task LearningPathUI::CheckingAccessTokenAfterDelay(engine::Seconds delayTime)
{
    return WaitThenEnter(delayTime, engine::Bind(this, &LearningPathUI::LearningPathSetupWithAccessTokenCheck));
}

void LearningPathUI::ValidAccessTokenRetrieve() { RenewToken(); }

void LearningPathUI::LearningPathSetup(const std::vector<LearningPathObject>& objList)
{
    const bool single = objList.size() == 1;
    // Rows are made as they come into view: they read a list of their own.
    auto paths = std::make_shared<const std::vector<LearningPathObject>>(objList);
    // The callback outlives this call, while objList refers to the controller's own vector, which
    // a later answer extends. The shared copy keeps each index below the row count given here
    // valid.
    BuildRows(learningScrollViewContent.Get(), learningPathTemplate.Get(), objList.size(), Rows,
        [this, paths, single](engine::SceneObject& row, const RowParts& parts, std::size_t i) {
            const LearningPathObject& path = (*paths)[i];
            if (parts.title)
                parts.title->text = path.label;
            if (parts.description)
                parts.description->text = path.description;
            if (auto* property = row.GetComponent<LearningPathProperty>()) {
                property->id = path.id;
                property->title = path.label;
                property->description = path.description;
            }
            if (!parts.select)
                return;
            if (!single) {
                // The subscription is tied to this component, and the handles let a tap do nothing
                // once the button or the row is gone.
                parts.select->OnClick.Subscribe(
                    *this, [this, button = engine::Handle<engine::Button>(parts.select), row = engine::Handle<engine::SceneObject>(&row)] {
                        if (button && row)
                            PathSelectBtnClick(*button, *row);
                    });
                return;
            }
            // The only path is chosen and sent at once: the learner goes on without a tap.
            parts.select->SetInteractable(false);
            // This must follow the filling of the property above, from which it reads the id. The
            // request below takes path.id itself, but selectpathID has to be set as well: after a
            // rejected token the repeat goes through NextBtnClick, which reads only that field.
            PathSelectBtnClick(*parts.select, row);
            if (auto* controller = GetComponent<LearningPathController>())
                controller->UserUpdateWithLearningPathID(path.id);
        });
}

void LearningPathUI::PathSelectBtnClick(engine::Button& btn, engine::SceneObject& obj)
{
    Mark(learningScrollViewContent.Get(), btn);
    if (auto* property = obj.GetComponent<LearningPathProperty>())
        selectpathID = property->id;
}

void LearningPathUI::NextBtnClick()
{
    ConfirmChoice(selectpathID, [this](std::int32_t id) {
        if (auto* controller = GetComponent<LearningPathController>())
            controller->UserUpdateWithLearningPathID(id);
    });
}

void LearningPathUI::StartLearingBtnClick() { OpenUnitPath(); }

// The repeat reads selectpathID when it runs, not when the token was rejected: if path 3 was
// refused and path 5 is tapped during the wait, 5 is sent.
void LearningPathUI::InvalidAccessTokenForUserUpdate() { RenewThenRepeat(engine::Bind(this, &LearningPathUI::NextBtnClick)); }
