/*
 * Runs an exercise in which a word is spelled by tapping its shuffled letters. Showing a question
 * fills the card face, builds one grid of letter buttons per screen layout from a single shuffle,
 * and binds the submit button to that question's word. A tap adds its letter to the typed text of
 * both layouts and disables the button and its copy in the other grid. Two lists keep the used
 * buttons in tap order, so backspace can undo the latest tap in both layouts. Submitting compares
 * the landscape text with the word and reports the result to the host.
 */
#include "exercises/AnagramExercise.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "exercises/LetterButton.h"
#include "foundation/ScreenShape.h"
#include "foundation/WendroCommon.h"

using namespace engine;

namespace {

constexpr const char* SubmitButton = "SubmitBtn";

// The word's characters, each a view into `word`.
std::vector<std::string_view> Letters(std::string_view word)
{
    std::vector<std::string_view> letters;
    // Steps by whole UTF-8 characters, so "éa" with a two-byte é gives views of 2 and 1 bytes. The
    // views are valid only while the storage behind `word` lives.
    for (std::size_t at = 0; at < word.size();) {
        const std::size_t next = Utf8Next(word, at);
        letters.push_back(word.substr(at, next - at));
        at = next;
    }
    return letters;
}

// Accepts null, so callers can pass the result of a handle's Get() unchecked.
LetterButton* LetterOf(SceneObject* object) { return object ? object->GetComponent<LetterButton>() : nullptr; }

void SetLetterEnabled(SceneObject* object, bool enabled)
{
    if (LetterButton* letter = LetterOf(object))
        if (engine::Button* button = letter->letterBtn.Get())
            button->SetInteractable(enabled);
}

// Drops `letter` from the end of the label's text (nothing when it does not end so).
void TakeBack(engine::Text* label, std::string_view letter)
{
    if (!label)
        return;
    const std::string& text = label->text.Get();
    // The comparison covers the whole letter, so a multi-byte character is removed entirely or not
    // at all. "cat" loses "t", but asking for "a" changes nothing.
    if (!letter.empty() && text.size() >= letter.size() && std::string_view(text).substr(text.size() - letter.size()) == letter)
        label->text = text.substr(0, text.size() - letter.size());
}

} // namespace

void AnagramExercise::Awake()
{
    ExerciseHost* host = Host();
    if (!host)
        return;
    // Both layouts share one handler, because taking a letter back updates both grids whichever
    // button was pressed.
    for (engine::Button* backspace : {host->letterBackspaceBtnL.Get(), host->letterBackspaceBtnP.Get()})
        if (backspace)
            backspace->OnClick.Subscribe(*this, &AnagramExercise::LetterBackspaceBtnClick);
}

void AnagramExercise::ShowQuestion(const std::shared_ptr<const ExerciseFrameObject>& frame)
{
    ExerciseHost* host = Host();
    if (!host || !frame)
        return;
    for (const bool landscape : {true, false}) {
        SceneObject* panel = (landscape ? host->anagramPanelL : host->anagramPanelP).Get();
        if (!panel)
            continue;
        panel->SetActive(true);
        // The panel's children are found by position: 1 is the card face and 2 the answer area.
        // Reordering them in the scene breaks the exercise.
        if (panel->Child(1) && panel->Child(2))
            DisplayPanel_of_Anagram_Setup(*panel->Child(1), frame, *panel->Child(2), landscape);
    }
}

