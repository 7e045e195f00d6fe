// The lesson screen's frames: one LessonFrameObject on both layouts, each of
// its blocks filled into the template its content asks for.
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/media/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "players/lesson/LessonBlockTemplates.h"
#include "players/lesson/LessonLearningController.h"
#include "players/lesson/LessonPlayer.h"
#include "players/lesson/LessonSounds.h"
#include "players/lesson/RichTextSizes.h"

using namespace engine;

namespace {

// A missing flag counts as no, and so does any value other than a capital "Y".
bool Yes(const OptionalText& flag) { return flag && *flag == "Y"; }

// The child of a template, shown; null when the template lacks it.
SceneObject* ShowPart(SceneObject& blockTemplate, std::string_view name)
{
    SceneObject* part = blockTemplate.FindChild(name);
    if (part)
        part->SetActive(true);
    return part;
}

// The part is switched on even when it carries no Text component; the caller then gets null and
// writes nothing.
Text* ShowText(SceneObject& blockTemplate, std::string_view name)
{
    SceneObject* part = ShowPart(blockTemplate, name);
    return part ? part->GetComponent<Text>() : nullptr;
}

} // namespace

void LessonPlayer::DisplayLessonFrame_From_FrameList(const RecordList<LessonFrameObject>& _lessonFrameList, int lessonFrameIndex)
{
    // An index outside the list returns before anything is touched, so the frame on screen, its
    // sounds and the current index stay as they were.
    if (lessonFrameIndex < 0 || lessonFrameIndex >= static_cast<int>(_lessonFrameList.size()))
        return;
    // Holding a shared pointer by value keeps the frame alive to the end of this method, even if
    // the list lets go of it meanwhile.
    const std::shared_ptr<const LessonFrameObject> frame = _lessonFrameList[static_cast<std::size_t>(lessonFrameIndex)];
    // Must come before the frame's sound and the block sounds are queued below, or it would drop
    // them too.
    sounds->EmptyQueue();
    for (const Handle<SceneObject>& panel : {lessonDiplayPanelL, lessonDiplayPanelP})
        if (panel)
            panel->SetActive(true);
    for (const Handle<SceneObject>& panel : {exerciseDiplayPanelL, exerciseDiplayPanelP})
        if (panel)
            panel->SetActive(false);

    currentLessonFrameIndex = lessonFrameIndex;
    SetNavigation(Navigation::Shown);
    if (lessonFrameIndex == 0)
        for (const Handle<Button>& previous : {previousBtnL, previousBtnP})
            if (previous)
                previous->SetInteractable(false);

    // SetupBlockDisplay only switches on what the new blocks need, so the blocks of the previous
    // frame have to be cleared first.
    DeactiveAllLessonBlock();
    // The frame's own sound is queued ahead of the blocks, whose sounds are registered while their
    // templates are filled.
    if (frame->frameAudioUrl && LessonSounds::SoundFileOf(*frame->frameAudioUrl)) {
        sounds->DownloadSound(*frame->frameAudioUrl);
        sounds->QueueFrameSound(*frame->frameAudioUrl);
    }

    const RecordList<LessonFrameBlockObj>& blocks = frame->LessonFrameBlockList;
    const std::int32_t count = frame->number_of_block;
    // The first index is the block count less one, the second the layout: a frame of two blocks
    // uses containers[1], and its blocks go to slots 0 and 1 there.
    const Handle<SceneObject> containers[3][2]
        = {{One_Block_ContainerL, One_Block_ContainerP}, {Two_Block_ContainerL, Two_Block_ContainerP}, {Three_Block_ContainerL, Three_Block_ContainerP}};
    // Another count, or fewer blocks than it says, shows no block.
    if (count >= 1 && count <= 3 && blocks.size() >= static_cast<std::size_t>(count))
        for (int b = 0; b < count; ++b)
            SetupBlockDisplay(*blocks[static_cast<std::size_t>(b)], containers[count - 1][0].Get(), containers[count - 1][1].Get(), b);

    // Started only now, when the frame's sound and those of its blocks have been handed to the
    // queue.
    sounds->LessonAudioPlayAutomatically();
    LessonFrameCompleteAPICall();
}

