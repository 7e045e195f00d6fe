// The lesson screen's frames: which template a block takes and what it shows,
// frames that show no block, rich-text sizes, and the frame walk.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "players/LessonContentModel.h"
#include "players/lesson/LessonBlockTemplates.h"
#include "players/lesson/RichTextSizes.h"
#include "tests/players/lesson/LessonScreen.h"

namespace {

using namespace lesson_test;
using engine::SceneObject;

// The table is checked as exact matches. "IT" shares the template of "IST", so a block with
// picture and text gets a sound button that has to be hidden later. The order of the letters
// counts: "TI" is not "IT", and like the empty code it falls back to the fullest template, the one
// "ISTT" takes.
TEST(LessonBlockTemplatesTest, EachContentCodeTakesItsTemplateAndTheTypeComesBeforeTheFlags)
{
    struct Case {
        const char* code;
        const char* name;
    };
    const Case table[] = {
        {"I", "Img_S0_T0_Block_Prefab"},
        {"S", "Img0_S_T0_Block_Prefab"},
        {"T", "Img0_S0_T_Block_Prefab"},
        {"IS", "Img_S_T0_Block_Prefab"},
        {"IT", "Img_S_T_Block_Prefab"},
        {"ST", "Img0_S_T_Block_Prefab"},
        {"TT", "Img0_S0_T_T_Block_Prefab"},
        {"IST", "Img_S_T_Block_Prefab"},
        {"STT", "Img0_S_T_T_Block_Prefab"},
        {"ITT", "Img_S_T_T_Block_Prefab"},
        {"ISTT", "Img_S_T_T_Block_Prefab"},
        {"", "Img_S_T_T_Block_Prefab"},
        {"TI", "Img_S_T_T_Block_Prefab"},
    };
    for (const Case& c : table)
        EXPECT_EQ(LessonPlayer::GetLessonBlockChildObjectName(c.code), c.name) << '"' << c.code << '"';

    LessonFrameBlockObj block;
    // With all four flags on, the flags alone spell "ISTT". An "audio" block that still yields "S"
    // therefore proves that the type is looked at first, while "card" and "video" have no code of
    // their own and fall back to the flags.
    block.is_card_image = block.is_card_audio = block.is_card_veyari = block.is_card_english = "Y";
    EXPECT_EQ(LessonBlockTemplates::FlagsCode(block), "ISTT");
    const std::pair<const char*, const char*> types[] = {{"audio", "S"}, {"image", "I"}, {"html", "T"}, {"card", "ISTT"}, {"video", "ISTT"}};
    for (const auto& [type, code] : types) {
        block.type = type;
        EXPECT_EQ(LessonBlockTemplates::TemplateCode(block), code) << type;
    }
    // Lower-case "y" takes the S away, the unset English flag takes one T, and with no type the
    // flags decide: "ISTT" shrinks to "IT".
    block.is_card_audio = "y"; // only "Y" counts
    block.is_card_english = std::nullopt;
    block.type = std::nullopt;
    EXPECT_EQ(LessonBlockTemplates::TemplateCode(block), "IT");
}

TEST(RichTextSizesTest, TheTagsComeOffAndTheSizesGrowByWholeStepsOfTheReference)
{
    // A bare "size=3" in running text is not a tag here, although Scaled further down does change
    // such numbers.
    EXPECT_FALSE(RichTextSizes::HasSizeTags("<b>plain</b> size=3"));
    EXPECT_TRUE(RichTextSizes::HasSizeTags("a <size=30>b</size>"));
    // Opening and closing size tags both go, on either side of a line break, while the bold tags
    // between them stay.
    EXPECT_EQ(RichTextSizes::WithoutSizeTags("<size=30><b>Sela</b></size>\nand <size=24>sela</size>"), "<b>Sela</b>\nand sela");
    // Only "<size=" with digits and ">" is a tag; the rest stays.
    EXPECT_EQ(RichTextSizes::WithoutSizeTags("<size=>a<size=x>b<size= 3>c</size"), "<size=>a<size=x>b<size= 3>c</size");

    // The factor is the fitted size divided by 20, rounded down and never below 1: 45 gives 2, 59
    // still gives 2, 60 gives 3, and 0 or 19 give 1. The pairs sit on both sides of each step to
    // catch rounding to the nearest.
    const std::pair<int, int> factors[] = {{0, 1}, {1, 1}, {19, 1}, {20, 1}, {39, 1}, {40, 2}, {45, 2}, {59, 2}, {60, 3}};
    for (const auto& [fitted, factor] : factors)
        EXPECT_EQ(RichTextSizes::Factor(fitted), factor) << fitted;

    struct Case {
        const char* html;
        int factor;
        const char* scaled;
    };
    // Each number after "size=" is multiplied on its own, so 30 and 24 with factor 3 become 90 and
    // 72. The limit is that of a signed 32-bit number: 1500000000 doubled would still fit an
    // unsigned one, yet it stays as written, and the 7 after it in the same text still becomes 14.
    const Case cases[] = {
        {"<size=30>Sela</size> vunai", 2, "<size=60>Sela</size> vunai"},
        {"<size=30>a</size><size=24>b</size>", 3, "<size=90>a</size><size=72>b</size>"},
        // After "size=" and any white space, in the text as well as in tags; leading zeros go.
        {"font size=  12 and size=\t007", 2, "font size=  24 and size=\t14"},
        {"size=x size= 5", 2, "size=x size= 10"},
        {"sizesize=4", 2, "sizesize=8"},
        // Numbers over 32 bits, or whose product would be, stay as written.
        {"<size=99999999999999999999>a</size>", 2, "<size=99999999999999999999>a</size>"},
        {"<size=4294967296>a</size>", 2, "<size=4294967296>a</size>"},
        {"<size=1500000000>a</size> <size=7>b</size>", 2, "<size=1500000000>a</size> <size=14>b</size>"},
        {"no sizes at all", 5, "no sizes at all"},
        {"size=", 2, "size="},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RichTextSizes::Scaled(c.html, c.factor), c.scaled) << c.html;
}

class LessonFramesTest : public ::testing::Test, public LessonScreen {
protected:
    engine::Text& TextOf(SceneObject* blockTemplate, const char* child) { return *blockTemplate->FindChild(child)->GetComponent<engine::Text>(); }
    bool Shows(SceneObject* blockTemplate, const char* child) { return blockTemplate->FindChild(child)->ActiveSelf(); }
    // Next, once the pictures a frame fetches no longer cover the screen with the loading panel.
    void Next()
    {
        ASSERT_TRUE(RunUntil([&] { return !Find("Canvas/LoadingPanel")->ActiveSelf(); }));
        const int frame = Screen().currentLessonFrameIndex;
        ASSERT_TRUE(Tap("Canvas/TopLayerL/NavigationL/NextBtnL"));
        RunFrames(1);
        ASSERT_EQ(Screen().currentLessonFrameIndex, frame + 1);
    }
};

TEST_F(LessonFramesTest, EachBlockShowsTheTemplateItsContentAsksForWithThePartsItsFlagsName)
{
    const json sela = Card(1, "sela", "sela", "hello");
    const json frames = json::array({
        // "IT": picture and Veyari text; the template's sound button stays hidden.
        Frame(101, 1, json::array({CardBlock(sela, "iv")})),
        // English alone on a template without "Text2": in "Text".
        Frame(102, 1, json::array({CardBlock(sela, "e")})),
        // The type comes before the flags; and a card block with no card shows no picture, queues nothing.
        Frame(103, 3,
            json::array({MediaBlock("audio", Media("audio/block-market.ogg"), "Y"), MediaBlock("image", Media("img/scene-market.png"), "Y"), CardBlock("", "ia")})),
        // Two declared, one given: no block, the frame's sound still queued and the frame reported.
        Frame(104, 2, json::array({CardBlock(sela, "ive")}), Media("audio/frame-station.ogg")),
        // A count outside 1 to 3.
        Frame(105, 4, json::array({CardBlock(sela, "v"), CardBlock(sela, "v"), CardBlock(sela, "v"), CardBlock(sela, "v")})),
    });
    Server().Script("Lessons/getLessons.json").Json(Lesson(frames));
    engine::ScopedLogCapture quiet;
    Open();
    ASSERT_TRUE(RunUntilLessonShown());

    for (const bool landscape : {true, false}) {
        SceneObject* t = ShownTemplate(1, 0, landscape);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Name(), "Img_S_T_Block_Prefab");
        EXPECT_TRUE(Shows(t, "Image"));
        EXPECT_TRUE(Shows(t, "Text"));
        EXPECT_FALSE(Shows(t, "AudioButton"));
        EXPECT_EQ(TextOf(t, "Text").text, "sela");
    }
    EXPECT_TRUE(Sounds().autoPlaySoundObjList.empty());

