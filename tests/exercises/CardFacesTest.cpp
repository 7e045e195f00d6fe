/*
 * Checks how a card and a list of codes become a face: which layout opens, which children show,
 * what they read, and which sounds and pictures are asked for. Fill resets the panel face and
 * fills it again from the current `card`, so a test replaces `card` first and then calls Fill.
 * Results are read in two places: the active flags and texts of the scene, and the test host's
 * records of plays, sound downloads and image addresses. Those records outlast a single Fill, so a
 * test that counts per fill has to clear them.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "exercises/CardFaceRenderer.h"
#include "exercises/ExerciseSceneParts.h"
#include "tests/exercises/TestExerciseHost.h"
#include "tests/support/UiFixture.h"

using namespace engine;

namespace {

// Holds one panel face, whose children 0 and 1 are its two layouts, and two option buttons that
// differ in having a "Text2" or not.
class CardFacesTest : public testing_support::UiFixture {
protected:
    void SetUp() override
    {
        Load([this](SceneObject& c) {
            // The host is built on the canvas first; the renderer is fetched from that same canvas
            // once Load is done.
            host = &TestExerciseHost::Build(c);
            face = &ExerciseSceneParts::PanelFace(c, "Face");
            single = &ExerciseSceneParts::OptionButton(c, 0, ExerciseSceneParts::ButtonKind::Single);
            multiple = &ExerciseSceneParts::OptionButton(c, 0, ExerciseSceneParts::ButtonKind::Multiple);
        });
        faces = canvas->GetComponent<CardFaceRenderer>();
        card = cards::Card(
            {.id = "7", .veyari = "tavu", .english = "bread", .promptCodes = "l,a", .sound = "http://x/a/tavu.mp3", .image = "http://x/i/tavu.png", .html = "<b>tavu</b>"});
    }
    // Hides the face and fills it with `list` as a display face (landscape copy).
    SceneObject& Fill(const std::string& list, SoundPairRule rule, FaceKind kind = FaceKind::Display, bool isLandscape = true)
    {
        // The reset also hides the face itself, which is why it is switched on again before
        // filling. Without the reset, children shown by an earlier fill could stay on beside the
        // new ones.
        CardFaceRenderer::ResetBlockForTrueFalse(face);
        face->SetActive(true);
        faces->FillPanelFace(*face, card, CardFaceCodeList(list), kind, rule, isLandscape);
        return *face;
    }
    // Names the active children in a fixed order, whatever the order of the codes; nothing shown
    // gives an empty string. It reads each child's own flag, so a child counts even when its
    // layout is hidden.
    static std::string Shown(const SceneObject& layout)
    {
        std::string shown;
        for (const char* name : {"Text", "Text2", "Image", "SoundBtn"})
            if (layout.FindChild(name)->ActiveSelf())
                shown += std::string(shown.empty() ? "" : " ") + name;
        return shown;
    }
    static std::string TextOf(const SceneObject& layout, const char* child) { return layout.FindChild(child)->GetComponent<engine::Text>()->text; }

    TestExerciseHost* host = nullptr;
    CardFaceRenderer* faces = nullptr;
    SceneObject* face = nullptr;
    SceneObject* single = nullptr;
    SceneObject* multiple = nullptr;
    // Points to a constant card, so tests put a new card here instead of editing the old one.
    std::shared_ptr<const CardObj> card;
};

// The routing table: which layout a list takes, which children it shows and
// what they read.
TEST_F(CardFacesTest, ListsChooseTheirLayoutAndChildren)
{
    struct Row {
        std::string list;
        SoundPairRule rule;
        // Index of the panel's child that must open; the other one, 1 - layout, must stay closed.
        int layout;
        // Written the way Shown writes it, in its fixed order.
        std::string shown;
        std::string text;
        std::string text2;
    };
    // For "l,a" the rule decides: layout 0 when it applies, layout 1 when not. In "l,h" both codes
    // write into "Text" and the later one wins, so the html is read. In "l,,x,i" the empty and the
    // unknown code show nothing, yet the list still takes layout 1.
    const Row rows[] = {
        {"l", SoundPairRule::Applies, 0, "Text", "tavu", ""},
        {"e", SoundPairRule::Applies, 0, "Text", "bread", ""},
        {"l,e", SoundPairRule::Applies, 1, "Text Text2", "tavu", "bread"},
        {"l,a", SoundPairRule::Applies, 0, "Text SoundBtn", "tavu", ""},
        {"l,a", SoundPairRule::DoesNotApply, 1, "Text SoundBtn", "tavu", ""},
        {"e,a", SoundPairRule::Applies, 0, "Text2 SoundBtn", "", "bread"},
        {"l,h", SoundPairRule::Applies, 1, "Text", "<b>tavu</b>", ""},
        {"", SoundPairRule::Applies, 0, "", "", ""},
        // The review screen's lists keep the server's spaces: " a" is no code.
        {"l, a", SoundPairRule::Applies, 1, "Text", "tavu", ""},
        {"l,,x,i", SoundPairRule::Applies, 1, "Text Image", "tavu", ""},
    };
    for (const Row& row : rows) {
        // Earlier fills leave their texts behind: start each row from blank labels.
        for (int l = 0; l < 2; ++l)
            for (const char* name : {"Text", "Text2"})
                face->Child(l)->FindChild(name)->GetComponent<engine::Text>()->text = std::string();
        Fill(row.list, row.rule);
        const SceneObject& chosen = *face->Child(row.layout);
        SCOPED_TRACE("list \"" + row.list + "\"");
        EXPECT_TRUE(chosen.ActiveSelf());
        EXPECT_FALSE(face->Child(1 - row.layout)->ActiveSelf());
        EXPECT_EQ(Shown(chosen), row.shown);
        // Texts are read whether or not the label shows, so an empty expectation also proves that
        // no code wrote there.
        EXPECT_EQ(TextOf(chosen, "Text"), row.text);
        EXPECT_EQ(TextOf(chosen, "Text2"), row.text2);
    }
}

TEST_F(CardFacesTest, ASoundCodeCachesBindsAndShowsTheButtonWithItsIcon)
{
    // An option face does not start its sound by itself, so the one play counted further down can
    // only come from the tap.
    SceneObject& layout = *Fill("l,a", SoundPairRule::Applies, FaceKind::Option).Child(0);
    SceneObject& sound = *layout.FindChild("SoundBtn");
    EXPECT_TRUE(sound.Child(0)->ActiveSelf());
    EXPECT_EQ(host->soundDownloads, std::vector<std::string> {"http://x/a/tavu.mp3"});
    EXPECT_TRUE(host->plays.empty());
    // A second fill replaces the handler: one tap, one play of the card drawn last.
    card = cards::Card({.id = "8", .veyari = "nai", .promptCodes = "l,a", .sound = "http://x/a/nai.mp3"});
    Fill("l,a", SoundPairRule::Applies, FaceKind::Option);
    sound.GetComponent<Button>()->Press();
    // If the first fill's handler were still bound, the tap would play twice. The ASSERT also
    // keeps the reads of plays[0] within the list.
    ASSERT_EQ(host->plays.size(), 1u);
    EXPECT_EQ(host->plays[0].soundPath, "http://x/a/nai.mp3");
    // A play started by a tap carries the button that was tapped.
    EXPECT_EQ(host->plays[0].button.Get(), sound.GetComponent<Button>());
}

// A prompt face starts its sound in the copy that matches the screen's shape,
// a display face only for a card with a prompt list, an option face never;
// a square screen matches no copy.
TEST_F(CardFacesTest, OnlyTheCopyOfTheScreensShapeStartsASoundByItself)
{
    struct Row {
        int width, height;
        FaceKind kind;
        bool hasPromptList;
        // What is expected of each copy of the face under the row's screen; at most one of the two
        // is true.
        bool landscapeStarts, portraitStarts;
    };
    const Row rows[] = {
        {1280, 720, FaceKind::Prompt, true, true, false},
        {720, 1280, FaceKind::Prompt, true, false, true},
        {800, 800, FaceKind::Prompt, true, false, false},
        {1280, 720, FaceKind::Display, true, true, false},
        {1280, 720, FaceKind::Display, false, false, false},
        {1280, 720, FaceKind::Option, true, false, false},
    };
    for (const Row& row : rows) {
        SetScreen(row.width, row.height);
        RunFrames(1);
        // An empty OptionalText makes a card without a prompt list, which is what keeps a display
        // face silent.
        card = cards::Card({.id = "7", .veyari = "tavu", .promptCodes = row.hasPromptList ? OptionalText("l,a") : OptionalText(), .sound = "s.mp3"});
        for (const bool landscape : {true, false}) {
            // Cleared before each fill so that the count belongs to this copy alone. At 720x1280 a
            // prompt face gives 0 plays for the landscape copy and 1 for the portrait one.
            host->plays.clear();
            Fill("l,a", SoundPairRule::Applies, row.kind, landscape);
            EXPECT_EQ(host->plays.size(), (landscape ? row.landscapeStarts : row.portraitStarts) ? 1u : 0u)
                << row.width << "x" << row.height << (landscape ? " landscape" : " portrait");
        }
    }
}

TEST_F(CardFacesTest, AnImageCodeDropsThePictureAndLoadsOnlyAGivenAddress)
{
    SceneObject& image = *Fill("i", SoundPairRule::Applies).Child(0)->FindChild("Image");
    EXPECT_TRUE(image.ActiveSelf());
    EXPECT_EQ(host->imageAddresses, std::vector<std::string> {"http://x/i/tavu.png"});
    // Takes the place of a loaded picture. Finding null after the next fill then shows that the
    // fill removed it, not that there never was one.
    image.GetComponent<engine::Image>()->sprite = std::make_shared<Sprite>();
    card = cards::Card({.id = "9", .veyari = "nai"});
    Fill("i", SoundPairRule::Applies);
    EXPECT_EQ(image.GetComponent<engine::Image>()->sprite, nullptr);
    // The card without an image adds no request: the single address is still the first card's.
    EXPECT_EQ(host->imageAddresses.size(), 1u);
    // A sound code without an address caches nothing; its button still plays on a tap.
    Fill("a", SoundPairRule::Applies, FaceKind::Option);
    EXPECT_TRUE(host->soundDownloads.empty());
    // The earlier fills had no sound code and an option face does not play by itself, so this tap
    // accounts for the only play.
    face->Child(0)->FindChild("SoundBtn")->GetComponent<Button>()->Press();
    EXPECT_EQ(host->plays.size(), 1u);
}

// Button faces: "e" of a list goes to "Text2" when the button has one, else
// into "Text", where the later code wins.
TEST_F(CardFacesTest, ButtonFacesRouteEnglishByTheirChildren)
{
    faces->FillButtonFace(*multiple, *card, CardFaceCodeList("l,e"));
    EXPECT_EQ(multiple->FindChild("Text")->GetComponent<engine::Text>()->text, "tavu");
    EXPECT_EQ(multiple->FindChild("Text2")->GetComponent<engine::Text>()->text, "bread");
    // This button has no "Text2": "l" writes "tavu" into "Text", then "e" writes "bread" over it.
    faces->FillButtonFace(*single, *card, CardFaceCodeList("l,e"));
    ASSERT_EQ(single->FindChild("Text2"), nullptr);
    EXPECT_EQ(single->FindChild("Text")->GetComponent<engine::Text>()->text, "bread");
}

TEST_F(CardFacesTest, TheResetHidesAPanelTwoLevelsDown)
{
    // A list that opens layout 1 with two texts, so the reset has something to hide at each level:
    // the face, its layouts and their children.
    Fill("l,e", SoundPairRule::Applies);
    CardFaceRenderer::ResetBlockForTrueFalse(face);
    EXPECT_FALSE(face->ActiveSelf());
    for (int l = 0; l < 2; ++l) {
        // Own flags are checked, not visibility in the scene: a layout left on under a hidden face
        // would show up again as soon as the face is switched on.
        EXPECT_FALSE(face->Child(l)->ActiveSelf());
        EXPECT_EQ(Shown(*face->Child(l)), "");
    }
}

} // namespace
