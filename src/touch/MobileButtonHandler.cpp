/*
 * Presses and releases are counted, so buttonPressed holds direction until the last holder lifts
 * or the component is disabled.
 */
#include "touch/MobileButtonHandler.h"

void MobileButtonHandler::OnPointerDown(const engine::PointerEvent& /*event*/) {
    ++holders_;
    buttonPressed = direction;
}

void MobileButtonHandler::OnPointerUp(const engine::PointerEvent& /*event*/) {
    // A release can follow OnDisable, which already zeroed the count; it must not go negative.
    if (holders_ > 0) --holders_;
    if (holders_ == 0) buttonPressed = 0;
}

void MobileButtonHandler::OnDisable() {
    holders_ = 0;
    buttonPressed = 0;
}

void MobileButtonHandler::describe(engine::Describe<MobileButtonHandler>& d) {
    d.field("buttonPressed", &MobileButtonHandler::buttonPressed)
        .field("direction", &MobileButtonHandler::direction);
}

ENGINE_REGISTER_COMPONENT(MobileButtonHandler);
