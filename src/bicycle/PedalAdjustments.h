#pragma once

#include "platform/core/Describe.h"
#include "platform/math/Vector3.h"

// Where the pedals sit on the crank circle, and how fast the crank follows the rear wheel.
struct PedalAdjustments {
    float crankRadius = 0;
    engine::Vector3 lPedalOffset;  // local to the pedal's parent
    engine::Vector3 rPedalOffset;
    float pedalingSpeed = 0;  // crank turn per unit of rear wheel turn

    static void describe(engine::Describe<PedalAdjustments>& d) {
        d.field("crankRadius", &PedalAdjustments::crankRadius)
            .field("lPedalOffset", &PedalAdjustments::lPedalOffset)
            .field("rPedalOffset", &PedalAdjustments::rPedalOffset)
            .field("pedalingSpeed", &PedalAdjustments::pedalingSpeed);
    }
};
