#include <gtest/gtest.h>

#include "tests/support/Contrast.h"
#include "widgets/Theme.h"

using engine::Color;
using testing_support::Contrast;

namespace {

// Text reads at 4.5:1 or more on every surface it is put on; the edges of
// controls (an outlined button's border) stand out at 3:1 or more.
TEST(ThemeTest, TextsAndControlEdgesStandOutFromWhatTheyAreOn)
{
    struct Case {
        const char* what;
        Color ink, under;
        double least;
    };
    const Case cases[] = {
        {"text on the page", Theme::Ink, Theme::Background, 4.5},
        {"muted text on the page", Theme::MutedInk, Theme::Background, 4.5},
        {"muted text on a card", Theme::MutedInk, Theme::Surface, 4.5},
        {"muted text on a quiet fill", Theme::MutedInk, Theme::SurfaceAlt, 4.5},
        {"a link on the page", Theme::Primary, Theme::Background, 4.5},
        {"a link on a card", Theme::Primary, Theme::Surface, 4.5},
        {"a primary button's label", Theme::OnPrimary, Theme::Primary, 4.5},
        {"an outlined button's border on the page", Theme::Primary, Theme::Background, 3},
        {"an outlined button's border on a card", Theme::Primary, Theme::Surface, 3},
    };
    for (const Case& c : cases)
        EXPECT_GE(Contrast(c.ink, c.under), c.least) << c.what;
}

} // namespace
