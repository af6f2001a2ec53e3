#pragma once

#include "level/GameManager.h"
#include "platform/core/Core.h"

// On every drivable player object (car, motorbike, bicycle): what the vehicle does when it
// drives into a mission volume, runs into a pedestrian, or collides with another car. The
// volume's tag selects the reaction; everything a reaction switches belongs to the level
// controller.
class Player : public engine::Behaviour {
public:
    engine::Ref<GameManager> manager;
    bool Move = false;           // glide onto the level's target marker; set only in the scene
    float flightDuration = 1;    // seconds a knocked pedestrian flies
    float damageAmount = 0.05f;  // of the damage bar, per police-car collision

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // A knocked pedestrian's arc: launched along direction and upwards at force units per
    // second, under a light gravity of its own, moved directly for flightDuration seconds.
    engine::Sequence FlyAway(engine::Ref<engine::GameObject> man, engine::Vector3 direction,
                             float force);

    static void describe(engine::Describe<Player>& d);

private:
    // What the vehicle being driven is.
    GameManager::Ride ride() const;
    // Puts the driven vehicle's on-screen controls away or brings them back.
    void showRideControls(bool on);

    // Finishing the level.
    void completeBehindFinalScene(engine::GameObject& volume);
    void complete(engine::GameObject& volume);
    void stopVehicle(engine::GameObject& volume);
    void showFinalScene(int index);

    void checkpoint(engine::GameObject& volume);
    engine::Sequence checkpointFlash();

    void missionStart(engine::GameObject& volume);
    engine::Sequence missionIntro();

    // Handing the player over to the on-foot character.
    void shootMission(engine::GameObject& volume);
    engine::Sequence shootMissionHandover();
    engine::Sequence vehicleRemoval();
    void jeepPoint(engine::GameObject& volume);
    engine::Sequence jeepPointHandover();

    // Collisions and pedestrians.
    engine::Sequence knock(engine::Ref<engine::GameObject> man);
    float knockForce() const;
    void ramPoliceCar();
    void crash();
    engine::Sequence crashFlash();
    void glide(float deltaTime);
};
