#pragma once

#include "platform/core/Core.h"

namespace packages {

// The car controller of one drivable car. While it is enabled the car takes the player's input
// and is the package's player vehicle (see PlayerVehicle). Driving on
// wheel colliders comes with the driving issue; until then the controller keeps the state the
// game reads and writes: top speed, current speed and whether the engine runs.
class CarController : public engine::Behaviour {
public:
    float maximumSpeed = 70;  // km/h, the controller's speed unit
    float speed = 0;          // current speed in km/h, kept by the drive step
    bool engineRunning = true;

    void OnEnable() override;
    void OnDisable() override;
    // Keeps speed at the body's speed while the car is driven.
    void FixedUpdate() override;

    static void describe(engine::Describe<CarController>& d);
};

}  // namespace packages
