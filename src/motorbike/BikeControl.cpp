/*
 * Builds the motorbike's two wheel colliders, switches the rider and physics body on and off,
 * shifts gears and poses the visible parts each frame. Awake fills the wheel list front first and
 * rear second, an order the physics step relies on to tell the wheels apart. The physics step
 * writes speed, steering input and the nitro state; Update turns them into handlebar angle, lean
 * and wheelie, and the wheelie in turn decides whether the front wheel counts as touching the
 * ground. Gear changes come from the keys here or from the automatic gearbox in the physics step,
 * and both pass through the same time lock.
 */
#include "motorbike/BikeControl.h"

#include <cmath>

#include "platform/core/SceneReferences.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

using engine::setActive;

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

ENGINE_REGISTER_COMPONENT(BikeControl);

namespace {

void play(engine::AudioSource* source) {
    if (source) source->Play();
}

}  // namespace

// ---- Creation and switching -----------------------------------------------------------------

void BikeControl::Awake() {
    // NeutralGear starts true and the automatic branches of ShiftUp and ShiftDown don't touch it,
    // so it is cleared here; left set, applyTorque would hold the motor torque at 0.
    if (bikeSetting.automaticGear) NeutralGear = false;
    myRigidbody = GetComponent<engine::Rigidbody>();
    // The handlebar's rest rotation is kept because Update rebuilds the pose from it each frame
    // instead of adding to the last one.
    if (engine::Transform* handlebar = bikeSetting.bikeSteer.get())
        SteerRotation = handlebar->localRotation();

    // A motorbike without its wheel transforms (a parked prop) simply has no wheels to drive.
    ConnectWheel& connect = bikeWheels.wheels;
    if (!connect.wheelFront || !connect.wheelBack) return;
    // Emptied first so that the front wheel lands at index 0 and the rear at 1 even if the list
    // already has entries.
    wheels.clear();
    // The front wheel steers and isn't driven; the rear is driven and gets a steering limit of 0,
    // which keeps its steer angle at 0 in applyTorque.
    wheels.push_back(SetWheelComponent(connect.wheelFront.get(), connect.AxleFront.get(), false,
                                       bikeSetting.maxSteerAngle));
    wheels.push_back(SetWheelComponent(connect.wheelBack.get(), connect.AxleBack.get(), true, 0));

    const WheelSetting& setting = bikeWheels.setting;
    for (WheelComponent& wheel : wheels) {
        engine::WheelCollider& collider = *wheel.collider;
        Vector3 local = collider.transform().localPosition();
        local.x = 0;  // the colliders sit on the centre line
        collider.transform().setLocalPosition(local);
        collider.suspensionDistance = setting.Distance;
        collider.suspensionSpring.spring = bikeSetting.springs;
        collider.suspensionSpring.damper = bikeSetting.dampers;
        collider.radius = setting.Radius;
        collider.mass = setting.Weight;
        engine::WheelFrictionCurve& forward = collider.forwardFriction;
        forward.asymptoteValue = 0.5f;
        forward.extremumSlip = 0.4f;
        forward.asymptoteSlip = 0.8f;
        // For the rear wheel this is only the starting value: driveWheel sets it again each step,
        // divided by slip.
        forward.stiffness = bikeSetting.stiffness;
        engine::WheelFrictionCurve& sideways = collider.sidewaysFriction;
        sideways.asymptoteValue = 0.75f;
        sideways.extremumSlip = 0.2f;
        sideways.asymptoteSlip = 0.5f;
        sideways.stiffness = bikeSetting.stiffness;
    }
}

// The collider sits on its own object under the motorbike, not under the wheel mesh, because
// driveWheel spins the mesh and would spin the collider with it. The wheel must not be null; the
// axle may be.
WheelComponent BikeControl::SetWheelComponent(engine::Transform* wheel, engine::Transform* axle,
                                              bool drive, float maxSteer) {
    engine::GameObject& holder =
        scene().CreateGameObject(wheel->gameObject().name + "WheelCollider", &transform());
    holder.transform().setPosition(wheel->position());
    holder.transform().setRotation(Quaternion::Euler(transform().eulerAngles()));
    WheelComponent made;
    made.wheel = wheel;
    made.axle = axle;
    made.collider = holder.AddComponent<engine::WheelCollider>();
    // The axle's rest position, about which followGround limits the suspension travel.
    made.startPos = axle ? axle->localPosition() : Vector3::zero();
    made.maxSteer = maxSteer;
    made.drive = drive;
    return made;
}

void BikeControl::OnEnable() {
    setActive(BikerMan.get(), true);
    setActive(BikerComponents.get(), true);
    // A kinematic body ignores forces, so this hands the motorbike to the physics and OnDisable
    // takes it back.
    if (engine::Rigidbody* rigidbody = body()) rigidbody->isKinematic = false;
}

