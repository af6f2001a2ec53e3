/*
 * Registers the enabled listener with the scene's PlayerVehicle, through which its touch values
 * can be reached.
 */
#include "packages/vehicle/CarInputListener.h"

#include "packages/vehicle/PlayerVehicle.h"

namespace packages {

void CarInputListener::OnEnable() {
    scene().system<PlayerVehicle>().touchInput = this;
}

void CarInputListener::OnDisable() {
    auto& player = scene().system<PlayerVehicle>();
    // Another listener may have registered since, so this one clears the entry only if it is still
    // its own.
    if (player.touchInput == this) player.touchInput = nullptr;
}

void CarInputListener::describe(engine::Describe<CarInputListener>& d) {
    d.field("throttle", &CarInputListener::throttle)
        .field("brake", &CarInputListener::brake)
        .field("steer", &CarInputListener::steer);
}

ENGINE_REGISTER_COMPONENT(CarInputListener);

}  // namespace packages
