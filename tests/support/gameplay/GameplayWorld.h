#pragma once

#include <gtest/gtest.h>

#include <string>

#include "frontend/LevelSelection.h"
#include "frontend/Vehicalselection.h"
#include "level/GameManager.h"
#include "missions/ManPlayer.h"
#include "missions/Player.h"
#include "platform/ads/RecordingAdverts.h"
#include "support/TestWorld.h"

// A gameplay scene built in code, beside the front-end scenes the level commands leave for, so
// that restart and next reload it: one GameManager with every object its fields name. Nine
// player vehicles (cars 0..4, motorbikes 5 and 6, bicycles 7 and 8) stand parked as the player
// finds them: controller and package hooks off, a kinematic body with a box, an engine sound
// and a Player component. Every vehicle has the children DriveTrigger (the entry volume, with
// CarData), Parked, CheckpointEffect, CrashEffect and Exitposition, in that order; cars keep
// their "Lights" two levels down, under Parked/Body. The on-foot character has ManPlayer, a
// kinematic body and a capsule, so that triggers fire through real physics. Each marker list
// is spread out, so that a test can tell which entry was used.
class GameplayWorld : public ::testing::Test {
public:
    static constexpr int kVehicles = 9;

protected:
    GameplayWorld();
    ~GameplayWorld() override;  // puts the process-wide selections back

    // Sets the level and the device memory, loads "Gameplay" and runs its first frame.
    void startLevel(int level, int memoryMB = 4096);

    // Puts the player in vehicle `index` as the entry would: controller on, body free, entry
    // volume hidden, and the selection pointing at it (Vehicalselection._index, bikeindex or
    // cycleindex).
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
    engine::GameObject& child(int vehicleIndex, int childIndex) {
        return vehicle(vehicleIndex).transform().GetChild(childIndex)->gameObject();
    }
    engine::Scene& scene() { return world.scene(); }
    engine::Engine& engine() { return world.engine(); }
    engine::GameObject& find(const std::string& name);
    static bool active(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeSelf();
    }
    static bool active(const engine::GameObject* object) { return object && object->activeSelf(); }

    // Requests of this kind since the last startLevel.
    int countAdverts(engine::AdvertKind kind);
    int interstitials() { return countAdverts(engine::AdvertKind::Interstitial); }
    float listenerVolume();

    testing_support::TestWorld world;
    engine::TestDevice* device = nullptr;
    engine::RecordingAdverts* adverts = nullptr;
    engine::MemoryStore* store = nullptr;

private:
    GameManager* manager_ = nullptr;  // of the gameplay scene loaded last
    int nextVolume_ = 0;
    std::size_t advertsBeforeStart_ = 0;
};

// Where the level's start and on-foot pose markers stand.
engine::Vector3 manPositionAt(int index);
engine::Vector3 startPositionAt(int index);
