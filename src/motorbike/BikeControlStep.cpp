// BikeControl's physics step: input, gearbox, wheels, engine, torque and sounds, in that order.
#include <cmath>

#include "motorbike/BikeControl.h"
#include "motorbike/WheelSkidmarks.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

using engine::Mathf;
using engine::Vector3;

namespace {

// Moves by a share of the remaining gap: at a fraction of 0.1, about 35% of the gap is left after
// ten steps. It approaches the target without landing on it, so don't test for arrival.
void moveVolume(engine::AudioSource* source, float target, float fraction) {
    if (source) source->setVolume(Mathf::Lerp(source->volume(), target, fraction));
}

void moveEmission(engine::ParticleSystem* particles, float target, float fraction) {
    if (!particles) return;
    // A reference, so the assignment below changes the particle system itself.
    float& rate = particles->emission.rateOverTime;
    rate = Mathf::Lerp(rate, target, fraction);
}

void setEmitting(engine::GameObject* dust, bool on) {
    if (!dust) return;
    if (auto* particles = dust->GetComponent<engine::ParticleSystem>())
        particles->emission.enabled = on;
}

engine::AudioSource* soundOf(engine::GameObject* dust) {
    return dust ? dust->GetComponent<engine::AudioSource>() : nullptr;
}

// Called on every step a sound is wanted; the test keeps a playing sound from starting over.
void keepPlaying(engine::AudioSource* source) {
    if (source && !source->isPlaying()) source->Play();
}

}  // namespace

// Speed is worked out first because the gearbox, brakes, nitro and torque all read it; a velocity
// of 10 gives a speed of 27. Without a body the whole step is skipped, which lets the later
// methods use the body without testing it.
void BikeControl::FixedUpdate() {
    engine::Rigidbody* rigidbody = body();
    if (!rigidbody) return;
    // Speed, and the body held upright unless the rider has been thrown.
    speed = rigidbody->velocity().magnitude() * 2.7f;
    if (crash) {
        // With the rotation freed and the centre of mass at the origin, the motorbike can tumble.
        rigidbody->constraints = engine::RigidbodyConstraints::None;
        rigidbody->setCenterOfMass(Vector3::zero());
    } else {
        rigidbody->constraints = engine::RigidbodyConstraints::FreezeRotationZ;
        rigidbody->setCenterOfMass(bikeSetting.shiftCentre);
        // The constraint holds the world's z axis, which is the motorbike's roll only while it
        // heads north; the roll spin about its own axis goes too, or it would build up under
        // the roll the frame update takes away and rock the motorbike off its wheels.
        const Vector3 spin = rigidbody->angularVelocity();
        const Vector3 along = transform().forward();
        // Takes away only the part of the spin along the motorbike's length: heading along z, a
        // spin of (1, 2, 3) becomes (1, 2, 0), so pitch and yaw stay.
        rigidbody->setAngularVelocity(spin - along * Vector3::Dot(spin, along));
    }
    // Input, brake lights, gearbox, reverse, throttle.
    readInput();
    // Brake lights and gearbox must run before the reverse step below flips accel. A rider holding
    // back in reverse would otherwise look like one asking to go forward, and the automatic box
    // would shift up.
    lightBrakeLights();
    if (bikeSetting.automaticGear) shiftAutomatically();
    // Backward is set once the motorbike has nearly stopped and cleared by any gear above 0. In
    // reverse it turns the pull-back input into throttle, so accel -1 becomes 1 and brakeWheel
    // doesn't brake. The reverse ratio is negative: with -3 the flip stops at speed 30, and
    // pulling back then brakes.
    if (speed < 1) Backward = true;
    if (currentGear == 0 && Backward) {
        if (!bikeSetting.gears.empty() && speed < bikeSetting.gears[0] * -10.0f) accel = -accel;
    } else if (currentGear != 0) {
        Backward = false;
    }
    // A running average that settles at 5500 * accel: full throttle gives 550 after the first step
    // and 1045 after the second. brakeWheel sets it back to 0.
    wantedRPM = 5500.0f * accel * 0.1f + wantedRPM * 0.9f;
    // Each wheel, front then rear.
    float revolutions = 0;
    int driving = 0;
    // The wheels share slip, wantedRPM, w_rotate and grounded, so the rear wheel's writes stand at
    // the end of the step. The loop also gathers the revolutions that runEngine needs, so it has
    // to come before the engine.
    for (std::size_t i = 0; i < wheels.size(); ++i) driveWheel(i, revolutions, driving);
    // Engine, drive and sound.
    applyTorque(runEngine(revolutions, driving));
    // Comes last because the pitch follows the motorRPM that runEngine has just set.
    playEngineSounds();
}

