/*
 * Poses a rider's chest, hips, head and feet on a moving bicycle by placing the targets of IK
 * constraints. Start looks up the partners and records the rest pose. Update first derives shared
 * signals (noise, bump damping, lean, air blend), then the pose steps add them to the rest pose,
 * so position offsets do not pile up. The hip bob and the hop spring are computed last and take
 * effect in the next frame. If a partner or the bicycle's body is missing, Update does nothing.
 */
#include "bicycle/ProceduralIKHandler.h"

#include <cmath>

#include "bicycle/BicycleController.h"
#include "bicycle/CyclistAnimController.h"

using engine::GameObject;
using engine::Mathf;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

namespace {

float tanDegrees(float angle) {
    return std::tan(angle * Mathf::Deg2Rad);
}

float sinDegrees(float angle) {
    return std::sin(angle * Mathf::Deg2Rad);
}

// Maps 0..360 to -180..180, so a small lean to the other side stays small: 350 becomes -10, while
// 10 stays 10.
float signedAngle(float angle) {
    return angle > 180 ? angle - 360 : angle;
}

// Null for a missing constraint as well as for an unset target, so Start can look everything up
// and leave the checking to partnersFound.
GameObject* targetOf(const engine::TwoBoneIKConstraint* constraint) {
    return constraint && constraint->target ? &constraint->target->gameObject() : nullptr;
}

template <class Constraint>
GameObject* firstSourceOf(const Constraint* constraint) {
    if (!constraint || constraint->sourceObjects.empty()) return nullptr;
    const Ref<engine::Transform>& source = constraint->sourceObjects.front().transform;
    return source ? &source->gameObject() : nullptr;
}

template <class Constraint>
Constraint* constraintOn(const Ref<GameObject>& object) {
    return object ? object->GetComponent<Constraint>() : nullptr;
}

}  // namespace

// The frame is found up the hierarchy, so the rider may sit anywhere below it.
void ProceduralIKHandler::Start() {
    // The partners.
    bicycleController = GetComponentInParent<BicycleController>(true);
    cyclistAnimController = GetComponent<CyclistAnimController>();
    if (!cyclistAnimController) return;
    const CyclistAnimController& owner = *cyclistAnimController;
    // The constraints and their targets.
    chestRange = constraintOn<engine::TwoBoneIKConstraint>(owner.chestIK);
    hipRange = constraintOn<engine::MultiParentConstraint>(owner.hipIK);
    headRange = constraintOn<engine::MultiAimConstraint>(owner.headIK);
    chestIKTarget = targetOf(chestRange.get());
    hipIKTarget = firstSourceOf(hipRange.get());
    headIKTarget = firstSourceOf(headRange.get());
    leftFootIKTarget = targetOf(constraintOn<engine::TwoBoneIKConstraint>(owner.leftFootIK));
    rightFootIKTarget = targetOf(constraintOn<engine::TwoBoneIKConstraint>(owner.rightFootIK));
    // The rest pose below dereferences the targets, so this check has to come first.
    if (!partnersFound()) return;
    // The rest pose.
    hipOffset = hipIKTarget->transform().localPosition();
    chestOffset = chestIKTarget->transform().localPosition();
    headOffset = headIKTarget->transform().localPosition();
    // Kept apart because bobHipsByPitch overwrites hipVerticalOscillation and needs the starting
    // value as its base.
    initialHipVerticalOscillation = hipVerticalOscillation;
    // World pitch, unlike the local offsets above, because poseChest and poseHips set world
    // rotations and add the frame's pitch to it.
    initialChestRotationX = chestIKTarget->transform().eulerAngles().x;
    initialHipRotationX = hipIKTarget->transform().eulerAngles().x;
    initialLeftFootRot = leftFootIKTarget->transform().localRotation();
    initialRightFootRot = rightFootIKTarget->transform().localRotation();
}

// A rider figure missing a part is left as animated.
bool ProceduralIKHandler::partnersFound() const {
    return bicycleController && cyclistAnimController && chestRange && hipRange && headRange &&
           chestIKTarget && hipIKTarget && headIKTarget && leftFootIKTarget && rightFootIKTarget;
}

