#pragma once

#include <string>

#include "platform/core/Core.h"

class BicycleController;
class BicycleStatus;

namespace engine {
class Animator;
class Rig;
}  // namespace engine

// The rider's animation controller: it holds the rider's IK constraint objects, which the
// procedural pose drives, and feeds the frame's forward speed and air time to the animator.
// It blends the left foot between pedal and ground as the clips change, swaps the rider for
// the walking character on Return and puts a thrown-off rider back on R. It must sit on an
// object that stays active while the rider figure is hidden, or those keys go unheard.
class CyclistAnimController : public engine::Behaviour {
public:
    engine::Ref<BicycleController> bicycleController;
    engine::Ref<engine::Animator> anim;
    std::string clipInfoCurrent;
    std::string clipInfoLast;
    float speed = 0;  // the frame body's velocity along the frame's forward axis
    bool isAirborne = false;
    engine::Ref<engine::GameObject> hipIK;  // its parent carries the rider's rig
    engine::Ref<engine::GameObject> chestIK;
    engine::Ref<engine::GameObject> leftFootIK;
    engine::Ref<engine::GameObject> leftFootIdleIK;
    engine::Ref<engine::GameObject> rightFootIK;
    engine::Ref<engine::GameObject> headIK;
    engine::Ref<BicycleStatus> bicycleStatus;
    engine::Ref<engine::Rig> rig;
    bool onOffBike = false;
    engine::Ref<engine::GameObject> cyclist;
    engine::Ref<engine::GameObject> externalCharacter;
    float waitTime = 0;  // seconds, 0..1.5
    float prevLocalPosX = 0;

    void Start() override;
    void Update() override;

    engine::Sequence AdjustRigWeight(int offset);
    engine::Sequence LeftFootIK(int offset);
    engine::Sequence LeftFootIdleIK(int offset);

    static void describe(engine::Describe<CyclistAnimController>& d);

private:
    void handleGetOnKey();
    void blendFootOnClipChange();
    void placeExternalCharacter();
    engine::Transform& riderRoot();
};
