/*
 * Taps on a rich-text label and checks which link addresses reach Device::OpenedUrls and which
 * taps carry on to the Button on the same object. Build loads the scene and stores the label, so
 * it has to run before OnLink, which turns a link id into a screen point. Each tap is then judged
 * by the opened addresses, the click count and whether the event system is still on.
 */
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "foundation/LinkHandler.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using testing_support::UiFixture;

namespace {

class LinkHandlerTest : public UiFixture {
protected:
    // A label with links over a button-like target, so a tap that reaches the
    // event system shows as a click.
    void Build(std::string richText)
    {
        Load([&](SceneObject& c) {
            SceneObject& o = UiBuilder::Label(c, "Terms", std::move(richText), 24, TextAnchor::UpperLeft);
            o.Rect().Place({0.5f, 0.5f}, {900, 100});
            o.AddComponent<Button>().OnClick.Subscribe([this] { ++clicks; });
            o.AddComponent<LinkHandler>().text = o.GetComponent<Text>();
        });
        label = Find("Canvas/Terms")->GetComponent<Text>();
    }

    // The screen point at the middle of the link with this id.
    Vec2 OnLink(const std::string& id)
    {
        const TextLayout& layout = label->Layout();
        Rect r = WorldFrame::Of(label->Owner()).rect;
        // A run outside a link has a negative index. That test must come first, because the cast
        // would turn -1 into a huge index.
        for (const auto& run : layout.runs)
            if (run.link >= 0 && layout.links[static_cast<std::size_t>(run.link)] == id)
                return {r.x + run.x + run.width / 2, r.Max().y - run.y - run.height / 2};
        ADD_FAILURE() << "no link " << id;
        return {};
    }

    static bool EventSystemOn()
    {
        EventSystem* current = EventSystem::Current();
        return current && current->Owner().ActiveSelf();
    }

    Text* label = nullptr;
    int clicks = 0;
};

TEST_F(LinkHandlerTest, TapOnALinkOpensItAndNothingBeneath)
{
    Build("Read the <link=https://example.org/terms>terms</link> or <link=mailto:help@example.org>write</link>.");
    // The text is anchored upper left and takes one line, so a point 5 units in from the
    // lower-left corner touches no link.
    Vec2 beside = WorldFrame::Of(label->Owner()).rect.Min() + Vec2 {5, 5};

    TapAt(beside);
    EXPECT_TRUE(Device::OpenedUrls().empty());
    EXPECT_TRUE(EventSystemOn());
    EXPECT_EQ(clicks, 1); // the tap went on to what lies under it

    for (int i = 0; i < 2; ++i) // the second time the event system runs after the handler
        TapAt(OnLink("https://example.org/terms"));
    TapAt(OnLink("mailto:help@example.org"));
    EXPECT_EQ(Device::OpenedUrls(), (std::vector<std::string> {"https://example.org/terms", "https://example.org/terms", "mailto:help@example.org"}));
    EXPECT_TRUE(EventSystemOn());
    EXPECT_EQ(clicks, 1);

    // A tap beside the links still clicks after links were opened, so the handler has not left
    // input blocked.
    TapAt(beside);
    EXPECT_EQ(clicks, 2);
}

TEST_F(LinkHandlerTest, LinksThatAreNoWebOrMailAddressesAreNotOpened)
{
    Build("<link=javascript:alert(1)>run</link> <link=file:///etc/passwd>file</link> <link=JavaScript:x>mixed</link>");
    ScopedLogCapture quiet;
    // The third address spells its scheme in mixed case, so a comparison with the lower-case
    // spelling alone would not cover it.
    for (const char* id : {"javascript:alert(1)", "file:///etc/passwd", "JavaScript:x"})
        TapAt(OnLink(id));
    EXPECT_TRUE(Device::OpenedUrls().empty());
    EXPECT_TRUE(quiet.Contains("refused"));
    EXPECT_TRUE(EventSystemOn());
    EXPECT_EQ(clicks, 0);
}

} // namespace
