/*
 * Puts a card's texts, picture and sound onto scene objects. A whole-face call goes through
 * RouteCodes, which finds the child for each code, shows it and hands it to Fill, where the value
 * is written; the face's FaceLayout, if it has one, arranges the children last, once their
 * contents are set. Routing only shows children and never hides one, so what an earlier card left
 * visible stays until something such as ResetBlockForTrueFalse hides it.
 */
#include "exercises/CardFaceRenderer.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "exercises/ExerciseHost.h"
#include "exercises/FaceLayout.h"
#include "foundation/ScreenShape.h"

using namespace engine;
namespace Code = CardFaceCode;

ExerciseHost* CardFaceRenderer::Host() const { return GetComponent<ExerciseHost>(); }

void CardFaceRenderer::SetValueOnPromtObj(const ExerciseFrameObject& exerciseObj, SceneObject& child, std::string_view promptType, bool isLandscape)
{
    if (exerciseObj.questionCardObj)
        Fill(*exerciseObj.questionCardObj, child, promptType, FaceKind::Prompt, isLandscape);
}

void CardFaceRenderer::SetValueOnDisplayObj(const CardObj& cardObj, SceneObject& displayObj, std::string_view promptType, bool isLandscape)
{
    Fill(cardObj, displayObj, promptType, FaceKind::Display, isLandscape);
}

void CardFaceRenderer::SetValueOnPromtObjForMatchPair(const CardObj& cardObj, SceneObject& child, std::string_view promptType)
{
    // An option face starts no sound, so either layout's copy will do.
    Fill(cardObj, child, promptType, FaceKind::Option, false);
}

void CardFaceRenderer::ResetBlockForTrueFalse(SceneObject* obj)
{
    if (!obj)
        return;
    // Each level is switched off by itself, so showing the panel and a layout again brings back no
    // old child until a code is routed to it.
    for (std::size_t i = 0; i < obj->ChildCount(); ++i) {
        SceneObject& child = *obj->Child(i);
        for (std::size_t j = 0; j < child.ChildCount(); ++j)
            child.Child(j)->SetActive(false);
        child.SetActive(false);
    }
    obj->SetActive(false);
}

SceneObject* CardFaceRenderer::ChooseLayout(SceneObject& panel, const CardFaceCodeList& list, SoundPairRule rule)
{
    // "l" or an empty list takes child 0 and "l,e" child 1; "i,a" goes back to child 0 where the
    // sound pair rule applies.
    std::size_t index = list.Length() > 1 ? 1 : 0;
    if (rule == SoundPairRule::Applies && list.IsSoundPair())
        index = 0;
    SceneObject* layout = panel.Child(index);
    if (!layout) {
        Log::Warning("CardFaceRenderer: " + panel.Path() + " has no layout child " + std::to_string(index));
        return nullptr;
    }
    layout->SetActive(true);
    return layout;
}

SceneObject* CardFaceRenderer::ChooseButton(SceneObject* single, SceneObject* multiple, std::size_t index, const CardFaceCodeList& list)
{
    // Sound pairs get no exception here: "l,a" is three characters long and takes the multiple
    // container.
    SceneObject* container = list.Length() < 2 ? single : multiple;
    const std::string name = std::to_string(index) + "_Btn";
    SceneObject* button = container ? container->FindChild(name) : nullptr;
    if (!button) {
        Log::Warning("CardFaceRenderer: no button " + name + (container ? " in " + container->Path() : std::string(" (no container)")) + "; the card is left out");
        return nullptr;
    }
    button->SetActive(true);
    return button;
}

SceneObject* CardFaceRenderer::ChildFor(SceneObject& face, std::string_view entry, CodeCount count, FaceType type)
{
    if (entry == Code::faceTargetText || entry == Code::faceHtmlText)
        return face.FindChild(Code::TextChild);
    if (entry == Code::faceEnglishText) {
        if (count == CodeCount::Only)
            return face.FindChild(Code::TextChild);
        // In "l,e" the Veyari text already holds "Text". Without "Text2" a panel drops the
        // English, while a button writes it to "Text" too, where the later entry of the list
        // stays.
        if (SceneObject* second = face.FindChild(Code::Text2Child); second || type == FaceType::Panel)
            return second;
        return face.FindChild(Code::TextChild);
    }
    if (entry == Code::faceImage)
        return face.FindChild(Code::ImageChild);
    if (entry == Code::faceSound)
        return face.FindChild(Code::SoundChild);
    // Unknown codes, such as " a" with its space or the empty entry in "l,,e", are skipped
    // silently.
    return nullptr;
}

