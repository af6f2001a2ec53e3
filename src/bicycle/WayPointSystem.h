#pragma once

#include <vector>

#include "platform/core/Describe.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

enum class RecordingState { DoNothing = 0, Record = 1, Playback = 2 };

template <>
struct engine::EnumNames<RecordingState> {
    static inline const EnumInfo info{{"DoNothing", "Record", "Playback"}};
};

// One recorded pair of key axes: x horizontal, y vertical, each -1, 0 or 1.
struct IntegerPair {
    int x = 0;
    int y = 0;

    static void describe(engine::Describe<IntegerPair>& d) {
        d.field("x", &IntegerPair::x).field("y", &IntegerPair::y);
    }
};

// The recorder of ridden paths. The five lists grow together: entry i of each is sample i.
// Recordings live in memory only; playback replays the lists the scene configures.
struct WayPointSystem {
    RecordingState recordingState = RecordingState::DoNothing;
    int frameIncrement = 0;  // one sample every this many frames, at least 1
    std::vector<engine::Vector3> bicyclePositionTransform;
    std::vector<engine::Quaternion> bicycleRotationTransform;
    std::vector<IntegerPair> movementInstructionSet;
    // 0 or 1: the engine's reflection has no lists of bools.
    std::vector<int> sprintInstructionSet;
    std::vector<int> bHopInstructionSet;  // hop input state -1, 0 or 1

    static void describe(engine::Describe<WayPointSystem>& d) {
        d.field("recordingState", &WayPointSystem::recordingState)
            .field("frameIncrement", &WayPointSystem::frameIncrement)
            .field("bicyclePositionTransform", &WayPointSystem::bicyclePositionTransform)
            .field("bicycleRotationTransform", &WayPointSystem::bicycleRotationTransform)
            .field("movementInstructionSet", &WayPointSystem::movementInstructionSet)
            .field("sprintInstructionSet", &WayPointSystem::sprintInstructionSet)
            .field("bHopInstructionSet", &WayPointSystem::bHopInstructionSet);
    }
};