    Next();
    SceneObject* english = ShownTemplate(1, 0);
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->Name(), "Img0_S0_T_Block_Prefab");
    EXPECT_EQ(TextOf(english, "Text").text, "hello");

    Next();
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(ShownTemplate(3, i), nullptr) << i;
    EXPECT_EQ(ShownTemplate(3, 0)->Name(), "Img0_S_T0_Block_Prefab");
    EXPECT_TRUE(Shows(ShownTemplate(3, 0), "AudioButton"));
    EXPECT_EQ(ShownTemplate(3, 1)->Name(), "Img_S0_T0_Block_Prefab");
    EXPECT_TRUE(Shows(ShownTemplate(3, 1), "Image"));
    SceneObject* empty = ShownTemplate(3, 2);
    EXPECT_EQ(empty->Name(), "Img_S_T0_Block_Prefab");
    EXPECT_FALSE(Shows(empty, "Image"));
    EXPECT_FALSE(Shows(empty, "AudioButton"));
    ASSERT_EQ(Sounds().autoPlaySoundObjList.size(), 1u);
    EXPECT_EQ(Sounds().autoPlaySoundObjList[0].sound_url, Media("audio/block-market.ogg"));
    // Both copies of the block's button follow the sound.
    EXPECT_TRUE(Sounds().autoPlaySoundObjList[0].sound_btnL);
    EXPECT_TRUE(Sounds().autoPlaySoundObjList[0].sound_btnP);
    EXPECT_FALSE(Find("Canvas/LandscapePanel/lessonDiplayPanelL/One_Block_ContainerL")->ActiveSelf());

    for (const int frameId : {104, 105}) {
        Next();
        for (int count = 1; count <= 3; ++count)
            for (int i = 0; i < count; ++i)
                EXPECT_EQ(ShownTemplate(count, i), nullptr) << frameId;
        // Frame 104's own sound is queued all the same; frame 105 has none.
        EXPECT_EQ(Sounds().autoPlaySoundObjList.size(), frameId == 104 ? 1u : 0u);
        ASSERT_TRUE(RunUntilReported(frameId));
    }
}

