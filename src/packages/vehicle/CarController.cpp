#include "packages/vehicle/CarController.h"

#include "packages/vehicle/PlayerVehicle.h"
#include "platform/physics/Rigidbody.h"

namespace packages {

void CarController::OnEnable() {
    scene().system<PlayerVehicle>().current = this;
}

void CarController::OnDisable() {
    auto& player = scene().system<PlayerVehicle>();
    if (player.current == this) player.current = nullptr;
}

void CarController::FixedUpdate() {
    constexpr float kKilometresPerHour = 3.6f;  // per metre per second
    if (const auto* body = GetComponent<engine::Rigidbody>())
        speed = body->velocity().magnitude() * kKilometresPerHour;
}

void CarController::describe(engine::Describe<CarController>& d) {
    d.field("maximumSpeed", &CarController::maximumSpeed)
        .field("speed", &CarController::speed)
        .field("engineRunning", &CarController::engineRunning);
}

ENGINE_REGISTER_COMPONENT(CarController);

}  // namespace packages