void ProceduralIKHandler::Update() {
    if (!partnersFound() || !bicycleController->rb) return;
    const Vector3 angles = bicycleController->transform().eulerAngles();
    const FrameAngles frame{angles.x, angles.y, angles.z, engine().time().deltaTime()};
    setWeights();
    animateNoise(frame.dt);
    dampBody(frame.dt);
    align(frame);
    blendAir(frame.dt);
    poseChest(frame);
    poseHips(frame);
    poseHead(frame.dt);
    poseFeet();
    bobHipsByPitch(frame);
    springAfterHop(frame.dt);
}

// CyclistAnimController::Start sets these weights to 0; here they are raised. Each range holds its
// minimum in x and its maximum in y: with a chest range of 0.2 to 0.8, an effort of 0 still gives
// 0.2 and an effort of 1 gives 0.8.
void ProceduralIKHandler::setWeights() {
    const float effort = bicycleController->pickUpSpeed;
    chestRange->setWeight(Mathf::Clamp(effort, chestIKRange.x, chestIKRange.y));
    hipRange->setWeight(Mathf::Clamp(effort, hipIKRange.x, hipIKRange.y));
    headRange->setWeight(Mathf::Clamp(cyclistAnimController->speed, headIKRange.x, headIKRange.y));
}

// The target alternates between rest and a random offset, each held for a random time.
void ProceduralIKHandler::animateNoise(float dt) {
    const NoiseProperties& noise = noiseProperties;
    if (!noise.useNoise) return;
    // Covers a share of the remaining gap, 10 percent per frame at dt 0.02, so the pose drifts
    // instead of jumping when perlinNoise changes.
    animatedNoise = Mathf::Lerp(animatedNoise, perlinNoise, 5 * dt);
    snapTime += dt;
    if (!(snapTime > randomTime)) return;
    randomTime = engine().random().Range(1 / noise.speedScale, 1.1f);
    returnToOrg += 1;
    // Even counts pick an offset, odd counts return to rest. Subtracting half the range centres
    // the offset: with noiseRange 0.2, a sample of 0.75 gives 0.15 - 0.1 = 0.05.
    if (returnToOrg % 2 == 0)
        perlinNoise = noise.noiseRange * Mathf::PerlinNoise(10 * engine().time().time(), 0) -
                      0.5f * noise.noiseRange;
    else
        perlinNoise = 0;
    snapTime = 0;
}

// Turns the height change of the fork (for the chest) and of rGear (for the hips) since the last
// frame into small offsets. A rising part gives a negative value: if the fork goes from 1.00 to
// 1.02 the change is -0.02, and with chestDampTime 10 and dt 0.02 a fifth of it, -0.004, is taken
// up from rest.
void ProceduralIKHandler::dampBody(float dt) {
    const BodyDampingProperties& damping = bodyDampingProperties;
    if (!damping.useBodyDamping) return;
    const CycleGeometry& geometry = bicycleController->cycleGeometry;
    if (geometry.lowerFork) {
        const float y = geometry.lowerFork->transform().position().y;
        yDampChestCurrent = yLastPosChest - y;
        yLastPosChest = y;
        // The limit keeps a single large jump in height from throwing the body.
        yDampChest =
            Mathf::Clamp(Mathf::Lerp(yDampChest, yDampChestCurrent, damping.chestDampTime * dt),
                         -0.005f, 0.005f);
    }
    if (geometry.rGear) {
        const float y = geometry.rGear->transform().position().y;
        yDampHipCurrent = yLastPosHip - y;
        yLastPosHip = y;
        yDampHip = Mathf::Clamp(Mathf::Lerp(yDampHip, yDampHipCurrent, damping.hipDampTime * dt),
                                -0.005f, 0.005f);
    }
    // velocity is SmoothDamp's running state and must survive between frames. The negative factor
    // pushes the body against the deceleration vector.
    impact = Vector3::SmoothDamp(impact, bicycleController->deceleration * (-0.1f), velocity,
                                 damping.impactDamping, dt);
    impactDirection = transform().InverseTransformDirection(impact);
}

void ProceduralIKHandler::align(const FrameAngles& frame) {
    turnAngleZ = signedAngle(frame.roll);
    // The sideways shift of a point 1.2 above the pivot at this roll: 350 counts as -10 and gives
    // about -0.21.
    distanceToAlignmentZ = tanDegrees(turnAngleZ) * 1.2f;
    turnAngleX = signedAngle(frame.pitch);
    // A pitch of 10 degrees gives about 0.018; the clamp takes hold only near the vertical, from
    // about 84 degrees, where the tangent shoots up.
    distanceToAlignmentX = Mathf::Clamp(tanDegrees(turnAngleX) * 0.1f, -1.0f, 1.0f);
}

