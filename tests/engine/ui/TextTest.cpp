/*
 * Follows label text from markup to screen. ParseRichText turns tags into styled spans, LayoutText
 * wraps the spans into positioned runs, and Text adds best-fit sizing, cutting to what its box can
 * show, and finding the link under a point. The parser, layout and cutting tests call those steps
 * directly, the layout one with an approximate measurer so that its line breaks can be worked out
 * by hand. The fixture tests go through labels in a loaded scene.
 */
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Device.h"
#include "engine/ui/Input.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMeasurer.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using testing_support::UiFixture;

namespace {

TEST(RichTextTest, TagsBecomeStyledSpans)
{
    RichText rich = ParseRichText("a <b>b <i>c</i></b> <size=40>d</size> <color=#ff000080>e</color> <link=\"https://x.org\">f</link>", true);
    // The spaces between tags are spans of their own: "a ", "b ", "c", " ", "d", " ", "e", " ",
    // "f". That is why the styled ones checked below are at 1, 2, 4, 6 and 8.
    ASSERT_EQ(rich.spans.size(), 9u);
    EXPECT_EQ(rich.spans[1].text, "b ");
    EXPECT_TRUE(rich.spans[1].bold);
    EXPECT_TRUE(rich.spans[2].bold && rich.spans[2].italic);
    EXPECT_EQ(rich.spans[4].size, 40);
    // The last two hex digits are alpha: 80 is 128.
    EXPECT_EQ(rich.spans[6].color, Color::FromBytes(255, 0, 0, 128));
    // A span holds an index into rich.links, not the address; the quotes round the address are
    // dropped.
    EXPECT_EQ(rich.spans[8].link, 0);
    EXPECT_EQ(rich.links, (std::vector<std::string> {"https://x.org"}));
}

TEST(RichTextTest, WhatIsNoTagStaysText)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // Unknown tags, a closing tag with nothing open and values that don't parse are kept letter
    // for letter. An opening tag that is never closed still counts as a tag, so "<b>open" loses
    // its "<b>".
    for (const Case& c : {Case {"1 < 2 > 0", "1 < 2 > 0"}, Case {"<u>x</u>", "<u>x</u>"}, Case {"x</b>", "x</b>"},
             Case {"<size=big>x", "<size=big>x"}, Case {"<color=nope>x", "<color=nope>x"}, Case {"<b>open", "open"}}) {
        RichText rich = ParseRichText(c.in, true);
        std::string joined;
        // Only the text is compared, so the parser may split it into spans as it likes.
        for (const auto& s : rich.spans)
            joined += s.text;
        EXPECT_EQ(joined, c.out) << c.in;
    }
    // With the second argument false, markup is not read at all and even a valid tag stays text.
    EXPECT_EQ(ParseRichText("<b>x</b>", false).spans[0].text, "<b>x</b>");
    EXPECT_EQ(ParseColor("lime"), Color::FromBytes(0, 255, 0));
    EXPECT_FALSE(ParseColor("#12345"));
}

class TextTest : public UiFixture {};

TEST_F(TextTest, WrapsAlignsAndFitsTheRectangle)
{
    Load([](SceneObject& c) {
        UiBuilder::Label(c, "Long", "one two three four five six", 20).Rect().Place({0.5f, 0.5f}, {150, 200});
        SceneObject& fit = UiBuilder::Label(c, "Fit", "a rather long sentence to fit", 20);
        fit.Rect().Place({0.5f, 0.5f}, {200, 30});
        auto* t = fit.GetComponent<Text>();
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = 8;
        // The maximum lies above the label's own 20 so that the short text at the end has room to
        // grow, while the long sentence must shrink below 20 to fit a height of 30.
        t->resizeTextMaxSize = 60;
    });
    Text& label = *Find("Canvas/Long")->GetComponent<Text>();
    const TextLayout& layout = label.Layout();
    EXPECT_GT(layout.lineCount, 1);
    // The extra half pixel, here and for the height below, is tolerance for rounding.
    EXPECT_LE(layout.contentWidth, 150.5f);
    EXPECT_FLOAT_EQ(label.PreferredHeight(), layout.contentHeight);

    Text& fit = *Find("Canvas/Fit")->GetComponent<Text>();
    int size = fit.DrawnFontSize();
    EXPECT_GE(size, 8);
    EXPECT_LT(size, 20);
    EXPECT_LE(fit.Layout().contentHeight, 30.5f);
    fit.text = "ok";
    // No frame runs between the two lines: asking for the size after a text change must already
    // give the new fit.
    EXPECT_GT(fit.DrawnFontSize(), size); // a shorter text fits larger
}