void BikeControl::readInput() {
    if (!activeControl) {
        // Clearing everything keeps old throttle or nitro from staying on. Zero throttle also
        // makes brakeWheel apply its coasting brake, so an uncontrolled motorbike slows down.
        accel = 0;
        steer = 0;
        shift = false;
        brake = false;
    } else if (controlMode == ControlMode::touch) {
        // brake and shift are as the dashboard buttons last wrote them.
        accel = accelFwd != 0 ? accelFwd : accelBack;
        steer = Mathf::MoveTowards(steer, steerAmount, 0.07f);
    } else {
        readKeys();
    }
}

// The keys ride the motorbike; a dashboard button takes over from its keys while it is held,
// so that a player may use either.
void BikeControl::readKeys() {
    // Reset before the crash test, so that a thrown rider leaves no throttle, brake or nitro
    // behind.
    shift = false;
    brake = false;
    accel = 0;
    if (crash) {
        steer = 0;
        return;
    }
    // Without an input system the pointer is null and only the dashboard buttons act.
    const engine::Input* input = engine().hasInput() ? &engine().input() : nullptr;
    // When both buttons are held, forward wins.
    if (accelFwd != 0 || accelBack != 0)
        accel = accelFwd != 0 ? accelFwd : accelBack;
    else if (input)
        accel = input->GetAxis("Vertical");
    // Steering moves by a limited amount per step instead of jumping: with the keys, centre to
    // full lock takes about ten steps.
    if (steerAmount != 0)
        steer = Mathf::MoveTowards(steer, steerAmount, 0.07f);
    else if (input)
        steer = Mathf::MoveTowards(steer, input->GetAxis("Horizontal"), 0.1f);
    brake = brakeButton || (input && input->GetButton("Jump"));
    shift = shiftButton || (input && (input->GetKey(engine::KeyCode::LeftShift) ||
                                      input->GetKey(engine::KeyCode::RightShift)));
}

void BikeControl::lightBrakeLights() {
    // Lit when pulling back or almost stopped; the hand brake alone doesn't count. From dark, the
    // first two steps give 0.8 and 1.52.
    const float target = accel < 0 || speed < 1 ? 8.0f : 0.0f;
    for (const auto& light : bikeLights.brakeLights)
        if (engine::Light* lamp = light.get())
            lamp->intensity = Mathf::Lerp(lamp->intensity, target, 0.1f);
}

// Runs each step and leaves the timing to ShiftUp and ShiftDown, which refuse while shiftDelay is
// running. The order matters: the first two cases settle the change between reverse and first by
// throttle and speed, whatever the engine's revolutions.
void BikeControl::shiftAutomatically() {
    if (currentGear == 0 && accel > 0) {
        if (speed < 5) ShiftUp();
    } else if (currentGear == 1 && accel < 0) {
        if (speed < 1) ShiftDown();
    } else if (motorRPM > bikeSetting.shiftUpRPM && accel > 0 && speed > 10 && !brake) {
        // No upshift while braking, even at high revolutions.
        ShiftUp();
    } else if (motorRPM < bikeSetting.shiftDownRPM && currentGear >= 2) {
        // Downshifts by revolutions stop at first gear; reverse needs the rider to pull back
        // almost at a standstill.
        ShiftDown();
    }
}