void ProceduralIKHandler::blendAir(float dt) {
    const bool airborne = bicycleController->isAirborne;
    stuntModeBody = Mathf::Lerp(stuntModeBody, airborne ? 0.0f : 1.0f, 5 * dt);
    stuntModeRotation = Mathf::Lerp(stuntModeRotation, airborne ? 1.5f : 0.0f, 5 * dt);
}

void ProceduralIKHandler::poseChest(const FrameAngles& frame) {
    const BicycleController& c = *bicycleController;
    const BodyDampingProperties& damping = bodyDampingProperties;
    const float crank = c.crankSpeed;
    const float amount = c.steering.oscillationAmount;
    const float intensity = damping.impactIntensity;
    // crankSpeed serves as an angle in degrees. The vertical term runs at twice that angle, so the
    // chest bobs twice per crank turn but sways once: at 0 both sines are 1, at 90 they are -1 and
    // 0, at 180 they are 1 and -1.
    cVOsc = chestVerticalOscillation * (amount * sinDegrees(2 * crank + 90));
    cHCOsc = amount * sinDegrees(crank + 90) * chestHorizontalCounterRotation;
    engine::Transform& target = chestIKTarget->transform();
    // Clamp01 lets bumps move z only one way. With yDampChest -0.004 and chestDampAmount 20 the
    // chest drops 0.08 and shifts 0.08 along z; a falling fork raises the chest but adds nothing
    // to z.
    target.setLocalPosition({distanceToAlignmentZ * centered * stuntModeBody - 0.001f * cHCOsc +
                                 chestOffset.x + intensity * impactDirection.x * 0.05f,
                             chestOffset.y +
                                 (yDampChest * damping.chestDampAmount - 0.001f * cVOsc -
                                  0.01f * c.bunnyHopAmount + 0.2f * bunnyHopCounterWeight) +
                                 intensity * impactDirection.y * 0.05f,
                             chestOffset.z +
                                 (Mathf::Clamp01(-yDampChest * damping.chestDampAmount) +
                                  stuntModeBody * distanceToAlignmentX) +
                                 intensity * impactDirection.z * 0.05f});
    // A rising fork adds pitch, since yDampChest is then negative: -0.004 with chestCurveIn 500
    // adds 2 degrees. A full counterweight takes 15 away.
    const float px = frame.pitch + initialChestRotationX - yDampChest * damping.chestCurveIn +
                     c.bunnyHopAmount - 15 * bunnyHopCounterWeight;
    // Noise twists the chest less as effort grows: 0.05 turns it 22.5 degrees at pickUpSpeed 0 and
    // 7.5 at 1. The hips take the opposite sign, so the torso twists.
    const float py = frame.yaw + 300 * animatedNoise * (1.5f - c.pickUpSpeed) -
                     0.1f * c.cycleOscillation * chestMovementAggression;
    const float pz = c.turnLeanAmount - c.cycleOscillation;
    // In the air the blend passes 1 and the chest keeps its world rotation.
    target.setRotation(
        Quaternion::Lerp(Quaternion::Euler(px, py, pz), target.rotation(), stuntModeRotation));
}

