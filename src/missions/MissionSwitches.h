#pragma once

#include <vector>

#include "platform/core/Core.h"

class GameManager;
namespace engine {
class AudioSource;
class Camera;
}  // namespace engine

// The switches the mission handlers throw on the level controller's scene references. The
// scene is expected to supply every object a reaction names; one that is missing (unset,
// destroyed, or an index past the end of its list) is skipped so that the rest of the reaction
// still runs.
class MissionSwitches {
public:
    template <class T>
    static T* entry(const std::vector<engine::Ref<T>>& list, int index) {
        if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
        return list[static_cast<std::size_t>(index)].get();
    }

    static void setActive(engine::GameObject* object, bool on) {
        if (object) object->SetActive(on);
    }
    static void setActive(const engine::Ref<engine::GameObject>& object, bool on) {
        setActive(object.get(), on);
    }

    template <class T>
    static T* componentOn(const engine::GameObject* object) {
        return object ? object->GetComponent<T>() : nullptr;
    }

    template <class T>
    static void enableOn(const engine::GameObject* object, bool on) {
        if (T* component = componentOn<T>(object)) component->setEnabled(on);
    }

    static void play(engine::AudioSource* source);
    static void stop(engine::AudioSource* source);

    // The physics body of a player object.
    static void setDrag(const engine::GameObject* object, float drag);
    static void setKinematic(const engine::GameObject* object, bool kinematic);
    static void setChildActive(const engine::GameObject* object, int child, bool on);
    static void placeAt(engine::GameObject* object, const engine::GameObject* marker);

    // The minimap and HUD hooks of a player object (a vehicle or the character).
    static void enableOnMinimap(const engine::GameObject* object, bool on);
    static void setRouteStart(const GameManager& manager, engine::GameObject* object);
    static void setRouteDestination(const GameManager& manager, engine::GameObject* object);
    static void showMinimapOf(const GameManager& manager, const engine::GameObject* object);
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
