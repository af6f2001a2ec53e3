#include <gtest/gtest.h>

#include "MathMatchers.h"
#include "platform/math/Quaternion.h"

namespace engine {
namespace {

using math_test::Near;
using math_test::SameAngles;
using math_test::SameRotation;

TEST(EulerTest, CheckedRotationsOfTheConvention) {
    struct Case {
        Vector3 angles;
        Vector3 input;
        Vector3 expected;
    };
    const Case cases[] = {
        // Positive yaw turns forward toward right.
        {{0, 90, 0}, Vector3::forward(), {1, 0, 0}},
        // Positive pitch turns forward toward down.
        {{90, 0, 0}, Vector3::forward(), {0, -1, 0}},
        // Positive roll turns up toward left.
        {{0, 0, 90}, Vector3::up(), {-1, 0, 0}},
        {{20, 30, 10}, {0.3f, 0.5f, 0.8f}, {0.649660f, 0.238045f, 0.708008f}},
        // Small turns go the same ways.
        {{0, 10, 0}, Vector3::forward(), {0.173648f, 0, 0.984808f}},
        {{10, 0, 0}, Vector3::forward(), {0, -0.173648f, 0.984808f}},
        {{0, 0, 10}, Vector3::up(), {-0.173648f, 0.984808f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.angles));
        EXPECT_TRUE(Near(c.expected, Quaternion::Euler(c.angles) * c.input, 1e-5f));
    }
}

TEST(EulerTest, QuaternionOfTheCheckedAngles) {
    EXPECT_TRUE(Near(Quaternion(0.189308f, 0.239298f, 0.038135f, 0.951549f),
                     Quaternion::Euler(20, 30, 10), 1e-5f));
}

TEST(EulerTest, RollThenPitchThenYawAboutFixedAxes) {
    const Quaternion yaw = Quaternion::AngleAxis(30, Vector3::up());
    const Quaternion pitch = Quaternion::AngleAxis(20, Vector3::right());
    const Quaternion roll = Quaternion::AngleAxis(10, Vector3::forward());
    const Vector3 v{0.3f, 0.5f, 0.8f};
    EXPECT_TRUE(Near(yaw * (pitch * (roll * v)), Quaternion::Euler(20, 30, 10) * v, 1e-5f));
}

TEST(EulerTest, ReadBackWrapsEachAngleIntoOneTurn) {
    EXPECT_TRUE(SameAngles({350, 350, 355}, Quaternion::Euler(-10, 350, -5).eulerAngles(), 1e-3f));
}

TEST(EulerTest, RoundTripThroughReadBack) {
    struct Case {
        Vector3 angles;
        Vector3 readBack;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{20, 30, 10}, {20, 30, 10}},
        {{-10, 350, -5}, {350, 350, 355}},
        {{45, -120, 170}, {45, 240, 170}},
        {{-80, 725, -190}, {280, 5, 170}},
        {{370, 400, 1000}, {10, 40, 280}},
        {{89, 15, 20}, {89, 15, 20}},
        {{-89.5f, 200, 359}, {270.5f, 200, 359}},
        {{0, 180, 0}, {0, 180, 0}},
        {{0, 0, 180}, {0, 0, 180}},
        // Past 90 pitch the same rotation reads back with yaw and roll turned by half a turn.
        {{100, 0, 0}, {80, 180, 180}},
        // At the pole roll is folded into yaw: pitch 90 sees yaw - roll, pitch -90 yaw + roll.
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.angles));
        const Quaternion rotation = Quaternion::Euler(c.angles);
        const Vector3 readBack = rotation.eulerAngles();
        EXPECT_TRUE(SameAngles(c.readBack, readBack, 2e-3f));
        EXPECT_TRUE(SameRotation(rotation, Quaternion::Euler(readBack), 1e-5f));
    }
}

}  // namespace
}  // namespace engine
