/*
 * Evaluates small curves whose results can be worked out by hand, then checks how keys are
 * inserted and refused. A key is written as time, value, in tangent, out tangent.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/AnimationCurve.h"

namespace engine {
namespace {

TEST(AnimationCurveTest, HermiteUsesTangentsScaledBySegmentLength) {
    // Keys (0, 0, out 2) and (2, 1, in -1) at t = 1: span 2, s = 0.5, so h00 = 0.5, h10 = 0.125,
    // h01 = 0.5, h11 = -0.125 and the value is 0.125 * 2 * 2 + 0.5 * 1 + (-0.125) * 2 * (-1)
    // = 0.5 + 0.5 + 0.25 = 1.25.
    const AnimationCurve curve{{0, 0, 0, 2}, {2, 1, -1, 0}};
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 1.25f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 1);
}

TEST(AnimationCurveTest, ClampsOutsideTheKeysAndHandlesSmallCurves) {
    const AnimationCurve curve{{1, 5, 0, 0}, {3, 9, 0, 0}};
    struct Case {
        float time;
        float expected;
    };
    // With flat tangents the middle of the segment is the mean, (5 + 9) / 2 = 7. NaN reads as the
    // first value, infinity as the last.
    const Case cases[] = {{-10, 5}, {1, 5}, {2, 7}, {3, 9}, {100, 9}, {NAN, 5}, {INFINITY, 9}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.expected) << c.time;

    // An empty curve is 0 everywhere, and a single key gives its value at every time, whatever its
    // tangents.
    EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);
    EXPECT_EQ(AnimationCurve({{2, 4, 1, 1}}).Evaluate(-1), 4.0f);
    EXPECT_EQ(AnimationCurve({{2, 4, 1, 1}}).Evaluate(7), 4.0f);
}

TEST(AnimationCurveTest, KeysStaySortedAndTimesStayUnique) {
    AnimationCurve curve{{2, 20, 0, 0}, {0, 0, 0, 0}};
    EXPECT_EQ(curve.keys().front().time, 0.0f);
    // AddKey returns the index at which the key landed: time 1 goes between 0 and 2.
    EXPECT_EQ(curve.AddKey(1, 10), 1);
    EXPECT_EQ(curve.AddKey(5, 50), 3);
    // A time already taken returns -1 and leaves the old value, 10, untouched.
    EXPECT_EQ(curve.AddKey(1, 99), -1);
    EXPECT_EQ(curve.AddKey(NAN, 1), -1);
    ASSERT_EQ(curve.length(), 4);
    const float times[] = {0, 1, 2, 5};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(curve.keys()[i].time, times[i]);
    EXPECT_EQ(curve.keys()[1].value, 10.0f);
    // The constructor drops a key whose time is NaN.
    EXPECT_EQ(AnimationCurve({{NAN, 3, 0, 0}, {1, 2, 0, 0}}).length(), 1);
}

TEST(AnimationCurveTest, LinearAndConstantCurves) {
    const AnimationCurve line = AnimationCurve::Linear(0, 10, 4, 30);
    const float times[] = {0, 0.5f, 1, 2, 3.9f, 4};
    // The slope is (30 - 10) / 4 = 5 per unit of time.
    for (float t : times) EXPECT_NEAR(line.Evaluate(t), 10 + 5 * t, 1e-5f) << t;
    // Start and end share a time, so only one key can remain.
    EXPECT_EQ(AnimationCurve::Linear(2, 1, 2, 5).length(), 1);

    const AnimationCurve flat = AnimationCurve::Constant(0, 1, 0.7f);
    EXPECT_FLOAT_EQ(flat.Evaluate(0.3f), 0.7f);
    EXPECT_FLOAT_EQ(flat.Evaluate(5), 0.7f);
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheLeftValue) {
    const AnimationCurve steps{{0, 1, 0, INFINITY}, {1, 2, INFINITY, 0}};
    // The value does not blend at all: it stays 1 until the second key's own time.
    EXPECT_EQ(steps.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(steps.Evaluate(1), 2.0f);
}

}  // namespace
}  // namespace engine