void BikeControl::driveWheel(std::size_t index, float& revolutions, int& driving) {
    WheelComponent& wheel = wheels[index];
    engine::WheelCollider* collider = wheel.collider.get();
    if (!collider) return;
    const bool rear = index == 1;
    const float dt = engine().time().deltaTime();
    // What the driven wheel says about the engine's revolutions.
    if (wheel.drive) {
        // In neutral, or held on the brake in the lowest gears, the throttle sets the revolutions
        // in place of the wheel, so the engine can rev while the motorbike stands.
        if (NeutralGear)
            revolutions += 2.0f * bikeSetting.idleRPM * accel;
        else if (brake && currentGear <= 1)
            revolutions += bikeSetting.idleRPM * accel;
        else
            revolutions += collider->rpm();
        ++driving;
    }
    // A thrown rider leaves the wheels to their mesh colliders.
    collider->setEnabled(!crash);
    // The mesh collider is on just when the wheel collider is off, so the two don't both carry the
    // wheel.
    if (engine::Transform* mesh = wheel.wheel.get())
        if (auto* solid = mesh->gameObject().GetComponent<engine::Collider>())
            solid->setEnabled(crash);
    // Brakes, and the rear wheel's grip.
    brakeWheel(wheel, rear);
    // brakeWheel has just updated slip, so the grip follows in the same step: a slip of 2 halves
    // it and 1 gives it in full. The test guards the division.
    if (rear && slip > 0) {
        const float stiffness = bikeSetting.stiffness / slip;
        collider->forwardFriction.stiffness = stiffness;
        collider->sidewaysFriction.stiffness = stiffness;
    }
    // Nitro (once per wheel, as the boost has always been tuned).
    fireNitro(dt);
    // Spin of the wheel mesh.
    wheel.rotation = Mathf::Repeat(wheel.rotation + dt * collider->rpm() * 360.0f / 60.0f, 360.0f);
    // At 100 revolutions per minute a step of 0.02 s adds 12 degrees. Repeat keeps the angle below
    // 360.
    if (engine::Transform* mesh = wheel.wheel.get())
        mesh->setLocalRotation(engine::Quaternion::Euler(wheel.rotation, 0, 0));
    // Ground contact, dust and the axle's height.
    const float height = followGround(index, dt);
    // Only the height changes. It is written after followGround, which works from the axle's
    // present height.
    if (engine::Transform* axle = wheel.axle.get()) {
        Vector3 local = axle->localPosition();
        local.y = height;
        axle->setLocalPosition(local);
    }
}

// The wheel's collider must exist; driveWheel has checked it.
void BikeControl::brakeWheel(WheelComponent& wheel, bool rear) {
    engine::WheelCollider& collider = *wheel.collider;
    // Pulling back brakes both wheels, the hand brake only the rear.
    if (accel < 0 || (brake && rear)) {
        // Hand brake with throttle lets slip drift towards slipBrake, by 1% of the gap per step at
        // full throttle. Without throttle it returns to 1, more slowly while moving, so a slide
        // fades gradually.
        if (accel > 0)
            slip = Mathf::Lerp(slip, bikeSetting.slipBrake, Mathf::Clamp01(0.01f * accel));
        else
            slip = Mathf::Lerp(slip, 1.0f, speed > 1 ? 0.002f : 0.02f);
        // With no revolutions wanted, applyTorque cuts the drive of a turning wheel.
        wantedRPM = 0;
        collider.brakeTorque = bikeSetting.brakePower;
        // Going back to the angle saved on the last unbraked pass makes the wheel look locked.
        wheel.rotation = w_rotate;
    } else {
        // With no throttle the wheel drags instead of rolling freely.
        collider.brakeTorque = accel == 0 ? 3000.0f : 0.0f;
        slip = Mathf::Lerp(slip, 1.0f, 0.02f);
        w_rotate = wheel.rotation;
    }
}

