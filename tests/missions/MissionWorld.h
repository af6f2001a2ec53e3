#pragma once

#include <gtest/gtest.h>

#include <string>

#include "level/GameManager.h"
#include "missions/ManPlayer.h"
#include "missions/Player.h"
#include "platform/ads/RecordingAdverts.h"
#include "support/TestWorld.h"

// A gameplay scene built in code for the mission handlers: one GameManager with every object
// its fields name, nine player vehicles with Player components, bodies, colliders and entry
// volumes (cars 0..4, motorbikes 5 and 6, bicycles 7 and 8), and an on-foot character with
// ManPlayer, a kinematic body and a capsule, so that triggers fire through real physics.
// Every vehicle has the children DriveTrigger (the entry volume, with CarData), Parked,
// CheckpointEffect, CrashEffect and Exitposition, in that order; cars keep their "Lights"
// two levels down, under Parked/Body.
class MissionWorld : public ::testing::Test {
protected:
    static constexpr int kVehicles = 9;

    MissionWorld();
    ~MissionWorld() override;

    // Sets the level and the device memory, loads the scene and runs its first frame.
    void startLevel(int level, int memoryMB = 4096);

    // Puts the player in vehicle `index` as the entry would: controller on, body free, and
    // the selection pointing at it (Vehicalselection._index, bikeindex or cycleindex).
    engine::GameObject& drive(int index);
    // A static trigger volume with this tag, 4 m a side, well away from everything else.
    engine::GameObject& volume(const std::string& tag, engine::GameObject* parent = nullptr);
    // Moves the object into the volume and runs physics until the trigger has fired.
    void moveInto(engine::GameObject& mover, const engine::GameObject& volume);
    // Walks the character (activating it) into the volume.
    void walkInto(const engine::GameObject& volume);
    // Moves the object far from every volume and runs physics until it has left.
    void moveAway(engine::GameObject& mover);
    void advance(float seconds) { world.advance(seconds); }

    GameManager& manager() { return *manager_; }
    engine::GameObject& vehicle(int index) { return *manager_->Players[index]; }
    Player& playerOf(int index) { return *vehicle(index).GetComponent<Player>(); }
    engine::GameObject& character() { return *manager_->mancontroller; }
    ManPlayer& man() { return *character().GetComponent<ManPlayer>(); }
    engine::GameObject& find(const std::string& name);
    static bool active(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeSelf();
    }
    static bool active(const engine::GameObject* object) { return object && object->activeSelf(); }
    engine::GameObject& child(int vehicleIndex, int childIndex) {
        return vehicle(vehicleIndex).transform().GetChild(childIndex)->gameObject();
    }
    // Interstitials asked for since the last startLevel.
    int interstitials();

    testing_support::TestWorld world;

private:
    GameManager* manager_ = nullptr;
    int nextVolume_ = 0;
    std::size_t advertsBeforeStart_ = 0;
};
