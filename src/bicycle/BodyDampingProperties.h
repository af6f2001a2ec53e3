#pragma once

#include "platform/core/Describe.h"

// How the rider's chest and hips soak up bumps and are thrown by hard decelerations.
struct BodyDampingProperties {
    bool useBodyDamping = false;
    float chestDampAmount = 0;
    float chestDampTime = 0;  // per second
    float hipDampAmount = 0;
    float hipDampTime = 0;   // per second
    float chestCurveIn = 0;  // degrees of chest pitch per unit of chest damping
    float impactIntensity = 0;
    float impactDamping = 0;  // seconds

    static void describe(engine::Describe<BodyDampingProperties>& d) {
        using B = BodyDampingProperties;
        d.field("useBodyDamping", &B::useBodyDamping)
            .field("chestDampAmount", &B::chestDampAmount)
            .field("chestDampTime", &B::chestDampTime)
            .field("hipDampAmount", &B::hipDampAmount)
            .field("hipDampTime", &B::hipDampTime)
            .field("chestCurveIn", &B::chestCurveIn)
            .field("impactIntensity", &B::impactIntensity)
            .field("impactDamping", &B::impactDamping);
    }
};
