// The settings screen's Learning tab: the learning path and speed lists, each
// row marked when it is the stored choice.
#include <string>

#include "account/onboarding/LearningPathProperty.h"
#include "account/onboarding/LearningSpeedProperty.h"
#include "account/settings/SettingController.h"
#include "account/settings/SettingUI.h"
#include "engine/core/SceneObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ScreenShape.h"
#include "foundation/WendroConstants.h"
#include "widgets/UiBuilder.h"

using engine::PreferenceStore;
using WC = WendroConstants;

namespace {

// Each row is placed below the one before it, counted down from the top of its list. Path rows 0,
// 1 and 2 stand at y -60, -130 and -200, and speed rows 0, 1 and 2 at -200, -260 and -320.
// PathContentPadding goes only into the height of the path list's content.
constexpr float PathFirstRow = -60;
constexpr float PathRowStep = 70;
constexpr float PathContentPadding = 25;
constexpr float SpeedFirstRow = -200;
constexpr float SpeedRowStep = 60;

// The index runs up while the children are being destroyed. This reaches each of them because a
// destroyed child stays in the list for a while, which is also why MarkChoice has to ask for
// IsDestroyPending.
void DestroyRows(engine::SceneObject& content)
{
    for (std::size_t i = 0; i < content.ChildCount(); ++i)
        engine::SceneObject::Destroy(content.Child(i));
}

// A row without that child, or whose child has no Text, is left as it is, so a template may omit a
// label.
void SetLabel(engine::SceneObject& row, std::string_view child, const std::string& text)
{
    if (engine::SceneObject* label = row.FindChild(child))
        if (auto* shown = label->GetComponent<engine::Text>())
            shown->text = text;
}

// Null when the row has no "SelectBtn" child or that child carries no Image; callers must test for
// it.
engine::Image* SelectImageOf(engine::SceneObject& row)
{
    engine::SceneObject* select = row.FindChild("SelectBtn");
    return select ? select->GetComponent<engine::Image>() : nullptr;
}

// A tap on the row's "SelectBtn" (and, through the row's own button, anywhere on the row) calls `choose` with both.
void BindChoice(engine::SceneObject& row, SettingUI& ui, void (SettingUI::*choose)(engine::Button*, engine::SceneObject*))
{
    // Without a Button on "SelectBtn" nothing is bound, not even the row's own button, because
    // `choose` is handed that button for its colouring.
    engine::SceneObject* select = row.FindChild("SelectBtn");
    auto* button = select ? select->GetComponent<engine::Button>() : nullptr;
    if (!button)
        return;
    // The button and the row are held by handles, since a rebuild of the list may destroy them
    // while the binding still exists. `choose` then gets null pointers, which PathSelectBtnClick,
    // SpeedSelectBtnClick and MarkChoice all test for.
    auto press = engine::Bind(ui, [choose, btn = engine::Handle<engine::Button>(button), obj = engine::Handle<engine::SceneObject>(&row)](SettingUI& screen) {
        (screen.*choose)(btn.Get(), obj.Get());
    });
    // Clearing first leaves `press` as the only handler, so one tap sends one request.
    button->OnClick.Clear();
    button->OnClick.Subscribe(press);
    if (auto* card = row.GetComponent<engine::Button>()) {
        card->OnClick.Clear();
        card->OnClick.Subscribe(press);
    }
}

} // namespace

// Fills one copy of the path list and puts the stored path's label on `displayText`. When no path
// has the stored id, that text stays as it was and no row is marked.
void SettingUI::LearningPathUIListSetup(engine::SceneObject& objParent, engine::Text& displayText)
{
    // The old rows go before the template is looked up, so a screen without a template ends with
    // an empty list, not an outdated one.
    DestroyRows(objParent);
    engine::SceneObject* rowTemplate = learningPathTemplate.Get();
    if (!rowTemplate)
        return;
    const std::int32_t stored = PreferenceStore::Shared().GetInt(WC::USER_LEARNING_PATH);
    // Working on a copy keeps the references taken in the row callback valid even if learnPathList
    // is replaced meanwhile.
    const std::vector<LearningPathObject> paths = learnPathList;
    UiBuilder::Rows(
        objParent, *rowTemplate, static_cast<int>(paths.size()),
        [](int i) {
            return engine::Vec2 {0, PathFirstRow - PathRowStep * static_cast<float>(i)};
        },
        [&](engine::SceneObject& row, int i) {
            const LearningPathObject& path = paths[static_cast<std::size_t>(i)];
            // The height is set anew for each row and the last one decides: three rows give 25 +
            // 70 * 3 = 235. An empty list leaves the height untouched.
            objParent.Rect().SetSizeDelta({0, PathContentPadding + PathRowStep * static_cast<float>(i + 1)});
            // The row carries its own data from here on. PathSelectBtnClick reads the id and title
            // back from this component, and MarkChoice uses the id to find the same row in the
            // other copy.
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
            BindChoice(row, *this, &SettingUI::PathSelectBtnClick);
        });
}

