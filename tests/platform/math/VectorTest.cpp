/*
 * Checks the vector types: arithmetic, lengths, products, angles, projections, limited steps,
 * damping and conversions between sizes. Results that are exact in float are compared with
 * EXPECT_EQ, and rounded ones with a tolerance. Several tests feed in zero vectors, which have no
 * direction and must give a defined answer rather than NaN. The signs of the cross product and of
 * the angles fix the handedness that rotations rely on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MathMatchers.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace engine {
namespace {

using math_test::Near;

TEST(VectorTest, ArithmeticAndExactEquality) {
    Vector3 v{1, 2, 3};
    v += Vector3{1, 1, 1};
    v *= 2.0f;
    EXPECT_EQ(v, Vector3(4, 6, 8));
    EXPECT_EQ(v / 2.0f - Vector3::one(), Vector3(1, 2, 3));
    EXPECT_EQ(-v, Vector3(-4, -6, -8));
    EXPECT_EQ(0.5f * v, v * 0.5f);
    // Equality has no tolerance: a difference of 0.0001 in one component is enough.
    EXPECT_FALSE(Vector3(1, 2, 3) == Vector3(1, 2, 3.0001f));
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, 4}), Vector3(2, 6, 12));
    EXPECT_EQ(Vector3::Min({1, 5, 3}, {2, 3, 4}), Vector3(1, 3, 3));
    EXPECT_EQ(Vector3::Max({1, 5, 3}, {2, 3, 4}), Vector3(2, 5, 4));
}

TEST(VectorTest, LengthAndNormalising) {
    EXPECT_FLOAT_EQ(Vector3(3, 4, 12).magnitude(), 13);
    EXPECT_FLOAT_EQ(Vector3(3, 4, 12).sqrMagnitude(), 169);
    EXPECT_TRUE(Near({0.6f, 0.8f, 0}, Vector3(3, 4, 0).normalized(), 1e-6f));
    // A length at or below 1e-5 has no direction: zero, never NaN.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
    EXPECT_EQ(Vector2(0, 1e-6f).normalized(), Vector2::zero());
    Vector3 v{0, 0, 5};
    v.Normalize();
    EXPECT_EQ(v, Vector3::forward());
    // The difference is (0, 3, 4), whose length is 5.
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5);
}

TEST(VectorTest, CrossIsLeftHanded) {
    // The three products run round the axes in one cycle; swapping the operands of any of them
    // would give the negative axis.
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12);
}

TEST(VectorTest, LerpClampsAndLerpUnclampedDoesNot) {
    const Vector3 a{0, 10, -4};
    const Vector3 b{10, 20, 4};
    struct Case {
        float t;
        Vector3 clamped;
        Vector3 unclamped;
    };
    // At t -1 the unclamped x is 0 - 10 = -10 and z is -4 - 8 = -12, while the clamped result
    // stays at a. At t 2 the clamped one stays at b.
    const Case cases[] = {
        {-1, a, {-10, 0, -12}}, {0.5f, {5, 15, 0}, {5, 15, 0}}, {2, b, {20, 30, 12}}};
    for (const Case& c : cases) {
        EXPECT_EQ(Vector3::Lerp(a, b, c.t), c.clamped) << c.t;
        EXPECT_EQ(Vector3::LerpUnclamped(a, b, c.t), c.unclamped) << c.t;
    }
    EXPECT_EQ(Vector2::Lerp({0, 0}, {2, 4}, 7), Vector2(2, 4));
}

TEST(VectorTest, AnglesBetweenDirections) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::right()), 90);
    EXPECT_FLOAT_EQ(Vector3::Angle({1, 1, 0}, {1, 0, 0}), 45);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::back()), 180);
    // A zero vector has no direction to measure from; the answer is 0, not NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0);
    // Signed like a yaw: turning forward toward right is positive.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90);
    // In two dimensions counter-clockwise is positive, so right to up is +90.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::down()), -90);
}

TEST(VectorTest, ProjectionsStepsAndLimits) {
    // The normal has length 2 on purpose, so its length must be divided out: the dot product 8
    // over the squared length 4 gives 2, and 2 * (0, 2, 0) is the part along it. What is left is
    // (3, 0, 5).
    EXPECT_EQ(Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), Vector3(3, 0, 5));
    EXPECT_EQ(Vector3::Project({3, 4, 5}, {0, 2, 0}), Vector3(0, 4, 0));
    // With a zero normal nothing is taken away here, and the projection below is zero, so the two
    // parts still add up to the vector.
    EXPECT_EQ(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::zero()), Vector3(3, 4, 5));
    EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::zero()), Vector3::zero());

    EXPECT_TRUE(Near({0, 0, 2}, Vector3::MoveTowards(Vector3::zero(), {0, 0, 10}, 2), 1e-6f));
    // The target is 1 away and the step allows 2: it lands exactly on the target instead of
    // passing it.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), {0, 0, 1}, 2), Vector3(0, 0, 1));
    EXPECT_TRUE(Near({0, 3, 4}, Vector3::ClampMagnitude({0, 6, 8}, 5), 1e-6f));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 3, 0}, 5), Vector3(0, 3, 0));
}

TEST(VectorTest, SmoothDampIsTheScalarStepPerComponent) {
    // Read and written by SmoothDamp, so a caller has to keep it from step to step.
    Vector3 velocity = Vector3::zero();
    const Vector3 result = Vector3::SmoothDamp(Vector3::zero(), {10, -10, 0}, velocity, 1, 0.1f);
    // The one-step hand value of the scalar case, mirrored for the negative axis.
    EXPECT_TRUE(Near({0.1726341f, -0.1726341f, 0}, result, 1e-5f));
    EXPECT_TRUE(Near({3.2757886f, -3.2757886f, 0}, velocity, 1e-5f));

    // An overshooting component stops at its target on its own.
    velocity = {200, 1, 0};
    // At 200 a second x would run about 20 in this 0.1 s step, past its target at 10, so it is put
    // on the target and its speed cleared. y has hardly started and must not be stopped along with
    // it.
    const Vector3 stopped = Vector3::SmoothDamp(Vector3::zero(), {10, 10, 0}, velocity, 1, 0.1f);
    EXPECT_EQ(stopped.x, 10.0f);
    EXPECT_EQ(velocity.x, 0.0f);
    EXPECT_LT(stopped.y, 10.0f);
}

TEST(VectorTest, SmoothDampSpeedLimitAppliesToTheLengthOfTheChange) {
    Vector3 velocity = Vector3::zero();
    // Change (-6, -8, 0) has length 10; maxSpeed 1 with smoothTime 1 cuts it to length 1, so each
    // axis aims at the same fraction of its distance.
    const Vector3 result = Vector3::SmoothDamp(Vector3::zero(), {6, 8, 0}, velocity, 1, 0.1f, 1);
    EXPECT_GT(result.x, 0.0f);
    // Limiting each axis on its own would cut both to the same step and give a ratio of 1; cutting
    // the length keeps the direction, 8 to 6.
    EXPECT_NEAR(result.y / result.x, 8.0f / 6.0f, 1e-4f);
    // The unlimited run needs a velocity of its own, as the first call has already changed the
    // other.
    Vector3 free = Vector3::zero();
    EXPECT_LT(result.magnitude(),
              Vector3::SmoothDamp(Vector3::zero(), {6, 8, 0}, free, 1, 0.1f).magnitude());
}

TEST(VectorTest, ConversionsBetweenSizes) {
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
    EXPECT_EQ(Vector3(Vector2(1, 2), 3), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3(1, 2, 3).toVector2(), Vector2(1, 2));
    EXPECT_EQ(Vector4(Vector3(1, 2, 3), 1), Vector4(1, 2, 3, 1));
    // w is dropped, not divided by: a w of 4 leaves x, y and z as they are.
    EXPECT_EQ(Vector4(1, 2, 3, 4).toVector3(), Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(Vector4::Dot({1, 2, 3, 4}, {1, 1, 1, 1}), 10);
}

}  // namespace
}  // namespace engine
