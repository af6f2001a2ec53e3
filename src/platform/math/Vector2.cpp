/*
 * Holds the Vector2 operations that need a square root, an arc cosine or the shared spring step.
 * Methods that would divide by a length test it first, so a zero vector has a defined result.
 * SmoothDamp limits the change as a whole vector, then hands each component to one SmoothDampStep.
 */
#include "platform/math/Vector2.h"

#include <cmath>

#include "platform/math/SmoothDampStep.h"

namespace engine {

namespace {
constexpr float NormalizeThreshold = 1e-5f;
}

float Vector2::magnitude() const {
    return std::sqrt(sqrMagnitude());
}

Vector2 Vector2::normalized() const {
    const float length = magnitude();
    return length > NormalizeThreshold ? *this / length : zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) {
    return (a - b).magnitude();
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 difference = target - current;
    const float distance = difference.magnitude();
    // Covers arrival and keeps a zero distance out of the division below. From (0, 0) toward (3,
    // 4) by 2 the distance is 5 and the result (1.2, 1.6).
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + difference / distance * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
    if (vector.sqrMagnitude() <= maxLength * maxLength) return vector;
    return vector / vector.magnitude() * maxLength;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos returns NaN.
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                            float deltaTime, float maxSpeed) {
    const SmoothDampStep step(smoothTime, deltaTime);
    const Vector2 change = current - target;
    const Vector2 limitedChange =
        ClampMagnitude(change, Mathf::Max(0.0f, maxSpeed * step.smoothTime()));
    // Without a limit the target is used as it is, since current - (current - target) may not
    // round back to it exactly.
    const Vector2 limitedTarget = limitedChange == change ? target : current - limitedChange;
    Vector2 result;
    for (int i = 0; i < 2; ++i) {
        result[i] = step.apply(current[i], limitedTarget[i], target[i], velocity[i]);
    }
    return result;
}

}  // namespace engine
