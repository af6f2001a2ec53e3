/*
 * Runs a rideable bicycle from the rider's input to the physics step. Each frame, Update turns
 * keys, on-screen buttons or a recording into smoothed axes and flags kept in the controller's
 * fields, then charges or fires the bunny hop from them. Each FixedUpdate hands those fields to
 * two short-lived helpers, first BicycleDrive and then BicycleGroundContact, which share one
 * StepValues snapshot and work on the controller itself. Start looks up the bodies, joints and
 * rest poses that this step needs, and assembled() holds the step back while a part is absent.
 * Switching the component on or off shows or hides the rider and frees or freezes the frame body.
 */
#include "bicycle/BicycleController.h"

#include <string>

#include "bicycle/BicycleDrive.h"
#include "bicycle/BicycleGroundContact.h"
#include "bicycle/BicycleInput.h"
#include "platform/core/Log.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Rigidbody;

namespace {

// An unset object gives null instead of a crash, so Start can run on a half-built bicycle and
// leave it to assembled() to refuse the physics step.
Rigidbody* bodyOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<Rigidbody>() : nullptr;
}

engine::ConfigurableJoint* jointOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<engine::ConfigurableJoint>() : nullptr;
}

// The physics engine's default cap would stop the wheels spinning up.
void uncapSpin(const engine::Ref<Rigidbody>& body) {
    if (body) body->maxAngularVelocity = Rigidbody::kUnlimited;
}

MobileButtonHandler* buttonNamed(engine::Scene& scene, std::string_view name) {
    engine::GameObject* object = scene.Find(name);
    return object ? object->GetComponent<MobileButtonHandler>() : nullptr;
}

}  // namespace

// A bicycle placed tilted starts upright, keeping its heading. One that starts switched off
// gets no OnDisable, so it is parked here: the rider shows exactly while the controller is on.
void BicycleController::Awake() {
    transform().setRotation(Quaternion::Euler(0.0f, transform().eulerAngles().y, 0.0f));
    if (!enabled()) park();
}

void BicycleController::Start() {
    // 1. The bodies.
    rb = GetComponent<Rigidbody>();
    // The wheel bodies come from the wheel objects, the frame body from this one. They must be
    // found before the uncapSpin calls, which skip a null body.
    fWheelRb = bodyOf(fPhysicsWheel);
    rWheelRb = bodyOf(rPhysicsWheel);
    uncapSpin(rb);
    uncapSpin(fWheelRb);
    uncapSpin(rWheelRb);
    // 2. The top speed.
    currentTopSpeed = drive.topSpeed;
    // 3. The rest poses of the steered parts.
    if (cycleGeometry.handles)
        initialHandlesRotation = cycleGeometry.handles->transform().localRotation();
    // The fork pose is rebuilt every step as a steering rotation times this rest rotation, so it
    // has to be captured before the first step turns the part. Read later, it would already
    // contain some steering.
    if (cycleGeometry.lowerFork)
        initialLowerForkLocalRotaion = cycleGeometry.lowerFork->transform().localRotation();
    // 4. The wheel joints.
    fPhysicsWheelConfigJoint = jointOf(fPhysicsWheel);
    rPhysicsWheelConfigJoint = jointOf(rPhysicsWheel);
    // 5. A fresh recording unless one is to be played back.
    if (wayPointSystem.recordingState != RecordingState::Playback) {
        wayPointSystem.bicyclePositionTransform.clear();
        wayPointSystem.bicycleRotationTransform.clear();
        wayPointSystem.movementInstructionSet.clear();
        wayPointSystem.sprintInstructionSet.clear();
        wayPointSystem.bHopInstructionSet.clear();
    }
    // 6. The on-screen buttons; a missing one leaves its control to the keyboard.
    mobileControls.forward = buttonNamed(scene(), "Forward");
    mobileControls.backward = buttonNamed(scene(), "Backward");
    mobileControls.left = buttonNamed(scene(), "Left");
    mobileControls.right = buttonNamed(scene(), "Right");
    mobileControls.sprint = buttonNamed(scene(), "Sprint");
    mobileControls.bHop = buttonNamed(scene(), "BHop");
    mobileControls.wheelie = buttonNamed(scene(), "Wheelie");
    // May stay null: placeCenterOfMass then uses the configured offset even in stunt mode, which
    // is why assembled() does not ask for a box.
    frameBox_ = GetComponent<engine::BoxCollider>();
}

