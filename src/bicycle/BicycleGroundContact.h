#pragma once

#include "bicycle/BicycleController.h"

// The second half of the bicycle's physics step: wheel grip, hard landings, the airborne and
// stunt states with their air spins, the frame's attitude (lean and sway as roll) and the
// wheelie. Runs right after BicycleDrive in the same step, with the same step values.
class BicycleGroundContact {
public:
    BicycleGroundContact(BicycleController& bicycle, const BicycleController::StepValues& step);

    void updateWheelFriction();
    void dampSidewaysSlip();
    void detectLandingImpact();
    void probeGround();
    void holdAttitude();
    void liftWheelie();

private:
    void dampWheel(engine::GameObject& wheel, engine::Rigidbody& body, engine::Vector2 friction);
    // A ray straight down of unlimited length into the hit record. It passes through the
    // bicycle's own colliders (frame, wheels, anything riding on their bodies), so that a frame
    // whose collider reaches above the probe's start still finds the ground.
    bool probeDown(engine::Vector3 origin);
    bool ownCollider(const engine::Collider& collider) const;

    BicycleController& bicycle_;
    const BicycleController::StepValues step_;
    engine::Transform& frame_;
};
