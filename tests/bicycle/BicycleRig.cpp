/*
 * Builds a small but complete bicycle for the tests: a frame body, two wheels joined to it, the
 * visual parts the controller moves, and settings with round numbers that can be checked by hand.
 * Construction leaves the whole tree inactive, and activate starts it once a test has made its
 * changes. The helpers add ground, buttons and a probe that samples values during the fixed step.
 */
#include "BicycleRig.h"

#include "platform/physics/ConfigurableJoint.h"

using engine::AnimationCurve;
using engine::ConfigurableJointMotion;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace bicycle_testing {

namespace {

constexpr float kWheelRadius = 0.35f;
constexpr float kWheelBase = 0.55f;  // from the frame's origin to each axle

GameObject& part(testing_support::TestWorld& world, const char* name, GameObject& parent,
                 Vector3 local) {
    GameObject& made = world.object(name, &parent);
    made.transform().setLocalPosition(local);
    return made;
}

GameObject& wheel(testing_support::TestWorld& world, const char* name, GameObject& root,
                  engine::Rigidbody& frameBody, Vector3 position, bool steered) {
    GameObject& made = world.object(name, &root);
    // The wheel is a sibling of the frame under the root, so it is placed in world space and not
    // relative to the frame. Only the joint makes it follow.
    made.transform().setPosition(position);
    made.transform().setRotation(frameBody.transform().rotation());
    world.add<engine::Rigidbody>(made).mass = 4;
    world.add<engine::SphereCollider>(made).radius = kWheelRadius;
    auto& joint = world.add<engine::ConfigurableJoint>(made);
    joint.connectedBody = &frameBody;
    // Locking the three linear axes pins the axle to its place on the frame while leaving the
    // wheel free to turn.
    joint.xMotion = joint.yMotion = joint.zMotion = ConfigurableJointMotion::Locked;
    // The front wheel is turned by code every step; the rear one only spins about its axle.
    if (!steered) joint.angularYMotion = joint.angularZMotion = ConfigurableJointMotion::Locked;
    return made;
}

}  // namespace

BicycleRig::BicycleRig(testing_support::TestWorld& world, Vector3 at, float heading)
    : world(world) {
    root = &world.object("Bicycle");
    // Must come before the first component is added, or parts would wake while the controller
    // still lacks its wheels and settings.
    root->SetActive(false);
    GameObject& frameObject = world.object("Frame", root);
    frameObject.transform().setPosition(at);
    frameObject.transform().setRotation(Quaternion::Euler(0, heading, 0));
    body = &world.add<engine::Rigidbody>(frameObject);
    body->mass = 20;
    box = &world.add<engine::BoxCollider>(frameObject);
    box->size = {0.2f, 0.3f, 0.8f};
    // The box reaches from 0.3 to 0.6 above the frame's origin. Tests rely on this centre as the
    // turning point of stunts and as the stunt camera's 0.45 offset.
    box->center = {0, 0.45f, 0};
    controller = &world.add<BicycleController>(frameObject);
    BicycleController& c = *controller;

    const Quaternion turn = Quaternion::Euler(0, heading, 0);
    // The offset is turned with the heading: at heading 90 the front wheel lands 0.55 along +x
    // from the frame and the rear one 0.55 along -x.
    frontWheel =
        &wheel(world, "FrontWheel", *root, *body, at + turn * Vector3(0, 0, kWheelBase), true);
    rearWheel =
        &wheel(world, "RearWheel", *root, *body, at + turn * Vector3(0, 0, -kWheelBase), false);
    frontTyre = frontWheel->GetComponent<engine::SphereCollider>();
    rearTyre = rearWheel->GetComponent<engine::SphereCollider>();

    rider = &part(world, "Cyclist", frameObject, {0, 0.9f, -0.1f});
    CycleGeometry& g = c.cycleGeometry;
    g.handles = &part(world, "Handles", frameObject, {0, 0.8f, 0.45f});
    g.lowerFork = &part(world, "LowerFork", frameObject, {0, 0.3f, 0.5f});
    GameObject& assembly = part(world, "FrontWheelVisual", frameObject, {0, 0, kWheelBase});
    g.fWheelVisual = &assembly;
    // The rim is a child of the front assembly, so it steers with the assembly and can also spin
    // by itself.
    part(world, "FrontRim", assembly, {});
    g.RWheel = &part(world, "RearWheelVisual", *rearWheel, {});
    g.crank = &part(world, "Crank", frameObject, {0, 0.05f, 0});
    g.lPedal = &part(world, "LeftPedal", frameObject, {});
    g.rPedal = &part(world, "RightPedal", frameObject, {});
    g.rGear = &part(world, "RearSprocket", *rearWheel, {});

    c.Cyclist = rider;
    c.fPhysicsWheel = frontWheel;
    c.rPhysicsWheel = rearWheel;
    c.wheelFrictionSettings = {frontTyre, rearTyre, {1, 1}, {1, 1}};
    // Pushing, braking and reversing all take the curve's value as the force's size.
    c.drive.accelerationCurve =
        AnimationCurve({{-1, 120, -120, -120}, {0, 0, -120, 120}, {1, 120, 120, 120}});
    c.steering.steerAngle = AnimationCurve::Constant(0, 30, 25);
    c.steering.axisAngle = 10;
    // Full input maps to 15 degrees of lean, and half input to 7.5.
    c.steering.leanCurve = AnimationCurve::Linear(-1, -15, 1, 15);
    c.drive.torque = 6;
    c.drive.topSpeed = 8;
    c.drive.relaxedSpeed = 0.6f;
    c.drive.reversingSpeed = 2;
    c.steering.oscillationAmount = 2;
    c.steering.oscillationAffectSteerRatio = 0.1f;
    c.pedalAdjustments = {0.17f, {-0.1f, 0.05f, 0}, {0.1f, 0.05f, 0}, 1};
    c.stunts.bunnyHopStrength = 4;
    c.wayPointSystem.frameIncrement = 1;
    c.airTimeSettings.groundSnapSensitivity = 1;
}

void BicycleRig::activate(bool enabled) {
    // The controller's state is set while the tree is still inactive, so a parked bicycle's
    // controller does not run even briefly.
    controller->setEnabled(enabled);
    root->SetActive(true);
}

float BicycleRig::roll() const {
    const float z = frame().eulerAngles().z;
    // Maps the 0 to 360 reading to a signed angle: 350 becomes -10, a lean to the right.
    return z > 180 ? z - 360 : z;
}

void StepProbe::FixedUpdate() {
    // The probe keeps only a pointer, so the rig must outlive the last step taken. The wheel
    // bodies are read through the controller, which must have found them by then.
    const BicycleController& c = *rig->controller;
    roll = rig->roll();
    leanAndSway = c.turnLeanAmount + c.cycleOscillation;
    frontWheelRise = c.fWheelRb->velocity().y;
    rearWheelRise = c.rWheelRb->velocity().y;
}

StepProbe& addProbe(testing_support::TestWorld& world, const BicycleRig& rig) {
    auto& probe = world.make<StepProbe>("Probe");
    // Set straight after creation and before another step can run, since FixedUpdate uses the
    // pointer without a check.
    probe.rig = &rig;
    return probe;
}

void addGround(testing_support::TestWorld& world) {
    GameObject& ground = world.object("Ground");
    // The slab is 1 thick and centred at -0.5, which puts its upper face at y = 0 and lets tests
    // give heights directly above ground.
    ground.transform().setPosition({0, -0.5f, 0});
    world.add<engine::BoxCollider>(ground).size = {400, 1, 400};
}

MobileButtonHandler& addButton(testing_support::TestWorld& world, const char* name, int direction) {
    auto& button = world.make<MobileButtonHandler>(name);
    // The direction is only the value the button stands for; a test presses it by writing
    // buttonPressed itself.
    button.direction = direction;
    return button;
}

void steps(testing_support::TestWorld& world, int count) {
    // Each step is a frame of its own, so per-frame input and fixed updates both get to run
    // between checks.
    world.frames(count, kStep);
}

}  // namespace bicycle_testing
