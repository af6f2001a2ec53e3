#include "motorbike/BikeAnimation.h"

#include "frontend/LevelSelection.h"
#include "motorbike/BikeControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using engine::AvatarIKGoal;
using engine::Mathf;
using engine::Vector3;

ENGINE_REGISTER_COMPONENT(BikeAnimation);

void BikeAnimation::Awake() {
    if (engine::Transform* bike = myBike.get()) {
        BikeScript = bike->gameObject().GetComponent<BikeControl>();
        bikeRigidbody = bike->gameObject().GetComponent<engine::Rigidbody>();
    }
    if (engine::Transform* rider = player.get()) {
        animator = rider->gameObject().GetComponent<engine::Animator>();
        myPosition = rider->localPosition();
        myRotation = rider->localRotation();
    }
    // Off from the start: a live ragdoll inside the motorbike for even one physics step would
    // knock the motorbike about before the first frame seats the rider.
    DisableRagdoll(false);
}

void BikeAnimation::DisableRagdoll(bool active) {
    engine::Transform* rider = player.get();
    if (!rider) return;
    // Runs every seated frame: no lists made.
    rider->gameObject().visitComponentsInChildren<engine::Rigidbody>(
        true, [&](engine::Rigidbody& body) { body.isKinematic = !active; });
    rider->gameObject().visitComponentsInChildren<engine::Collider>(
        true, [&](engine::Collider& collider) { collider.setEnabled(active); });
}

void BikeAnimation::Update() {
    BikeControl* control = BikeScript.get();
    if (!control) return;
    const float dt = engine().time().deltaTime();
    // The rest time runs down; a hard frontal hit throws the rider (and restarts it).
    timer = Mathf::MoveTowards(timer, 0, dt);
    if (control->speed > kCrashSpeed && LevelSelection::LevelNo != kLevelWithoutCrash &&
        frontalHit())
        throwRider();
    // Seated: held in the pose under the main body; a crashed motorbike is set upright.
    if (timer == 0) seatRider();
    // The animator follows the ride.
    if (engine::Animator* rider = animator.get(); rider && rider->enabled())
        feedAnimator(*rider, *control, dt);
}

// Ahead along the ground, or slanting down toward it while airborne. Trigger volumes are no
// obstacle, and nothing of the motorbike's own hierarchy is either. The motorbike is told
// from the rest by its own transform, not its root: the scene keeps every player vehicle under
// one root, and a parked car is as hard as a wall.
bool BikeAnimation::frontalHit() const {
    const engine::Transform* from = eventPoint.get();
    if (!from) return false;
    const Vector3 direction =
        BikeScript->grounded ? from->forward() : from->TransformDirection({0, -0.25f, 1});
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(scene(), from->position(), direction, hit, kCrashRayLength,
                                  engine::Physics::kDefaultRaycastLayers,
                                  engine::QueryTriggerInteraction::Ignore))
        return false;
    const engine::Transform& own = myBike ? *myBike : transform().root();
    return !hit.collider->transform().IsChildOf(own);
}

void BikeAnimation::throwRider() {
    if (engine::Transform* rider = player.get(); rider && rider->parent()) {
        if (engine::AudioSource* sound = crashSound.get()) sound->Play();
        rider->SetParent(nullptr);
    }
    DisableRagdoll(true);
    if (engine::Animator* rider = animator.get()) rider->setEnabled(false);
    BikeScript->crash = true;
    timer = RestTime;
}

void BikeAnimation::seatRider() {
    if (engine::Animator* rider = animator.get()) rider->setEnabled(true);
    DisableRagdoll(false);
    if (engine::Transform* rider = player.get()) {
        engine::Transform* seat = BikeScript->bikeSetting.MainBody.get();
        if (!seat) seat = myBike.get();
        if (rider->parent() != seat) rider->SetParent(seat, false);
        rider->setLocalPosition(myPosition);
        rider->setLocalRotation(myRotation);
    }
    if (!BikeScript->crash) return;
    if (engine::Rigidbody* body = bikeRigidbody.get()) {
        const engine::Transform& bike = myBike ? *myBike : transform();
        body->AddForce({0, kPutBackForce, 0});
        body->MoveRotation(engine::Quaternion::Euler(0, bike.eulerAngles().y, 0));
    }
    BikeScript->crash = false;
}

void BikeAnimation::feedAnimator(engine::Animator& rider, BikeControl& control, float dt) {
    // Lean only at speed on the ground.
    if (control.speed > kCrashSpeed && grounded)
        steer = control.steer;
    else
        steer = Mathf::MoveTowards(steer, 0, 10.0f * dt);
    // In the air only after 0.2 s off the ground.
    if (control.grounded) {
        grounded = true;
        groundedTime = 2;
    } else {
        groundedTime = Mathf::MoveTowards(groundedTime, 0, 10.0f * dt);
        if (groundedTime == 0) grounded = false;
    }
    // Signed speed: negative while rolling backwards in reverse.
    speed = control.currentGear <= 0 && control.Backward ? -control.speed : control.speed;
    rider.SetFloat("speed", speed);
    rider.SetFloat("right", steer);
    rider.SetBool("grounded", grounded);
}

namespace {

// A goal placed on its target has full weight; one left unplaced this pass has none, since the
// animator keeps goals between passes and a stale one would pull the limb away.
void place(engine::Animator& rider, AvatarIKGoal goal, const engine::Transform* at) {
    const float weight = at ? 1.0f : 0.0f;
    rider.SetIKPositionWeight(goal, weight);
    rider.SetIKRotationWeight(goal, weight);
    if (!at) return;
    rider.SetIKPosition(goal, at->position());
    rider.SetIKRotation(goal, at->rotation());
}

}  // namespace

void BikeAnimation::OnAnimatorIK(int /*layer*/) {
    engine::Animator* rider = animator.get();
    if (!rider || !rider->enabled()) return;
    if (!ikActive) {
        rider->SetIKPositionWeight(AvatarIKGoal::RightHand, 0);
        rider->SetIKRotationWeight(AvatarIKGoal::RightHand, 0);
        return;
    }
    const BikeControl* control = BikeScript.get();
    const bool forward = speed > -1;
    const bool footUp = forward && control && control->speed > 30;
    place(*rider, AvatarIKGoal::LeftHand, IKPoints.leftHand.get());
    place(*rider, AvatarIKGoal::RightHand, forward ? IKPoints.rightHand.get() : nullptr);
    place(*rider, AvatarIKGoal::RightFoot, forward ? IKPoints.rightFoot.get() : nullptr);
    place(*rider, AvatarIKGoal::LeftFoot, footUp ? IKPoints.leftFoot.get() : nullptr);
}

void BikeAnimation::describe(engine::Describe<BikeAnimation>& d) {
    using A = BikeAnimation;
    // clang-format off
    d.field("animator", &A::animator).field("ikActive", &A::ikActive)
        .field("RestTime", &A::RestTime).field("IKPoints", &A::IKPoints)
        .field("myBike", &A::myBike).field("player", &A::player)
        .field("eventPoint", &A::eventPoint).field("crashSound", &A::crashSound)
        .field("bikeRigidbody", &A::bikeRigidbody).field("BikeScript", &A::BikeScript)
        .field("myPosition", &A::myPosition).field("myRotation", &A::myRotation)
        .field("timer", &A::timer).field("steer", &A::steer).field("speed", &A::speed)
        .field("groundedTime", &A::groundedTime).field("grounded", &A::grounded);
    // clang-format on
}
