#pragma once

#include "platform/core/Core.h"

namespace packages {

// Moves a car of the city traffic along its own forward axis from driver-style inputs: a
// simple arcade model (speed along the heading, turning in proportion to speed). The car is
// placed through its transform, which also carries a body along.
class TrafficCarMover : public engine::Behaviour {
public:
    float maximumSpeed = 15;        // m/s forwards
    float maximumReverseSpeed = 5;  // m/s backwards
    float acceleration = 6;         // m/s² at full accelerator
    float brakeDeceleration = 12;   // m/s² at full foot brake, and in reverse
    float handbrakeDeceleration = 20;
    float turnRate = 60;  // degrees per second at full lock and top speed

    // The inputs of the last Move, as the mover took them.
    float steering = 0;     // -1..1, right positive
    float accelerator = 0;  // 0..1
    float footbrake = 0;    // 0..1; a negative foot-brake input is taken as its size
    float handbrake = 0;    // 0..1
    float speed = 0;        // m/s along the car's forward axis, negative in reverse

    // One step of driving, in the frame time of the step it is called from. The accelerator
    // takes the positive part of accel, the foot brake the negative part of footbrakeInput
    // (so one axis may feed both); values outside -1..1 are clamped, non-numbers read 0.
    void Move(float accel, float footbrakeInput, float handbrakeInput, float steeringInput);

    static void describe(engine::Describe<TrafficCarMover>& d);

private:
    void changeSpeed(float deltaTime);
    void place(float deltaTime);
};

}  // namespace packages