// The lines of a laid-out text, each its runs' texts joined.
std::vector<std::string> LinesOf(const TextLayout& layout)
{
    std::vector<std::string> lines;
    float y = -1;
    for (const TextRun& run : layout.runs) {
        // Runs are expected from top to bottom with y growing downwards. One that starts over half
        // a pixel lower opens a new line, so small differences within a line don't split it.
        if (lines.empty() || run.y > y + 0.5f) {
            lines.emplace_back();
            y = run.y;
        }
        lines.back() += run.text;
    }
    return lines;
}

TEST(TextLayoutTest, AWordRunningAcrossStylesWrapsWhole)
{
    // 9.9 px a character (0.55 x 18): "back in your " fills 129 of the 180
    // px, "review" fits after it and "review," does not.
    ApproximateTextMeasurer measurer;
    TextLayoutSettings settings;
    settings.font.pixelSize = 18;
    settings.boxWidth = 180;
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // In the second case "re" alone would end at 148.5 px and fit on the first line, but it has to
    // move down with the rest of its word. In the third, 12 characters take 118.8 px and all 21
    // would take 207.9, so the break falls where the styles meet.
    for (const Case& c : {
             Case {"back in your <i>review</i>, so it sticks", {"back in your", "review, so it", "sticks"}},
             Case {"back in your <b>re</b><i>view</i>, so", {"back in your", "review, so"}},
             // A word longer than the line breaks where its styles meet.
             Case {"<b>abcdefghijkl</b>mnopqrstu", {"abcdefghijkl", "mnopqrstu"}},
         })
        EXPECT_EQ(LinesOf(LayoutText(ParseRichText(c.text, true), settings, measurer)), c.lines) << c.text;
}

TEST(TextCutTest, ATextIsCutToWhatItsBoxCanShowWithAnEllipsisAndNeverSplitsACharacter)
{
    struct Case {
        std::vector<std::string> spans;
        // The limit counts characters, not bytes, over all spans together, and the ellipsis uses
        // one of them. With 5 allowed, "ab" and "cd" take four, the third span becomes the
        // ellipsis and the fourth goes. An empty text with a limit of 0 gets no ellipsis, because
        // nothing was cut.
        std::size_t characters;
        std::vector<std::string> cut;
    };
    const Case cases[] = {
        {{"abcdef"}, 6, {"abcdef"}},                           // exactly what fits
        {{"abcdefg"}, 6, {"abcde\u2026"}},                     // one more: the last place takes the ellipsis
        {{"ab", "cd", "ef", "gh"}, 5, {"ab", "cd", "\u2026"}}, // across spans, the later ones dropped
        {{"ab", "cd"}, 4, {"ab", "cd"}},
        {{"\u0101\u0113\u012b\u014d"}, 3, {"\u0101\u0113\u2026"}}, // two-byte characters stay whole
        {{"\xf0\x9f\x94\xa5\xf0\x9f\x94\xa5"}, 1, {"\u2026"}},
        {{""}, 0, {""}},
    };
    for (const Case& c : cases) {
        RichText rich;
        for (const std::string& span : c.spans) {
            RichSpan piece;
            piece.text = span;
            rich.spans.push_back(std::move(piece));
        }
        // Cuts in place, so each case builds its own spans first.
        Text::CutToShowable(rich, c.characters);
        std::vector<std::string> cut;
        for (const RichSpan& span : rich.spans)
            cut.push_back(span.text);
        EXPECT_EQ(cut, c.cut) << c.spans.front() << " to " << c.characters;
    }
    // A box shows more at a smaller size, and something even when it has no size yet.
    EXPECT_GT(Text::ShowableCharacters(300, 100, 10), Text::ShowableCharacters(300, 100, 20));
    EXPECT_GE(Text::ShowableCharacters(0, 0, 20), 1u);
}