void BikeControl::OnDisable() {
    setActive(BikerMan.get(), false);
    setActive(BikerComponents.get(), false);
    if (engine::Rigidbody* rigidbody = body()) rigidbody->isKinematic = true;
}

// Any new contact plays the sound, however light; the collision's details aren't used.
void BikeControl::OnCollisionEnter(const engine::Collision& /*collision*/) {
    play(bikeSounds.lowCrash.get());
}

// The body may be added after this component (code that builds a motorbike piece by piece).
engine::Rigidbody* BikeControl::body() {
    if (!myRigidbody) myRigidbody = GetComponent<engine::Rigidbody>();
    return myRigidbody.get();
}

float BikeControl::airborneFall() {
    const float gravity = std::abs(scene().system<engine::PhysicsWorld>().gravity().y);
    const engine::Rigidbody* rigidbody = body();
    if (!rigidbody || rigidbody->mass <= 0) return gravity;
    // Force over mass: followGround adds kAirbornePull once per wheel, so two wheels and a mass of
    // 1000 add 20 m/s² to gravity. The test above avoids dividing by a zero mass.
    return gravity + kAirbornePull * static_cast<float>(wheels.size()) / rigidbody->mass;
}

float BikeControl::now() const {
    return engine().time().timeSinceLevelLoad();
}

// ---- Gearbox --------------------------------------------------------------------------------

void BikeControl::ShiftUp() {
    const float time = now();
    // The size is cast before the subtraction: with no gears the limit is then -1 and the shift is
    // refused, where an unsigned size would wrap round to a huge one.
    if (time < shiftDelay || currentGear >= static_cast<int>(bikeSetting.gears.size()) - 1) return;
    play(bikeSounds.switchGear.get());
    // A manual box climbs reverse, neutral, first, second. Reverse and neutral are both gear 0,
    // told apart by NeutralGear, so leaving reverse changes the flag and not the number.
    if (bikeSetting.automaticGear || currentGear != 0) {
        ++currentGear;
    } else if (NeutralGear) {
        currentGear = 1;
        NeutralGear = false;
    } else {
        NeutralGear = true;
    }
    // Blocks shifts both up and down for a second. shiftTime is counted down 0.1 a step by
    // playEngineSounds, which holds the high engine sound back for about ten steps.
    shiftDelay = time + 1.0f;
    shiftTime = 1.0f;
}

void BikeControl::ShiftDown() {
    const float time = now();
    // Gear 0 can be left downwards only from neutral, which leads to reverse; from reverse there
    // is nothing lower.
    if (time < shiftDelay || (currentGear <= 0 && !NeutralGear)) return;
    play(bikeSounds.switchGear.get());
    // An automatic box has no neutral stop: from first it goes straight to reverse.
    if (bikeSetting.automaticGear) {
        --currentGear;
    } else if (currentGear == 0) {
        NeutralGear = false;
    } else if (currentGear >= 2) {
        --currentGear;
    } else if (!NeutralGear) {
        currentGear = 0;
        NeutralGear = true;
    }
    // Much shorter than after an upshift, so several gears can be dropped in quick succession.
    shiftDelay = time + 0.1f;
    shiftTime = 2.0f;
}

// ---- Each frame: gear keys, handlebar, lean and wheelie, roll correction ---------------------

