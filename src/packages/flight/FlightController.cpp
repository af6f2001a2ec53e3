/*
 * Flies the helicopter by nudging its rigid body in the physics step. FixedUpdate() first checks
 * for a pilot through the current CockpitCanvas, releases the parked body on the step the pilot
 * arrives, then turns keys and touch sticks into a wanted velocity and turn rate. It burns from
 * the current FuelStore, whose emptiness, like spent health, ends the flight through flying().
 */
#include "packages/flight/FlightController.h"

#include "packages/flight/CockpitCanvas.h"
#include "packages/flight/FuelStore.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsWorld.h"

namespace packages {

using engine::Vector3;

void FlightController::Awake() {
    // The body is looked up once here; without one, FixedUpdate() does nothing.
    body_ = GetComponent<engine::Rigidbody>();
    // Arcade flight never rolls or pitches the body; the heading turns by the controls alone.
    if (engine::Rigidbody* body = body_.get())
        body->constraints = body->constraints | engine::RigidbodyConstraints::FreezeRotationX |
                            engine::RigidbodyConstraints::FreezeRotationZ;
}

void FlightController::OnEnable() {
    Instance = this;
}

void FlightController::OnDisable() {
    // The test matters when another controller has been enabled since: disabling the older one
    // must not clear the newer one's registration.
    if (Instance == this) Instance = nullptr;
}

Vector3 FlightController::position() const {
    return transform().position();
}

void FlightController::TakeDamage(int amount) {
    // Zero and negative amounts are ignored, so damage can't heal. Health may pass below zero (10
    // less 25 leaves -15), which is why destroyed() tests for zero or less.
    if (amount > 0) health -= amount;
}

bool FlightController::flying() const {
    const FuelStore* store = FuelStore::Instance.get();
    return !destroyed() && (!store || !store->empty());
}

// Take-off happens on the change from no pilot to pilot, so pilotAboard_ must be updated before
// the early return below. A body made kinematic again while the pilot stays aboard is left alone
// until the pilot leaves and returns. When flying() is false no force is applied here at all,
// which leaves the body to gravity.
void FlightController::FixedUpdate() {
    engine::Rigidbody* body = body_.get();
    if (!body) return;
    const bool aboard = pilotAboard();
    if (aboard && !pilotAboard_) takeOff(*body);
    pilotAboard_ = aboard;
    if (!aboard || body->isKinematic || !flying()) return;
    const float step = engine().time().deltaTime();
    const Controls controls = readControls();

    // 1. Ease the velocity toward the one the controls ask for.
    const Vector3 wanted = flatForward() * (controls.forward * cruiseSpeed) +
                           Vector3::up() * (controls.lift * climbSpeed);
    // With responsiveness 2 and a step of 0.02 s the share is 0.04, so 4% of the gap closes in
    // that step. The clamp keeps a long step from overshooting: 0.6 s would give 1.2 and is cut to
    // 1.
    const float share = engine::Mathf::Clamp01(responsiveness * step);
    // The wanted velocity has no sideways part, so drift is eased away too, and with the lift
    // centred any climb or fall fades into a hover.
    body->AddForce((wanted - body->velocity()) * share, engine::ForceMode::VelocityChange);
    // 2. The rotor carries the weight, where there is weight to carry.
    if (body->useGravity)
        body->AddForce(scene().system<engine::PhysicsWorld>().gravity() * -1.0f,
                       engine::ForceMode::Acceleration);
    // 3. Turn at the asked rate, nothing else.
    body->setAngularVelocity({0, controls.turn * turnSpeed * engine::Mathf::Deg2Rad, 0});
    // 4. The rotor burns fuel.
    if (FuelStore* store = FuelStore::Instance.get()) store->Burn(fuelPerSecond * step);
}

bool FlightController::pilotAboard() {
    const CockpitCanvas* cockpit = CockpitCanvas::Instance.get();
    return cockpit && cockpit->isActiveAndEnabled();
}

// The body must stop being kinematic before forces can move it; waking it makes sure a body that
// was resting on the pad takes part in the simulation at once.
void FlightController::takeOff(engine::Rigidbody& body) {
    body.isKinematic = false;
    body.WakeUp();
}

namespace {

// A touch stick held away from the centre wins over the keys.
float heldOr(float stick, float keys) {
    // The exact comparison with zero works because the cockpit's setters turn unusable values into
    // exactly 0.
    return stick != 0 ? stick : keys;
}

}  // namespace

// Keys are read first and the sticks laid over them one control at a time, so a finger on the turn
// stick leaves lift and forward to the keyboard. Without input or a cockpit the controls stay at
// their zero defaults.
FlightController::Controls FlightController::readControls() const {
    Controls controls;
    if (engine().hasInput()) {
        const engine::Input& input = engine().input();
        // Holding both keys gives 1 - 1 = 0, neither climb nor descent.
        controls.lift = (input.GetKey(engine::KeyCode::Space) ? 1.0f : 0.0f) -
                        (input.GetKey(engine::KeyCode::LeftShift) ? 1.0f : 0.0f);
        controls.forward = input.GetAxis("Vertical");
        controls.turn = input.GetAxis("Horizontal");
    }
    if (const CockpitCanvas* cockpit = CockpitCanvas::Instance.get()) {
        controls.lift = heldOr(cockpit->touchLift, controls.lift);
        controls.forward = heldOr(cockpit->touchForward, controls.forward);
        controls.turn = heldOr(cockpit->touchTurn, controls.turn);
    }
    return controls;
}

// Normalising after dropping the height keeps cruise speed independent of pitch: (0.6, -0.8, 0)
// becomes (1, 0, 0). A nose pointing almost straight up or down leaves no usable heading, so world
// forward stands in.
Vector3 FlightController::flatForward() const {
    Vector3 heading = transform().forward();
    heading.y = 0;
    return heading.magnitude() > 1e-4f ? heading.normalized() : Vector3::forward();
}

void FlightController::describe(engine::Describe<FlightController>& d) {
    d.field("health", &FlightController::health)
        .field("climbSpeed", &FlightController::climbSpeed)
        .field("cruiseSpeed", &FlightController::cruiseSpeed)
        .field("turnSpeed", &FlightController::turnSpeed)
        .field("responsiveness", &FlightController::responsiveness)
        .field("fuelPerSecond", &FlightController::fuelPerSecond)
        .command("TakeDamage", &FlightController::TakeDamage);
}

ENGINE_REGISTER_COMPONENT(FlightController);

}  // namespace packages
