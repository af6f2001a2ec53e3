/*
 * Aims one object at a weighted point. solve averages the source positions, finds the turn that
 * brings the chosen local axis onto that point and applies a share of it. capturePose and
 * restorePose save and put back the object's local rotation, the only part of the pose that solve
 * sets.
 */
#include "platform/anim/MultiAimConstraint.h"

#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace engine {

namespace {

Vector3 axisVector(AimAxis axis) {
    switch (axis) {
        case AimAxis::X:
            return Vector3::right();
        case AimAxis::XNegative:
            return Vector3::left();
        case AimAxis::Y:
            return Vector3::up();
        case AimAxis::YNegative:
            return Vector3::down();
        case AimAxis::Z:
            return Vector3::forward();
        case AimAxis::ZNegative:
            return Vector3::back();
    }
    // Reached only by a value outside the enumeration, which then aims along forward.
    return Vector3::forward();
}

}  // namespace

void MultiAimConstraint::describe(Describe<MultiAimConstraint>& d) {
    d.inherit<RigConstraint>()
        .field("constrainedObject", &MultiAimConstraint::constrainedObject)
        .field("sourceObjects", &MultiAimConstraint::sourceObjects)
        .field("aimAxis", &MultiAimConstraint::aimAxis);
}

void MultiAimConstraint::capturePose() {
    if (constrainedObject) rotation_ = constrainedObject->localRotation();
}

void MultiAimConstraint::restorePose() {
    if (constrainedObject) constrainedObject->setLocalRotation(rotation_);
}

void MultiAimConstraint::solve(float weight) {
    if (!constrainedObject) return;
    // Comes before the object's transform is read, so the blend starts from the pose this call
    // leaves.
    preparePose();
    // 1. The point to look at: the weighted mean of the live sources.
    float total = 0;
    Vector3 point;
    for (const WeightedTransform& source : sourceObjects) {
        const float share = Mathf::Clamp01(source.weight);
        if (!source.transform || share <= 0) continue;
        point += source.transform->position() * share;
        total += share;
    }
    // No live source with a positive weight means no point to aim at. Otherwise the division below
    // gives the mean: x = 0 at weight 1 and x = 3 at weight 0.5 give 1.5 / 1.5 = 1.
    if (total <= 0) return;
    Transform& object = *constrainedObject;
    const Vector3 toPoint = point / total - object.position();
    // A point within about 0.00001 units of the object gives no usable direction.
    if (toPoint.sqrMagnitude() < 1e-10f) return;
    // 2. The shortest turn of the aim axis onto that direction, blended by the weight.
    const Vector3 aim = object.rotation() * axisVector(aimAxis);
    // The turn is found between world directions, so it goes on the left of the world rotation.
    const Quaternion aimed = Quaternion::FromToRotation(aim, toPoint) * object.rotation();
    object.setRotation(Quaternion::Slerp(object.rotation(), aimed, weight));
}

ENGINE_REGISTER_COMPONENT(MultiAimConstraint);

}  // namespace engine
