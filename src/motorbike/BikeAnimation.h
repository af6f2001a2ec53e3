#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Core.h"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

class BikeControl;

// The grips and foot pegs the rider's hands and feet are placed on.
struct IKPointsClass {
    engine::Ref<engine::Transform> rightHand;
    engine::Ref<engine::Transform> leftHand;
    engine::Ref<engine::Transform> rightFoot;
    engine::Ref<engine::Transform> leftFoot;

    static void describe(engine::Describe<IKPointsClass>& d) {
        d.field("rightHand", &IKPointsClass::rightHand)
            .field("leftHand", &IKPointsClass::leftHand)
            .field("rightFoot", &IKPointsClass::rightFoot)
            .field("leftFoot", &IKPointsClass::leftFoot);
    }
};

// The motorbike's rider: seated under the leaning main body with the animator fed speed, lean
// and air, hands and feet on the grips and pegs; thrown off as a ragdoll by a hard frontal hit
// (never in level 3) and put back in the saddle after the rest time. Sits on the rider's object
// beside its animator, which calls the hand and foot placement after each of its steps.
class BikeAnimation : public engine::Behaviour, public engine::AnimatorIKListener {
public:
    engine::Ref<engine::Animator> animator;
    bool ikActive = false;
    float RestTime = 5;
    IKPointsClass IKPoints;
    engine::Ref<engine::Transform> myBike;
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> eventPoint;
    engine::Ref<engine::AudioSource> crashSound;
    engine::Ref<engine::Rigidbody> bikeRigidbody;
    engine::Ref<BikeControl> BikeScript;
    engine::Vector3 myPosition;
    engine::Quaternion myRotation;
    float timer = 0;
    float steer = 0;
    float speed = 0;
    float groundedTime = 0;
    bool grounded = true;

    static constexpr float kCrashSpeed = 50;
    static constexpr int kLevelWithoutCrash = 3;
    static constexpr float kCrashRayLength = 1;
    static constexpr float kPutBackForce = 10000;

    void Awake() override;
    void Update() override;
    void OnAnimatorIK(int layer) override;

    // true: the rider's bodies go dynamic and its colliders on (a ragdoll); false: the reverse.
    void DisableRagdoll(bool active);

    static void describe(engine::Describe<BikeAnimation>& d);

private:
    bool frontalHit() const;
    void throwRider();
    void seatRider();
    void feedAnimator(engine::Animator& rider, BikeControl& control, float dt);
};
