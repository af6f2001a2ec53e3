/*
 * Flips the current car's engine flag; other code acts on it.
 */
#include "packages/vehicle/PlayerVehicle.h"

#include "packages/vehicle/CarController.h"

namespace packages {

void PlayerVehicle::toggleEngine() {
    if (CarController* car = current.get()) car->engineRunning = !car->engineRunning;
}

}  // namespace packages
