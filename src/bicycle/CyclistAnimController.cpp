#include "bicycle/CyclistAnimController.h"

#include "bicycle/BicycleController.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Rig.h"

void CyclistAnimController::Update() {
    if (!bicycleController || !bicycleController->rb) return;
    const engine::Transform& frame = bicycleController->transform();
    speed = frame.InverseTransformDirection(bicycleController->rb->velocity()).z;
    isAirborne = bicycleController->isAirborne;
    if (anim) {
        anim->SetFloat("Speed", speed);
        anim->SetBool("isAirborne", isAirborne);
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
        .field("rig", &C::rig)
        .field("cyclist", &C::cyclist)
        .field("externalCharacter", &C::externalCharacter)
        .field("waitTime", &C::waitTime)
        .field("prevLocalPosX", &C::prevLocalPosX);
}

ENGINE_REGISTER_COMPONENT(CyclistAnimController);