void BikeControl::Update() {
    const float dt = engine().time().deltaTime();
    // Manual gear keys.
    if (!bikeSetting.automaticGear && activeControl && engine().hasInput()) {
        // Key presses are read in the frame update because GetKeyDown holds for one frame, which a
        // physics step could miss or see twice.
        if (engine().input().GetKeyDown(engine::KeyCode::PageUp)) ShiftUp();
        if (engine().input().GetKeyDown(engine::KeyCode::PageDown)) ShiftDown();
    }
    // Handlebar angle and lean.
    const float maxSteerAngle = bikeSetting.maxSteerAngle;
    // Closes part of the gap each frame: at 0.02 s a fifth of it. The clamp stops a long frame
    // from overshooting the target.
    steer2 = Mathf::LerpAngle(steer2, -steer * maxSteerAngle, Mathf::Clamp01(10.0f * dt));
    // The lean grows with speed: none at a standstill, half of steer2 * maxTurn at 50, all of it
    // from 100 up.
    MotorRotation = Mathf::LerpAngle(MotorRotation,
                                     steer2 * bikeSetting.maxTurn * Mathf::Clamp01(speed / 100.0f),
                                     Mathf::Clamp01(5.0f * dt));
    // Handlebar follows the front collider's steering.
    if (engine::Transform* handlebar = bikeSetting.bikeSteer.get(); handlebar && !wheels.empty())
        if (engine::WheelCollider* front = wheels[0].collider.get())
            handlebar->setLocalRotation(SteerRotation * Quaternion::Euler(0, front->steerAngle, 0));
    // A thrown rider leaves the body unposed.
    engine::Transform* mainBody = bikeSetting.MainBody.get();
    if (crash) {
        if (mainBody) mainBody->setLocalRotation(Quaternion::identity());
        // followGround treats the front wheel as lifted while Wheelie isn't 0, so a crash has to
        // clear it.
        Wheelie = 0;
        return;
    }
    // Upside down?
    const float roll = transform().eulerAngles().z;
    // Euler angles run from 0 to 360, so this range covers a roll past 90 degrees to either side:
    // -100 reads as 260.
    flipRotate = roll > 90.0f && roll < 270.0f ? 180.0f : 0.0f;
    // Wheelie: rises while the nitro fires, settles back otherwise.
    Wheelie = Mathf::Clamp(Wheelie, 0.0f, bikeSetting.maxWheelie);
    // The nose rises more slowly the faster the motorbike goes, at 100 half as fast as at 50.
    // fireNitro sets shifting only above speed 50, which keeps the divisor over 1.
    if (shifting)
        Wheelie += bikeSetting.speedWheelie * dt / (speed / 50.0f);
    else
        Wheelie = Mathf::MoveTowards(Wheelie, 0, 2.0f * bikeSetting.speedWheelie * dt * 1.3f);
    // The body loses its roll; lean and wheelie go on the visual main body only. The
    // target roll is 0 even when flipRotate reports the motorbike upside down: aiming at 180
    // would hold a rolled-over motorbike wheels up instead of putting it back on its wheels.
    const float localRoll = transform().localEulerAngles().z;
    // The roll is read before the root is turned. With a lean of 10 and a roll of 2, the main body
    // gets 8 and the root turns back by 2. A roll of -2 reads as 358, and turning by -358 equals
    // turning by 2, so no wrapping is needed.
    deltaRotation1 = Quaternion::Euler(-Wheelie, 0, MotorRotation - localRoll);
    deltaRotation2 = Quaternion::Euler(0, 0, -localRoll);
    // Multiplying on the right turns the motorbike about its own z axis, so its heading and pitch
    // stay.
    transform().setRotation(transform().rotation() * deltaRotation2);
    if (mainBody) mainBody->setLocalRotation(deltaRotation1);
}

void BikeControl::describe(engine::Describe<BikeControl>& d) {
    using B = BikeControl;
    // A table: two or three to a line reads better than clang-format's one per line.
    // clang-format off
    d.field("BikerMan", &B::BikerMan).field("BikerComponents", &B::BikerComponents)
        .field("controlMode", &B::controlMode).field("activeControl", &B::activeControl)
        .field("bikeWheels", &B::bikeWheels).field("bikeLights", &B::bikeLights)
        .field("bikeSounds", &B::bikeSounds).field("bikeParticles", &B::bikeParticles)
        .field("Particle", &B::Particle).field("bikeSetting", &B::bikeSetting)
        .field("SteerRotation", &B::SteerRotation).field("grounded", &B::grounded)
        .field("MotorRotation", &B::MotorRotation).field("crash", &B::crash)
        .field("steer", &B::steer).field("brake", &B::brake).field("slip", &B::slip)
        .field("Backward", &B::Backward).field("steer2", &B::steer2).field("accel", &B::accel)
        .field("shifmotor", &B::shifmotor).field("curTorque", &B::curTorque)
        .field("powerShift", &B::powerShift).field("shift", &B::shift)
        .field("flipRotate", &B::flipRotate).field("speed", &B::speed)
        .field("efficiencyTable", &B::torqueCurve, &BikeTorqueCurve::efficiencyTable)
        .field("efficiencyTableStep", &B::torqueCurve, &BikeTorqueCurve::efficiencyTableStep)
        .field("shiftDelay", &B::shiftDelay).field("Pitch", &B::Pitch)
        .field("PitchDelay", &B::PitchDelay).field("shiftTime", &B::shiftTime)
        .field("currentGear", &B::currentGear).field("NeutralGear", &B::NeutralGear)
        .field("motorRPM", &B::motorRPM).field("wantedRPM", &B::wantedRPM)
        .field("w_rotate", &B::w_rotate).field("myRigidbody", &B::myRigidbody)
        .field("shifting", &B::shifting).field("Wheelie", &B::Wheelie)
        .field("deltaRotation1", &B::deltaRotation1).field("deltaRotation2", &B::deltaRotation2)
        .field("accelFwd", &B::accelFwd).field("accelBack", &B::accelBack)
        .field("steerAmount", &B::steerAmount).field("brakeButton", &B::brakeButton)
        .field("shiftButton", &B::shiftButton).field("wheels", &B::wheels)
        .command("ShiftUp", &B::ShiftUp).command("ShiftDown", &B::ShiftDown);
    // clang-format on
}
