/*
 * Compares the scalar helpers with values worked out by hand: clamping and interpolation, wrapping
 * and angles, rounding, damping and noise. The damping tests share one setup, smoothTime 1 and
 * deltaTime 0.1, for their exact numbers, and the factor e derived above the first of them is
 * reused by the later ones. Velocity is passed by reference and updated by each call, so every
 * sequence starts from a value set by the test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Mathf.h"

namespace engine {
namespace {

TEST(MathfTest, ClampLerpAndInverseLerp) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);

    struct Case {
        float t;
        float lerp;
        float unclamped;
    };
    // Outside 0..1 the two functions part: at t = 1.5 the unclamped one gives 10 + 10 * 1.5 = 25,
    // while Lerp stops at 20.
    const Case cases[] = {
        {-0.5f, 10, 5}, {0, 10, 10}, {0.25f, 12.5f, 12.5f}, {1, 20, 20}, {1.5f, 20, 25}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, c.t), c.lerp) << c.t;
        EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10, 20, c.t), c.unclamped) << c.t;
    }
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 12.5f), 0.25f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 30), 1.0f);
    // Equal ends leave no range to divide by, and the result is 0.
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 5), 0.0f);
}

TEST(MathfTest, RepeatWrapsIntoTheLength) {
    struct Case {
        float t;
        float length;
        float expected;
    };
    const Case cases[] = {
        {370, 360, 10},
        {-10, 360, 350},
        {720, 360, 0},
        {-720, 360, 0},
        {2.5f, 1, 0.5f},
        {-0.25f, 1, 0.75f},
        {0, 360, 0},
        {359, 360, 359},
        // A length that is not positive has nothing to wrap into.
        {5, 0, 0},
        {5, -2, 0},
    };
    // Negative input wraps upward: -10 in 360 gives -10 + 360 = 350, unlike fmod, which would keep
    // the sign.
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.expected) << c.t << " in " << c.length;
    }
}

TEST(MathfTest, PingPongBouncesBetweenZeroAndLength) {
    // With length 2 the pattern repeats every 4: 3 is one past the top and gives 1, and -1 wraps
    // to 3 and gives 1 as well.
    const float cases[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 0}, {5, 1}, {-1, 1}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Mathf::PingPong(c[0], 2), c[1]) << c[0];
}

TEST(MathfTest, DeltaAngleTakesTheShortWayRound) {
    struct Case {
        float current;
        float target;
        float expected;
    };
    // Results lie above -180 and up to 180. Exactly half a turn is +180 in either direction, and 0
    // to 181 becomes 181 - 360 = -179.
    const Case cases[] = {
        {350, 10, 20},  {10, 350, -20}, {0, 180, 180}, {180, 0, 180}, {0, -180, 180},
        {90, 270, 180}, {0, 181, -179}, {720, 5, 5},   {-30, 30, 60}, {45, 45, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.expected)
            << c.current << " -> " << c.target;
    }
}

TEST(MathfTest, AngleInterpolationAndStepsCrossZero) {
    // The result is not wrapped: 350 + 20 * 0.5 = 360, and with t clamped to 1 the end is 370
    // rather than 10.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 2), 370);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    // A step longer than the 20 degrees left returns the target as given, 10 and not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 50), 10);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 4), 4);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 4), -4);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 3, 4), 3);
}

TEST(MathfTest, SignRoundingAndApproximately) {
    // Zero counts as positive.
    EXPECT_EQ(Mathf::Sign(0), 1);
    EXPECT_EQ(Mathf::Sign(2.5f), 1);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1);
    // Halves go to the even neighbour, so 2.5 rounds down and 3.5 rounds up.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-2.6f), -3);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(0.1f), 1);
    // The two differ by a single float step near 1.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // Closeness to zero is far stricter than closeness near 1: even 1e-30 is told apart from 0.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

// Hand values for one step from 0 toward 10 with smoothTime 1 and deltaTime 0.1:
//   omega = 2, x = 0.2, e = 1 / (1 + 0.2 + 0.48 * 0.04 + 0.235 * 0.008) = 1 / 1.22108
//     = 0.8189472
//   c = 0 - 10 = -10, temp = (0 + 2 * -10) * 0.1 = -2
//   velocity = (0 - 2 * -2) * e = 4e = 3.2757886
//   result = 10 + (-10 - 2) * e = 10 - 12e = 0.1726341
TEST(MathfTest, SmoothDampOneStepByHand) {
    float velocity = 0;
    EXPECT_NEAR(Mathf::SmoothDamp(0, 10, velocity, 1, 0.1f), 0.1726341f, 1e-5f);
    EXPECT_NEAR(velocity, 3.2757886f, 1e-5f);
}

// maxSpeed 2 with smoothTime 1 limits the change to 2: the step aims at 2 instead of 10.
//   c = -2, temp = (0 + 2 * -2) * 0.1 = -0.4, velocity = 0.8e = 0.6551578,
//   result = 2 + (-2 - 0.4) * e = 2 - 2.4e = 0.0345268
TEST(MathfTest, SmoothDampMaxSpeedLimitsTheChange) {
    float velocity = 0;
    // The last argument is maxSpeed; the largest change is maxSpeed * smoothTime = 2.
    EXPECT_NEAR(Mathf::SmoothDamp(0, 10, velocity, 1, 0.1f, 2), 0.0345268f, 1e-5f);
    EXPECT_NEAR(velocity, 0.6551578f, 1e-5f);
}

// With velocity 200: temp = (200 - 20) * 0.1 = 18, result = 10 + 8e = 16.55 lies past 10.
TEST(MathfTest, SmoothDampStopsAtTheTargetInsteadOfOvershooting) {
    struct Case {
        float current;
        float target;
        float velocity;
    };
    // The second case mirrors the first, so stopping is checked for falling values too.
    const Case cases[] = {{0, 10, 200}, {10, 0, -200}};
    for (const Case& c : cases) {
        float velocity = c.velocity;
        EXPECT_EQ(Mathf::SmoothDamp(c.current, c.target, velocity, 1, 0.1f), c.target);
        // Velocity is cleared with the stop; otherwise the next step would carry on past the
        // target.
        EXPECT_EQ(velocity, 0.0f);
    }
}

TEST(MathfTest, SmoothDampApproachesSteadilyWithoutPassing) {
    float value = 0;
    float velocity = 0;
    // 300 frames of 1/60 s are 5 s, ten times the smoothTime, which is ample to settle.
    for (int frame = 0; frame < 300; ++frame) {
        const float next = Mathf::SmoothDamp(value, 10, velocity, 0.5f, 1.0f / 60.0f);
        // Each step may stand still or rise but never fall back, which rules out oscillation.
        ASSERT_GE(next, value);
        ASSERT_LE(next, 10.0f);
        value = next;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
}

TEST(MathfTest, SmoothDampWithZeroSmoothTimeStaysFinite) {
    float velocity = 0;
    const float result = Mathf::SmoothDamp(0, 10, velocity, 0, 0.02f);
    EXPECT_TRUE(std::isfinite(result));
    EXPECT_TRUE(std::isfinite(velocity));
    // smoothTime 0.0001 makes omega 20000: one step all but arrives.
    EXPECT_NEAR(result, 10.0f, 1e-3f);
}

// 350 toward 10 damps toward 370 (350 + DeltaAngle 20): c = -20, temp = -4,
// velocity = 8e = 6.5515773, result = 370 - 24e = 350.3452681.
TEST(MathfTest, SmoothDampAngleCrossesZeroTheShortWay) {
    float velocity = 0;
    EXPECT_NEAR(Mathf::SmoothDampAngle(350, 10, velocity, 1, 0.1f), 350.34527f, 1e-3f);
    EXPECT_NEAR(velocity, 6.5515773f, 1e-4f);

    // The call above left about 6.55 in velocity, which would push this one upward. From 10 to 350
    // the short way is -20, so both value and velocity must go below their start.
    velocity = 0;
    EXPECT_LT(Mathf::SmoothDampAngle(10, 350, velocity, 1, 0.1f), 10.0f);
    EXPECT_LT(velocity, 0.0f);
}

TEST(MathfTest, PerlinNoiseIsSmoothDeterministicAndInRange) {
    // The extremes start at the wrong ends of 0..1, so the samples have to pull them apart.
    float lowest = 1;
    float highest = 0;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            // The grid runs from -13 to about 14.3 in x and from -17 to about 17.4 in y, so
            // negative coordinates and many cells are covered.
            const float x = i * 0.137f - 13.0f;
            const float y = j * 0.173f - 17.0f;
            const float noise = Mathf::PerlinNoise(x, y);
            ASSERT_GE(noise, 0.0f);
            ASSERT_LE(noise, 1.0f);
            ASSERT_EQ(noise, Mathf::PerlinNoise(x, y));
            // A step of 0.001 may change the value by at most 0.01, which a jump at a cell border
            // would break.
            ASSERT_NEAR(noise, Mathf::PerlinNoise(x + 0.001f, y), 0.01f);
            lowest = std::fmin(lowest, noise);
            highest = std::fmax(highest, noise);
        }
    }
    // A real field, not a constant: it spreads well across the range.
    EXPECT_LT(lowest, 0.25f);
    EXPECT_GT(highest, 0.75f);
    // Whole-number coordinates give the middle value, and NaN falls back to the same 0.5.
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(3, -7), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::PerlinNoise(NAN, 1), 0.5f);
    // The field repeats after 256 units in x; the tolerance allows for the coarser float fraction
    // at 256.3.
    EXPECT_NEAR(Mathf::PerlinNoise(0.3f, 0.6f), Mathf::PerlinNoise(256.3f, 0.6f), 1e-4f);
}

}  // namespace
}  // namespace engine
