#pragma once

#include "platform/core/Core.h"

namespace packages {

// The car controller package's dashboard canvas: speedometer and driving buttons for the player
// vehicle. The buttons and gauges are drawn by the driving issue; for now the dashboard keeps
// the speed it shows in step with the player vehicle, and its engine button works.
class CarDashboard : public engine::Behaviour {
public:
    int shownSpeed = 0;  // whole km/h

    void Update() override;
    // The engine on/off button, bound in the scene.
    void toggleEngine();

    static void describe(engine::Describe<CarDashboard>& d);
};

}  // namespace packages
