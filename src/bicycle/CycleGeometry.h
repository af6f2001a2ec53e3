#pragma once

#include "platform/core/Core.h"

// The visual parts of the bicycle that the physics step poses by code.
struct CycleGeometry {
    engine::Ref<engine::GameObject> handles;
    engine::Ref<engine::GameObject> lowerFork;
    engine::Ref<engine::GameObject> fWheelVisual;  // its first child is the spinning front rim
    engine::Ref<engine::GameObject> RWheel;
    engine::Ref<engine::GameObject> crank;
    engine::Ref<engine::GameObject> lPedal;
    engine::Ref<engine::GameObject> rPedal;
    engine::Ref<engine::GameObject> fGear;  // may be unset
    engine::Ref<engine::GameObject> rGear;  // may be unset while riding; the rider's hips need it

    static void describe(engine::Describe<CycleGeometry>& d) {
        d.field("handles", &CycleGeometry::handles)
            .field("lowerFork", &CycleGeometry::lowerFork)
            .field("fWheelVisual", &CycleGeometry::fWheelVisual)
            .field("RWheel", &CycleGeometry::RWheel)
            .field("crank", &CycleGeometry::crank)
            .field("lPedal", &CycleGeometry::lPedal)
            .field("rPedal", &CycleGeometry::rPedal)
            .field("fGear", &CycleGeometry::fGear)
            .field("rGear", &CycleGeometry::rGear);
    }
};
