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
    ASSERT_EQ(rich.spans.size(), 9u);
    EXPECT_EQ(rich.spans[1].text, "b ");
    EXPECT_TRUE(rich.spans[1].bold);
    EXPECT_TRUE(rich.spans[2].bold && rich.spans[2].italic);
    EXPECT_EQ(rich.spans[4].size, 40);
    EXPECT_EQ(rich.spans[6].color, Color::FromBytes(255, 0, 0, 128));
    EXPECT_EQ(rich.spans[8].link, 0);
    EXPECT_EQ(rich.links, (std::vector<std::string> {"https://x.org"}));
}

TEST(RichTextTest, WhatIsNoTagStaysText)
{
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case& c : {Case {"1 < 2 > 0", "1 < 2 > 0"}, Case {"<u>x</u>", "<u>x</u>"}, Case {"x</b>", "x</b>"},
             Case {"<size=big>x", "<size=big>x"}, Case {"<color=nope>x", "<color=nope>x"}, Case {"<b>open", "open"}}) {
        RichText rich = ParseRichText(c.in, true);
        std::string joined;
        for (const auto& s : rich.spans)
            joined += s.text;
        EXPECT_EQ(joined, c.out) << c.in;
    }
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
        t->resizeTextMaxSize = 60;
    });
    Text& label = *Find("Canvas/Long")->GetComponent<Text>();
    const TextLayout& layout = label.Layout();
    EXPECT_GT(layout.lineCount, 1);
    EXPECT_LE(layout.contentWidth, 150.5f);
    EXPECT_FLOAT_EQ(label.PreferredHeight(), layout.contentHeight);

    Text& fit = *Find("Canvas/Fit")->GetComponent<Text>();
    int size = fit.DrawnFontSize();
    EXPECT_GE(size, 8);
    EXPECT_LT(size, 20);
    EXPECT_LE(fit.Layout().contentHeight, 30.5f);
    fit.text = "ok";
    EXPECT_GT(fit.DrawnFontSize(), size); // a shorter text fits larger
}

// The lines of a laid-out text, each its runs' texts joined.
std::vector<std::string> LinesOf(const TextLayout& layout)
{
    std::vector<std::string> lines;
    float y = -1;
    for (const TextRun& run : layout.runs) {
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
    for (const Case& c : {
             Case {"back in your <i>review</i>, so it sticks", {"back in your", "review, so it", "sticks"}},
             Case {"back in your <b>re</b><i>view</i>, so", {"back in your", "review, so"}},
             // A word longer than the line breaks where its styles meet.
             Case {"<b>abcdefghijkl</b>mnopqrstu", {"abcdefghijkl", "mnopqrstu"}},
         })
        EXPECT_EQ(LinesOf(LayoutText(ParseRichText(c.text, true), settings, measurer)), c.lines) << c.text;
}

// Opens the link under a tap, as a screen's link handler does.
class LinkOpener : public Component {
public:
    Text* label = nullptr;

protected:
    void Update() override
    {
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
    for (const auto& run : layout.runs)
        if (run.link >= 0)
            link = &run;
    ASSERT_NE(link, nullptr);
    Rect r = WorldRect(*Find("Canvas/Terms"));
    Vec2 onLink {r.x + link->x + link->width / 2, r.Max().y - link->y - link->height / 2};
    Vec2 beside {r.x + 5, onLink.y};

    TapAt(beside);
    EXPECT_TRUE(Device::OpenedUrls().empty());
    TapAt(onLink);
    EXPECT_EQ(Device::OpenedUrls(), (std::vector<std::string> {"https://example.org/terms"}));
}

} // namespace
