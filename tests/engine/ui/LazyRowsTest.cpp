/*
 * Checks that a long list makes its rows on demand, using a row factory that records every index
 * it is asked for. Open builds a scroll view whose content already has the whole list's length,
 * then hands the factory to LazyRows, which calls it at once for the first rows and again in later
 * frames as the view moves. The tests compare the recorded indices and the built count with what
 * the view needs. They also cover a factory that gives up and a request to build up to a given
 * row.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/LazyRows.h"
#include "engine/ui/ScrollRect.h"
#include "tests/support/UiFixture.h"

using namespace engine;
using testing_support::UiFixture;

namespace {

// A list of 10,000 rows 50 high in a scroll view 400 high (vertical) or 600 wide (horizontal).
class LazyRowsTest : public UiFixture {
protected:
    void Open(ScrollAxes axes)
    {
        const bool vertical = axes == ScrollAxes::Vertical;
        Load([&](SceneObject& c) {
            ScrollView view = UiBuilder::Scroll(c, "List", axes, {600, 400});
            // The full length, 50 x 10,000 = 500,000, is set before any row exists, so a
            // normalized scroll position means the same place however many rows are built.
            view.content.Rect().SetSizeDelta(vertical ? Vec2 {0, 50.0f * Count} : Vec2 {50.0f * Count, 0});
            content = &view.content;
            scroll = &view.scroll;
        });
        // The factory runs again in later frames, after Open has returned, so it captures vertical
        // by value and reaches the content through the fixture.
        LazyRows::Of(*content).Reset(Count, [this, vertical](std::size_t i) -> SceneObject* {
            made.push_back(i);
            SceneObject& row = content->CreateChild("Row");
            // A row's place follows from its index alone: row 3 sits 150 along, which is y = -150
            // in a vertical list because y grows upwards.
            const float at = 50.0f * static_cast<float>(i);
            if (vertical)
                row.Rect().Place({0.5f, 1}, {600, 50}, {0, -at}, {0.5f, 1});
            else
                row.Rect().Place({0, 0.5f}, {50, 400}, {at, 0}, {0, 0.5f});
            return &row;
        });
    }
    LazyRows& Rows() { return *content->GetComponent<LazyRows>(); }

    static constexpr std::size_t Count = 10'000;
    SceneObject* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<std::size_t> made;
};

TEST_F(LazyRowsTest, OnlyTheRowsNearTheViewAreMadeAndTheRestAsTheListScrollsToThem)
{
    for (ScrollAxes axes : {ScrollAxes::Vertical, ScrollAxes::Horizontal}) {
        const bool vertical = axes == ScrollAxes::Vertical;
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        // Both directions share the fixture; indices left from the vertical pass would break the
        // order check below.
        made.clear();
        Open(axes);
        // The view's length and as much again beyond it: 16 rows of 50 in 800, 24 in 1,200.
        const std::size_t first = vertical ? 16 : 24;
        EXPECT_EQ(Rows().Count(), Count);
        EXPECT_EQ(Rows().Built(), first);
        EXPECT_EQ(content->ChildCount(), first);
        RunFrames(3);
        EXPECT_EQ(Rows().Built(), first) << "a list left alone makes nothing more";

        // Scrolled to the middle: the rows up to there come, a frame's batch at a time.
        if (vertical)
            scroll->SetVerticalNormalizedPosition(0.5f);
        else
            scroll->SetHorizontalNormalizedPosition(0.5f);
        // The division rounds down, so the extra frames cover a last partial batch.
        RunFrames(Count / 2 / LazyRows::RowsPerFrame + 2);
        EXPECT_GT(Rows().Built(), Count / 2);
        // Half way, the view's far edge plus one more view length reaches about row 5,012
        // vertically and 5,018 horizontally, inside the limits of 5,032 and 5,048.
        EXPECT_LT(Rows().Built(), Count / 2 + 2 * first);
        for (std::size_t i = 0; i < made.size(); ++i)
            ASSERT_EQ(made[i], i) << "each row once, in order";
    }
}

TEST_F(LazyRowsTest, ARowThatCannotBeMadeEndsTheListAndBuildThroughMakesWhatIsAskedFor)
{
    Open(ScrollAxes::Vertical);
    LazyRows::Of(*content).Reset(100, [this](std::size_t i) -> SceneObject* {
        if (i == 3)
            return nullptr; // what the rows are made from is gone
        SceneObject& row = content->CreateChild("Row");
        row.Rect().Place({0.5f, 1}, {600, 50}, {0, -50.0f * static_cast<float>(i)}, {0.5f, 1});
        return &row;
    });
    // Rows 0 to 2 were made before the null at index 3, so the count drops from the 100 asked for
    // to 3.
    EXPECT_EQ(Rows().Built(), 3u);
    EXPECT_EQ(Rows().Count(), 3u);

    made.clear();
    Open(ScrollAxes::Vertical);
    Rows().BuildThrough(40);
    // The index is inclusive: rows 0 to 40 make 41, well past the 16 that opening builds.
    EXPECT_EQ(Rows().Built(), 41u);
    EXPECT_EQ(made.back(), 40u);
}

} // namespace
