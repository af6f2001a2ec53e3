#pragma once

#include <vector>

#include "platform/core/Core.h"
#include "platform/physics/WheelCollider.h"

namespace packages {

// The car controller of one drivable car: drives the car's body on four wheel colliders. While
// it is enabled and the engine runs, the car takes the player's input ("Vertical" throttle and
// brake, "Horizontal" steering, "Jump" hand brake, plus the dashboard's touch controls) and is
// the package's player vehicle (see PlayerVehicle). A disabled controller leaves its car parked
// on the brakes.
class CarController : public engine::Behaviour {
public:
    // Front-left, front-right, rear-left, rear-right; the front pair steers, the rear pair
    // drives.
    std::vector<engine::Ref<engine::WheelCollider>> wheelColliders;
    // The wheels' visuals, in the same order, posed from their colliders.
    std::vector<engine::Ref<engine::Transform>> wheelModels;
    float motorTorque = 800;       // N·m on each rear wheel at full throttle
    float brakeTorque = 3000;      // N·m on each wheel at full brake
    float maximumSteerAngle = 25;  // degrees, front wheels at full lock
    float maximumSpeed = 70;       // km/h, the controller's speed unit
    float speed = 0;               // current speed in km/h, kept by the drive step
    bool engineRunning = true;

    void Awake() override;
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
    // The rear wheels' rim speed in m/s, negative when spinning backwards.
    float drivenWheelSpeed() const;
    void drive(const Controls& controls);
    void park();
    void setWheel(std::size_t index, float motor, float brake);
    void poseWheelModels();
};

}  // namespace packages
