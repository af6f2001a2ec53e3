/*
 * Writes the polled value only on press and release, so a direction changed during a hold counts
 * from the next press.
 */
#include "missions/MobileButtonHandler.h"

void MobileButtonHandler::OnPointerDown(const engine::PointerEvent& /*event*/) {
    buttonPressed = direction;
}

void MobileButtonHandler::OnPointerUp(const engine::PointerEvent& /*event*/) {
    buttonPressed = 0;
}

void MobileButtonHandler::describe(engine::Describe<MobileButtonHandler>& d) {
    d.field("buttonPressed", &MobileButtonHandler::buttonPressed)
        .field("direction", &MobileButtonHandler::direction);
}

ENGINE_REGISTER_COMPONENT(MobileButtonHandler);
