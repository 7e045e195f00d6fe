/*
 * Builds a sentence with gaps and its word chips twice, once per screen layout, and moves chips
 * between their home places and the gaps. The setup empties the four lists and refills them in the
 * same order for landscape and portrait; that shared order lets an index or a sibling place in one
 * layout find its counterpart in the other. Taps and drops both end in GoHome or Place, run on the
 * chip and on its counterpart. The check reads the landscape blanks alone, so a move made on one
 * layout only would leave it judging a stale answer.
 */
#include "exercises/FillInBlanksChips.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RowLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldFrame.h"
#include "exercises/FillInBlanksExercise.h"
#include "foundation/ScreenShape.h"
#include "widgets/BlankPos.h"
#include "widgets/DragDropScript.h"

using namespace engine;

namespace {

// Line 1 takes the glyphs up to this width (letters 1, blanks their length), line 2 up to twice it.
constexpr int LineWidth = 30;

int IndexIn(const FillInBlanksChips::Objects& list, const SceneObject& object)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].Get() == &object)
            return static_cast<int>(i);
    return -1;
}

SceneObject* At(const FillInBlanksChips::Objects& list, int index)
{
    // The -1 that IndexIn gives for an unlisted chip ends here as null, so callers can chain the
    // two without a check between them.
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? list[static_cast<std::size_t>(index)].Get() : nullptr;
}

DragDropScript* ScriptOf(SceneObject* chip) { return chip ? chip->GetComponent<DragDropScript>() : nullptr; }

void SetLabel(SceneObject& object, std::string text)
{
    if (auto* label = object.GetComponent<engine::Text>())
        label->text = std::move(text);
}

} // namespace

// One layout's containers, looked up afresh on each call. The pointers may be null, so users check
// those they need; the two lists are references, so a push through them lands in the component's
// own members.
struct FillInBlanksChips::Layout {
    SceneObject* lines[3];
    SceneObject* options;
    SceneObject* scroll;
    Objects& blanks;
    Objects& chips;
};

FillInBlanksChips::Layout FillInBlanksChips::Of(ScreenLayout layout)
{
    if (layout == ScreenLayout::Landscape)
        return {{letterContainerL1.Get(), letterContainerL2.Get(), letterContainerL3.Get()}, optionsContainerL.Get(), scrollContainerL.Get(),
            blankBlockObj_ForFillInBlank_MCQ_ListL, drag_drop_ObjList_L};
    return {{letterContainerP1.Get(), letterContainerP2.Get(), letterContainerP3.Get()}, optionsContainerP.Get(), scrollContainerP.Get(),
        blankBlockObj_ForFillInBlank_MCQ_ListP, drag_drop_ObjList_P};
}

std::string FillInBlanksChips::BlankCharacterFormationForMCQ(std::string_view str)
{
    return FillInBlanksExercise::BlankCharacterFormationForTyping(str);
}

void FillInBlanksChips::Fill_In_Blank_MCQ_Word_Setup(const BlankNotation& incomplete_word, const RecordList<FillInBlankOptionObj>& optionsList)
{
    // Only the handles are dropped here; the old objects go when BuildWords and BuildChips empty
    // their containers.
    for (Objects* list : {&blankBlockObj_ForFillInBlank_MCQ_ListL, &blankBlockObj_ForFillInBlank_MCQ_ListP, &drag_drop_ObjList_L, &drag_drop_ObjList_P})
        list->clear();
    for (const ScreenLayout layout : {ScreenLayout::Landscape, ScreenLayout::Portrait}) {
        BuildWords(incomplete_word, layout);
        BuildChips(optionsList, layout);
    }
}

