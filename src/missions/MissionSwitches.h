#pragma once

#include <vector>

#include "platform/core/Core.h"

class GameManager;
namespace engine {
class AudioSource;
class Camera;
}  // namespace engine

// The switches the mission handlers throw on the level controller's scene references. The
// scene is expected to supply every object a reaction names; one that is missing is skipped
// so that the rest of the reaction still runs.
class MissionSwitches {
public:
    static void play(engine::AudioSource* source);
    static void stop(engine::AudioSource* source);

    // The physics body of a player object.
    static void setDrag(const engine::GameObject* object, float drag);
    static void setKinematic(const engine::GameObject* object, bool kinematic);
    static void setChildActive(const engine::GameObject* object, int child, bool on);
    static void placeAt(engine::GameObject* object, const engine::GameObject* marker);

    // The minimap and HUD hooks of a player object (a vehicle or the character).
    static void enableOnMinimap(const engine::GameObject* object, bool on);
    static void setRouteDestination(const GameManager& manager, engine::GameObject* object);
    static void setHudCamera(const GameManager& manager, const engine::Ref<engine::Camera>& camera);

    // Takes the controller and minimap marker off the selected car, motorbike and bicycle, so
    // that none of them takes input or shows on the minimap once the player is on foot.
    static void disableVehicles(const GameManager& manager);
    // Switches the three selected vehicles off.
    static void removeVehicles(const GameManager& manager);
    // The selected car, motorbike and bicycle: Players[Vehicalselection._index],
    // allbikes[bikeindex] and allcycles[cycleindex].
    static engine::GameObject* selectedCar(const GameManager& manager);
    static engine::GameObject* selectedBike(const GameManager& manager);
    static engine::GameObject* selectedCycle(const GameManager& manager);
};
