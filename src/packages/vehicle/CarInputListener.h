#pragma once

#include "platform/core/Core.h"

namespace packages {

class PlayerVehicle;

// The car controller package's input listener: the dashboard's touch controls write the
// player vehicle's throttle, brake and steering here, each in -1..1, 0 while nothing holds
// them. While its object is inactive the dashboard does not react.
class CarInputListener : public engine::Behaviour {
public:
    float throttle = 0;
    float brake = 0;
    float steer = 0;

    void OnEnable() override;
    void OnDisable() override;

    static void describe(engine::Describe<CarInputListener>& d);
};

}  // namespace packages
