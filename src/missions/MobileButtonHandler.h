#pragma once

#include "platform/core/Core.h"
#include "platform/ui/PointerHandlers.h"

// An on-screen hold button that other code polls: it reads its direction while a pointer
// holds it and 0 otherwise (the bicycle's touch controls are made of these).
class MobileButtonHandler : public engine::Behaviour,
                            public engine::PointerDownHandler,
                            public engine::PointerUpHandler {
public:
    int buttonPressed = 0;
    int direction = 0;  // set in the scene per button

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

    static void describe(engine::Describe<MobileButtonHandler>& d);
};
