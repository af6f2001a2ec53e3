#pragma once

#include "platform/core/Core.h"

namespace packages {

class CarController;
class PlayerVehicle;

// The car controller package's chase camera rig: keeps its object on the player's car, turned
// to the car's heading with a little lag, so that a camera on the rig's arm behind and above
// sees the car from behind. The car's pitch and roll are left out: the view stays level over
// bumps. With no player car the rig stays where it was.
class CarChaseCamera : public engine::Behaviour {
public:
    float headingLag = 0.25f;  // seconds the rig's heading takes to catch up with the car's

    void Awake() override;
    void LateUpdate() override;

    static void describe(engine::Describe<CarChaseCamera>& d);

private:
    PlayerVehicle* player_ = nullptr;
    engine::Ref<CarController> followed_;
    float heading_ = 0;  // degrees about the vertical
    float headingVelocity_ = 0;
};

}  // namespace packages