void ProceduralIKHandler::poseHips(const FrameAngles& frame) {
    const BicycleController& c = *bicycleController;
    const BodyDampingProperties& damping = bodyDampingProperties;
    const float crank = c.crankSpeed;
    const float amount = c.steering.oscillationAmount;
    const float intensity = damping.impactIntensity;
    // In phase with the chest, using the hipVerticalOscillation that bobHipsByPitch left in the
    // previous frame.
    hVOsc = hipVerticalOscillation * (amount * sinDegrees(2 * crank + 90));
    hHCOsc = amount * sinDegrees(crank + 90) * hipHorizontalCounterRotation;
    engine::Transform& target = hipIKTarget->transform();
    // The hips share the chest's lean and slope shifts, which keeps the torso in line, but take
    // impacts twice as strongly (0.1 against 0.05) and sink ten times as far per unit of
    // bunnyHopAmount.
    target.setLocalPosition(
        {distanceToAlignmentZ * centered * stuntModeBody - 0.001f * hHCOsc + hipOffset.x +
             intensity * impactDirection.x * 0.1f,
         hipOffset.y +
             (0.2f * bunnyHopCounterWeight +
              (yDampHip * damping.hipDampAmount - 0.001f * hVOsc - 0.1f * c.bunnyHopAmount)) +
             intensity * impactDirection.y * 0.1f,
         hipOffset.z + (stuntModeBody * distanceToAlignmentX - 0.05f * c.bunnyHopAmount) +
             intensity * impactDirection.z * 0.1f});
    const float hx = frame.pitch + initialHipRotationX - c.bunnyHopAmount;
    const float hy = frame.yaw - 300 * animatedNoise * (1.5f - c.pickUpSpeed) - c.bunnyHopAmount;
    const float hz = c.turnLeanAmount + 0.1f * c.cycleOscillation * hipMovementAggression;
    target.setRotation(
        Quaternion::Lerp(Quaternion::Euler(hx, hy, hz), target.rotation(), stuntModeRotation));
}

// The head constraint aims at this target, so the offsets here steer the gaze and do not move the
// head itself.
void ProceduralIKHandler::poseHead(float dt) {
    const BicycleController& c = *bicycleController;
    // In a freestyle jump the aim point shifts with the local velocity, towards where the bicycle
    // is heading. Otherwise the shift eases out, a fifth per frame at dt 0.02.
    if (c.isAirborne && c.airTimeSettings.freestyle)
        stuntModeHead = transform().InverseTransformDirection(c.rb->velocity());
    else
        stuntModeHead = Vector3::Lerp(stuntModeHead, Vector3::zero(), 10 * dt);
    // Builds up in half a second and fades over a full one; at 1 it draws the aim point back by 3.
    if (c.wheelieInput && c.wheeliePower > 100)
        wheelieFactor = Mathf::Clamp01(wheelieFactor + 2 * dt);
    else
        wheelieFactor = Mathf::Clamp01(wheelieFactor - dt);
    const float intensity = bodyDampingProperties.impactIntensity;
    headIKTarget->transform().setLocalPosition(
        {headOffset.x +
             (stuntModeHead.x + (animatedNoise * c.pickUpSpeed + 1.5f * c.customLeanAxis)) +
             intensity * impactDirection.x * 0.5f,
         headOffset.y +
             (animatedNoise + (1 - 1.5f * c.pickUpSpeed) - 0.5f * c.bunnyHopAmount +
              1.5f * bunnyHopCounterWeight) +
             intensity * impactDirection.y * 0.5f,
         headOffset.z + (3 * animatedNoise + stuntModeHead.z - 3 * wheelieFactor) +
             intensity * impactDirection.z * 0.5f});
}

// Rebuilt from the rest rotation each frame, so the sway does not accumulate.
void ProceduralIKHandler::poseFeet() {
    const float sway = bicycleController->cycleOscillation;
    const Vector3 left = initialLeftFootRot.eulerAngles();
    leftFootIKTarget->transform().setLocalRotation(
        Quaternion::Euler(left.x - sway, left.y, left.z));
    const Vector3 right = initialRightFootRot.eulerAngles();
    rightFootIKTarget->transform().setLocalRotation(
        Quaternion::Euler(right.x - sway, right.y, right.z));
}

// Nose up, the hips bob more (up to half as much again); next frame's hips use it.
void ProceduralIKHandler::bobHipsByPitch(const FrameAngles& frame) {
    // Wraps pitch to -180..180: 350 becomes -10. A starting value of 30 then gives a bob of 40,
    // and the limit of 45 is reached at 15 degrees nose up. Nose down it stays at 30.
    xCycleAngle = Mathf::Repeat(frame.pitch + 180, 360) - 180;
    hipVerticalOscillation =
        Mathf::Clamp(initialHipVerticalOscillation - xCycleAngle, initialHipVerticalOscillation,
                     1.5f * initialHipVerticalOscillation);
}