TEST_F(LessonFramesTest, AFrameSoundQueuedWithoutBlocksAndPreviousDisabledOnFrameZeroOnly)
{
    const json frames = json::array({
        Frame(101, 2, json::array({CardBlock(Card(1, "sela", "sela", "hello"), "v")}), Media("audio/frame-station.ogg")),
        Frame(102, 1, json::array({HtmlBlock("Two")})),
    });
    Server().Script("Lessons/getLessons.json").Json(Lesson(frames));
    Open();
    ASSERT_TRUE(RunUntilLessonShown());
    ASSERT_EQ(Sounds().autoPlaySoundObjList.size(), 1u);
    EXPECT_EQ(Sounds().autoPlaySoundObjList[0].sound_url, Media("audio/frame-station.ogg"));
    for (const char* path : {"Canvas/TopLayerL/NavigationL/PreviousBtnL", "Canvas/TopLayerP/NavigationP/PreviousBtnP"}) {
        auto* previous = Find(path)->GetComponent<engine::Button>();
        EXPECT_TRUE(previous->Owner().ActiveSelf()) << path;
        EXPECT_FALSE(previous->IsInteractable()) << path;
    }
    EXPECT_TRUE(Find("Canvas/TopLayerL/NavigationL/NextBtnL")->GetComponent<engine::Button>()->IsInteractable());
    Next();
    EXPECT_EQ(Screen().currentLessonFrameIndex, 1);
    EXPECT_TRUE(Find("Canvas/TopLayerL/NavigationL/PreviousBtnL")->GetComponent<engine::Button>()->IsInteractable());
    // Previous shows frame 0 again, and reports it again.
    ASSERT_TRUE(RunUntilReported(102));
    ASSERT_TRUE(Tap("Canvas/TopLayerL/NavigationL/PreviousBtnL"));
    EXPECT_EQ(Screen().currentLessonFrameIndex, 0);
    // Three reports in all: the two frames' and frame 0's again.
    ASSERT_TRUE(RunUntil([&] { return Server().Recorder().Count("UserPoints/addUserActivity.json") == 3; }));
    EXPECT_EQ(Server().Recorder().Last("UserPoints/addUserActivity.json")->Field("lessonframe_id"), "101");
    // Next on the last frame pages no further.
    Next();
    ASSERT_TRUE(Tap("Canvas/TopLayerL/NavigationL/NextBtnL"));
    EXPECT_EQ(Screen().currentLessonFrameIndex, 1);
}

