// Which children the walks visit for a region: every one that meets it,
// found by halving when the children follow one another (a list's rows).
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/core/Scene.h"
#include "tests/support/Harness.h"

using namespace engine;

namespace {

struct MeetingCase {
    std::string name;
    int children;
    std::function<Vec2(int)> position; // each child's anchored position (10x10, centred)
    Rect region;                       // in the parent's own space (its centre at 0, 0)
    int given;                         // how many are given; 0: only those that meet the region
};

class MeetingTest : public ::testing::TestWithParam<MeetingCase>, public testing_support::Harness {};

TEST_P(MeetingTest, EveryChildThatMeetsTheRegionIsGiven)
{
    const MeetingCase& c = GetParam();
    SceneObject* parent = nullptr;
    Engine().Scenes().AddScene("Main", [&](Scene& scene) {
        parent = &scene.CreateRoot("Parent");
        parent->Rect().Place({0, 0}, {1000, 1000}, {500, 500});
        for (int i = 0; i < c.children; ++i)
            parent->CreateChild("Child" + std::to_string(i)).Rect().Place({0.5f, 0.5f}, {10, 10}, c.position(i));
    });
    Engine().Scenes().LoadSceneNow("Main");
    Vec2 size = parent->Rect().Size();
    std::set<const SceneObject*> meeting;
    for (const ChildArea& child : parent->ChildAreas(size))
        if (child.area.Meets(c.region))
            meeting.insert(child.child);
    ASSERT_FALSE(meeting.empty());
    std::set<const SceneObject*> given;
    for (const ChildArea& child : parent->ChildAreasMeeting(size, c.region))
        given.insert(child.child);
    for (const SceneObject* child : meeting)
        EXPECT_TRUE(given.count(child)) << child->Name();
    if (c.given == 0)
        EXPECT_EQ(given, meeting);
    else
        EXPECT_EQ(given.size(), static_cast<std::size_t>(c.given));
    Engine().Scenes().UnloadAll();
}

INSTANTIATE_TEST_SUITE_P(Lists, MeetingTest,
    ::testing::Values(MeetingCase {"RowsDownwards", 100,
                          [](int i) {
                              return Vec2 {0, 400.0f - 10 * i};
                          },
                          {-50, 100, 100, 25}, 0},
        MeetingCase {"RowsTouchingTheRegionsEdges", 100,
            [](int i) {
                return Vec2 {0, 400.0f - 10 * i};
            },
            {-50, 105, 100, 20}, 0},
        MeetingCase {"ColumnsRightwards", 100,
            [](int i) {
                return Vec2 {-450.0f + 10 * i, 0};
            },
            {-200, -5, 33, 10}, 0},
        MeetingCase {"OverlappingRowsDownwards", 100,
            [](int i) {
                return Vec2 {0, 400.0f - 4 * i};
            },
            {-5, 0, 10, 1}, 0},
        MeetingCase {"OneRowOutOfOrder", 100,
            [](int i) {
                return Vec2 {0, i == 60 ? 450.0f : 400.0f - 10 * i};
            },
            {-5, 440, 10, 20}, 100},
        // Row by row, a grid follows downwards: the rows that meet the region are given whole.
        MeetingCase {"AGrid", 100,
            [](int i) {
                return Vec2 {-450.0f + 10 * (i % 10), 400.0f - 10 * (i / 10)};
            },
            {-420, 350, 10, 10}, 20},
        MeetingCase {"AShortList", 20,
            [](int i) {
                return Vec2 {0, 400.0f - 10 * i};
            },
            {-50, 300, 100, 25}, 20}),
    [](const ::testing::TestParamInfo<MeetingCase>& param) { return param.param.name; });

} // namespace
