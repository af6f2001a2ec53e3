#pragma once

#include "platform/core/Core.h"
#include "platform/ui/PointerHandlers.h"

// An on-screen hold button that other code polls: the one place that says whether a touch or
// a click holds it. It reads its direction while held and 0 otherwise (the bicycle's touch
// controls and the car's pedals and steering are made of these).
class MobileButtonHandler : public engine::Behaviour,
                            public engine::PointerDownHandler,
                            public engine::PointerUpHandler {
public:
    int buttonPressed = 0;
    int direction = 0;  // set in the scene per button

    // True while at least one finger or the mouse holds the button.
    bool held() const { return holders_ > 0; }

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    // A button hidden while held never hears its release: hiding lets it go.
    void OnDisable() override;

    static void describe(engine::Describe<MobileButtonHandler>& d);

private:
    // Two fingers may hold one button; it is let go when the last of them lifts.
    int holders_ = 0;
};
