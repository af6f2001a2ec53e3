#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"

namespace engine {
class Scene;
}

namespace packages {

class CarController;
class CarInputListener;

// The car the player drives now, one per scene: the car whose controller was enabled last,
// while it stays enabled; and the dashboard's input listener while its object is active.
// The dashboard, the engine button and the chase camera act on the car.
class PlayerVehicle : public engine::SceneSystem {
public:
    explicit PlayerVehicle(engine::Scene& /*scene*/) {}

    engine::Ref<CarController> current;
    engine::Ref<CarInputListener> touchInput;

    // The dashboard's engine on/off button. Without a player vehicle it does nothing.
    void toggleEngine();
};

}  // namespace packages
