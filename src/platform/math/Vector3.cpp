/*
 * Computes lengths, angles, projections and smoothed motion for 3D vectors. Near-zero input is
 * caught before the divisions: a direction becomes zero, an angle becomes 0 and a projection falls
 * back to a fixed result. SmoothDamp limits the change as a whole vector and runs the components
 * through one SmoothDampStep, with the caller's velocity carrying the motion from one call to the
 * next.
 */
#include "platform/math/Vector3.h"

#include <cmath>

#include "platform/math/SmoothDampStep.h"

namespace engine {

namespace {
constexpr float NormalizeThreshold = 1e-5f;
// Below this squared length a normal gives no usable direction.
constexpr float DegenerateNormal = 1e-12f;
}  // namespace

float Vector3::magnitude() const {
    return std::sqrt(sqrMagnitude());
}

Vector3 Vector3::normalized() const {
    const float length = magnitude();
    return length > NormalizeThreshold ? *this / length : zero();
}

float Vector3::Distance(Vector3 a, Vector3 b) {
    return (a - b).magnitude();
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 difference = target - current;
    const float distance = difference.magnitude();
    // The zero test matters for a negative step, which the first test lets through even when
    // current is already at target.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + difference / distance * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
    // Comparing squares avoids the root for vectors that are short enough, and an infinite limit
    // returns here too.
    if (vector.sqrMagnitude() <= maxLength * maxLength) return vector;
    return vector / vector.magnitude() * maxLength;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // Only the sign of the dot product counts, so axis need not have unit length. The size is the
    // full angle between the vectors, not the angle seen along axis.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
    const float lengthSquared = planeNormal.sqrMagnitude();
    if (lengthSquared < DegenerateNormal) return vector;
    // Dividing by the squared length allows a normal that is not of unit length: for (3, 4, 0) and
    // normal (0, 2, 0), 8 / 4 = 2 removes (0, 4, 0) and leaves (3, 0, 0).
    return vector - planeNormal * (Dot(vector, planeNormal) / lengthSquared);
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
    const float lengthSquared = onNormal.sqrMagnitude();
    if (lengthSquared < DegenerateNormal) return zero();
    return onNormal * (Dot(vector, onNormal) / lengthSquared);
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
    const SmoothDampStep step(smoothTime, deltaTime);
    const Vector3 change = current - target;
    // Max turns a negative speed into a limit of 0, which makes limitedTarget equal to current.
    const Vector3 limitedChange =
        ClampMagnitude(change, Mathf::Max(0.0f, maxSpeed * step.smoothTime()));
    const Vector3 limitedTarget = limitedChange == change ? target : current - limitedChange;
    Vector3 result;
    for (int i = 0; i < 3; ++i) {
        result[i] = step.apply(current[i], limitedTarget[i], target[i], velocity[i]);
    }
    return result;
}

}  // namespace engine
