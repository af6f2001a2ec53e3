#include "bicycle/CyclistAnimController.h"

#include <cmath>

#include "bicycle/BicycleController.h"
#include "bicycle/BicycleStatus.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Rig.h"
#include "platform/anim/RigConstraint.h"
#include "platform/input/Input.h"

using engine::KeyCode;
using engine::Mathf;

namespace {

constexpr float kKeyCoolDown = 1.5f;

// Runs from -0.05 to 1.05 (offset 0) or back (offset 1); the clamped weights that take it
// reach their end a little before t reaches 1.
float ramp(int offset, float t) {
    return Mathf::Min(std::fabs(static_cast<float>(offset) - t), 1.0f) * 1.1f - 0.05f;
}

engine::RigConstraint* constraintOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<engine::RigConstraint>() : nullptr;
}

void setWeight(engine::RigConstraint* constraint, float weight) {
    if (constraint) constraint->setWeight(weight);
}

}  // namespace

void CyclistAnimController::Start() {
    // 1. The status of the bicycle ridden, if it has one: the city has more than one bicycle,
    // so the scene's first is not necessarily this rider's.
    bicycleStatus = bicycleController ? bicycleController->GetComponent<BicycleStatus>() : nullptr;
    // 2. The rig on the hip constraint's parent.
    if (hipIK && hipIK->transform().parent())
        rig = hipIK->transform().parent()->gameObject().GetComponent<engine::Rig>();
    // 3. Whether the rider starts on the bicycle.
    if (bicycleStatus) onOffBike = bicycleStatus->onBike;
    // 4. Rider or walking character; without a status the rider is on.
    const bool onBike = !bicycleStatus || bicycleStatus->onBike;
    if (cyclist) cyclist->SetActive(true);
    if (externalCharacter) externalCharacter->SetActive(!onBike);
    // 5. The procedural pose raises these.
    setWeight(constraintOf(leftFootIK), 0);
    setWeight(constraintOf(chestIK), 0);
    setWeight(constraintOf(hipIK), 0);
    setWeight(constraintOf(headIK), 0);
}

void CyclistAnimController::Update() {
    if (!bicycleController || !bicycleController->rb) return;
    const engine::Transform& frame = bicycleController->transform();
    // 1. Getting on and off.
    handleGetOnKey();
    // 2. The key's cool-down.
    waitTime = Mathf::Clamp(waitTime - engine().time().deltaTime(), 0.0f, kKeyCoolDown);
    // 3. The animator's parameters.
    speed = frame.InverseTransformDirection(bicycleController->rb->velocity()).z;
    isAirborne = bicycleController->isAirborne;
    if (anim) {
        anim->SetFloat("Speed", speed);
        anim->SetBool("isAirborne", isAirborne);
    }
    // 4. Thrown off: the rider stays hidden until R puts it back.
    if (bicycleStatus && bicycleStatus->dislodged) {
        if (cyclist) cyclist->SetActive(false);
        if (engine().input().GetKeyDown(KeyCode::R)) {
            if (cyclist) cyclist->SetActive(true);
            bicycleStatus->dislodged = false;
        }
        return;
    }
    // 5. In the air or off the bicycle the feet are left alone.
    if (bicycleController->isAirborne || (bicycleStatus && !bicycleStatus->onBike)) return;
    // 6. The left foot follows the clips.
    blendFootOnClipChange();
}

// The key has nothing to toggle without a status, so it then does nothing.
void CyclistAnimController::handleGetOnKey() {
    if (!cyclist || !externalCharacter) return;
    const engine::Transform& frame = bicycleController->transform();
    if (bicycleStatus && engine().input().GetKeyDown(KeyCode::Return)) {
        const engine::Vector3 v =
            frame.InverseTransformDirection(bicycleController->rb->velocity());
        if (v.z <= 0.1f && waitTime == 0) {
            waitTime = kKeyCoolDown;
            placeExternalCharacter();
            bicycleStatus->onBike = !bicycleStatus->onBike;
            if (bicycleStatus->onBike) {
                if (anim) anim->Play(prevLocalPosX < 0 ? "OnBike" : "OnBikeFlipped");
                StartCoroutine(AdjustRigWeight(0));
            } else {
                if (anim) anim->Play("OffBike");
                StartCoroutine(AdjustRigWeight(1));
            }
        }
    }
    prevLocalPosX = externalCharacter->transform().localPosition().x;
}

