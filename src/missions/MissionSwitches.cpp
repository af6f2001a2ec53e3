/*
 * Stateless helpers that flip single parts of the scene for the mission handlers. They look up a
 * component, child or list entry and pass over one that is absent, so callers can chain them
 * without checks of their own. The vehicle helpers share the three selection lookups, which read
 * the current indices at each call; disabling and later removing reach the same vehicles only if
 * no index changes in between.
 */
#include "missions/MissionSwitches.h"

#include "bicycle/BicycleController.h"
#include "frontend/Vehicalselection.h"
#include "level/GameManager.h"
#include "motorbike/BikeControl.h"
#include "packages/minimap/MinimapCamera.h"
#include "packages/minimap/MinimapMarker.h"
#include "packages/minimap/MinimapRoute.h"
#include "packages/vehicle/CarController.h"
#include "packages/waypoints/WaypointSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneReferences.h"
#include "platform/physics/Rigidbody.h"

using engine::componentOn;
using engine::enableOn;
using engine::entry;
using engine::GameObject;
using engine::setActive;

void MissionSwitches::play(engine::AudioSource* source) {
    if (source) source->Play();
}

void MissionSwitches::stop(engine::AudioSource* source) {
    if (source) source->Stop();
}

void MissionSwitches::setDrag(const GameObject* object, float drag) {
    if (auto* body = componentOn<engine::Rigidbody>(object)) body->drag = drag;
}

void MissionSwitches::setKinematic(const GameObject* object, bool kinematic) {
    if (auto* body = componentOn<engine::Rigidbody>(object)) body->isKinematic = kinematic;
}

// Children count from 0, so index 2 needs at least three of them; an object with fewer is left
// alone.
void MissionSwitches::setChildActive(const GameObject* object, int child, bool on) {
    if (!object || child >= object->transform().childCount()) return;
    object->transform().GetChild(child)->gameObject().SetActive(on);
}

// A missing marker leaves the object where it is, so a caller can pass none to keep the current
// position.
void MissionSwitches::placeAt(GameObject* object, const GameObject* marker) {
    if (!object || !marker) return;
    object->transform().setPositionAndRotation(marker->transform().position(),
                                               marker->transform().rotation());
}

void MissionSwitches::enableOnMinimap(const GameObject* object, bool on) {
    enableOn<packages::MinimapCamera>(object, on);
    enableOn<packages::MinimapMarker>(object, on);
}

// A null object is stored too and leaves the route without a destination.
void MissionSwitches::setRouteDestination(const GameManager& manager, GameObject* object) {
    if (auto* route = componentOn<packages::MinimapRoute>(manager.minimaproutes.get()))
        route->destinationPoint = object;
}

void MissionSwitches::setHudCamera(const GameManager& manager,
                                   const engine::Ref<engine::Camera>& camera) {
    if (auto* hud = componentOn<packages::WaypointSystem>(manager.hudnavigation.get()))
        hud->playerCamera = camera;
}

// The index is shared with the front end's vehicle selection, and ManPlayer overwrites it when the
// character walks into a car's entry volume.
GameObject* MissionSwitches::selectedCar(const GameManager& manager) {
    return entry(manager.Players, Vehicalselection::_index);
}

GameObject* MissionSwitches::selectedBike(const GameManager& manager) {
    return entry(manager.allbikes, manager.bikeindex);
}

GameObject* MissionSwitches::selectedCycle(const GameManager& manager) {
    return entry(manager.allcycles, manager.cycleindex);
}

// Only the marker is switched off here, not the MinimapCamera that enableOnMinimap also handles.
// The vehicles themselves stay active until removeVehicles.
void MissionSwitches::disableVehicles(const GameManager& manager) {
    GameObject* car = selectedCar(manager);
    enableOn<packages::CarController>(car, false);
    enableOn<packages::MinimapMarker>(car, false);
    GameObject* bike = selectedBike(manager);
    enableOn<BikeControl>(bike, false);
    enableOn<packages::MinimapMarker>(bike, false);
    GameObject* cycle = selectedCycle(manager);
    enableOn<BicycleController>(cycle, false);
    enableOn<packages::MinimapMarker>(cycle, false);
}

void MissionSwitches::removeVehicles(const GameManager& manager) {
    setActive(selectedCar(manager), false);
    setActive(selectedBike(manager), false);
    setActive(selectedCycle(manager), false);
}
