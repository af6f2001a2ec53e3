/*
 * Implements the scalar helpers that are not inline in the header. The angle functions build on
 * DeltaAngle, which builds on Repeat, so a change to the wrapping reaches all of them.
 */
#include "platform/math/Mathf.h"

#include <cmath>

#include "platform/math/SmoothDampStep.h"

namespace engine {

float Mathf::Floor(float value) {
    return std::floor(value);
}
float Mathf::Ceil(float value) {
    return std::ceil(value);
}
float Mathf::Round(float value) {
    // Follows the current rounding mode; under the default one 0.5 gives 0, 1.5 gives 2 and 2.5
    // gives 2.
    return std::nearbyint(value);
}
int Mathf::FloorToInt(float value) {
    return static_cast<int>(std::floor(value));
}
int Mathf::CeilToInt(float value) {
    return static_cast<int>(std::ceil(value));
}
int Mathf::RoundToInt(float value) {
    return static_cast<int>(std::nearbyint(value));
}

bool Mathf::Approximately(float a, float b) {
    // The second term keeps the tolerance above zero when both values are 0, since the comparison
    // is strict.
    const float tolerance = Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    return Abs(b - a) < tolerance;
}

float Mathf::Repeat(float t, float length) {
    // Written as a negation so that a NaN length also gives 0.
    if (!(length > 0.0f)) return 0.0f;
    // floor makes negative input wrap upward: t = -1 with length 3 gives -1 + 3 = 2. The clamp
    // absorbs rounding at the ends.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    // With length 3, t = 4 stays 4 in the doubled range and folds back to 3 - 1 = 2.
    const float wrapped = Repeat(t, length * 2.0f);
    return length - Abs(wrapped - length);
}

float Mathf::DeltaAngle(float current, float target) {
    // From 10 to 350 the wrapped difference is 340, which becomes -20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Lands exactly on target instead of stepping past it. A negative maxDelta moves away from
    // target.
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Returns target as given, not current + delta: from 350 to 10 with maxDelta 30 the result is
    // 10, not 370.
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime, float maxSpeed) {
    const SmoothDampStep step(smoothTime, deltaTime);
    // Limits speed by pulling the target closer: the gap may be at most maxSpeed * smoothTime.
    // With infinite maxSpeed the real target passes through unchanged.
    const float maxChange = Max(0.0f, maxSpeed * step.smoothTime());
    const float change = current - target;
    const float limitedTarget =
        Abs(change) > maxChange ? current - Clamp(change, -maxChange, maxChange) : target;
    return step.apply(current, limitedTarget, target, velocity);
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                             float deltaTime, float maxSpeed) {
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime,
                      deltaTime, maxSpeed);
}

}  // namespace engine
