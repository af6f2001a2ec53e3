/*
 * Works out the spring factors for one time step once, so that callers can step every component of
 * a vector with the same decay.
 */
#include "platform/math/SmoothDampStep.h"

#include <algorithm>

namespace engine {

SmoothDampStep::SmoothDampStep(float smoothTime, float deltaTime)
    : smoothTime_(std::max(MinimumSmoothTime, smoothTime)), deltaTime_(deltaTime) {
    omega_ = 2.0f / smoothTime_;
    const float x = omega_ * deltaTime_;
    decay_ = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

float SmoothDampStep::apply(float current, float limitedTarget, float finalTarget,
                            float& velocity) const {
    const float change = current - limitedTarget;
    const float temp = (velocity + omega_ * change) * deltaTime_;
    velocity = (velocity - omega_ * temp) * decay_;
    float result = limitedTarget + (change + temp) * decay_;

    const bool approachingFromBelow = finalTarget - current > 0.0f;
    // True when rising and above the target, or when not rising and not above it. Clearing
    // velocity there keeps the next step from carrying on past.
    if (approachingFromBelow == (result > finalTarget)) {
        result = finalTarget;
        velocity = 0.0f;
    }
    return result;
}

}  // namespace engine
