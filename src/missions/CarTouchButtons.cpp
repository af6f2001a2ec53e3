#include "missions/CarTouchButtons.h"

#include "packages/vehicle/CarInputListener.h"
#include "touch/MobileButtonHandler.h"

namespace {

float heldValue(const engine::Ref<MobileButtonHandler>& button) {
    return button ? static_cast<float>(button->buttonPressed) : 0.0f;
}

}  // namespace

void CarTouchButtons::Awake() {
    listener_ = GetComponent<packages::CarInputListener>();
}

void CarTouchButtons::Update() {
    packages::CarInputListener* listener = listener_.get();
    if (!listener) return;
    listener->throttle = heldValue(accelerator);
    listener->brake = heldValue(brake);
    listener->steer = heldValue(steerLeft) + heldValue(steerRight);
}

// The listener must not keep a press that it will not hear the end of.
void CarTouchButtons::OnDisable() {
    if (packages::CarInputListener* listener = listener_.get())
        listener->throttle = listener->brake = listener->steer = 0;
}

void CarTouchButtons::describe(engine::Describe<CarTouchButtons>& d) {
    d.field("accelerator", &CarTouchButtons::accelerator)
        .field("brake", &CarTouchButtons::brake)
        .field("steerLeft", &CarTouchButtons::steerLeft)
        .field("steerRight", &CarTouchButtons::steerRight);
}

ENGINE_REGISTER_COMPONENT(CarTouchButtons);