TEST_F(TextTest, AMegabyteTextIsLaidOutAsFarAsItsLabelShowsAndAShortOneWhole)
{
    std::string huge;
    // Each pass adds 20 bytes, so the loop ends after 52,429 passes at 1,048,580 bytes. The text
    // is plain ASCII, so bytes and characters agree.
    while (huge.size() < (1u << 20))
        huge += "sela vunai tavu ren ";
    Load([&](SceneObject& c) {
        UiBuilder::Label(c, "Card", huge, 20).Rect().Place({0.5f, 0.5f}, {300, 60});
        SceneObject& fit = UiBuilder::Label(c, "Fit", huge, 20);
        fit.Rect().Place({0.5f, 0.5f}, {300, 60});
        // Best fit may settle on a smaller size, where the box shows more characters, so its cut
        // is checked apart from the fixed-size label's.
        auto* t = fit.GetComponent<Text>();
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = 8;
        UiBuilder::Label(c, "Short", "sela vunai", 20).Rect().Place({0.5f, 0.5f}, {300, 60});
    });
    for (const char* name : {"Canvas/Card", "Canvas/Fit"}) {
        Text& label = *Find(name)->GetComponent<Text>();
        const TextLayout& layout = label.Layout();
        std::size_t laidOut = 0;
        for (const TextRun& run : layout.runs)
            laidOut += run.text.size();
        // Counts the bytes that reached the layout, a few thousand at most out of over a million.
        EXPECT_LT(laidOut, 4000u) << name;
        ASSERT_FALSE(layout.runs.empty()) << name;
        // The ellipsis must survive to the last run, so the reader can see that the text goes on.
        EXPECT_TRUE(layout.runs.back().text.ends_with("\u2026")) << name;
        EXPECT_EQ(label.text.Get().size(), huge.size()) << "the label keeps its text";
        // Measured as far as a screen's height of the narrowest glyphs, not the text's megabyte (40,000 lines).
        EXPECT_LT(label.PreferredHeight(), 720 * 40) << name;
    }
    std::string shown;
    for (const TextRun& run : Find("Canvas/Short")->GetComponent<Text>()->Layout().runs)
        shown += run.text;
    // A text that fits must come through without an ellipsis or any loss.
    EXPECT_EQ(shown, "sela vunai");
}

// Opens the link under a tap, as a screen's link handler does.
class LinkOpener : public Component {
public:
    // Must be set before the first press, since Update uses it without a check.
    Text* label = nullptr;

protected:
    void Update() override
    {
        // True only in the frame the button goes down, so one tap opens the address once, with the
        // position read in that same frame.
        if (Input::GetMouseButtonDown(0))
            if (auto link = label->LinkAt(Input::MousePosition()))
                (void)Device::OpenUrl(*link);
    }
};

TEST_F(TextTest, TapOnALinkOpensItsAddressAndBesideItNothing)
{
    Load([](SceneObject& c) {
        SceneObject& o = UiBuilder::Label(c, "Terms", "Read the <link=https://example.org/terms>terms</link> first", 24, TextAnchor::UpperLeft);
        o.Rect().Place({0.5f, 0.5f}, {600, 100});
        o.AddComponent<LinkOpener>().label = o.GetComponent<Text>();
    });
    Text& text = *Find("Canvas/Terms")->GetComponent<Text>();
    const TextLayout& layout = text.Layout();
    const TextRun* link = nullptr;
    // A negative link index marks a run outside any link. The label has a single link, so
    // whichever of its runs is kept lies on it.
    for (const auto& run : layout.runs)
        if (run.link >= 0)
            link = &run;
    ASSERT_NE(link, nullptr);
    Rect r = WorldRect(*Find("Canvas/Terms"));
    // Runs are placed from the rectangle's top left with y downwards, while world y goes up, hence
    // the subtraction from the top edge. A run at y 0 and 24 high has its middle 12 below the top.
    Vec2 onLink {r.x + link->x + link->width / 2, r.Max().y - link->y - link->height / 2};
    // Same height as the link but over the word "Read", so only the horizontal position tells the
    // two taps apart.
    Vec2 beside {r.x + 5, onLink.y};

    // The miss comes first, while the list of opened addresses is still empty; after the hit,
    // exactly one entry shows that the miss added nothing.
    TapAt(beside);
    EXPECT_TRUE(Device::OpenedUrls().empty());
    TapAt(onLink);
    EXPECT_EQ(Device::OpenedUrls(), (std::vector<std::string> {"https://example.org/terms"}));
}

} // namespace