// The trigger sets the delay to 1, and the weight climbs until the delay has run out, then sinks
// slowly. At dt 0.02 it gains 0.14 per frame, reaches 1 in 8 frames and takes 42 more to return to
// 0, so even one frame of the trigger gives the full swing.
void ProceduralIKHandler::springAfterHop(float dt) {
    const BicycleController& c = *bicycleController;
    if (c.bunnyHopInputState == -1 && !c.isAirborne)
        delayBunnyHopCounterWeight = 1;
    else
        delayBunnyHopCounterWeight = Mathf::Clamp01(delayBunnyHopCounterWeight - 7 * dt);
    const float rate = delayBunnyHopCounterWeight > 0 ? 7.0f : -1.2f;
    bunnyHopCounterWeight = Mathf::Clamp01(bunnyHopCounterWeight + rate * dt);
}

void ProceduralIKHandler::describe(engine::Describe<ProceduralIKHandler>& d) {
    using P = ProceduralIKHandler;
    d.field("bicycleController", &P::bicycleController)
        .field("cyclistAnimController", &P::cyclistAnimController)
        .field("hipIKTarget", &P::hipIKTarget)
        .field("chestIKTarget", &P::chestIKTarget)
        .field("headIKTarget", &P::headIKTarget)
        .field("leftFootIKTarget", &P::leftFootIKTarget)
        .field("rightFootIKTarget", &P::rightFootIKTarget)
        .field("chestIKRange", &P::chestIKRange)
        .field("hipIKRange", &P::hipIKRange)
        .field("headIKRange", &P::headIKRange)
        .field("chestRange", &P::chestRange)
        .field("hipRange", &P::hipRange)
        .field("headRange", &P::headRange)
        .field("hipVerticalOscillation", &P::hipVerticalOscillation)
        .field("hipMovementAggression", &P::hipMovementAggression)
        .field("hipHorizontalCounterRotation", &P::hipHorizontalCounterRotation)
        .field("chestVerticalOscillation", &P::chestVerticalOscillation)
        .field("chestHorizontalCounterRotation", &P::chestHorizontalCounterRotation)
        .field("chestMovementAggression", &P::chestMovementAggression)
        .field("hVOsc", &P::hVOsc)
        .field("hHCOsc", &P::hHCOsc)
        .field("cHCOsc", &P::cHCOsc)
        .field("cVOsc", &P::cVOsc)
        .field("hipOffset", &P::hipOffset)
        .field("chestOffset", &P::chestOffset)
        .field("headOffset", &P::headOffset)
        .field("centered", &P::centered)
        .field("noiseProperties", &P::noiseProperties)
        .field("perlinNoise", &P::perlinNoise)
        .field("animatedNoise", &P::animatedNoise)
        .field("snapTime", &P::snapTime)
        .field("randomTime", &P::randomTime)
        .field("returnToOrg", &P::returnToOrg)
        .field("bodyDampingProperties", &P::bodyDampingProperties)
        .field("yLastPosChest", &P::yLastPosChest)
        .field("yDampChestCurrent", &P::yDampChestCurrent)
        .field("yDampChest", &P::yDampChest)
        .field("yLastPosHip", &P::yLastPosHip)
        .field("yDampHipCurrent", &P::yDampHipCurrent)
        .field("yDampHip", &P::yDampHip)
        .field("xCycleAngle", &P::xCycleAngle)
        .field("initialHipVerticalOscillation", &P::initialHipVerticalOscillation)
        .field("turnAngleX", &P::turnAngleX)
        .field("turnAngleZ", &P::turnAngleZ)
        .field("distanceToAlignmentX", &P::distanceToAlignmentX)
        .field("distanceToAlignmentZ", &P::distanceToAlignmentZ)
        .field("initialChestRotationX", &P::initialChestRotationX)
        .field("initialHipRotationX", &P::initialHipRotationX)
        .field("bunnyHopCounterWeight", &P::bunnyHopCounterWeight)
        .field("delayBunnyHopCounterWeight", &P::delayBunnyHopCounterWeight)
        .field("stuntModeBody", &P::stuntModeBody)
        .field("stuntModeRotation", &P::stuntModeRotation)
        .field("stuntModeHead", &P::stuntModeHead)
        .field("impact", &P::impact)
        .field("impactDirection", &P::impactDirection)
        .field("velocity", &P::velocity)
        .field("wheelieFactor", &P::wheelieFactor)
        .field("initialLeftFootRot", &P::initialLeftFootRot)
        .field("initialRightFootRot", &P::initialRightFootRot);
}

ENGINE_REGISTER_COMPONENT(ProceduralIKHandler);