TEST_F(LessonFramesTest, RichTextWithoutSizesShowsAsItIsAndSizesGrowWithTheFittedText)
{
    const std::string sized = "<size=30><b>Sela vunai!</b></size> Hello, friend.";
    const std::string plain = "<b>Sela</b> <i>vunai</i>: hello, friend.";
    Server().Script("Lessons/getLessons.json").Json(Lesson(json::array({Frame(101, 2, json::array({HtmlBlock(sized), HtmlBlock(plain)}))})));
    Open();
    // The fitted size of the landscape copy is 45, whatever the font.
    engine::Text& fitted = *Slot(2, 0)->FindChild("Img0_S0_T_Block_Prefab")->FindChild("Text")->GetComponent<engine::Text>();
    // With the smallest and largest size equal, fitting can only end at 45, which gives factor 2
    // and turns 30 into 60 below. It must be set after the screen is opened, when the object
    // exists, and before the lesson is shown, when the sizes are worked out.
    fitted.resizeTextMinSize = fitted.resizeTextMaxSize = 45;
    ASSERT_TRUE(RunUntilLessonShown());
    EXPECT_EQ(fitted.text, "<size=60><b>Sela vunai!</b></size> Hello, friend.");
    EXPECT_EQ(TextOf(ShownTemplate(2, 1), "Text").text, plain);
    // The portrait copy fits in its own box; at least once the reference, its sizes never shrink.
    const std::string portrait = TextOf(ShownTemplate(2, 0, false), "Text").text;
    // The size fitted in portrait is not pinned, so 30, 60 and 90 are all accepted.
    EXPECT_TRUE(portrait == RichTextSizes::Scaled(sized, 1) || portrait == RichTextSizes::Scaled(sized, 2) || portrait == RichTextSizes::Scaled(sized, 3))
        << portrait;
}

TEST_F(LessonFramesTest, ALessonWithoutFramesShowsNothingAndBackStillWorks)
{
    Server().Script("Lessons/getLessons.json").Json(Lesson(json::array()));
    Open();
    ASSERT_TRUE(RunUntil([&] { return Screen().currentLessonDetailsObject != nullptr; }));
    RunFrames(2);
    EXPECT_FALSE(InLandscape("lessonDiplayPanelL")->ActiveSelf());
    EXPECT_FALSE(InLandscape("exerciseDiplayPanelL")->ActiveSelf());
    EXPECT_FALSE(Find("Canvas/TopLayerL/NavigationL/NextBtnL")->ActiveSelf());
    EXPECT_EQ(Server().Recorder().Count("UserPoints/addUserActivity.json"), 0u);
    ASSERT_TRUE(Tap("Canvas/LandscapePanel/HeaderL/BackBtnL"));
    ASSERT_TRUE(RunUntil([&] { return Engine().Scenes().ActiveSceneName() == WendroConstants::LESSON_LEARNINGPATH_DETAILS; }));
}

} // namespace
