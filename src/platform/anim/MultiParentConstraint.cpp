/*
 * Blends one object towards the mean pose of several sources. solve adds up positions and
 * rotations by weight, then moves the object from its own pose towards the result, with position
 * and rotation switched separately. The saved pose is local, while the blend works in world space.
 */
#include "platform/anim/MultiParentConstraint.h"

#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace engine {

void MultiParentConstraint::describe(Describe<MultiParentConstraint>& d) {
    d.inherit<RigConstraint>()
        .field("constrainedObject", &MultiParentConstraint::constrainedObject)
        .field("sourceObjects", &MultiParentConstraint::sourceObjects)
        .field("constrainPosition", &MultiParentConstraint::constrainPosition)
        .field("constrainRotation", &MultiParentConstraint::constrainRotation);
}

void MultiParentConstraint::capturePose() {
    if (!constrainedObject) return;
    position_ = constrainedObject->localPosition();
    rotation_ = constrainedObject->localRotation();
}

void MultiParentConstraint::restorePose() {
    if (!constrainedObject) return;
    constrainedObject->setLocalPosition(position_);
    constrainedObject->setLocalRotation(rotation_);
}

void MultiParentConstraint::solve(float weight) {
    if (!constrainedObject) return;
    preparePose();
    // 1. The weighted mean pose of the live sources; rotations summed on one hemisphere.
    float total = 0;
    Vector3 position;
    // Starts from all zeros because it is a running sum, not a rotation, until it is normalised.
    Quaternion sum(0, 0, 0, 0);
    Quaternion first;
    for (const WeightedTransform& source : sourceObjects) {
        const float share = Mathf::Clamp01(source.weight);
        if (!source.transform || share <= 0) continue;
        const Quaternion rotation = source.transform->rotation();
        // A total of 0 marks the first source that counts, since sources without a positive share
        // were skipped above.
        if (total == 0) first = rotation;
        // A quaternion and its negative are the same rotation. Two equal rotations stored with
        // opposite signs would cancel to zero at equal shares; flipping the second makes them add
        // up.
        const float side = Quaternion::Dot(first, rotation) < 0 ? -share : share;
        position += source.transform->position() * share;
        sum = {sum.x + rotation.x * side, sum.y + rotation.y * side, sum.z + rotation.z * side,
               sum.w + rotation.w * side};
        total += share;
    }
    if (total <= 0) return;
    // 2. Blend from the object's own pose by the weight.
    Transform& object = *constrainedObject;
    if (constrainPosition)
        object.setPosition(Vector3::Lerp(object.position(), position / total, weight));
    // Normalising removes the scale of the sum, so unlike the position it needs no division by
    // total.
    if (constrainRotation)
        object.setRotation(Quaternion::Slerp(object.rotation(), sum.normalized(), weight));
}

ENGINE_REGISTER_COMPONENT(MultiParentConstraint);

}  // namespace engine
