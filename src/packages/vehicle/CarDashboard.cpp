#include "packages/vehicle/CarDashboard.h"

#include "packages/vehicle/CarController.h"
#include "packages/vehicle/PlayerVehicle.h"

namespace packages {

void CarDashboard::Update() {
    const CarController* car = scene().system<PlayerVehicle>().current.get();
    shownSpeed = car ? static_cast<int>(car->speed) : 0;
}

void CarDashboard::toggleEngine() {
    scene().system<PlayerVehicle>().toggleEngine();
}

void CarDashboard::describe(engine::Describe<CarDashboard>& d) {
    d.field("shownSpeed", &CarDashboard::shownSpeed)
        .command("toggleEngine", &CarDashboard::toggleEngine);
}

ENGINE_REGISTER_COMPONENT(CarDashboard);

}  // namespace packages
