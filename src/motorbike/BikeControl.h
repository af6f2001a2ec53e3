#pragma once

#include <vector>

#include "motorbike/BikeRecords.h"
#include "platform/core/Core.h"

namespace engine {
class Rigidbody;
}

// The motorbike: a rigid body on two wheel colliders it makes itself, an automatic or manual
// gearbox (gear 0 is reverse, with a neutral state), an engine whose revolutions follow the
// driven wheel through a torque table, nitro, a steered front wheel, a lean and wheelie of the
// main body that are only visual, brake lights, wheel dust by ground type and engine sounds.
// It runs while enabled, which is while the player rides it; the camera, dashboard and rider
// read and write its fields directly.
class BikeControl : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> BikerMan;
    engine::Ref<engine::GameObject> BikerComponents;
    ControlMode controlMode = ControlMode::simple;
    bool activeControl = false;
    BikeWheels bikeWheels;
    BikeLights bikeLights;
    BikeSounds bikeSounds;
    BikeParticles bikeParticles;
    std::vector<engine::Ref<engine::GameObject>> Particle{4};  // dust per wheel, made on contact
    BikeSetting bikeSetting;
    engine::Quaternion SteerRotation;
    bool grounded = true;
    float MotorRotation = 0;
    bool crash = false;
    float steer = 0;
    bool brake = false;
    // Rear grip divisor. Starts at full grip: 0 would make the first steps' grip unbounded.
    float slip = 1;
    bool Backward = false;
    float steer2 = 0;
    float accel = 0;
    bool shifmotor = false;
    float curTorque = 100;
    float powerShift = 100;
    bool shift = false;
    float flipRotate = 0;  // 180 while the motorbike lies rolled past 90 degrees, else 0
    float speed = 0;
    BikeTorqueCurve torqueCurve;
    float shiftDelay = 0;
    float Pitch = 0;
    float PitchDelay = 0;
    float shiftTime = 0;
    int currentGear = 0;
    bool NeutralGear = true;
    float motorRPM = 0;
    float wantedRPM = 0;
    float w_rotate = 0;
    engine::Ref<engine::Rigidbody> myRigidbody;
    bool shifting = false;
    float Wheelie = 0;
    engine::Quaternion deltaRotation1;
    engine::Quaternion deltaRotation2;
    float accelFwd = 0;
    float accelBack = 0;
    float steerAmount = 0;
    bool brakeButton = false;            // the dashboard's hand-brake button is held
    bool shiftButton = false;            // the dashboard's nitro button is held
    std::vector<WheelComponent> wheels;  // front (0) and rear (1)

    static constexpr float kMaxRPM = 5500;
    static constexpr float kOverRevRPM = 5200;     // where the limiter drops the revolutions to
    static constexpr float kAirbornePull = 10000;  // N, per wheel off the ground

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void Update() override;
    void FixedUpdate() override;

    // How fast the motorbike falls once both wheels are off the ground, in m/s²: gravity and
    // the pull that brings it back down.
    float airborneFall();

    void ShiftUp();
    void ShiftDown();
    WheelComponent SetWheelComponent(engine::Transform* wheel, engine::Transform* axle, bool drive,
                                     float maxSteer);

    static void describe(engine::Describe<BikeControl>& d);

private:
    engine::Rigidbody* body();
    float now() const;

    // The physics step, in its order.
    void readInput();
    void readKeys();
    void lightBrakeLights();
    void shiftAutomatically();
    void driveWheel(std::size_t index, float& revolutions, int& driving);
    void brakeWheel(WheelComponent& wheel, bool rear);
    void fireNitro(float dt);
    float followGround(std::size_t index, float dt);
    void raiseDust(std::size_t index, const engine::WheelHit& hit, float dt);
    float runEngine(float revolutions, int driving);
    void applyTorque(float torque);
    void playEngineSounds();

    engine::GameObject* dustFor(std::size_t index, engine::Transform& wheel);
    float gearRatio() const;
};
