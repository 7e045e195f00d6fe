#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "exercises/BlankNotation.h"
#include "exercises/ExerciseComponent.h"
#include "foundation/ScreenShape.h"

namespace engine {
class SceneObject;
}

// The chips variant of a fill-in question ("mcq"; the lesson screen only):
// the sentence on up to three lines of letters and blank blocks, the options
// as word chips. A tap puts a home chip into the first empty blank or takes a
// placed one home; a drop puts it into the blank under the pointer (sending
// that blank's chip home) or home. Every move is made on both layouts: a
// chip's twin is the chip at the same index of the other layout's list, a
// blank's twin the block at the same place of the same line. Submit judges
// the blanks in reading order. A blank is as wide as a chip (with a margin)
// or as its dashes, so a chip placed in it covers no word beside it and no
// other chip, and a line wider than its area is scaled to fit it.
class FillInBlanksChips : public ExerciseComponent {
public:
    using Objects = std::vector<engine::Handle<engine::SceneObject>>;

    // Canvas units a gap is wider than a chip.
    static constexpr float GapMargin = 8;

    engine::Handle<engine::SceneObject> letterPrefab;
    engine::Handle<engine::SceneObject> blankBlockPrefab;
    engine::Handle<engine::SceneObject> dragbtnPrefab;
    // Lines 1 to 3 of each layout's words ("FillInBlankPanelL1" ... "FillInBlankPanelP3").
    engine::Handle<engine::SceneObject> letterContainerL1, letterContainerL2, letterContainerL3;
    engine::Handle<engine::SceneObject> letterContainerP1, letterContainerP2, letterContainerP3;
    engine::Handle<engine::SceneObject> optionsContainerL;
    engine::Handle<engine::SceneObject> optionsContainerP;
    engine::Handle<engine::SceneObject> scrollContainerL;
    engine::Handle<engine::SceneObject> scrollContainerP;
    Objects blankBlockObj_ForFillInBlank_MCQ_ListL;
    Objects blankBlockObj_ForFillInBlank_MCQ_ListP;
    Objects drag_drop_ObjList_L;
    Objects drag_drop_ObjList_P;

    static std::string BlankCharacterFormationForMCQ(std::string_view str);
    // Builds both layouts from scratch.
    void Fill_In_Blank_MCQ_Word_Setup(const BlankNotation& incomplete_word, const RecordList<FillInBlankOptionObj>& optionsList);
    void OptionBtnPress_FillInBlank_MCQ(engine::SceneObject& dragObj);
    void PlaceTheDragObj_in_ProperPlace(engine::SceneObject& dragObj, engine::Vec2 pointer);
    void FillInBlank_MCQ_SubmitBtnClick(const std::shared_ptr<const CardObj>& obj);

private:
    struct Layout;
    Layout Of(ScreenLayout layout);
    // Which layout a chip belongs to (by its list), else the shape's.
    ScreenLayout LayoutOfChip(const engine::SceneObject& chip) const;
    // The chip's (or the blank's) twin in the other layout; `layout` is the one it is in.
    engine::SceneObject* Twin(const engine::SceneObject& chip, ScreenLayout layout) const;
    engine::SceneObject* TwinBlock(const engine::SceneObject& block, ScreenLayout layout) const;
    void GoHome(engine::SceneObject& chip, ScreenLayout layout);
    static void Place(engine::SceneObject& chip, engine::SceneObject& block);
    void BuildWords(const BlankNotation& notation, ScreenLayout layout);
    static void FitLines(Layout& layout);
    void BuildChips(const RecordList<FillInBlankOptionObj>& options, ScreenLayout layout);
};