void AnagramExercise::DisplayPanel_of_Anagram_Setup(
    SceneObject& facePanel, const std::shared_ptr<const ExerciseFrameObject>& frame, SceneObject& answerPanel, bool isLandscape)
{
    ExerciseHost* host = Host();
    CardFaceRenderer* faces = Faces();
    if (!host || !faces || !frame)
        return;
    facePanel.SetActive(false);
    CardFaceRenderer::ResetBlockForTrueFalse(&facePanel);
    facePanel.SetActive(true);
    const std::shared_ptr<const CardObj>& card = frame->questionCardObj;
    if (!card)
        return;
    faces->FillPanelFace(facePanel, card, CardFaceCodeList(TextOrEmpty(card->prompt_preview_option)), FaceKind::Display, SoundPairRule::DoesNotApply, isLandscape);

    const ExerciseDetailsObject* exercise = host->ExerciseOnScreen();
    const std::string_view responsetype = exercise ? std::string_view(TextOrEmpty(exercise->responsetype)) : std::string_view();
    const bool veyari = responsetype == CardFaceCode::faceTargetText;
    // The response type chooses which of the card's texts must be spelled. With any other type the
    // face stays filled, but the answer area and its submit button are left as they were.
    if (!veyari && responsetype != CardFaceCode::faceEnglishText)
        return;
    answerPanel.SetActive(true);
    for (std::size_t i = 0; i < answerPanel.ChildCount(); ++i)
        host->SetActiveRecursively(*answerPanel.Child(i), true);
    const std::string word = TextOrEmpty(veyari ? card->veyariText : card->englishText);
    // This rebuilds the grids of both layouts, not just this panel's. When both panels are set up
    // for a question, the letters of the second call are the ones that stay.
    AnagramLetterBtnSetup(word);
    // The typed text must be emptied along with the new grids, since taps append to it and submit
    // reads it.
    for (const Handle<engine::Text>& typed : {host->typeTextL, host->typeTextP})
        if (engine::Text* label = typed.Get())
            label->text = std::string();
    SceneObject* submit = answerPanel.FindChild(SubmitButton);
    engine::Button* control = submit ? submit->GetComponent<engine::Button>() : nullptr;
    if (!control) {
        Log::Warning("AnagramExercise: " + answerPanel.Path() + " has no " + SubmitButton);
        return;
    }
    // The panel is reused between questions. Without the clear, an earlier question's handler
    // would also run and judge the answer against its own word.
    control->OnClick.Clear();
    // The word and the card pointer are captured by value, so they remain valid after this call
    // and the frame are gone.
    control->OnClick.Subscribe(*this, Bind(this, [word, card](AnagramExercise& self) { self.AnagramSubmitBtnClick(word, card); }));
}

void AnagramExercise::AnagramLetterBtnSetup(std::string_view word)
{
    ExerciseHost* host = Host();
    if (!host)
        return;
    // The lists refer to buttons of the previous grids, which are about to be destroyed.
    typeLetter_GameObjListL.clear();
    typeLetter_GameObjListP.clear();
    // Shuffled once for both layouts, so that a given index is the same letter in each grid;
    // LetterBtnClick pairs the copies by it. The string must outlive `letters`, which only views
    // it.
    const std::string shuffled = WendroCommon::ShuffleString(word);
    const std::vector<std::string_view> letters = Letters(shuffled);
    Engine::ConstructionScope scope(Engine::Current());
    for (const ScreenLayout layout : {ScreenLayout::Landscape, ScreenLayout::Portrait})
        if (SceneObject* content = (layout == ScreenLayout::Landscape ? host->letterBtnScrollViewContentL : host->letterBtnScrollViewContentP).Get())
            BuildGrid(*content, letters, layout);
}

void AnagramExercise::BuildGrid(SceneObject& content, const std::vector<std::string_view>& letters, ScreenLayout layout)
{
    // The buttons of an earlier build go at the end of the frame; until then
    // they are hidden and passed over.
    for (std::size_t i = 0; i < content.ChildCount(); ++i) {
        SceneObject* old = content.Child(i);
        if (old->IsDestroyPending())
            continue;
        old->SetActive(false);
        SceneObject::Destroy(old);
    }
    const ExerciseHost* host = Host();
    const SceneObject* prefab = host ? host->letterBtnPrefab.Get() : nullptr;
    if (!prefab) {
        Log::Warning("AnagramExercise: the scene has no letter button template");
        return;
    }
    const int n = static_cast<int>(letters.size());
    // Rounds up so that a partly filled last row counts: 12 letters at 5 per row would give (12 +
    // 4) / 5 = 3. An empty word gives no rows and leaves the content's size alone.
    const int rows = (n + LettersPerRow - 1) / LettersPerRow;
    for (int r = 0; r < rows; ++r) {
        // Grows with each row, ending at RowHeight times the number of rows.
        content.Rect().SetSizeDelta({0, RowHeight * static_cast<float>(r + 1)});
        for (int c = 0; c < LettersPerRow; ++c) {
            const int k = r * LettersPerRow + c;
            if (k >= n)
                break;
            SceneObject& object = CopyOf(*prefab, &content);
            object.Rect().SetLocalPosition(LetterPosition(k, layout));
            const std::string letter(letters[static_cast<std::size_t>(k)]);
            if (SceneObject* text = object.FindChild("Text"))
                if (auto* label = text->GetComponent<engine::Text>())
                    label->text = letter;
            auto* item = object.GetComponent<LetterButton>();
            // The template may already carry the component; it is added only when missing, so each
            // button has one to hold its letter and index.
            if (!item)
                item = &object.AddComponent<LetterButton>();
            item->letter = letter;
            item->index = k;
            item->letterBtn = object.GetComponent<engine::Button>();
            if (engine::Button* button = item->letterBtn.Get()) {
                button->OnClick.Clear();
                // The handler keeps a handle instead of a reference and checks it at the tap,
                // because the button may have been destroyed by then.
                button->OnClick.Subscribe(*this, Bind(this, [tapped = Handle<SceneObject>(&object)](AnagramExercise& self) {
                    if (SceneObject* b = tapped.Get())
                        self.LetterBtnClick(*b);
                }));
            }
        }
    }
}