void FillInBlanksChips::BuildWords(const BlankNotation& notation, ScreenLayout shape)
{
    Layout layout = Of(shape);
    SceneObject* letterTemplate = letterPrefab.Get();
    SceneObject* blankTemplate = blankBlockPrefab.Get();
    if (!layout.lines[0] || !layout.lines[1] || !layout.lines[2] || !letterTemplate || !blankTemplate)
        return;
    layout.lines[0]->SetActive(true);
    for (SceneObject* line : layout.lines)
        FillInBlanksExercise::DestroyChildren(line);
    int width = 0, number = 0;
    for (const BlankGlyph& glyph : notation.Glyphs()) {
        const bool blank = glyph.kind == BlankGlyph::Kind::Blank;
        width += blank ? glyph.length : 1;
        SceneObject* line = width <= LineWidth ? layout.lines[0] : width <= 2 * LineWidth ? layout.lines[1] : layout.lines[2];
        line->SetActive(true);
        if (!blank) {
            SceneObject& letter = CopyOf(*letterTemplate, line);
            SetLabel(letter, std::string(glyph.letter));
            continue;
        }
        SceneObject& block = CopyOf(*blankTemplate, line);
        SetLabel(block, FillInBlanksExercise::ConvertToBlankDash(glyph.length));
        // Numbers start at 1 and run on across the lines, which leaves 0 free for a chip that has
        // no position.
        if (auto* pos = block.GetComponent<BlankPos>())
            pos->blank_position = ++number;
        // Pushed in reading order, which is the order a tap looks for an empty blank and the check
        // walks through them.
        layout.blanks.push_back(&block);
    }
    FitLines(layout);
}

// Expects three lines that exist; BuildWords has returned before this point if one is missing.
void FillInBlanksChips::FitLines(Layout& layout)
{
    // A line wider than its area (many gaps) is scaled down about its middle, to fit.
    for (SceneObject* line : layout.lines) {
        auto* row = line->GetComponent<RowLayout>();
        if (!row)
            continue;
        // The row must be laid out with its new children before its content width is read.
        row->Rebuild();
        const float room = line->Rect().Size().x;
        // Content 400 wide in a room of 300 gives 0.75. Content that fits, or a room of 0, gives
        // 1, which is written too, so a line shrunk for an earlier sentence gets its full size
        // back.
        const float scale = row->ContentWidth() > room && room > 0 ? room / row->ContentWidth() : 1.0f;
        line->Rect().SetLocalScale({scale, scale});
    }
}

void FillInBlanksChips::BuildChips(const RecordList<FillInBlankOptionObj>& options, ScreenLayout shape)
{
    Layout layout = Of(shape);
    const bool landscape = shape == ScreenLayout::Landscape;
    SceneObject* chipTemplate = dragbtnPrefab.Get();
    if (!layout.options || !chipTemplate)
        return;
    layout.options->SetActive(true);
    FillInBlanksExercise::DestroyChildren(layout.options);
    const int n = static_cast<int>(options.size());
    // Rounds up, so an odd last chip gets a row of its own: 5 chips take 3 rows.
    const int rows = (n + 1) / 2;
    for (int k = 0; k < n; ++k) {
        // The places are centred on 0. Landscape is one column 40 apart: 4 chips sit at y 60, 20,
        // -20 and -60. Portrait has two columns at x -50 and 50 with rows 50 apart: 4 chips sit at
        // y 25 and -25.
        const Vec2 home = landscape ? Vec2 {0, static_cast<float>(20 * n - 20 - 40 * k)}
                                    : Vec2 {static_cast<float>(-50 + 100 * (k % 2)), static_cast<float>(25 * rows - 25 - 50 * (k / 2))};
        SceneObject& chip = CopyOf(*chipTemplate, layout.options);
        chip.Rect().SetLocalPosition(home);
        auto& script = chip.AddComponent<DragDropScript>();
        // Kept on the chip, because once it hangs in a blank its local position no longer tells
        // where home is.
        script.originPosOnOptionArea = home;
        const FillInBlankOptionObj* option = options[static_cast<std::size_t>(k)].get();
        // An absent option still gets a chip, with position 0 and no name, so that chip indexes
        // stay equal to option indexes in both layouts.
        script.position = option ? option->position : 0;
        script.isAlreadyPlacedOn_BlankPos = false;
        const std::string name = option ? TextOrEmpty(option->option_name) : std::string();
        SetLabel(chip, "  " + name + "  ");
        if (SceneObject* text = chip.FindChild("Text"))
            SetLabel(*text, name);
        if (auto* button = chip.GetComponent<Button>()) {
            button->OnClick.Clear();
            // The handler holds a handle, not a reference, and does nothing once the chip is gone.
            button->OnClick.Subscribe(*this, [this, tapped = Handle<SceneObject>(&chip)] {
                if (SceneObject* c = tapped.Get())
                    OptionBtnPress_FillInBlank_MCQ(*c);
            });
        }
        layout.chips.push_back(&chip);
    }
    // The height follows the spacing used above: 5 chips need 200 in landscape and, in 3 rows, 150
    // in portrait. The width is kept.
    if (SceneObject* scroll = layout.scroll)
        scroll->Rect().SetSize({scroll->Rect().Size().x, static_cast<float>(landscape ? 40 * n : 50 * rows)});
}

