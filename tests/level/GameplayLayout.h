#pragma once

#include <vector>

#include "level/GameManager.h"
#include "platform/core/Core.h"

// A small gameplay scene built in code: one GameManager and every object its fields name, each
// a bare placeholder with the components the level code switches. Players 0..4 are cars,
// 5 and 6 motorbikes, 7 and 8 bicycles; every vehicle has the children Body, Lights,
// CheckpointEffect, CrashEffect and Exitposition, in that order.
struct GameplayLayout {
    static constexpr int kVehicles = 9;

    GameManager* manager = nullptr;
    engine::GameObject* character = nullptr;  // mancontroller

    static GameplayLayout build(engine::Scene& scene);
};

// Position of the pose markers, so that a test can tell which one was used.
engine::Vector3 manPositionAt(int index);
engine::Vector3 startPositionAt(int index);
