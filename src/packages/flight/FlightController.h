#pragma once

#include "platform/core/Core.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"

namespace packages {

// The helicopter flight package's flight controller, an arcade model on the helicopter's
// rigid body: the rotor carries the weight, the controls set the speed it eases toward
// (climb, cruise along the heading) and the turn rate, and the body stays upright. Keyboard:
// "Vertical" flies forward and back, "Horizontal" turns, Space climbs, Left Shift descends;
// a cockpit touch stick takes over its control while a finger holds it. With no fuel left or
// the health gone the rotor stops carrying it and it falls.
//
// A parked helicopter stands kinematic on its pad; the pilot is aboard once the package's
// cockpit is up, and from that step on the body flies.
//
// While enabled on an active object it is the package's current flight controller: the
// helicopter that enemies aim at and that takes their damage.
class FlightController : public engine::Behaviour {
public:
    static inline engine::Ref<FlightController> Instance;

    int health = 100;
    float climbSpeed = 8;        // m/s at full lift
    float cruiseSpeed = 30;      // m/s at full forward
    float turnSpeed = 60;        // degrees per second at full turn
    float responsiveness = 2;    // share per second of the gap to the wanted velocity closed
    float fuelPerSecond = 0.5f;  // burnt from the fuel store while flying

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    engine::Vector3 position() const;
    void TakeDamage(int amount);
    bool destroyed() const { return health <= 0; }
    // The rotor carries the helicopter: health left and fuel in the tank (or no tank).
    bool flying() const;

    static void describe(engine::Describe<FlightController>& d);

private:
    struct Controls {
        float lift = 0, forward = 0, turn = 0;
    };
    static bool pilotAboard();
    void takeOff(engine::Rigidbody& body);
    Controls readControls() const;
    engine::Vector3 flatForward() const;

    engine::Ref<engine::Rigidbody> body_;
    bool pilotAboard_ = false;
};

}  // namespace packages