ScreenLayout FillInBlanksChips::LayoutOfChip(const SceneObject& chip) const
{
    if (IndexIn(drag_drop_ObjList_L, chip) >= 0)
        return ScreenLayout::Landscape;
    if (IndexIn(drag_drop_ObjList_P, chip) >= 0)
        return ScreenLayout::Portrait;
    // Reached by a chip in neither list. Twin then finds no index and returns null, so such a chip
    // is moved alone.
    return ScreenShape::Visible();
}

SceneObject* FillInBlanksChips::Twin(const SceneObject& chip, ScreenLayout layout) const
{
    const bool landscape = layout == ScreenLayout::Landscape;
    const Objects& own = landscape ? drag_drop_ObjList_L : drag_drop_ObjList_P;
    // Holds only while both chip lists have the same length and order, so a chip must be added to
    // or removed from both.
    return At(landscape ? drag_drop_ObjList_P : drag_drop_ObjList_L, IndexIn(own, chip));
}

SceneObject* FillInBlanksChips::TwinBlock(const SceneObject& block, ScreenLayout layout) const
{
    const bool landscape = layout == ScreenLayout::Landscape;
    const SceneObject* line = block.Parent();
    if (!line)
        return nullptr;
    const Handle<SceneObject> lines[2][3] {{letterContainerL1, letterContainerL2, letterContainerL3}, {letterContainerP1, letterContainerP2, letterContainerP3}};
    for (int number = 0; number < 3; ++number)
        if (lines[landscape ? 0 : 1][number].Get() == line) {
            SceneObject* other = lines[landscape ? 1 : 0][number].Get();
            // Both layouts break lines by the same width rule, so equal line and sibling place
            // mean the same blank. An extra child put in one layout's line would shift the match.
            return other ? other->Child(static_cast<std::size_t>(block.SiblingIndex())) : nullptr;
        }
    return nullptr;
}

void FillInBlanksChips::GoHome(SceneObject& chip, ScreenLayout layout)
{
    SceneObject* options = Of(layout).options;
    auto* script = chip.GetComponent<DragDropScript>();
    if (!options || !script)
        return;
    // The parent changes first, since the home position is measured in the options container.
    chip.SetParent(options);
    chip.Rect().SetLocalPosition(script->originPosOnOptionArea);
    script->isAlreadyPlacedOn_BlankPos = false;
}

void FillInBlanksChips::Place(SceneObject& chip, SceneObject& block)
{
    // Being the block's child is what marks the blank as taken: a tap looks at the child count, a
    // drop and the check at child 0.
    chip.SetParent(&block);
    chip.Rect().SetLocalPosition({0, 0});
    if (auto* script = chip.GetComponent<DragDropScript>())
        script->isAlreadyPlacedOn_BlankPos = true;
}

