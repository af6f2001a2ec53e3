#include "bicycle/SuspensionManager.h"

#include "bicycle/BicycleController.h"

using engine::ConfigurableJoint;
using engine::ConfigurableJointMotion;

namespace {

ConfigurableJoint* jointOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<ConfigurableJoint>() : nullptr;
}

// The rear spring model shortens fully over the swing arm's first 20 degrees.
constexpr float kSwingArmTravel = 20;

}  // namespace

void SuspensionManager::Start() {
    // 1. The bicycle it sits on, as the city has more than one; set apart, the scene's first.
    bicycleController = GetComponentInParent<BicycleController>(true);
    if (!bicycleController) bicycleController = FindObjectOfType<BicycleController>();
    // 2, 3. Sprung or rigid joints.
    ConfigurableJoint* front = jointOf(fSuspension);
    ConfigurableJoint* rear = jointOf(rSuspension);
    if (enable)
        springJoints(front, rear);
    else
        lockJoints(front, rear);
    // 4. The rear spring model's rest size.
    if (spring) initialSpringScale = spring->transform().localScale();
}

void SuspensionManager::springJoints(ConfigurableJoint* front, ConfigurableJoint* rear) {
    if (front) {
        front->yMotion = ConfigurableJointMotion::Limited;
        fLimit.limit = 0.01f;
        front->linearLimit = fLimit;
        fSpring.spring = 10000;
        fSpring.damper = 500;
        front->linearLimitSpring = fSpring;
        fDrive.positionSpring = frontSpring;
        fDrive.positionDamper = frontDamper;
        fDrive.maximumForce = engine::JointDrive{}.maximumForce;
        front->yDrive = fDrive;
    }
    if (rear) {
        rear->angularXMotion = ConfigurableJointMotion::Free;
        rDrive.positionSpring = rearSpring;
        rDrive.positionDamper = rearDamper;
        rDrive.maximumForce = engine::JointDrive{}.maximumForce;
        rear->angularXDrive = rDrive;
    }
}

void SuspensionManager::lockJoints(ConfigurableJoint* front, ConfigurableJoint* rear) {
    if (front) front->yMotion = ConfigurableJointMotion::Locked;
    if (rear) rear->angularXMotion = ConfigurableJointMotion::Locked;
}

void SuspensionManager::Update() {
    if (!enable) return;
    // 1. The visual front wheel rides with the physical one.
    if (bicycleController && bicycleController->cycleGeometry.fWheelVisual &&
        bicycleController->fPhysicsWheel)
        bicycleController->cycleGeometry.fWheelVisual->transform().setPosition(
            bicycleController->fPhysicsWheel->transform().position());
    // 2. The chain swings with the rear arm.
    if (chain && rSuspension) chain->transform().setRotation(rSuspension->transform().rotation());
    // 3. The fork's sliding tubes turn with the steered fork.
    if (frontSuspensionMesh && bicycleController && bicycleController->cycleGeometry.lowerFork)
        frontSuspensionMesh->transform().setRotation(
            bicycleController->cycleGeometry.lowerFork->transform().rotation());
    // 4. The rear spring model shortens as the arm swings up.
    if (spring && rSuspension) {
        const float e = swingArmPitch();
        if (0 < e && e < kSwingArmTravel)
            spring->transform().setLocalScale(
                {initialSpringScale.x,
                 initialSpringScale.y - engine::Mathf::Clamp01(e / kSwingArmTravel),
                 initialSpringScale.z});
    }
}

// Measured against the frame, so that riding up a slope does not squeeze the spring model.
float SuspensionManager::swingArmPitch() const {
    const engine::Quaternion arm = rSuspension->transform().rotation();
    if (!bicycleController) return arm.eulerAngles().x;
    const engine::Quaternion frame = bicycleController->transform().rotation();
    return (engine::Quaternion::Inverse(frame) * arm).eulerAngles().x;
}

void SuspensionManager::describe(engine::Describe<SuspensionManager>& d) {
    using S = SuspensionManager;
    d.field("enable", &S::enable)
        .field("fSuspension", &S::fSuspension)
        .field("rSuspension", &S::rSuspension)
        .field("frontSpring", &S::frontSpring)
        .field("frontDamper", &S::frontDamper)
        .field("rearSpring", &S::rearSpring)
        .field("rearDamper", &S::rearDamper)
        .field("chain", &S::chain)
        .field("frontSuspensionMesh", &S::frontSuspensionMesh)
        .field("spring", &S::spring)
        .field("bicycleController", &S::bicycleController)
        .field("fDrive", &S::fDrive)
        .field("rDrive", &S::rDrive)
        .field("fLimit", &S::fLimit)
        .field("fSpring", &S::fSpring)
        .field("initialSpringScale", &S::initialSpringScale);
}

ENGINE_REGISTER_COMPONENT(SuspensionManager);