void CyclistAnimController::blendFootOnClipChange() {
    clipInfoCurrent = anim ? std::string(anim->currentClipName(0)) : std::string();
    if (clipInfoCurrent == "IdleToStart" && clipInfoLast == "Idle") StartCoroutine(LeftFootIK(0));
    if (clipInfoCurrent == "Idle" && clipInfoLast == "IdleToStart") StartCoroutine(LeftFootIK(1));
    if (clipInfoCurrent == "Idle" && clipInfoLast == "Reverse") StartCoroutine(LeftFootIdleIK(0));
    if (clipInfoCurrent == "Reverse" && clipInfoLast == "Idle") StartCoroutine(LeftFootIdleIK(1));
    clipInfoLast = clipInfoCurrent;
}

// Beside the bicycle, to its left and a little ahead.
void CyclistAnimController::placeExternalCharacter() {
    const engine::Transform& self = transform();
    externalCharacter->transform().setPosition(riderRoot().position() - (self.right() * 0.5f) +
                                               (self.forward() * 0.1f));
}

// The bicycle's frame: the rider's hierarchy may hang below other objects of the scene.
engine::Transform& CyclistAnimController::riderRoot() {
    return bicycleController ? bicycleController->transform() : transform().root();
}

engine::Sequence CyclistAnimController::LeftFootIK(int offset) {
    float t = 0;
    while (t <= 1) {
        t = t + engine().time().fixedDeltaTime();
        engine::RigConstraint* pedal = constraintOf(leftFootIK);
        setWeight(pedal, ramp(offset, t));
        if (pedal) setWeight(constraintOf(leftFootIdleIK), 1 - pedal->weight());
        co_await engine::nextFrame();
    }
}

engine::Sequence CyclistAnimController::LeftFootIdleIK(int offset) {
    float t = 0;
    while (t <= 1) {
        t = t + engine().time().fixedDeltaTime();
        setWeight(constraintOf(leftFootIdleIK), ramp(offset, t));
        co_await engine::nextFrame();
    }
}

engine::Sequence CyclistAnimController::AdjustRigWeight(int offset) {
    // 1. The left foot goes to the ground either way.
    StartCoroutine(LeftFootIK(1));
    // 2. Getting on shows the rider at once.
    if (offset == 0) {
        if (cyclist) cyclist->SetActive(true);
        if (externalCharacter) externalCharacter->SetActive(false);
    }
    // 3. The rig ramps in or out.
    float t = 0;
    while (t <= 1) {
        t = t + engine().time().deltaTime();
        if (rig) rig->setWeight(ramp(offset, t));
        co_await engine::nextFrame();
    }
    // 4. Getting off hands over to the walking character, turned away from the bicycle.
    if (offset == 1) {
        co_await engine::wait(0.2f);
        if (cyclist) cyclist->SetActive(false);
        if (!externalCharacter) co_return;
        externalCharacter->SetActive(true);
        placeExternalCharacter();
        engine::Transform& walker = externalCharacter->transform();
        const engine::Vector3 own = walker.eulerAngles();
        walker.setRotation(
            engine::Quaternion::Euler(own.x, riderRoot().eulerAngles().y + 80, own.z));
    }
}

void CyclistAnimController::describe(engine::Describe<CyclistAnimController>& d) {
    using C = CyclistAnimController;
    d.field("bicycleController", &C::bicycleController)
        .field("anim", &C::anim)
        .field("clipInfoCurrent", &C::clipInfoCurrent)
        .field("clipInfoLast", &C::clipInfoLast)
        .field("speed", &C::speed)
        .field("isAirborne", &C::isAirborne)
        .field("hipIK", &C::hipIK)
        .field("chestIK", &C::chestIK)
        .field("leftFootIK", &C::leftFootIK)
        .field("leftFootIdleIK", &C::leftFootIdleIK)
        .field("rightFootIK", &C::rightFootIK)
        .field("headIK", &C::headIK)
        .field("bicycleStatus", &C::bicycleStatus)
        .field("rig", &C::rig)
        .field("onOffBike", &C::onOffBike)
        .field("cyclist", &C::cyclist)
        .field("externalCharacter", &C::externalCharacter)
        .field("waitTime", &C::waitTime)
        .field("prevLocalPosX", &C::prevLocalPosX);
}

ENGINE_REGISTER_COMPONENT(CyclistAnimController);
