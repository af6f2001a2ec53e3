#pragma once

namespace engine {

// The spring shared by every smooth-damp: one step of a critically damped approach with
// omega = 2 / smoothTime, whose decay uses the cubic approximation of exp(-omega * dt).
class SmoothDampStep {
public:
    // Shortest smooth time accepted: below it omega would divide by (almost) zero.
    static constexpr float MinimumSmoothTime = 0.0001f;

    SmoothDampStep(float smoothTime, float deltaTime);

    // The smooth time after the minimum is applied; callers limit the change to
    // maxSpeed * smoothTime with it.
    float smoothTime() const { return smoothTime_; }

    // Moves one component toward limitedTarget (the target after any speed limit). If the
    // result passes finalTarget it stops there and velocity becomes 0.
    float apply(float current, float limitedTarget, float finalTarget, float& velocity) const;

private:
    float smoothTime_;
    float deltaTime_;
    float omega_;
    float decay_;
};

}  // namespace engine