// The first enable comes before Start has found the frame body, so it is looked up here.
void BicycleController::OnEnable() {
    if (Cyclist) Cyclist->SetActive(true);
    // Only the frame's body is switched here and in park(); the wheel bodies are left as they are.
    if (Rigidbody* body = rb ? rb.get() : GetComponent<Rigidbody>()) body->isKinematic = false;
}

void BicycleController::OnDisable() {
    park();
}

// Kinematic, the bicycle stays where it is.
void BicycleController::park() {
    if (Cyclist) Cyclist->SetActive(false);
    if (Rigidbody* body = rb ? rb.get() : GetComponent<Rigidbody>()) body->isKinematic = true;
}

void BicycleController::Update() {
    // Input goes first because the hop reads bunnyHopInputState, whose release value -1 lasts a
    // single frame. In the other order the hop would act on the previous frame's state.
    ApplyCustomInput();
    handleBunnyHop();
}

void BicycleController::FixedUpdate() {
    // The stages below use bodies, joints and visuals without null checks, so none of them may run
    // ahead of this test.
    if (!assembled()) return;
    const engine::Vector3 angles = transform().eulerAngles();
    // The speed is a length and so never negative; rolling backwards at 3 also reads 3. The
    // direction is worked out separately in brake(), which sets isReversing from the velocity's
    // local z.
    const StepValues step{rb->velocity().magnitude(), engine().time().fixedDeltaTime(), angles.x,
                          angles.y};
    BicycleDrive drive(*this, step);
    drive.steerFrontWheel();
    drive.easeTopSpeed();
    drive.driveRearWheel();
    drive.pushForward();
    drive.pushBackward();
    drive.brake();
    drive.placeCenterOfMass(frameBox_.get());
    drive.poseHandlebarAndFork();
    drive.poseFrontWheel();
    drive.pedal();
    // Runs after brake() and pedal() because it reads the isReversing and crankSpeed they have
    // just set. The oscillationSteerEffect it writes is read by the steering and posing stages
    // above, so the sway reaches the front wheel and handlebar one step later.
    drive.swayAndLean();
    BicycleGroundContact contact(*this, step);
    contact.updateWheelFriction();
    contact.dampSidewaysSlip();
    contact.detectLandingImpact();
    contact.probeGround();
    contact.holdAttitude();
    contact.liftWheelie();
}

BicycleController* BicycleController::ridden(const engine::Scene& scene) {
    // Being enabled is the only mark of the ridden bicycle, so if two are enabled at once the
    // search order decides which is returned.
    for (BicycleController* bicycle : scene.FindObjectsOfType<BicycleController>())
        if (bicycle->isActiveAndEnabled()) return bicycle;
    return nullptr;
}

float BicycleController::GroundConformity(bool toggle) {
    // With toggle off the stored roll is returned untouched, however far the frame has rolled
    // since.
    if (toggle) groundZ = transform().eulerAngles().z;
    return groundZ;
}

void BicycleController::ApplyCustomInput() {
    BicycleInput input(*this);
    if (wayPointSystem.recordingState == RecordingState::Playback) {
        // Returning here keeps live input from overwriting the played-back values, and a playback
        // is never recorded again.
        input.playBack();
        return;
    }
    input.readLive();
    if (wayPointSystem.recordingState == RecordingState::Record) input.recordSample();
}

float BicycleController::CustomInput(std::string_view name, float& axis, float sensitivity,
                                     float gravity, bool isRaw) {
    return smoothAxis(engine().input().GetAxisRaw(name), axis, sensitivity, gravity, isRaw);
}

float BicycleController::MobileInput(float instruction, float& axis, float sensitivity,
                                     float gravity, bool isRaw) {
    // Doubling makes a held button move a smoothed axis twice as fast as a key, though the clamp
    // still stops it at 1. With isRaw the 2 passes through unclamped, so code reading a raw axis
    // should test its sign, as the drive stages do.
    return smoothAxis(2.0f * instruction, axis, sensitivity, gravity, isRaw);
}

float BicycleController::WayPointInput(float instruction, float& axis, float sensitivity,
                                       float gravity, bool isRaw) {
    return smoothAxis(instruction, axis, sensitivity, gravity, isRaw);
}

