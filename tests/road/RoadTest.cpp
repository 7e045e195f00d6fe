#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Learner.h"
#include "Road.h"

namespace {

using road::Expected;
using road::Learner;
using road::Road;
using road::Shape;

class RoadTest : public ::testing::TestWithParam<Shape> {
protected:
    RoadTest()
    {
        const auto started = server.Start();
        EXPECT_TRUE(started) << (started ? "" : started.Error());
    }

    devserver::Devserver server;
};

// A new learner's afternoon: sign-up and onboarding, the home screen, the
// first unit played whole (every exercise type, one wrong answer and its
// repeat, a recording), the review to its daily goal, progress, settings
// (every tab, a switch, the reminder, a picture, the lock), the content
// pages, feedback, the village (a topic, a reply, a report, an author's
// profile and a friend request; a recording shared from the lesson), a
// moderator's delete of the reported post, sign-out and a log-in that finds
// everything kept, then the
// app started again on the stored login. In portrait the phone is turned to
// landscape in the middle of the lesson and back.
TEST_P(RoadTest, ThroughEveryScreen)
{
    const Shape shape = GetParam();
    const std::string name = shape == Shape::Landscape ? "landscape" : "portrait";
    Road road(server, shape, std::string(TAVUNAI_ROAD_FOLDER) + "/" + name);
    Learner learner(road, server, {"Ada Vennar", "ada." + name + "@tavunai.test", "Veyari-road-110"});
    road::Drive([&] {
        learner.Start();
        learner.SignUp();
        learner.Onboarding();
        learner.Home();
        learner.FirstUnit(shape == Shape::Portrait ? Learner::Turn::MidLesson : Learner::Turn::None);
        learner.ReviewToTheDailyGoal();
        learner.Progress();
        learner.Settings();
        learner.ContentPages();
        learner.Feedback();
        learner.Forum();
        learner.SignOut();
        learner.ModeratorDeletesTheReport();
        learner.LogInAgain();
        road.Quit();
        learner.StartAgainSignedIn();
        road.Quit();
    });
}

INSTANTIATE_TEST_SUITE_P(BothShapes, RoadTest, ::testing::Values(Shape::Landscape, Shape::Portrait),
    [](const ::testing::TestParamInfo<Shape>& shape) { return shape.param == Shape::Landscape ? "Landscape" : "Portrait"; });

} // namespace
