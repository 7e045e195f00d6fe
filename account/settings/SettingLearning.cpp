// The settings screen's Learning tab: the learning path and speed lists, each
// row marked when it is the stored choice.
#include <string>

#include "account/onboarding/LearningPathProperty.h"
#include "account/onboarding/LearningSpeedProperty.h"
#include "account/settings/SettingUI.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/WendroConstants.h"
#include "widgets/UiBuilder.h"

using engine::PreferenceStore;
using WC = WendroConstants;

namespace {

constexpr float PathFirstRow = -60;
constexpr float PathRowStep = 70;
constexpr float PathContentPadding = 25;
constexpr float SpeedFirstRow = -200;
constexpr float SpeedRowStep = 60;

void DestroyRows(engine::SceneObject& content)
{
    for (std::size_t i = 0; i < content.ChildCount(); ++i)
        engine::SceneObject::Destroy(content.Child(i));
}

void SetLabel(engine::SceneObject& row, std::string_view child, const std::string& text)
{
    if (engine::SceneObject* label = row.FindChild(child))
        if (auto* shown = label->GetComponent<engine::Text>())
            shown->text = text;
}

engine::Image* SelectImageOf(engine::SceneObject& row)
{
    engine::SceneObject* select = row.FindChild("SelectBtn");
    return select ? select->GetComponent<engine::Image>() : nullptr;
}

} // namespace

void SettingUI::LearningPathUIListSetup(engine::SceneObject& objParent, engine::Text& displayText)
{
    DestroyRows(objParent);
    engine::SceneObject* rowTemplate = learningPathTemplate.Get();
    if (!rowTemplate)
        return;
    const std::int32_t stored = PreferenceStore::Shared().GetInt(WC::USER_LEARNING_PATH);
    const std::vector<LearningPathObject> paths = learnPathList;
    UiBuilder::Rows(
        objParent, *rowTemplate, static_cast<int>(paths.size()),
        [](int i) {
            return engine::Vec2 {0, PathFirstRow - PathRowStep * static_cast<float>(i)};
        },
        [&](engine::SceneObject& row, int i) {
            const LearningPathObject& path = paths[static_cast<std::size_t>(i)];
            objParent.Rect().SetSizeDelta({0, PathContentPadding + PathRowStep * static_cast<float>(i + 1)});
            if (auto* property = row.GetComponent<LearningPathProperty>()) {
                property->id = path.id;
                property->title = path.label;
                property->description = path.description;
            }
            SetLabel(row, "TitleText", path.label);
            SetLabel(row, "DescriptionText", path.description);
            if (path.id == stored) {
                if (engine::Image* select = SelectImageOf(row))
                    select->color = selectBtnColor;
                displayText.text = path.label;
            }
        });
}

void SettingUI::LearningSpeedUIListSetup(engine::SceneObject& objParent)
{
    DestroyRows(objParent);
    engine::SceneObject* rowTemplate = learningSpeedTemplate.Get();
    if (!rowTemplate)
        return;
    const std::int32_t stored = PreferenceStore::Shared().GetInt(WC::USER_LEARNING_SPEED);
    const std::vector<LearningSpeedObject> speeds = learnSpeedList;
    UiBuilder::Rows(
        objParent, *rowTemplate, static_cast<int>(speeds.size()),
        [](int i) {
            return engine::Vec2 {0, SpeedFirstRow - SpeedRowStep * static_cast<float>(i)};
        },
        [&](engine::SceneObject& row, int i) {
            const LearningSpeedObject& speed = speeds[static_cast<std::size_t>(i)];
            if (auto* property = row.GetComponent<LearningSpeedProperty>()) {
                property->id = speed.id;
                property->title = speed.label;
                property->description = speed.description;
                property->minutes = speed.minutes;
            }
            SetLabel(row, "TitleText", speed.label);
            SetLabel(row, "DescriptionText", speed.description);
            if (speed.id == stored)
                if (engine::Image* select = SelectImageOf(row))
                    select->color = selectBtnColor;
        });
}
