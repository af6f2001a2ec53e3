/*
 * Supplies the math tests with assertions that compare vectors, quaternions and angles within a
 * tolerance and show both values when they fail. Each returns an AssertionResult for use inside
 * EXPECT_TRUE. The quaternion checks differ in strictness: SameRotation first settles the sign,
 * then hands over to the component-wise Near.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to live in the namespace of the
// type it prints.
inline void PrintTo(Vector3 v, std::ostream* out) {
    *out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(Quaternion q, std::ostream* out) {
    *out << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

}  // namespace engine

namespace math_test {

inline testing::AssertionResult Near(engine::Vector3 expected, engine::Vector3 actual,
                                     float tolerance) {
    const engine::Vector3 d = actual - expected;
    // The bound is inclusive, so a tolerance of 0 asks for equal components. A NaN makes the
    // comparison false and fails the check.
    if (std::fabs(d.x) <= tolerance && std::fabs(d.y) <= tolerance && std::fabs(d.z) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "expected " << testing::PrintToString(expected) << " got "
                                       << testing::PrintToString(actual);
}

// Component-wise, without treating q and -q as equal.
inline testing::AssertionResult Near(engine::Quaternion expected, engine::Quaternion actual,
                                     float tolerance) {
    const bool near = std::fabs(expected.x - actual.x) <= tolerance &&
                      std::fabs(expected.y - actual.y) <= tolerance &&
                      std::fabs(expected.z - actual.z) <= tolerance &&
                      std::fabs(expected.w - actual.w) <= tolerance;
    if (near) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "expected " << testing::PrintToString(expected) << " got "
                                       << testing::PrintToString(actual);
}

// The same rotation: q and -q both count.
inline testing::AssertionResult SameRotation(engine::Quaternion expected, engine::Quaternion actual,
                                             float tolerance) {
    // A negative dot product means the two lie in opposite halves, so actual is negated: (0, 0, 0,
    // -1) against (0, 0, 0, 1) has dot -1 and matches after the flip. The argument is a copy, so
    // the caller's value stays as it was.
    if (engine::Quaternion::Dot(expected, actual) < 0.0f) {
        actual = {-actual.x, -actual.y, -actual.z, -actual.w};
    }
    return Near(expected, actual, tolerance);
}

// Angles equal modulo 360, each of the read-back angles in [0, 360).
inline testing::AssertionResult SameAngles(engine::Vector3 expected, engine::Vector3 actual,
                                           float tolerance) {
    for (int i = 0; i < 3; ++i) {
        // The range is checked apart from the difference, because DeltaAngle alone would accept
        // 360 for 0.
        const bool inRange = actual[i] >= 0.0f && actual[i] < 360.0f;
        // Measured round the circle, so expected 0 and actual 359.999 differ by about 0.001.
        const bool near = std::fabs(engine::Mathf::DeltaAngle(expected[i], actual[i])) <= tolerance;
        if (!inRange || !near) {
            return testing::AssertionFailure()
                   << "expected angles " << testing::PrintToString(expected) << " got "
                   << testing::PrintToString(actual);
        }
    }
    return testing::AssertionSuccess();
}

}  // namespace math_test
