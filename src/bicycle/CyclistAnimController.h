#pragma once

#include <string>

#include "platform/core/Core.h"

class BicycleController;

namespace engine {
class Animator;
class Rig;
}  // namespace engine

// The rider's animation controller: it holds the rider's IK constraint objects, which the
// procedural pose drives, and the frame's forward speed, which it feeds to the animator.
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
    engine::Ref<engine::Rig> rig;
    engine::Ref<engine::GameObject> cyclist;
    engine::Ref<engine::GameObject> externalCharacter;
    float waitTime = 0;  // seconds, 0..1.5
    float prevLocalPosX = 0;

    void Update() override;

    static void describe(engine::Describe<CyclistAnimController>& d);
};
