#include <gtest/gtest.h>

#include <string>

#include "Road.h"

namespace {

using road::Expected;
using road::Road;
using road::Shape;

class RoadTest : public ::testing::TestWithParam<Shape> {
protected:
    RoadTest()
    {
        const auto started = server.Start();
        EXPECT_TRUE(started) << (started ? "" : started.Error());
    }

    static std::string ShapeName(Shape shape) { return shape == Shape::Landscape ? "landscape" : "portrait"; }

    devserver::Devserver server;
};

// The new learner of each road, with a password of the fixture's form.
struct Learner {
    std::string name, email, password;
};

void SignUp(Road& road, const Learner& learner)
{
    road.Step("login screen");
    road.Scene("LoginScene");
    road.Shot();

    road.Step("sign up");
    road.Do("tap-label New here? Create an account");
    road.Scene("SignUpScene");
    road.Do("tap-named NameInput");
    road.Do("type " + learner.name);
    road.Do("tap-named EmailInput");
    road.Do("type " + learner.email);
    road.Do("tap-named PasswordInput");
    road.Do("type " + learner.password);
    road.Do("tap-named ConfirmPasswordInput");
    road.Do("type " + learner.password);
    road.Shot();
    road.Do("tap-label Next");
    road.Scene("LearningPathScene");
    road.Sent({{"users/signup.json",
        {{"email", learner.email}, {"password", learner.password}, {"name", learner.name}, {"dob", "*"}, {"repassword", learner.password}}, "POST"}});
}

TEST_P(RoadTest, ThroughEveryScreen)
{
    const Shape shape = GetParam();
    Road road(server, shape, std::string(TAVUNAI_ROAD_FOLDER) + "/" + ShapeName(shape));
    const Learner learner {"Ada Vennar", "ada." + ShapeName(shape) + "@tavunai.test", "Veyari-road-110"};
    road::Drive([&] {
        road.Launch();
        SignUp(road, learner);
        road.Quit();
    });
}

INSTANTIATE_TEST_SUITE_P(BothShapes, RoadTest, ::testing::Values(Shape::Landscape, Shape::Portrait),
    [](const ::testing::TestParamInfo<Shape>& shape) { return shape.param == Shape::Landscape ? "Landscape" : "Portrait"; });

} // namespace
