#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "exercises/ExerciseComponent.h"

namespace engine {
class SceneObject;
}

// A match-the-pair question ("match-the-pair"): a column of up to six prompt
// cards and a column of up to six response cards. One prompt at a time is
// focused (its image in the host's `enableColor`, both copies); each tap on
// a response is judged against it at once and reported to the host, whose
// popup follows; after the popup the host calls NextFrameHighlighted_InMatchPair,
// which closes the answered prompt and focuses the next open one. Every
// prompt gets one attempt. "Enabled" is a button's interactable flag.
//
// Its panel (one per layout): child 0 the prompt column, child 1 the
// response column, each with child 0 the single container (cards whose list
// has one character) and child 1 the multiple one, holding the item buttons
// "0_Btn" to "5_Btn" (button faces: "Text", "Text2", "Image", "SoundBtn").
class MatchPairExercise : public ExerciseComponent {
public:
    static constexpr const char* Type = "match-the-pair";
    // The item buttons of each container: further cards are left out.
    static constexpr std::size_t MaxPairs = 6;

    using ButtonList = std::vector<engine::Handle<engine::SceneObject>>;
    // The item buttons in use in each layout, in the order of the frame's lists.
    ButtonList promtObjList_ForMatchPairL;
    ButtonList promtObjList_ForMatchPairP;
    ButtonList responseObjList_ForMatchPairL;
    ButtonList responseObjList_ForMatchPairP;
    // The focused prompt's card; it stays set after its pair is answered
    // until the next prompt is focused. None before a frame's first prompt.
    std::shared_ptr<const CardObj> selectedPromtCard_ForMatchPair;
    engine::Handle<engine::SceneObject> selectedGameObj_ForMatchPairL;
    engine::Handle<engine::SceneObject> selectedGameObj_ForMatchPairP;

    // The dispatcher's row: both panels shown, the prompt column of the
    // layout off screen first, then the one on screen; the response columns
    // portrait first.
    void ShowQuestion(const std::shared_ptr<const ExerciseFrameObject>& frame);

    // Builds one prompt column and focuses its prompt 0.
    void FirstPanel_of_MatchPair_Setup(engine::SceneObject& column, const ExerciseFrameObject& frame, bool isLandscape);
    // Builds one response column.
    void SencondPanel_of_MatchPair_Setup(engine::SceneObject& column, const ExerciseFrameObject& frame, bool isLandscape);
    // Hides every item of `container` (and their faces), enables their
    // buttons and gives them `disableColor`, then hides the container.
    void ResetBlockForMatchPair(engine::SceneObject* container);
    // Draws `card`'s `codes` on the item button's face.
    void MatchThePairOptionSetup(engine::SceneObject& button, const CardObj& card, const CardFaceCodeList& codes);
    // Focuses a prompt (the tap handler of every prompt).
    void FocusObjOnBtnClick_OnPromt_MatchPair(engine::SceneObject& button, const std::shared_ptr<const CardObj>& card);
    // The first button of `list` whose MatchPairType has `cardId`; null (logged) when none has.
    static engine::SceneObject* FindSelectedGameObj_InPromptPanel_ForMatchPair(const ButtonList& list, std::string_view cardId);
    // Judges a tapped response (the tap handler of every response).
    void CheckingResultOnBtnClick(engine::SceneObject& button, const std::shared_ptr<const CardObj>& card);
    // After the answer's popup: closes the answered prompt and focuses the next open one.
    void NextFrameHighlighted_InMatchPair();

    // Whether a landscape prompt is still enabled: the host's test, after a
    // popup, between NextFrameHighlighted_InMatchPair and moving on.
    bool HasOpenPrompt() const;
    // The last judgement never reached the back end (its transfer failed, or
    // no token was held): the prompt and the response it closed open again
    // and the prompt stays focused, so its one attempt is not used up by an
    // answer nobody recorded.
    void AnswerNotReported();

private:
    // The prompt's code list by the screen's code source.
    CardFaceCodeList PromptCodes(const CardObj& card) const;
    // A response's code list by the screen's code source (its container and its sound).
    CardFaceCodeList ResponseCodes(const CardObj& card) const;
    // The id a judgement reports for the prompt, by `idsOnlyForCardType` and `pairPromptId`.
    static std::string ReportedPromptId(const ExerciseScreenOptions& options, const CardObj& prompt);
    // Shows the column and resets both its containers (shown again, their items hidden).
    void ResetColumn(engine::SceneObject& column);
    // The item button of `card` at `index` of `column`, shown and carrying its
    // MatchPairType; null when the column lacks it (the card is left out).
    engine::SceneObject* PrepareItem(engine::SceneObject& column, std::size_t index, const std::shared_ptr<const CardObj>& card, const CardFaceCodeList& codes);
    static void SetColor(engine::SceneObject* item, engine::Color color);
    static void SetEnabled(engine::SceneObject* item, bool enabled);

    // What the last judgement closed (both copies of its prompt, and of a
    // right response), until the next prompt is focused or the question changes.
    ButtonList m_closedByLastAnswer;
};
