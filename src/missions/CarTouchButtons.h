#pragma once

#include "platform/core/Core.h"

class MobileButtonHandler;

namespace packages {
class CarInputListener;
}  // namespace packages

// The car's on-screen pedals and steering buttons, handed each frame to the dashboard's input
// listener on the same object: a held pedal or steering button writes its value, a free one 0.
class CarTouchButtons : public engine::Behaviour {
public:
    engine::Ref<MobileButtonHandler> accelerator;
    engine::Ref<MobileButtonHandler> brake;  // brakes, then reverses from standing
    engine::Ref<MobileButtonHandler> steerLeft;
    engine::Ref<MobileButtonHandler> steerRight;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    static void describe(engine::Describe<CarTouchButtons>& d);

private:
    engine::Ref<packages::CarInputListener> listener_;
};
