#pragma once

#include "bicycle/BicycleController.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"
#include "touch/MobileButtonHandler.h"

namespace bicycle_testing {

// A road bicycle as a scene would set it up: a frame body with a box, two sphere wheels on
// six-axis joints (the front one free to be steered, the rear one spinning about its axle),
// the posed visual parts, a rider, and tuning that rides at a few metres per second. The
// frame's origin sits at axle height, 0.35 above the ground.
struct BicycleRig {
    static constexpr float kAxleHeight = 0.35f;

    explicit BicycleRig(testing_support::TestWorld& world, engine::Vector3 at = {0, kAxleHeight, 0},
                        float heading = 0);

    // Switches the controller on before the rig goes live (the usual start is switched off).
    void activate(bool enabled = true);

    engine::Transform& frame() const { return controller->transform(); }
    float speed() const { return controller->rb->velocity().magnitude(); }
    // The frame's roll as a signed angle, positive toward the left.
    float roll() const;
    float heading() const { return frame().eulerAngles().y; }

    testing_support::TestWorld& world;
    engine::GameObject* root = nullptr;
    BicycleController* controller = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::BoxCollider* box = nullptr;
    engine::GameObject* frontWheel = nullptr;
    engine::GameObject* rearWheel = nullptr;
    engine::SphereCollider* frontTyre = nullptr;
    engine::SphereCollider* rearTyre = nullptr;
    engine::GameObject* rider = nullptr;
};

// Reads the bicycle in each fixed step right after the bicycle's own step, before the physics
// moves anything: what the bicycle itself set. Made after the rig, so it runs after it.
class StepProbe : public engine::Behaviour {
public:
    const BicycleRig* rig = nullptr;
    float roll = 0;
    float leanAndSway = 0;
    float frontWheelRise = 0;  // vertical velocities
    float rearWheelRise = 0;
    void FixedUpdate() override;
};
StepProbe& addProbe(testing_support::TestWorld& world, const BicycleRig& rig);

// A large flat ground whose top is at height 0.
void addGround(testing_support::TestWorld& world);

// An on-screen hold button with its reported direction, named as the scene names it.
MobileButtonHandler& addButton(testing_support::TestWorld& world, const char* name, int direction);

// Runs whole physics steps: one fixed step per frame.
void steps(testing_support::TestWorld& world, int count);
constexpr float kStep = 0.02f;

}  // namespace bicycle_testing