// Called for each wheel, so with two wheels the rates double: a full reserve of 100 burns at 20 a
// second and lasts 5 seconds, and refills at 10 a second. Changing the number of wheels or moving
// the call changes both times.
void BikeControl::fireNitro(float dt) {
    engine::AudioSource* sound = bikeSounds.nitro.get();
    engine::ParticleSystem* flame1 = bikeParticles.shiftParticle1.get();
    engine::ParticleSystem* flame2 = bikeParticles.shiftParticle2.get();
    const float fraction = Mathf::Clamp01(10.0f * dt);
    if (shift && currentGear >= 2 && speed > 50 && shifmotor) {
        shifting = true;
        // An empty reserve locks the nitro until it has refilled past 20; otherwise holding the
        // button would make it stutter on and off near 0.
        if (powerShift == 0) shifmotor = false;
        powerShift = Mathf::MoveTowards(powerShift, 0, 10.0f * dt);
        moveVolume(sound, 1, fraction);
        keepPlaying(sound);
        // Tested after the drain, so the extra torque ends in the same call that empties the
        // reserve.
        curTorque = powerShift > 0 ? bikeSetting.shiftPower : bikeSetting.bikePower;
        const float rate = powerShift > 0 ? 50.0f : 0.0f;
        moveEmission(flame1, rate, fraction);
        moveEmission(flame2, rate, fraction);
    } else {
        shifting = false;
        if (powerShift > 20) shifmotor = true;
        if (sound) {
            // A straight fade, unlike moveVolume, because it reaches exactly 0 and so lets the
            // next line stop the sound.
            sound->setVolume(Mathf::MoveTowards(sound->volume(), 0, 2.0f * dt));
            if (sound->volume() == 0 && sound->isPlaying()) sound->Stop();
        }
        powerShift = Mathf::MoveTowards(powerShift, 100, 5.0f * dt);
        curTorque = bikeSetting.bikePower;
        moveEmission(flame1, 0, fraction);
        moveEmission(flame2, 0, fraction);
    }
}

// The axle's target height for this wheel; switches the wheel's dust and marks as it goes.
float BikeControl::followGround(std::size_t index, float dt) {
    WheelComponent& wheel = wheels[index];
    engine::WheelCollider& collider = *wheel.collider;
    const float travel = bikeWheels.setting.Distance;
    engine::WheelHit hit;
    // During a wheelie the front wheel counts as lifted even if its collider, which doesn't follow
    // the visual lean, still touches.
    const bool touching = collider.GetGroundHit(hit) && !(index == 0 && Wheelie != 0);
    auto* marks = collider.GetComponent<WheelSkidmarks>();
    if (!touching) {
        grounded = false;
        if (marks) marks->setEnabled(false);
        if (index < Particle.size()) setEmitting(Particle[index].get(), false);
        // Asks the colliders themselves, so a wheelie with the rear wheel on the ground doesn't
        // bring on the downward pull.
        bool anyContact = false;
        for (const WheelComponent& other : wheels)
            if (other.collider && other.collider->isGrounded()) anyContact = true;
        if (!anyContact) {
            engine::Rigidbody& rigidbody = *body();
            // FixedUpdate puts the usual centre of mass back on the next step, and the first
            // contact sets the angular drag again. The force is added once per wheel, as
            // airborneFall counts it.
            rigidbody.setCenterOfMass({0, 0.2f, 0});
            rigidbody.angularDrag = 1;
            rigidbody.AddForce({0, -kAirbornePull, 0});
        }
        // Hanging free, the wheel drops to the end of its travel.
        return wheel.startPos.y - travel;
    }
    raiseDust(index, hit, dt);
    float height = wheel.axle ? wheel.axle->localPosition().y : wheel.startPos.y;
    if (wheel.wheel) {
        // Measures the hub's height over the contact point along the motorbike's up and moves the
        // axle by what differs from the radius. With the axle at 0.5, a hub 0.4 above the ground
        // and a radius of 0.35, the axle drops to 0.45.
        const Vector3 reach = wheel.wheel->position() - hit.point;
        height = height - (Vector3::Dot(reach, transform().up()) - collider.radius);
    }
    // Strong damping steadies the ridden motorbike; after a crash there is none, so it tumbles
    // freely.
    body()->angularDrag = crash ? 0.0f : 10.0f;
    grounded = true;
    if (marks) marks->setEnabled(true);
    return Mathf::Clamp(height, wheel.startPos.y - travel, wheel.startPos.y + travel);
}

