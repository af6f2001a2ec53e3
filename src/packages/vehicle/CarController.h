#pragma once

#include <vector>

#include "platform/core/Core.h"
#include "platform/physics/WheelCollider.h"

namespace engine {
class Rigidbody;
}

namespace packages {

class PlayerVehicle;

// The car controller of one drivable car: drives the car's body on four wheel colliders. While
// it is enabled and the engine runs, the car takes the player's input ("Vertical" throttle and
// brake, "Horizontal" steering, "Jump" hand brake) and is the package's player vehicle (see
// PlayerVehicle); a dashboard touch control takes over from its axis while a finger holds it.
// Enabling it starts the engine and shows the driver's controls; a disabled controller hides
// them and leaves its car parked on the brakes.
class CarController : public engine::Behaviour {
public:
    // Front-left, front-right, rear-left, rear-right; the front pair steers, the rear pair
    // drives.
    std::vector<engine::Ref<engine::WheelCollider>> wheelColliders;
    // The wheels' visuals, in the same order, posed from their colliders.
    std::vector<engine::Ref<engine::Transform>> wheelModels;
    // Shown while the player drives this car: the touch controls, their listener, the way out.
    std::vector<engine::Ref<engine::GameObject>> driverControls;
    float motorTorque = 800;       // N·m on each rear wheel at full throttle
    float brakeTorque = 3000;      // N·m on each wheel at full brake, held below locking
    float maximumSteerAngle = 25;  // degrees, front wheels at full lock
    // Full lock is eased off with speed so that it never asks for more than this sideways
    // acceleration (m/s²): past it a tall body on grippy tyres would roll over.
    float maximumCorneringAcceleration = 7;
    // Anti-roll bars: N across an axle per unit of difference in its wheels' travel.
    float antiRoll = 12000;
    // The body's centre of mass in the car's own axes: low, near the axles, as the engine and
    // floor pan put it (the body box alone would put it at its middle).
    engine::Vector3 centerOfMass = engine::Vector3::zero();
    float maximumSpeed = 70;  // km/h, the controller's speed unit
    float speed = 0;          // current speed in km/h, kept by the drive step
    bool engineRunning = true;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Reads the input, sets the wheels' torques and steering, and keeps speed.
    void FixedUpdate() override;
    void LateUpdate() override;

    static void describe(engine::Describe<CarController>& d);

private:
    struct Controls {
        float throttle = 0;  // -1..1: forwards positive, brake or reverse negative
        float steer = 0;     // -1..1, right positive
        bool handBrake = false;
    };

    Controls readControls() const;
    // Forward speed along the car in m/s, negative when rolling backwards.
    float forwardSpeed() const;
    void drive(const Controls& controls);
    void steer(float steer);
    void holdLevel();
    void park();
    void setWheel(std::size_t index, float motor, float brake);
    // The most brake a grounded wheel can use without locking; any brake when airborne.
    float unlockedBrake(std::size_t index, float brake) const;
    // Whether a driven wheel may take the motor: on the ground and not spinning past the road.
    bool canDrive(std::size_t index, float groundSpeed) const;
    // Metres between the front and rear axles.
    float wheelbaseLength() const;
    // 0 fully compressed .. 1 fully extended (or off the ground).
    float extension(const engine::WheelCollider& wheel) const;
    void poseWheelModels();
    void showDriverControls(bool on);

    engine::Rigidbody* body_ = nullptr;
    PlayerVehicle* player_ = nullptr;
    float steerInput_ = 0;  // the steering as eased in, -1..1
};

}  // namespace packages