void CardFaceRenderer::ShowRouted(SceneObject& child)
{
    child.SetActive(true);
    // The icon is hidden separately when the players clear their exercise areas, so showing the
    // button alone would not bring it back.
    if (child.Name() == Code::SoundChild && child.ChildCount() > 0)
        child.Child(0)->SetActive(true);
}

void CardFaceRenderer::FillPanelFace(
    SceneObject& panel, const std::shared_ptr<const CardObj>& card, const CardFaceCodeList& list, FaceKind kind, SoundPairRule rule, bool isLandscape)
{
    // The layout is shown before the card is checked, so a null card still leaves the layout
    // visible, with nothing routed.
    SceneObject* layout = ChooseLayout(panel, list, rule);
    if (!layout || !card)
        return;
    RouteCodes(*layout, list, FaceType::Panel, [&](SceneObject& child, std::string_view code) { Fill(*card, child, code, kind, isLandscape); });
    if (auto* arrangement = layout->GetComponent<FaceLayout>())
        arrangement->Arrange();
}

void CardFaceRenderer::FillButtonFace(SceneObject& button, const CardObj& card, const CardFaceCodeList& list)
{
    RouteCodes(button, list, FaceType::Button, [&](SceneObject& child, std::string_view code) { SetValueOnPromtObjForMatchPair(card, child, code); });
    if (auto* arrangement = button.GetComponent<FaceLayout>())
        arrangement->Arrange();
}

void CardFaceRenderer::Fill(const CardObj& card, SceneObject& child, std::string_view code, FaceKind kind, bool isLandscape)
{
    // Texts need no host; without one an image is only cleared and a sound code does nothing.
    ExerciseHost* host = Host();
    if (code == Code::faceTargetText || code == Code::faceEnglishText || code == Code::faceHtmlText) {
        const OptionalText& text = code == Code::faceTargetText ? card.veyariText : code == Code::faceEnglishText ? card.englishText : card.htmlText;
        // An absent text is written as the empty one, so a reused label does not keep an earlier
        // card's words.
        if (auto* label = child.GetComponent<engine::Text>())
            label->text = TextOrEmpty(text);
        return;
    }
    if (code == Code::faceImage) {
        auto* image = child.GetComponent<engine::Image>();
        if (!image)
            return;
        // Cleared first, so that the previous picture does not remain when this card has none.
        image->sprite = nullptr;
        if (const std::string& address = TextOrEmpty(card.imagePath); !address.empty() && host)
            host->LessonImageSet(image, address);
        return;
    }
    if (code != Code::faceSound || !host)
        return;
    if (AudioSource* player = host->objAudioPlay.Get())
        player->SetClip(nullptr);
    const std::string& soundPath = TextOrEmpty(card.soundPath);
    if (!soundPath.empty())
        host->AudioDownloadAndSave(soundPath);
    auto* button = child.GetComponent<engine::Button>();
    if (!button)
        return;
    const Handle<engine::Button> handle(button);
    // Faces are refilled for other cards; without the clearing, one tap would also run the
    // handlers of earlier fills.
    button->OnClick.Clear();
    // The handler outlives this call, so it holds its own copy of the path instead of a reference
    // into the card.
    button->OnClick.Subscribe(*this, Bind(this, [soundPath, handle](CardFaceRenderer& self) {
        if (ExerciseHost* h = self.Host())
            h->PlaySoundFromURLUpdated(soundPath, handle);
    }));
    // The strict test: a square screen matches neither copy.
    const bool tests = kind == FaceKind::Prompt || (kind == FaceKind::Display && !TextOrEmpty(card.prompt_preview_option).empty());
    // When both copies of a question are filled, only the one fitting the screen starts the sound:
    // on a wide screen the landscape copy plays and the portrait copy stays quiet.
    const bool matches = isLandscape ? ScreenShape::IsWide() : ScreenShape::IsTall();
    if (tests && matches)
        host->PlaySoundFromURLUpdated(soundPath, handle);
}
