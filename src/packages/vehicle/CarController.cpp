#include "packages/vehicle/CarController.h"

#include "packages/vehicle/PlayerVehicle.h"

namespace packages {

void CarController::OnEnable() {
    scene().system<PlayerVehicle>().current = this;
}

void CarController::OnDisable() {
    auto& player = scene().system<PlayerVehicle>();
    if (player.current == this) player.current = nullptr;
}

void CarController::describe(engine::Describe<CarController>& d) {
    d.field("maximumSpeed", &CarController::maximumSpeed)
        .field("speed", &CarController::speed)
        .field("engineRunning", &CarController::engineRunning);
}

ENGINE_REGISTER_COMPONENT(CarController);

}  // namespace packages
