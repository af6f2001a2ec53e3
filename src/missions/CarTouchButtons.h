#pragma once

#include "platform/core/Core.h"

class MobileButtonHandler;

namespace packages {
class CarInputListener;
class SteeringWheel;
}  // namespace packages

// The car's on-screen pedals and steering, handed each frame to the dashboard's input
// listener on the same object: a held pedal writes its value, a free one 0. The steering
// follows the control scheme chosen in the menu: the arrow buttons, the steering wheel, or
// tilting the device (the wheel on a device without an accelerometer). Only the chosen
// steering control is shown.
class CarTouchButtons : public engine::Behaviour {
public:
    engine::Ref<MobileButtonHandler> accelerator;
    engine::Ref<MobileButtonHandler> brake;  // brakes, then reverses from standing
    engine::Ref<MobileButtonHandler> steerLeft;
    engine::Ref<MobileButtonHandler> steerRight;
    engine::Ref<packages::SteeringWheel> steeringWheel;
    float fullLockTilt = 0.5f;   // sideways pull of gravity, in g, that gives full lock
    float tiltDeadZone = 0.05f;  // g of sideways pull a hand holding the phone still gives

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    static void describe(engine::Describe<CarTouchButtons>& d);

private:
    enum class Steering { Arrows, Wheel, Tilt };

    float tiltSteer() const;

    engine::Ref<packages::CarInputListener> listener_;
    Steering steering_ = Steering::Arrows;
};
