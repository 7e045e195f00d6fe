#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "exercises/BlankNotation.h"
#include "exercises/ExerciseComponent.h"
#include "widgets/KeyboardScreen.h"

namespace engine {
class SceneObject;
}

// The typing variant of a fill-in question: the sentence as a row of letters
// in which every blank is an input showing a dashed line two longer than the
// missing part. Tapping a blank opens the on-screen keyboard, whose keys go
// into that blank in both layouts; Submit or the keyboard's Return checks
// every blank at once, each typed text equal to its answer after apostrophe
// folding. The lesson screen lays the glyphs out in lines of 20 and raises its
// panels above the keyboard while it is open; the review screen keeps them in
// one row. It is the screen the keyboard hands Return and Dismiss to.
class FillInBlanksTyping : public ExerciseComponent, public KeyboardScreen {
public:
    using Objects = std::vector<engine::Handle<engine::SceneObject>>;

    // Blank inputs of each layout in reading order; emptied before each typed question.
    Objects customTextInputObjListL;
    Objects customTextInputObjListP;
    // The typing area of each layout: bright while the keyboard is open, dimmed when dismissed.
    engine::Handle<engine::SceneObject> typingPanelL;
    engine::Handle<engine::SceneObject> typingPanelP;
    engine::Handle<engine::SceneObject> keyboardObj;
    // The panels raised while the keyboard is open.
    engine::Handle<engine::SceneObject> portraitPanel;
    engine::Handle<engine::SceneObject> landscapePanel;
    // Wrapped layout: where the lines go, the line template, the panel fitted to the lines.
    engine::Handle<engine::SceneObject> TypingAreaL;
    engine::Handle<engine::SceneObject> TypingAreaP;
    engine::Handle<engine::SceneObject> TypingContainerL;
    engine::Handle<engine::SceneObject> TypingContainerP;
    engine::Handle<engine::SceneObject> TypingPanelL;
    engine::Handle<engine::SceneObject> TypingPanelP;
    engine::Handle<engine::SceneObject> letterPrefab;
    engine::Handle<engine::SceneObject> customTextInputPrefab;

    // The glyph area named "FillInBlankAreaL" is the landscape one, any other the portrait one.
    void Fill_In_Blank_Typing_Word_Setup(const BlankNotation& incomplete_word, engine::SceneObject& parentObj, const RecordList<FillInBlankOptionObj>& optionsList);
    void VirtualKeyboardOpen(engine::SceneObject& customTextInputObj);
    void VirtualKeyboardDismiss() override;
    void VirtualKeyboardReturnBtnkey() override;
    void FillInBlank_Typing_SubmitBtnClick(const Objects& customTextInputObjList, const std::shared_ptr<const CardObj>& obj);
    void CheckingFocusAnyCustomInput();
    void UpdateTypeText_inFillInBlank(engine::SceneObject& obj);
    void ResizeInputPanels();
    void ResetInputPannels();

    Kind KeyboardScreenKind() const override;
    // Whether the lesson's placement follows the orientation now.
    bool PlacementListening() const { return m_placementListener != 0; }

protected:
    void OnDestroy() override;

private:
    void SetTypingPanelsAlpha(float alpha);
    void LowerPanel();
    void StopPlacement();

    engine::SubscriptionId m_placementListener = 0;
    bool m_open = false;
};
