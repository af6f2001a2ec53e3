/*
 * Each frame, reads the current car's speed from the scene's PlayerVehicle and turns it into text;
 * the engine button is passed on to the same object. Awake fetches the pointer that Update and
 * toggleEngine use, so it must run before them.
 */
#include "packages/vehicle/CarDashboard.h"

#include <string>

#include "packages/vehicle/CarController.h"
#include "packages/vehicle/PlayerVehicle.h"
#include "platform/ui/Text.h"

namespace packages {

void CarDashboard::Awake() {
    player_ = &scene().system<PlayerVehicle>();
    // Update writes nothing while the speed equals shownSpeed, so the first text has to come from
    // here.
    showSpeed();
}

void CarDashboard::Update() {
    const CarController* car = player_->current.get();
    // The cast drops the fraction: 49.9 reads as 49.
    const int speed = car ? static_cast<int>(car->speed) : 0;
    // The read-out is written only when the whole number changes.
    if (speed == shownSpeed) return;
    shownSpeed = speed;
    showSpeed();
}

void CarDashboard::showSpeed() {
    if (engine::Text* text = speedText.get()) text->text = std::to_string(shownSpeed) + " km/h";
}

void CarDashboard::toggleEngine() {
    player_->toggleEngine();
}

void CarDashboard::describe(engine::Describe<CarDashboard>& d) {
    d.field("shownSpeed", &CarDashboard::shownSpeed)
        .field("speedText", &CarDashboard::speedText)
        .command("toggleEngine", &CarDashboard::toggleEngine);
}

ENGINE_REGISTER_COMPONENT(CarDashboard);

}  // namespace packages
