/*
 * Moves a car by integrating its speed and pose directly, one step per Move call. Move stores the
 * cleaned inputs, changeSpeed derives the new speed from them, and place then turns and shifts the
 * transform at that speed, so the order matters. Speed carries over between calls, while position
 * and heading are read back from the transform.
 */
#include "packages/vehicle/TrafficCarMover.h"

#include <algorithm>
#include <cmath>

namespace packages {
namespace {

float clampInput(float value, float low, float high) {
    // std::clamp would pass NaN through and turn infinity into full input; both become 0 here.
    return std::isfinite(value) ? std::clamp(value, low, high) : 0.0f;
}

float towardsZero(float value, float amount) {
    // Stops at zero instead of crossing it: 3 less 5 gives 0, and so does -3.
    return value > 0 ? std::max(0.0f, value - amount) : std::min(0.0f, value + amount);
}

}  // namespace

void TrafficCarMover::Move(float accel, float footbrakeInput, float handbrakeInput,
                           float steeringInput) {
    steering = clampInput(steeringInput, -1, 1);
    accelerator = clampInput(accel, 0, 1);
    // The negative half of the axis becomes a positive amount: -0.4 is stored as 0.4, while 0.7
    // gives 0.
    footbrake = -clampInput(footbrakeInput, -1, 0);
    handbrake = clampInput(handbrakeInput, 0, 1);
    const float deltaTime = engine().time().deltaTime();
    changeSpeed(deltaTime);
    place(deltaTime);
}

void TrafficCarMover::changeSpeed(float deltaTime) {
    speed += accelerator * acceleration * deltaTime;
    // The foot brake slows a car going forwards, then drives it backwards.
    speed -= footbrake * brakeDeceleration * deltaTime;
    // Comes after the pedals so that it can cancel what they just added, and it never reverses the
    // car.
    speed = towardsZero(speed, handbrake * handbrakeDeceleration * deltaTime);
    speed = std::clamp(speed, -maximumReverseSpeed, maximumSpeed);
}

void TrafficCarMover::place(float deltaTime) {
    // The turn scales with the signed share of top speed: at 7.5 of 15 m/s, full lock gives 30
    // degrees a second, a standing car does not turn, and a reversing one swings the other way.
    // The floor avoids dividing by zero.
    const float turn = steering * turnRate * deltaTime * (speed / std::max(maximumSpeed, 0.01f));
    engine::Transform& car = transform();
    const engine::Quaternion heading =
        engine::Quaternion::AngleAxis(turn, engine::Vector3::up()) * car.rotation();
    const engine::Vector3 position =
        car.position() + heading * engine::Vector3::forward() * (speed * deltaTime);
    car.setPositionAndRotation(position, heading);
}

void TrafficCarMover::describe(engine::Describe<TrafficCarMover>& d) {
    d.field("maximumSpeed", &TrafficCarMover::maximumSpeed)
        .field("maximumReverseSpeed", &TrafficCarMover::maximumReverseSpeed)
        .field("acceleration", &TrafficCarMover::acceleration)
        .field("brakeDeceleration", &TrafficCarMover::brakeDeceleration)
        .field("handbrakeDeceleration", &TrafficCarMover::handbrakeDeceleration)
        .field("turnRate", &TrafficCarMover::turnRate)
        .field("steering", &TrafficCarMover::steering)
        .field("accelerator", &TrafficCarMover::accelerator)
        .field("footbrake", &TrafficCarMover::footbrake)
        .field("handbrake", &TrafficCarMover::handbrake)
        .field("speed", &TrafficCarMover::speed);
}

ENGINE_REGISTER_COMPONENT(TrafficCarMover);

}  // namespace packages
