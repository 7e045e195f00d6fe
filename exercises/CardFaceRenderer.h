#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "exercises/CardFaceCode.h"
#include "exercises/ExerciseContent.h"

namespace engine {
class SceneObject;
}
class ExerciseHost;

// The three kinds of card face and who starts a card's sound by itself:
// a prompt face whenever its copy matches the orientation, a display face
// only for a card with a prompt list, an option or pair face never.
enum class FaceKind { Prompt, Display, Option };

// A panel face, or a button face (an option or pair button).
enum class FaceType { Panel, Button };

// Whether a panel face keeps a two-entry list with the sound code on its
// single layout (the multiple-choice prompt, the true/false faces, the
// recording prompt) or not (the anagram and fill-in prompts).
enum class SoundPairRule { Applies, DoesNotApply };

// Draws cards on card faces, the scene objects whose named children show a
// card's texts, image and sound button as its code list says. Sits on the
// screen's object beside its ExerciseHost, which loads the pictures and plays
// the sounds. A face has no state beyond its scene objects.
//
// Panel face: child 0 the single layout, child 1 the list layout, each with
// direct children "Text", "Text2", "Image" and "SoundBtn" (a button whose
// child 0 is its icon). Button face: a button named "<index>_Btn" in a single
// or a multiple container, with "Text", maybe "Text2", "Image", "SoundBtn".
class CardFaceRenderer : public engine::Component {
public:
    // -- The fillers: one code of a card into one child ------------------------
    // Prompt face: the question card of `exerciseObj`.
    void SetValueOnPromtObj(const ExerciseFrameObject& exerciseObj, engine::SceneObject& child, std::string_view promptType, bool isLandscape);
    // Display face: true/false faces, the anagram, fill-in and recording prompts.
    void SetValueOnDisplayObj(const CardObj& cardObj, engine::SceneObject& displayObj, std::string_view promptType, bool isLandscape);
    // Option or pair face: never starts a sound.
    void SetValueOnPromtObjForMatchPair(const CardObj& cardObj, engine::SceneObject& child, std::string_view promptType);
    // Hides the face panel `obj`, its children and its grandchildren.
    static void ResetBlockForTrueFalse(engine::SceneObject* obj);

    // -- Routing ----------------------------------------------------------------
    // The layout child of a panel face for `list`, shown; null when the panel lacks it.
    static engine::SceneObject* ChooseLayout(engine::SceneObject& panel, const CardFaceCodeList& list, SoundPairRule rule);
    // The button "<index>_Btn" of the single container (a list under two
    // characters) or the multiple one, shown; null (logged) when it is missing.
    static engine::SceneObject* ChooseButton(engine::SceneObject* single, engine::SceneObject* multiple, std::size_t index, const CardFaceCodeList& list);
    // Calls fill(child, code) for every code of `list` whose child `face` has,
    // after showing the child (a sound button with its icon). On a button
    // face, "e" of a list goes to "Text2" only when the face has one.
    template <class Filler>
    static void RouteCodes(engine::SceneObject& face, const CardFaceCodeList& list, FaceType type, Filler&& fill);

    // -- A whole face -------------------------------------------------------------
    // Chooses the layout of the panel face `panel` and routes `card`'s `list`
    // on it with the filler of `kind`.
    void FillPanelFace(engine::SceneObject& panel, const std::shared_ptr<const CardObj>& card, const CardFaceCodeList& list, FaceKind kind,
        SoundPairRule rule, bool isLandscape);
    // Routes `card`'s `list` on the button face `button` with the option filler.
    void FillButtonFace(engine::SceneObject& button, const CardObj& card, const CardFaceCodeList& list);

private:
    ExerciseHost* Host() const;
    // The one-code fill that all three fillers share.
    void Fill(const CardObj& card, engine::SceneObject& child, std::string_view code, FaceKind kind, bool isLandscape);
    // Whether the code routed is a list's only code or one of its entries.
    enum class CodeCount { Only, OneOfSeveral };
    static engine::SceneObject* ChildFor(engine::SceneObject& face, std::string_view entry, CodeCount count, FaceType type);
    static void ShowRouted(engine::SceneObject& child);
};

template <class Filler>
void CardFaceRenderer::RouteCodes(engine::SceneObject& face, const CardFaceCodeList& list, FaceType type, Filler&& fill)
{
    auto route = [&](std::string_view code, CodeCount count) {
        if (engine::SceneObject* child = ChildFor(face, code, count, type)) {
            ShowRouted(*child);
            fill(*child, code);
        }
    };
    if (list.IsSingleCode())
        route(list.Text(), CodeCount::Only);
    else
        list.EachEntry([&](std::string_view entry) { route(entry, CodeCount::OneOfSeveral); });
}