Vec2 AnagramExercise::LetterPosition(int k, ScreenLayout layout)
{
    const float column = static_cast<float>(k % LettersPerRow);
    const float row = static_cast<float>(k / LettersPerRow);
    // Column 2 of the first row lands at (5, -30) in landscape and (0, -30) in portrait. Each
    // further row lies RowHeight lower.
    return layout == ScreenLayout::Landscape ? Vec2 {-105 + 55 * column, -30 - RowHeight * row} : Vec2 {-100 + 50 * column, -30 - RowHeight * row};
}

void AnagramExercise::LetterBtnClick(SceneObject& letterButton)
{
    ExerciseHost* host = Host();
    LetterButton* tapped = LetterOf(&letterButton);
    if (!host || !tapped)
        return;
    // Disabled at once, so each button supplies its letter only once until backspace gives it
    // back.
    SetLetterEnabled(&letterButton, false);
    // The screen's shape tells which grid was tapped. The tapped button goes into that layout's
    // list and its copy into the other, which keeps the two lists in step.
    const bool wide = ScreenShape::IsWide();
    (wide ? typeLetter_GameObjListL : typeLetter_GameObjListP).emplace_back(&letterButton);
    auto& copies = wide ? typeLetter_GameObjListP : typeLetter_GameObjListL;
    if (SceneObject* other = (wide ? host->letterBtnScrollViewContentP : host->letterBtnScrollViewContentL).Get())
        for (std::size_t i = 0; i < other->ChildCount(); ++i) {
            SceneObject* child = other->Child(i);
            // Buttons waiting to be destroyed are still children and can carry the same index as a
            // new one, so they are passed over.
            const LetterButton* copy = child->IsDestroyPending() ? nullptr : LetterOf(child);
            if (copy && copy->index == tapped->index) {
                SetLetterEnabled(child, false);
                copies.emplace_back(child);
            }
        }
    engine::Text* typedL = host->typeTextL.Get();
    // The landscape text is the one built upon; the portrait label is overwritten with the result,
    // so the two stay equal.
    const std::string typed = (typedL ? typedL->text.Get() : std::string()) + tapped->letter;
    if (typedL)
        typedL->text = typed;
    if (engine::Text* typedP = host->typeTextP.Get())
        typedP->text = typed;
}

void AnagramExercise::LetterBackspaceBtnClick()
{
    ExerciseHost* host = Host();
    if (!host || typeLetter_GameObjListL.empty())
        return;
    // Both answers lose the letter taken back, a character of several bytes whole.
    const Handle<SceneObject> last = typeLetter_GameObjListL.back();
    // The handle was copied out first, as the button is still needed after its entry is removed.
    typeLetter_GameObjListL.pop_back();
    SetLetterEnabled(last.Get(), true);
    const LetterButton* letter = LetterOf(last.Get());
    // If the button no longer exists the letter is empty, and TakeBack then leaves both labels
    // unchanged.
    const std::string taken = letter ? letter->letter : std::string();
    TakeBack(host->typeTextL.Get(), taken);
    // Checked separately because this list can be shorter: a tap adds a copy only when the other
    // grid has a button with the same index.
    if (!typeLetter_GameObjListP.empty()) {
        SetLetterEnabled(typeLetter_GameObjListP.back().Get(), true);
        typeLetter_GameObjListP.pop_back();
    }
    TakeBack(host->typeTextP.Get(), taken);
}

void AnagramExercise::AnagramSubmitBtnClick(const std::string& correctWord, const std::shared_ptr<const CardObj>& card)
{
    ExerciseHost* host = Host();
    if (!host || !card)
        return;
    const engine::Text* typed = host->typeTextL.Get();
    // The match is exact, byte for byte, so a difference in case counts as wrong.
    const bool right = (typed ? typed->text.Get() : std::string()) == correctWord;
    host->currentIncorrectRespondsCard = nullptr;
    const std::string& id = TextOrEmpty(card->cardId);
    if (right) {
        // The card's sound plays only after a right answer, and only when its response options
        // mention sound.
        if (CardFaceCodeList(TextOrEmpty(card->responce_preview_option)).Mentions(CardFaceCode::faceSound))
            host->PlaySoundFromURLUpdated(TextOrEmpty(card->soundPath), nullptr);
        host->ExerciseFrameUpdateAPICall(true, id, id);
        return;
    }
    // The card is remembered before the wrong answer is reported, so the host already has it when
    // the update call starts.
    host->RememberIncorrectPrompt(card);
    host->ExerciseFrameUpdateAPICall(false, id, id);
}
