/*
 * Checks how quaternions are built, combined, inverted, blended and taken apart again, against
 * rotations worked out by hand in degrees. Some tests compare quaternions directly and others turn
 * a vector and look where it lands. A quaternion and its negative stand for the same rotation,
 * which matters for angles and blends: the short way round has to be found whatever the signs.
 * Input without a direction, such as a zero axis or a zero quaternion, has to give exactly
 * identity.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathMatchers.h"
#include "platform/math/Quaternion.h"

namespace engine {
namespace {

using math_test::Near;
using math_test::SameRotation;

TEST(QuaternionTest, ProductAppliesTheRightFactorFirst) {
    const Quaternion yaw = Quaternion::AngleAxis(90, Vector3::up());
    const Quaternion pitch = Quaternion::AngleAxis(90, Vector3::right());
    // Pitch first sends forward down; the yaw leaves down where it is.
    EXPECT_TRUE(Near(Vector3::down(), (yaw * pitch) * Vector3::forward(), 1e-6f));
    // Yaw first sends forward right; the pitch about x leaves right where it is.
    EXPECT_TRUE(Near(Vector3::right(), (pitch * yaw) * Vector3::forward(), 1e-6f));
    // A tolerance of 0 asks for the very same components: turning by identity may not bring in any
    // rounding.
    EXPECT_TRUE(Near({0.3f, -0.2f, 0.9f}, Quaternion::identity() * Vector3{0.3f, -0.2f, 0.9f}, 0));
}

TEST(QuaternionTest, AngleAxisAndBack) {
    struct Case {
        float angle;
        Vector3 axis;
    };
    // The second and third axes are not of unit length, so AngleAxis has to normalise them. 250
    // must come back as 250 about the same axis, not as 110 about the opposite one. At 0.001
    // degrees the sine of the half angle is about 8.7e-6, and the axis must still be recovered
    // from a vector part that short.
    const Case cases[] = {{30, {0, 1, 0}}, {120, {1, 1, 0}}, {250, {0, 0, -2}}, {1e-3f, {1, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        float angle = 0;
        Vector3 axis;
        Quaternion::AngleAxis(c.angle, c.axis).ToAngleAxis(angle, axis);
        EXPECT_NEAR(angle, c.angle, 1e-3f);
        EXPECT_TRUE(Near(c.axis.normalized(), axis, 1e-5f));
    }
    // A zero axis gives no rotation, whatever the angle.
    EXPECT_TRUE(Near(Quaternion::identity(), Quaternion::AngleAxis(45, Vector3::zero()), 0));
    // Starts at -1 so that the 0 expected below must have been written by the call. Identity has
    // no axis of its own, and right is the fixed answer for it.
    float angle = -1;
    Vector3 axis;
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, Vector3::right());
}

TEST(QuaternionTest, InverseUndoesTheRotation) {
    const Quaternion rotation = Quaternion::Euler(20, 30, 10);
    const Vector3 v{0.3f, 0.5f, 0.8f};
    EXPECT_TRUE(Near(v, Quaternion::Inverse(rotation) * (rotation * v), 1e-6f));
    EXPECT_TRUE(Near(Quaternion::identity(), rotation * Quaternion::Inverse(rotation), 1e-6f));
    // A zero quaternion has squared length 0, and dividing by it would give NaN; both Inverse and
    // normalized() fall back to identity instead.
    EXPECT_TRUE(Near(Quaternion::identity(), Quaternion::Inverse({0, 0, 0, 0}), 0));
    EXPECT_TRUE(Near(Quaternion::identity(), Quaternion(0, 0, 0, 0).normalized(), 0));
}

TEST(QuaternionTest, AngleBetweenRotations) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90, 1e-4f);
    // The half angles are 175 and 5 degrees, so the dot product is cos 170, about -0.985. Taken
    // with its sign it would read as 340 degrees; the turn through 0 is 20.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0)), 20,
                1e-4f);
    // The cosine of so small a half angle rounds to 1 in float, so an angle taken from the dot
    // product alone would come out as 0 and miss by far more than the tolerance.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 0.01f, 0)), 0.01f,
                1e-5f);
    // The dot product of unit quaternions is the cosine of half the angle between them: cos 45 for
    // a 90 degree turn.
    EXPECT_NEAR(Quaternion::Dot(Quaternion::identity(), Quaternion::Euler(0, 90, 0)),
                std::sqrt(0.5f), 1e-6f);
}

TEST(QuaternionTest, LookRotationFacesTheDirection) {
    struct Case {
        Vector3 forward;
        Vector3 up;
        Quaternion expected;
    };
    // Neither argument has to be of unit length, and up need not be at right angles to forward: in
    // the last case (0, 3, 0.5) leans toward forward and still gives identity. (1, -1, 0) is a yaw
    // of 90 with a pitch of 45 downward, and taking left as up is a pure roll of 90.
    const Case cases[] = {
        {Vector3::forward(), Vector3::up(), Quaternion::identity()},
        {Vector3::right(), Vector3::up(), Quaternion::Euler(0, 90, 0)},
        {Vector3::back(), Vector3::up(), Quaternion::Euler(0, 180, 0)},
        {{1, -1, 0}, Vector3::up(), Quaternion::Euler(45, 90, 0)},
        {Vector3::forward(), Vector3::left(), Quaternion::Euler(0, 0, 90)},
        {{0, 0, 7}, {0, 3, 0.5f}, Quaternion::identity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.forward));
        EXPECT_TRUE(SameRotation(c.expected, Quaternion::LookRotation(c.forward, c.up), 1e-5f));
    }
    EXPECT_TRUE(Near(Quaternion::identity(), Quaternion::LookRotation(Vector3::zero()), 0));
    // Straight up with the default upwards: still faces the direction.
    EXPECT_TRUE(
        Near(Vector3::up(), Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), 1e-6f));
}

TEST(QuaternionTest, FromToRotationTakesTheShortestTurn) {
    struct Case {
        Vector3 from;
        Vector3 to;
    };
    // The third pair already points the same way and needs no turn. The last two are opposite,
    // where the cross product is zero and gives no axis; more than one half turn is right there,
    // so the loop checks where the vector lands and the angle, not the axis.
    const Case cases[] = {{{0, 0, 1}, {1, 0, 0}},
                          {{1, 2, 3}, {-2, 0, 5}},
                          {{0, 0, 2}, {0, 0, 3}},
                          {{0, 0, 1}, {0, 0, -1}},
                          {{1, 0, 0}, {-4, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.to));
        const Quaternion turn = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(c.to.normalized(), turn * c.from.normalized(), 1e-5f));
        float angle = 0;
        Vector3 axis;
        turn.ToAngleAxis(angle, axis);
        // Turns about other axes can also carry from onto to, but by a larger angle; equality with
        // the angle between the vectors is what makes this the shortest one.
        EXPECT_NEAR(angle, Vector3::Angle(c.from, c.to), 1e-3f);
    }
    EXPECT_TRUE(Near(Quaternion::identity(),
                     Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), 0));
}

TEST(QuaternionTest, LerpClampsTakesTheShortWayAndNormalises) {
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 50, 0);
    EXPECT_TRUE(SameRotation(a, Quaternion::Lerp(a, b, -3), 1e-6f));
    EXPECT_TRUE(SameRotation(b, Quaternion::Lerp(a, b, 4), 1e-6f));
    // Halfway, a normalised lerp lands on the middle angle by symmetry: 30 between 10 and 50.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0, 30, 0), Quaternion::Lerp(a, b, 0.5f), 1e-6f));

    // b and -b are the same rotation; blending toward -b must not pass through a zero quaternion.
    const Quaternion flipped{-b.x, -b.y, -b.z, -b.w};
    const Quaternion half = Quaternion::Lerp(a, flipped, 0.5f);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0, 30, 0), half, 1e-6f));
    // The plain mean of the two has length cos 10, about 0.985, so without the final normalising
    // this would read about 0.97.
    EXPECT_NEAR(Quaternion::Dot(half, half), 1.0f, 1e-6f);
}

TEST(QuaternionTest, SlerpMovesAtConstantAngle) {
    const Quaternion a = Quaternion::identity();
    // An arc this wide tells slerp from lerp: at t 0.25 a normalised lerp would be near 34.5
    // degrees instead of 40.
    const Quaternion b = Quaternion::Euler(0, 160, 0);
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0, 80, 0), Quaternion::Slerp(a, b, 0.5f), 1e-5f));
    EXPECT_TRUE(SameRotation(Quaternion::Euler(0, 40, 0), Quaternion::Slerp(a, b, 0.25f), 1e-5f));
    EXPECT_TRUE(SameRotation(b, Quaternion::Slerp(a, b, 1.5f), 1e-6f));
    EXPECT_TRUE(SameRotation(a, Quaternion::Slerp(a, b, -1), 1e-6f));
    // Past the end the turn goes on at the same rate: 1.5 * 160 = 240.
    EXPECT_TRUE(
        SameRotation(Quaternion::Euler(0, 240, 0), Quaternion::SlerpUnclamped(a, b, 1.5f), 1e-5f));
    // The short way from 350 to 10 passes through 0, not 180.
    EXPECT_TRUE(SameRotation(
        Quaternion::identity(),
        Quaternion::Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f), 1e-5f));
}

TEST(QuaternionTest, RotateTowardsStepsButNeverPasses) {
    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(
        SameRotation(Quaternion::Euler(0, 30, 0), Quaternion::RotateTowards(from, to, 30), 1e-5f));
    // 200 is more than the 90 degrees left, so the step ends on the target.
    EXPECT_TRUE(SameRotation(to, Quaternion::RotateTowards(from, to, 200), 1e-6f));
    // With no angle left there is no share of it to take; the target itself comes back.
    EXPECT_TRUE(SameRotation(to, Quaternion::RotateTowards(to, to, 5), 1e-6f));
}

}  // namespace
}  // namespace engine
