#pragma once

#include <memory>
#include <optional>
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
    // The steps of Fill_In_Blank_Typing_Word_Setup.
    // The notation characters from each glyph up to the next space (the glyph's own included).
    static std::vector<int> WordRuns(const std::vector<BlankGlyph>& glyphs);
    // The wrapped layout's lines of the typing area: a word that would run past
    // the line's width opens the next line, made from the line template.
    class TypingLines {
    public:
        TypingLines(const FillInBlanksTyping& owner, engine::SceneObject& area, const engine::SceneObject& lineTemplate);
        // The line `glyph` goes on, `run` the notation characters from it to the next space.
        engine::SceneObject& Place(const BlankGlyph& glyph, int run);
        // All the lines' height.
        float Height() const;

    private:
        void NewLine();
        const FillInBlanksTyping* m_owner;
        engine::SceneObject* m_area;
        const engine::SceneObject* m_template;
        engine::SceneObject* m_line = nullptr;
        int m_count = 1;
        int m_width = 0;
    };
    void AddLetter(const engine::SceneObject& letterTemplate, engine::SceneObject& parent, const BlankGlyph& glyph, std::optional<int> fontSize) const;
    // A blank's input: its answer (the option's text), its number from 1, the dashes, and its tap opening the keyboard.
    engine::SceneObject& AddBlank(const engine::SceneObject& inputTemplate, engine::SceneObject& parent, const BlankGlyph& glyph,
        const FillInBlankOptionObj* option, int index, std::optional<int> fontSize);
    // The typing panels grown to the lines.
    void FitTypingPanels(const TypingLines& lines);

    void SetTypingPanelsAlpha(float alpha);
    void LowerPanel();
    void StopPlacement();

    engine::SubscriptionId m_placementListener = 0;
    bool m_open = false;
};
