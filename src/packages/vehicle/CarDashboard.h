#pragma once

#include "platform/core/Core.h"

namespace engine {
class Text;
}

namespace packages {

class PlayerVehicle;

// The car controller package's dashboard canvas: the speedometer and driving buttons of the
// player vehicle. It shows the player vehicle's speed (0 with none), and its engine button
// switches that car's engine.
class CarDashboard : public engine::Behaviour {
public:
    int shownSpeed = 0;                   // whole km/h
    engine::Ref<engine::Text> speedText;  // the speedometer's read-out, "<speed> km/h"

    void Awake() override;
    void Update() override;
    // The engine on/off button, bound in the scene.
    void toggleEngine();

    static void describe(engine::Describe<CarDashboard>& d);

private:
    void showSpeed();

    PlayerVehicle* player_ = nullptr;
};

}  // namespace packages
