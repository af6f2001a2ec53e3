#pragma once

#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector3.h"

// The bicycle's tuning, set on its object in the scene and never written while it rides. The
// scene file names these fields as the controller's own.

// How hard the bicycle pushes off, how fast it may go and where its weight sits.
struct BicycleDriveSettings {
    engine::AnimationCurve accelerationCurve;  // push force by throttle, -1..1
    float torque = 0;
    float topSpeed = 0;
    float relaxedSpeed = 0;  // share of topSpeed without sprint
    float reversingSpeed = 0;
    engine::Vector3 centerOfMassOffset;
};

// How the bicycle steers, leans and sways under the pedalling.
struct BicycleSteerSettings {
    engine::AnimationCurve steerAngle;  // degrees per unit of steer input, by speed
    float axisAngle = 0;                // fork tilt per unit of steer input
    engine::AnimationCurve leanCurve;   // roll by lean input, -1..1
    float oscillationAmount = 0;
    float oscillationAffectSteerRatio = 0;
    bool groundConformity = false;
};

// Wheelies, bunny hops and landings.
struct BicycleStuntSettings {
    bool wheelieToggle = false;
    bool inelasticCollision = false;
    float bunnyHopStrength = 0;
};