void LessonPlayer::DeactiveAllLessonBlock()
{
    for (const Handle<SceneObject>& container :
        {Three_Block_ContainerL, Three_Block_ContainerP, Two_Block_ContainerL, Two_Block_ContainerP, One_Block_ContainerL, One_Block_ContainerP})
        DeactiveBlock(container.Get());
}

std::string_view LessonPlayer::GetLessonBlockChildObjectName(std::string_view displayblockContent)
{
    return LessonBlockTemplates::TemplateFor(displayblockContent);
}

// Shows one block in both layouts. The block's index picks the slot in each container and its
// content picks the template in that slot. A layout that lacks the container, slot or template is
// skipped without affecting the other.
void LessonPlayer::SetupBlockDisplay(const LessonFrameBlockObj& blockObj, SceneObject* blockContainerL, SceneObject* blockContainerP, int blockIndex)
{
    const std::size_t slotIndex = static_cast<std::size_t>(blockIndex);
    for (SceneObject* container : {blockContainerL, blockContainerP})
        if (container) {
            container->SetActive(true);
            if (SceneObject* slot = container->Child(slotIndex))
                slot->SetActive(true);
        }
    // TemplateCode returns a temporary string, but the view does not refer to it: it points into
    // the template table, so it can be used below.
    const std::string_view name = GetLessonBlockChildObjectName(LessonBlockTemplates::TemplateCode(blockObj));
    // The landscape copy first: its sound button is the first one a queue entry takes.
    for (SceneObject* container : {blockContainerL, blockContainerP}) {
        SceneObject* slot = container ? container->Child(slotIndex) : nullptr;
        if (SceneObject* blockTemplate = slot ? slot->FindChild(name) : nullptr) {
            blockTemplate->SetActive(true);
            FillBlockTemplate(blockObj, *blockTemplate, container == blockContainerL ? ScreenLayout::Landscape : ScreenLayout::Portrait);
        }
    }
}

void LessonPlayer::FillBlockTemplate(const LessonFrameBlockObj& blockObj, SceneObject& blockTemplate, ScreenLayout copy)
{
    using namespace LessonBlockTemplates;
    // A template can have more parts than the block fills, so all start hidden and only filled
    // ones are shown. The code "IT", for instance, takes "Img_S_T_Block_Prefab", whose sound
    // button stays hidden.
    for (std::size_t i = 0; i < blockTemplate.ChildCount(); ++i)
        blockTemplate.Child(i)->SetActive(false);
    LessonLearningController* controller = Controller();
    auto showPicture = [&](const OptionalText& address) {
        SceneObject* part = ShowPart(blockTemplate, ImageChild);
        Image* image = part ? part->GetComponent<Image>() : nullptr;
        if (!image)
            return;
        // Removes the picture of an earlier block, which would otherwise remain when there is no
        // controller to set a new one.
        image->SetSprite(nullptr);
        if (controller)
            controller->LessonImageSet(image, TextOrEmpty(address));
    };

    // The card's parts, as its flags say (for a block of any type).
    if (const CardObj* card = blockObj.cardObj.get()) {
        if (Yes(blockObj.is_card_image) && card->imagePath)
            showPicture(card->imagePath);
        if (Yes(blockObj.is_card_audio) && card->soundPath)
            ShowSoundButton(blockTemplate, *card->soundPath, copy);
        if (Yes(blockObj.is_card_veyari))
            if (Text* text = ShowText(blockTemplate, TextChild))
                text->text = TextOrEmpty(card->veyariText);
        // With both languages the English line goes to "Text2" and leaves the first line alone. In
        // a template with a single line, as for the code "T", it goes to "Text".
        if (Yes(blockObj.is_card_english))
            if (Text* text = ShowText(blockTemplate, blockTemplate.FindChild(Text2Child) ? Text2Child : TextChild))
                text->text = TextOrEmpty(card->englishText);
    }

    // The block's own content, by its type.
    const std::string& type = TextOrEmpty(blockObj.type);
    // Runs after the card's parts, so the block's own content wins where both use the same child:
    // custom_html replaces a card text already put in "Text".
    if (type == "html") {
        if (Text* text = ShowText(blockTemplate, TextChild))
            ShowRichText(*text, TextOrEmpty(blockObj.custom_html));
    } else if (type == "image") {
        showPicture(blockObj.imageUrl);
    } else if (type == "audio") {
        if (blockObj.audioUrl)
            ShowSoundButton(blockTemplate, *blockObj.audioUrl, copy);
    }
}