void BikeControl::raiseDust(std::size_t index, const engine::WheelHit& hit, float dt) {
    engine::Transform* wheelMesh = wheels[index].wheel.get();
    engine::GameObject* dust = wheelMesh ? dustFor(index, *wheelMesh) : nullptr;
    if (!dust) return;
    engine::AudioSource* sound = soundOf(dust);
    auto* particles = dust->GetComponent<engine::ParticleSystem>();
    // The sign only tells the side, so the size alone is compared.
    const float sliding = std::abs(hit.sidewaysSlip);
    bool softGround = false;
    // If several entries match the ground's tag, the last one decides. With no match the ground
    // counts as hard, and clip and colour stay as they were.
    for (const HitGround& ground : bikeSetting.hitGround) {
        if (!hit.collider || !hit.collider->CompareTag(ground.tag)) continue;
        softGround = ground.grounded;
        if ((brake || sliding > 0.5f) && speed > 1)
            sound->clip = ground.brakeSound;
        else if (sound->clip.name != ground.groundSound.name)
            sound->clip = ground.groundSound;
        if (particles) particles->main.startColor = ground.brakeColor;
    }
    const bool rear = index == 1;
    // On soft ground either wheel raises dust just by rolling. Elsewhere it takes braking or a
    // slide, and the front wheel joins in only while the rider pulls back.
    if (softGround && speed > 5 && !brake) {
        setEmitting(dust, true);
        sound->setVolume(0.5f);
        keepPlaying(sound);
    } else if ((brake || sliding > 0.6f) && speed > 1 && (accel < 0 || rear)) {
        keepPlaying(sound);
        setEmitting(dust, true);
        // Louder with speed: half volume at 30, full from 60.
        sound->setVolume(Mathf::Clamp01(speed / 60.0f));
    } else {
        // Dust stops at once, but the sound fades and goes on playing quietly, ready for the next
        // skid.
        setEmitting(dust, false);
        sound->setVolume(Mathf::Lerp(sound->volume(), 0, Mathf::Clamp01(10.0f * dt)));
    }
}

// The wheel's dust effect, made on its first contact from the template.
engine::GameObject* BikeControl::dustFor(std::size_t index, engine::Transform& wheel) {
    // A wheel without a slot in Particle gets no dust.
    if (index >= Particle.size()) return nullptr;
    if (engine::GameObject* made = Particle[index].get()) return made;
    const engine::GameObject* prefab = bikeParticles.brakeParticlePrefab.get();
    if (!prefab) return nullptr;
    engine::GameObject& dust =
        scene().Instantiate(*prefab, wheel.position(), transform().rotation(), &transform());
    dust.name = "WheelParticle";
    // raiseDust uses the sound without testing it, so an effect whose template has none gets one
    // here. It stays silent until keepPlaying starts it.
    if (!dust.GetComponent<engine::AudioSource>()) {
        auto* sound = dust.AddComponent<engine::AudioSource>();
        sound->playOnAwake = false;
        sound->loop = true;
    }
    Particle[index] = &dust;
    return &dust;
}

// Gear 0 gives the reverse ratio. An empty table gives 0, and with it neither revolutions nor
// torque.
float BikeControl::gearRatio() const {
    const std::vector<float>& gears = bikeSetting.gears;
    if (gears.empty()) return 0;
    return gears[static_cast<std::size_t>(
        Mathf::Clamp(currentGear, 0, static_cast<int>(gears.size()) - 1))];
}