// Works as the path list does, but the content keeps its size and no heading shows the chosen
// speed.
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
            // The id is what SpeedSelectBtnClick sends and what MarkChoice compares between the
            // two copies.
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
            BindChoice(row, *this, &SettingUI::SpeedSelectBtnClick);
        });
}

void SettingUI::LearningPathBtnClick()
{
    // The landscape drop-down's state decides for both copies.
    const bool open = learningPathPopUpPanelL && learningPathPopUpPanelL->ActiveSelf();
    OrientationTwin(learningPathPopUpPanelL, learningPathPopUpPanelP).SetActive(!open);
    // `open` still holds the state from before the tap, so a list that has just been closed gets
    // arrowDown and one that has just been opened gets arrowUp.
    OrientationTwin(LearningPathBtnArrowImgL, LearningPathBtnArrowImgP).Each([&](engine::Image& arrow) { arrow.SetSprite(open ? arrowDown : arrowUp); });
}

// Moves the mark to the tapped row in both copies of a list. `Property` is the row component whose
// `id` identifies the same choice in the landscape and portrait copies.
template <class Property>
void SettingUI::MarkChoice(engine::Button* btn, engine::SceneObject* obj, engine::SceneObject* landscapeList, engine::SceneObject* portraitList)
{
    // Both lists are turned white before anything is marked; done later, this would wipe out the
    // new mark as well. A missing list is skipped by the loop condition.
    for (engine::SceneObject* list : {landscapeList, portraitList})
        for (std::size_t i = 0; list && i < list->ChildCount(); ++i)
            if (engine::Image* select = SelectImageOf(*list->Child(i)))
                select->color = engine::Color::White();
    if (auto* image = btn ? btn->GetComponent<engine::Image>() : nullptr)
        image->color = selectBtnColor;
    // The same row in the copy the learner does not see.
    auto* chosen = obj ? obj->GetComponent<Property>() : nullptr;
    // On a wide screen the learner taps in the landscape list, so the row still to be marked is in
    // the portrait list, and the other way round.
    engine::SceneObject* other = ScreenShape::IsWide() ? portraitList : landscapeList;
    for (std::size_t i = 0; chosen && other && i < other->ChildCount(); ++i) {
        engine::SceneObject& row = *other->Child(i);
        auto* property = row.GetComponent<Property>();
        // After a rebuild, rows waiting for destruction can still be in the list with the same
        // ids. Without the IsDestroyPending test the mark could go to such a row, and the break
        // would end the search before the row that stays.
        if (!row.IsDestroyPending() && property && property->id == chosen->id) {
            if (engine::Image* select = SelectImageOf(row))
                select->color = selectBtnColor;
            break;
        }
    }
}

void SettingUI::PathSelectBtnClick(engine::Button* btn, engine::SceneObject* obj)
{
    MarkChoice<LearningPathProperty>(btn, obj, learningPathContentParentL.Get(), learningPathContentParentP.Get());
    auto* path = obj ? obj->GetComponent<LearningPathProperty>() : nullptr;
    if (!path)
        return;
    // The heading changes at once in both copies, without waiting for the answer to the request
    // below.
    OrientationTwin(LearningPathBtnTextL, LearningPathBtnTextP).SetText(path->title);
    // The drop-down stays open; the stored path changes with the next load of the record.
    if (auto* controller = GetComponent<SettingController>())
        controller->UpdateUserAPICall("learningpath_id", std::to_string(path->id), SettingController::LearningPathUpdateTag);
}

// Marks the speed in both copies and sends its id. A row that has gone by the time of the tap
// sends nothing.
void SettingUI::SpeedSelectBtnClick(engine::Button* btn, engine::SceneObject* obj)
{
    MarkChoice<LearningSpeedProperty>(btn, obj, learningSpeedContentParentL.Get(), learningSpeedContentParentP.Get());
    if (auto* speed = obj ? obj->GetComponent<LearningSpeedProperty>() : nullptr)
        if (auto* controller = GetComponent<SettingController>())
            controller->UpdateUserAPICall("learningspeed_id", std::to_string(speed->id), SettingController::LearningSpeedUpdateTag);
}