void LessonPlayer::ShowSoundButton(SceneObject& blockTemplate, const std::string& soundPath, ScreenLayout copy)
{
    if (AudioSource* player = objAudioPlay.Get())
        player->SetClip(nullptr); // a sound that plays stops
    SceneObject* part = blockTemplate.FindChild(LessonBlockTemplates::AudioButtonChild);
    Button* button = part ? part->GetComponent<Button>() : nullptr;
    // A button shows only with a sound it can play.
    if (!button || !LessonSounds::SoundFileOf(soundPath))
        return;
    part->SetActive(true);
    sounds->DownloadSound(soundPath);
    // The templates are reused from frame to frame, so without this a tap would also run the
    // handlers of sounds shown earlier.
    button->OnClick.Clear();
    // The path is captured by copy because the tap comes long after the reference passed in may
    // have ended.
    button->OnClick.Subscribe(
        Bind(this, [soundPath, tapped = Handle<Button>(button)](LessonPlayer& screen) { screen.PlaySoundFromURLUpdated(soundPath, tapped); }));
    // Each layout's copy of the button registers separately, so a block present in both layouts
    // registers its sound twice, landscape first.
    sounds->RegisterInQueue(soundPath, *button, copy);
}

// Text without size tags is shown as it is. Otherwise the text appears at once without them, and a
// task puts the scaled sizes back when the fitted font size is known.
void LessonPlayer::ShowRichText(Text& text, const std::string& html)
{
    if (!RichTextSizes::HasSizeTags(html)) {
        text.text = html;
        return;
    }
    // Fitted without its sizes first; the sizes then grow with the fitted text.
    text.text = RichTextSizes::WithoutSizeTags(html);
    Log::Debug(text.text.Get());
    // The text just set is passed along as well, so that the task can tell whether the label still
    // shows it.
    StartTask(FitRichTextSizes(&text, html, text.text));
}

// The strings are taken by value because the task goes on over later frames, when the caller's
// strings may no longer exist.
Task LessonPlayer::FitRichTextSizes(Handle<Text> text, std::string html, std::string shown)
{
    int fitted = 0;
    for (;;) {
        // Looked up anew on every pass, since the label can be destroyed while the task waits for
        // the next frame.
        Text* label = text.Get();
        if (!label || label->text != shown)
            co_return; // the label shows something else now
        // Zero or less means there is no drawn size to use yet, so the task tries again a frame
        // later.
        fitted = label->DrawnFontSize();
        if (fitted > 0)
            break;
        co_await NextFrame {};
    }
    Log::Debug("size: " + std::to_string(fitted));
    // Starts from the html passed in, which still has the size tags that the shown text has lost.
    std::string adjusted = RichTextSizes::Scaled(html, RichTextSizes::Factor(fitted));
    Log::Debug("size adjusted text: " + adjusted);
    // Nothing is awaited since the label was last checked, so the handle needs no second check
    // here.
    text->text = std::move(adjusted);
}