// Engine revolutions from the driven wheel, and the torque they give in this gear.
float BikeControl::runEngine(float revolutions, int driving) {
    const float average = driving > 1 ? revolutions / static_cast<float>(driving) : revolutions;
    // Moves 5% of the way per step: at 1000 revolutions, a wheel at 500 in a ratio of 4 aims for
    // 2000 and gives 1050. The absolute value keeps reverse positive.
    motorRPM = motorRPM * 0.95f + std::abs(average * gearRatio()) * 0.05f;
    if (motorRPM > kMaxRPM) motorRPM = kOverRevRPM;
    const std::vector<float>& table = torqueCurve.efficiencyTable;
    if (table.empty()) return 0;
    const int last = static_cast<int>(table.size()) - 1;
    const float step = torqueCurve.efficiencyTableStep;
    // With a step of 250, 2600 revolutions fall in band 10. Clamping before the cast keeps the
    // index inside the table at any revolutions.
    const int band =
        step > 0 ? static_cast<int>(Mathf::Clamp(motorRPM / step, 0.0f, static_cast<float>(last)))
                 : 0;
    // The ratio keeps its sign, so a negative one drives the wheel backwards.
    return gearRatio() * curTorque * table[static_cast<std::size_t>(band)];
}

void BikeControl::applyTorque(float torque) {
    const float maxSteerAngle = bikeSetting.maxSteerAngle;
    for (WheelComponent& wheel : wheels) {
        engine::WheelCollider* collider = wheel.collider.get();
        if (!collider) continue;
        if (wheel.drive) {
            const bool forward = currentGear > 0;
            // No drive once the wheel turns faster than the throttle asks for, nor while braking,
            // coasting or in neutral.
            if (std::abs(collider->rpm()) > std::abs(wantedRPM) || brake || accel == 0 ||
                NeutralGear) {
                collider->motorTorque = 0;
            } else if ((forward && speed < bikeSetting.LimitForwardSpeed) ||
                       (!forward && speed < bikeSetting.LimitBackwardSpeed)) {
                // The torque builds up over the steps towards ten times the given value: 20 gives
                // 20, 38, 54.2 and so on towards 200. Each cut-off starts it again from 0.
                collider->motorTorque = torque + 0.9f * collider->motorTorque;
            } else {
                collider->motorTorque = 0;
                // Holds the motorbike at its top speed; brakeWheel sets the brake anew on the next
                // step.
                collider->brakeTorque = 2000;
            }
        }
        // Steering tightens with speed: with a maximum of 30 the full angle is there up to speed
        // 30 and half of it at 60.
        collider->steerAngle =
            steer * wheel.maxSteer / Mathf::Clamp(speed / maxSteerAngle, 1.0f, maxSteerAngle);
    }
}

void BikeControl::playEngineSounds() {
    const BikeSounds& sounds = bikeSounds;
    engine::AudioSource* idle = sounds.IdleEngine.get();
    engine::AudioSource* low = sounds.LowEngine.get();
    engine::AudioSource* high = sounds.HighEngine.get();
    const BikeSetting& setting = bikeSetting;
    // Idle revolutions give 1.2 and the upshift point 2.2, so halfway between them gives 1.7.
    Pitch = Mathf::Clamp(
        (motorRPM - setting.idleRPM) / (setting.shiftUpRPM - setting.idleRPM) + 1.2f, 1.0f, 10.0f);
    shiftTime = Mathf::MoveTowards(shiftTime, 0, 0.1f);
    // The exact comparison works because Clamp returns the bound itself.
    if (Pitch == 1 || currentGear == 0) {
        moveVolume(idle, sounds.idleVolume, 0.1f);
        moveVolume(low, sounds.lowEngineVolume * 0.5f, 0.1f);
        moveVolume(high, 0, 0.1f);
        return;
    }
    // The idle sound gives way as the pitch rises: half volume at 1.3, none at 1.8.
    moveVolume(idle, sounds.idleVolume * (1.8f - Pitch), 0.1f);
    // Rising pitch or throttle brings in the high sound, but only after shiftTime has run out, so
    // a gear change drops to the low sound for a moment.
    if ((Pitch > PitchDelay || accel > 0) && shiftTime == 0) {
        moveVolume(low, 0, 0.2f);
        moveVolume(high, sounds.highEngineVolume * 0.7f, 0.2f);
    } else {
        moveVolume(low, sounds.lowEngineVolume * 0.8f, 0.2f);
        moveVolume(high, 0, 0.2f);
    }
    if (low) low->setPitch(Pitch);
    if (high) high->setPitch(Pitch);
    // Kept for the next step, which compares against it to tell whether the pitch is rising.
    PitchDelay = Pitch;
}
