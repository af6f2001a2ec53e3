#pragma once

#include "bicycle/BicycleController.h"

// The first half of the bicycle's physics step: steering, drive and brake forces, the posed
// handlebar, fork, front wheel, crank and pedals, and the derived top speed, effort, sway and
// lean. One is made per step; every stage sees the same step values.
class BicycleDrive {
public:
    BicycleDrive(BicycleController& bicycle, const BicycleController::StepValues& step);

    void steerFrontWheel();
    void easeTopSpeed();
    void driveRearWheel();
    void pushForward();
    void pushBackward();
    void brake();
    void placeCenterOfMass(const engine::BoxCollider* frameBox);
    void poseHandlebarAndFork();
    void poseFrontWheel();
    void pedal();
    void swayAndLean();

private:
    bool onTheGround() const { return !bicycle_.isAirborne && !bicycle_.isBunnyHopping; }
    float steerVisual() const;
    void placePedals();

    BicycleController& bicycle_;
    const BicycleController::StepValues step_;
    engine::Transform& frame_;
};