// Unscaled time, so that input keeps moving while the game runs slowed down. Without input the
// axis shrinks toward 0 and stops there, never crossing it.
float BicycleController::smoothAxis(float raw, float& axis, float sensitivity, float gravity,
                                    bool isRaw) const {
    const float u = engine().time().unscaledDeltaTime();
    // The axis is the caller's own field and carries the state between frames. With sensitivity 5
    // and a 0.02 s frame, raw 1 takes it from 0 to 0.1, then 0.2, up to 1. With raw 0 and gravity
    // 5, 0.25 falls to 0.15, 0.05 and then 0, because 0.05 - 0.1 is clamped. A raw axis skips both
    // the ramp and the clamp.
    if (isRaw)
        axis = raw;
    else if (raw != 0.0f)
        axis = Mathf::Clamp(axis + raw * sensitivity * u, -1.0f, 1.0f);
    else
        axis = (axis >= 0.0f ? 1.0f : -1.0f) * Mathf::Clamp01(Mathf::Abs(axis) - u * gravity);
    return axis;
}

// Charged while held, fired as an upward velocity change on release on the ground; released in
// the air it only decays. Every release ends the hop half a second later.
void BicycleController::handleBunnyHop() {
    // Scaled time, unlike the input axes, so a hop charges more slowly while the game is slowed
    // down.
    const float dt = engine().time().deltaTime();
    if (bunnyHopInputState == 1) {
        isBunnyHopping = true;
        // The decay at the end of the method also runs while charging, so the charge levels off
        // below 1. With dt 0.02 each frame gives (charge + 0.16) * 0.84, which climbs from 0.134
        // toward 0.84.
        bunnyHopAmount += 8.0f * dt;
    }
    if (bunnyHopInputState == -1) {
        StartCoroutine(DelayBunnyHop());
        if (!isAirborne && rb) {
            // Pushes along the bicycle's own up axis, so a leaning bicycle hops sideways too. As a
            // velocity change it does not depend on mass: charge 0.8 and strength 10 add a speed
            // of 8.
            rb->AddForce(transform().up() * bunnyHopAmount * stunts.bunnyHopStrength,
                         engine::ForceMode::VelocityChange);
            bunnyHopAmount = Mathf::Clamp01(bunnyHopAmount);
            // Skips this frame's decay. The charge is not zeroed by firing; it fades over the
            // following frames, and a new press soon after starts from what is left.
            return;
        }
    }
    bunnyHopAmount = Mathf::Clamp01(Mathf::Lerp(bunnyHopAmount, 0.0f, 8.0f * dt));
}

engine::Sequence BicycleController::DelayBunnyHop() {
    co_await engine::wait(0.5f);
    isBunnyHopping = false;
    co_await engine::nextFrame();
}

// The physics step poses and pushes these parts every step; a bicycle that lacks one (a
// placeholder in a scene) only takes input, and says so once.
bool BicycleController::assembled() {
    struct Needed {
        bool present;
        const char* name;
    };
    // The list holds what the step uses unchecked. The rim is tested as a child because
    // poseFrontWheel turns child 0 of fWheelVisual. The gears are left out since pedal() tests
    // them itself.
    const CycleGeometry& g = cycleGeometry;
    const Needed parts[] = {
        {bool(rb), "rb"},
        {bool(fWheelRb), "fWheelRb"},
        {bool(rWheelRb), "rWheelRb"},
        {bool(fPhysicsWheelConfigJoint), "fPhysicsWheelConfigJoint"},
        {bool(rPhysicsWheelConfigJoint), "rPhysicsWheelConfigJoint"},
        {bool(g.handles), "handles"},
        {bool(g.lowerFork), "lowerFork"},
        {g.fWheelVisual && g.fWheelVisual->transform().childCount() > 0, "fWheelVisual rim"},
        {bool(g.RWheel), "RWheel"},
        {bool(g.crank), "crank"},
        {bool(g.lPedal), "lPedal"},
        {bool(g.rPedal), "rPedal"},
        {bool(wheelFrictionSettings.fPhysicMaterial), "fPhysicMaterial"},
        {bool(wheelFrictionSettings.rPhysicMaterial), "rPhysicMaterial"},
    };
    // Checked afresh every step, so the bicycle starts moving once the last part is filled in, and
    // stops again if one is lost.
    for (const Needed& part : parts) {
        if (part.present) continue;
        if (!reportedIncomplete_)
            engine().log().warning("BicycleController on " + gameObject().path() + " has no " +
                                   part.name + "; the bicycle takes no physics step");
        // Never cleared, so only the first absent part found is ever named, even if a different
        // one is absent later.
        reportedIncomplete_ = true;
        return false;
    }
    return true;
}

