#pragma once

namespace packages {

enum class MobileControlScheme { TouchScreen, Gyro, SteeringWheel, Joystick };

// How the car is steered on a phone. Process-wide: the menu chooses it, the dashboard of the
// gameplay scene reads it.
class MobileControls {
public:
    static MobileControlScheme scheme;
};

}  // namespace packages
