#pragma once

#include <gtest/gtest.h>

#include <string>

#include "GameplayLayout.h"
#include "frontend/LevelSelection.h"
#include "frontend/Vehicalselection.h"
#include "level/GameManager.h"
#include "platform/ads/RecordingAdverts.h"
#include "platform/device/TestDevice.h"
#include "platform/store/MemoryStore.h"
#include "support/TestWorld.h"

// A TestWorld holding the gameplay scene of GameplayLayout as a real scene, so that restart and
// next reload it, beside the front-end scenes the level commands leave for.
class GameplayTest : public ::testing::Test {
protected:
    GameplayTest();
    ~GameplayTest() override;

    // Sets the level and the device memory, loads "Gameplay" and runs its first frame.
    void startLevel(int level, int memoryMB = 4096);

    GameManager& manager() { return *layout.manager; }
    engine::GameObject& character() { return *layout.character; }
    engine::Scene& scene() { return world.scene(); }
    engine::Engine& engine() { return world.engine(); }
    engine::GameObject& find(const std::string& name);
    static bool active(const GameManager::ObjectRef& object);

    // Requests of this kind since the last startLevel.
    int countAdverts(engine::AdvertKind kind) const;
    float listenerVolume();

    testing_support::TestWorld world;
    engine::TestDevice* device = nullptr;
    engine::RecordingAdverts* adverts = nullptr;
    engine::MemoryStore* store = nullptr;
    GameplayLayout layout;  // of the gameplay scene loaded last

private:
    std::size_t advertsBeforeStart_ = 0;
};