void BicycleController::describe(engine::Describe<BicycleController>& d) {
    using B = BicycleController;
    // Settings held in drive, steering and stunts are listed under flat names, as if they were the
    // controller's own fields. The strings are separate from the member names, so renaming a
    // member does not change its listed name.
    d.field("Cyclist", &B::Cyclist)
        .field("cycleGeometry", &B::cycleGeometry)
        .field("fPhysicsWheel", &B::fPhysicsWheel)
        .field("rPhysicsWheel", &B::rPhysicsWheel)
        .field("wheelFrictionSettings", &B::wheelFrictionSettings)
        .field("accelerationCurve", &B::drive, &BicycleDriveSettings::accelerationCurve)
        .field("steerAngle", &B::steering, &BicycleSteerSettings::steerAngle)
        .field("axisAngle", &B::steering, &BicycleSteerSettings::axisAngle)
        .field("leanCurve", &B::steering, &BicycleSteerSettings::leanCurve)
        .field("torque", &B::drive, &BicycleDriveSettings::torque)
        .field("topSpeed", &B::drive, &BicycleDriveSettings::topSpeed)
        .field("relaxedSpeed", &B::drive, &BicycleDriveSettings::relaxedSpeed)
        .field("reversingSpeed", &B::drive, &BicycleDriveSettings::reversingSpeed)
        .field("centerOfMassOffset", &B::drive, &BicycleDriveSettings::centerOfMassOffset)
        .field("isReversing", &B::isReversing)
        .field("isAirborne", &B::isAirborne)
        .field("stuntMode", &B::stuntMode)
        .field("oscillationAmount", &B::steering, &BicycleSteerSettings::oscillationAmount)
        .field("oscillationAffectSteerRatio", &B::steering,
               &BicycleSteerSettings::oscillationAffectSteerRatio)
        .field("oscillationSteerEffect", &B::oscillationSteerEffect)
        .field("cycleOscillation", &B::cycleOscillation)
        .field("rb", &B::rb)
        .field("fWheelRb", &B::fWheelRb)
        .field("rWheelRb", &B::rWheelRb)
        .field("xQuat", &B::xQuat)
        .field("zQuat", &B::zQuat)
        .field("crankSpeed", &B::crankSpeed)
        .field("crankCurrentQuat", &B::crankCurrentQuat)
        .field("crankLastQuat", &B::crankLastQuat)
        .field("restingCrank", &B::restingCrank)
        .field("pedalAdjustments", &B::pedalAdjustments)
        .field("turnLeanAmount", &B::turnLeanAmount)
        .field("customSteerAxis", &B::customSteerAxis)
        .field("customLeanAxis", &B::customLeanAxis)
        .field("customAccelerationAxis", &B::customAccelerationAxis)
        .field("rawCustomAccelerationAxis", &B::rawCustomAccelerationAxis)
        .field("sprint", &B::sprint)
        .field("wheelieInput", &B::wheelieInput)
        .field("wheeliePower", &B::wheeliePower)
        .field("wheelieToggle", &B::stunts, &BicycleStuntSettings::wheelieToggle)
        .field("bunnyHopInputState", &B::bunnyHopInputState)
        .field("currentTopSpeed", &B::currentTopSpeed)
        .field("pickUpSpeed", &B::pickUpSpeed)
        .field("initialLowerForkLocalRotaion", &B::initialLowerForkLocalRotaion)
        .field("initialHandlesRotation", &B::initialHandlesRotation)
        .field("fPhysicsWheelConfigJoint", &B::fPhysicsWheelConfigJoint)
        .field("rPhysicsWheelConfigJoint", &B::rPhysicsWheelConfigJoint)
        .field("groundConformity", &B::steering, &BicycleSteerSettings::groundConformity)
        .field("groundZ", &B::groundZ)
        .field("inelasticCollision", &B::stunts, &BicycleStuntSettings::inelasticCollision)
        .field("lastVelocity", &B::lastVelocity)
        .field("deceleration", &B::deceleration)
        .field("lastDeceleration", &B::lastDeceleration)
        .field("impactFrames", &B::impactFrames)
        .field("isBunnyHopping", &B::isBunnyHopping)
        .field("bunnyHopAmount", &B::bunnyHopAmount)
        .field("bunnyHopStrength", &B::stunts, &BicycleStuntSettings::bunnyHopStrength)
        .field("wayPointSystem", &B::wayPointSystem)
        .field("airTimeSettings", &B::airTimeSettings)
        .field("mobileControls", &B::mobileControls);
}

ENGINE_REGISTER_COMPONENT(BicycleController);
