#pragma once

#include <string>

#include "platform/core/Core.h"

// Sits on a vehicle's entry volume and says which vehicle the volume belongs to, for the
// character walking into it.
class CarData : public engine::Behaviour {
public:
    std::string Vehicletype;  // "Car", "Bike" or "Cycle"
    // Into GameManager.Players for a car, allbikes for a motorbike, allcycles for a bicycle.
    int vehicelindex = 0;

    static void describe(engine::Describe<CarData>& d);
};
