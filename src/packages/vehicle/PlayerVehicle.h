#pragma once

#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"

namespace engine {
class Scene;
}

namespace packages {

class CarController;

// The car the player drives now, one per scene: the car whose controller was enabled last,
// while it stays enabled.
// The dashboard and the engine button act on it.
class PlayerVehicle : public engine::SceneSystem {
public:
    explicit PlayerVehicle(engine::Scene& /*scene*/) {}

    engine::Ref<CarController> current;

    // The dashboard's engine on/off button. Without a player vehicle it does nothing.
    void toggleEngine();
};

}  // namespace packages