void FillInBlanksChips::OptionBtnPress_FillInBlank_MCQ(SceneObject& dragObj)
{
    const ScreenLayout layout = LayoutOfChip(dragObj);
    SceneObject* twin = Twin(dragObj, layout);
    DragDropScript* script = ScriptOf(&dragObj);
    if (!script)
        return;
    if (script->isAlreadyPlacedOn_BlankPos) {
        GoHome(dragObj, layout);
        if (twin)
            GoHome(*twin, OtherLayout(layout));
        return;
    }
    // With no empty blank left the loop runs out and the tap changes nothing.
    for (const Handle<SceneObject>& handle : Of(layout).blanks) {
        SceneObject* block = handle.Get();
        if (!block || block->ChildCount() > 0)
            continue;
        SceneObject* twinBlock = TwinBlock(*block, layout);
        Place(dragObj, *block);
        if (twin && twinBlock)
            Place(*twin, *twinBlock);
        return;
    }
}

void FillInBlanksChips::PlaceTheDragObj_in_ProperPlace(SceneObject& dragObj, Vec2 pointer)
{
    const ScreenLayout layout = LayoutOfChip(dragObj);
    SceneObject* twin = Twin(dragObj, layout);
    SceneObject* target = nullptr;
    for (const Handle<SceneObject>& handle : Of(layout).blanks)
        if (SceneObject* block = handle.Get(); block && WorldFrame::Of(*block).rect.Contains(pointer)) {
            target = block;
            break;
        }
    if (!target) {
        GoHome(dragObj, layout);
        if (twin)
            GoHome(*twin, OtherLayout(layout));
        return;
    }
    SceneObject* twinTarget = TwinBlock(*target, layout);
    // The chip already there leaves first, so the dropped one becomes child 0 and a blank holds
    // one chip. Dropping a chip on the blank it is already in just centres it again.
    if (SceneObject* held = target->Child(0); held && held != &dragObj)
        GoHome(*held, layout);
    Place(dragObj, *target);
    // The other layout frees its own block in the same way, which keeps both showing the same
    // answer.
    if (twin && twinTarget) {
        if (SceneObject* held = twinTarget->Child(0); held && held != twin)
            GoHome(*held, OtherLayout(layout));
        Place(*twin, *twinTarget);
    }
}

void FillInBlanksChips::FillInBlank_MCQ_SubmitBtnClick(const std::shared_ptr<const CardObj>& obj)
{
    ExerciseHost* host = Host();
    if (!host || !obj)
        return;
    const std::string id = TextOrEmpty(obj->cardId);
    // Judging stops at the first blank that settles it: an empty one ends the check with nothing
    // reported, a wrong chip reports at once without looking at the blanks after it.
    for (const Handle<SceneObject>& handle : blankBlockObj_ForFillInBlank_MCQ_ListL) {
        SceneObject* block = handle.Get();
        SceneObject* chip = block ? block->Child(0) : nullptr;
        if (!chip)
            return; // an empty blank: nothing is judged yet
        auto* pos = block->GetComponent<BlankPos>();
        DragDropScript* script = ScriptOf(chip);
        // A chip sent without a position (0) fits no blank.
        if (!pos || !script || script->position == 0 || script->position != pos->blank_position) {
            host->RememberIncorrectPrompt(obj);
            host->currentIncorrectRespondsCard = nullptr;
            host->ExerciseFrameUpdateAPICall(false, id, id);
            return;
        }
    }
    // The sound plays only for a right answer, and only when the card's preview option contains an
    // "a"; an absent option counts as empty and stays silent.
    if (TextOrEmpty(obj->responce_preview_option).find('a') != std::string::npos)
        host->PlaySoundFromURLUpdated(TextOrEmpty(obj->soundPath), {});
    host->currentIncorrectRespondsCard = nullptr;
    host->ExerciseFrameUpdateAPICall(true, id, id);
}
