#include "platform/anim/TwoBoneIKConstraint.h"

#include <cmath>

#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace engine {

namespace {

constexpr float kTiny = 1e-8f;

// The angle opposite side a in a triangle of sides a, b, c, in degrees.
float triangleAngle(float a, float b, float c) {
    const float cosine = Mathf::Clamp((b * b + c * c - a * a) / (2 * b * c), -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

}  // namespace

void TwoBoneIKConstraint::describe(Describe<TwoBoneIKConstraint>& d) {
    d.inherit<RigConstraint>()
        .field("root", &TwoBoneIKConstraint::root)
        .field("mid", &TwoBoneIKConstraint::mid)
        .field("tip", &TwoBoneIKConstraint::tip)
        .field("target", &TwoBoneIKConstraint::target)
        .field("hint", &TwoBoneIKConstraint::hint)
        .field("targetPositionWeight", &TwoBoneIKConstraint::targetPositionWeight)
        .field("targetRotationWeight", &TwoBoneIKConstraint::targetRotationWeight)
        .field("hintWeight", &TwoBoneIKConstraint::hintWeight);
}

void TwoBoneIKConstraint::capturePose() {
    if (!root || !mid || !tip) return;
    rootPose_ = root->localRotation();
    midPose_ = mid->localRotation();
    tipPose_ = tip->localRotation();
}

void TwoBoneIKConstraint::restorePose() {
    if (!root || !mid || !tip) return;
    root->setLocalRotation(rootPose_);
    mid->setLocalRotation(midPose_);
    tip->setLocalRotation(tipPose_);
}

void TwoBoneIKConstraint::solve(float weight) {
    if (!root || !mid || !tip || !target) return;
    preparePose();
    // 1. The goal: the tip's own position pulled toward the target by the weights.
    const Vector3 goal = Vector3::Lerp(tip->position(), target->position(),
                                       weight * Mathf::Clamp01(targetPositionWeight));
    const Quaternion goalRotation = Quaternion::Slerp(
        tip->rotation(), target->rotation(), weight * Mathf::Clamp01(targetRotationWeight));
    // 2. Open or close the mid joint until root-to-tip spans the goal's distance.
    bend(goal);
    // 3. Swing the chain from the root so the tip lies on the goal.
    aim(goal);
    // 4. Roll the chain's plane about the root-goal line toward the hint.
    if (hint) turnTowardHint(goal, weight * Mathf::Clamp01(hintWeight));
    // 5. The tip takes the goal's rotation.
    tip->setRotation(goalRotation);
}

void TwoBoneIKConstraint::bend(Vector3 goal) {
    const Vector3 a = root->position(), b = mid->position(), c = tip->position();
    const float upper = (b - a).magnitude(), lower = (c - b).magnitude();
    if (upper < kTiny || lower < kTiny) return;
    const float reach = Mathf::Clamp((goal - a).magnitude(), std::abs(upper - lower) + 1e-4f,
                                     upper + lower - 1e-4f);
    Vector3 axis = Vector3::Cross(b - a, c - b);
    if (axis.sqrMagnitude() < kTiny) {  // a straight chain: bend it toward the hint or the goal
        axis = Vector3::Cross(b - a, (hint ? hint->position() : goal) - a);
        if (axis.sqrMagnitude() < kTiny) axis = Vector3::Cross(b - a, Vector3::up());
        if (axis.sqrMagnitude() < kTiny) axis = Vector3::Cross(b - a, Vector3::forward());
    }
    const float now = triangleAngle((c - a).magnitude(), upper, lower);
    const float wanted = triangleAngle(reach, upper, lower);
    mid->setRotation(Quaternion::AngleAxis(now - wanted, axis.normalized()) * mid->rotation());
}

void TwoBoneIKConstraint::aim(Vector3 goal) {
    const Vector3 a = root->position();
    const Quaternion swing = Quaternion::FromToRotation(tip->position() - a, goal - a);
    root->setRotation(swing * root->rotation());
}

void TwoBoneIKConstraint::turnTowardHint(Vector3 goal, float amount) {
    if (amount <= 0) return;
    const Vector3 a = root->position();
    const Vector3 line = (goal - a).normalized();
    if (line.sqrMagnitude() < kTiny) return;
    const Vector3 bend = Vector3::ProjectOnPlane(mid->position() - a, line);
    const Vector3 wanted = Vector3::ProjectOnPlane(hint->position() - a, line);
    if (bend.sqrMagnitude() < kTiny || wanted.sqrMagnitude() < kTiny) return;
    const float angle = Vector3::SignedAngle(bend, wanted, line) * amount;
    root->setRotation(Quaternion::AngleAxis(angle, line) * root->rotation());
}

ENGINE_REGISTER_COMPONENT(TwoBoneIKConstraint);

}  // namespace engine
