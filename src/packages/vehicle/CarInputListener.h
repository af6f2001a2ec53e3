#pragma once

#include "platform/core/Core.h"

namespace packages {

// The car controller package's input listener: it turns the dashboard's touches into the
// player vehicle's throttle, brake and steering. While its object is inactive the dashboard
// does not react. Reading the touches comes with the driving issue; the values it hands on are
// here already, each in -1..1.
class CarInputListener : public engine::Behaviour {
public:
    float throttle = 0;
    float brake = 0;
    float steer = 0;

    static void describe(engine::Describe<CarInputListener>& d);
};

}  // namespace packages
