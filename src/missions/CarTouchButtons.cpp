/*
 * Turns touch or tilt into throttle, brake and steer values on a shared input listener. Waking
 * looks the listener up, and each enabling picks one steering mode and shows its control. Every
 * update then overwrites all three values from the current controls, so nothing accumulates
 * between frames. Disabling sets them back to zero.
 */
#include "missions/CarTouchButtons.h"

#include <cmath>

#include "frontend/ControlSchemeChoice.h"
#include "packages/vehicle/CarInputListener.h"
#include "packages/vehicle/MobileControls.h"
#include "packages/vehicle/SteeringWheel.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "touch/MobileButtonHandler.h"

namespace {

// An unassigned button reads as 0, the same as a free one, so a scene may leave controls out.
float heldValue(const engine::Ref<MobileButtonHandler>& button) {
    return button ? static_cast<float>(button->buttonPressed) : 0.0f;
}

template <class Control>
void show(const engine::Ref<Control>& control, bool on) {
    if (control) control->gameObject().SetActive(on);
}

}  // namespace

void CarTouchButtons::Awake() {
    listener_ = GetComponent<packages::CarInputListener>();
}

// The scheme is read each time the player takes the wheel: a launch straight into play has
// the saved choice too.
void CarTouchButtons::OnEnable() {
    // Has to come before the switch: scheme is a static value, read just once per enabling, so a
    // later change takes effect at the next one.
    ControlSchemeChoice::restore(engine().store());
    switch (packages::MobileControls::scheme) {
        case packages::MobileControlScheme::SteeringWheel:
            steering_ = Steering::Wheel;
            break;
        case packages::MobileControlScheme::Gyro:
            steering_ = engine().input().hasAccelerometer() ? Steering::Tilt : Steering::Wheel;
            break;
        default:
            steering_ = Steering::Arrows;
            break;
    }
    show(steerLeft, steering_ == Steering::Arrows);
    show(steerRight, steering_ == Steering::Arrows);
    show(steeringWheel, steering_ == Steering::Wheel);
}

void CarTouchButtons::Update() {
    packages::CarInputListener* listener = listener_.get();
    // The listener is optional; without one the controls are shown but their values go nowhere.
    if (!listener) return;
    listener->throttle = heldValue(accelerator);
    listener->brake = heldValue(brake);
    switch (steering_) {
        case Steering::Arrows:
            // A plain sum with no sign applied here: the direction has to come from each button's
            // own value, and opposite equal values cancel to 0.
            listener->steer = heldValue(steerLeft) + heldValue(steerRight);
            break;
        case Steering::Wheel:
            listener->steer = steeringWheel ? steeringWheel->steer() : 0.0f;
            break;
        case Steering::Tilt:
            listener->steer = tiltSteer();
            break;
    }
}

// Lowering the right edge of the phone pulls gravity toward the screen's right: steer right.
float CarTouchButtons::tiltSteer() const {
    const float pull = engine().input().acceleration().x;
    const float beyondDeadZone = std::fabs(pull) - tiltDeadZone;
    // The second test also protects the division below from a zero or negative divisor; with such
    // settings tilt gives no steering.
    if (beyondDeadZone <= 0 || fullLockTilt <= tiltDeadZone) return 0.0f;
    // Steering grows from 0 at the edge of the dead zone, without a jump. With the defaults, a
    // pull of -0.275 leaves 0.225 beyond the zone, and 0.225 / 0.45 gives -0.5; pulls past 0.5
    // stay at full lock.
    return std::copysign(engine::Mathf::Clamp01(beyondDeadZone / (fullLockTilt - tiltDeadZone)),
                         pull);
}

// The listener must not keep a press that it will not hear the end of.
void CarTouchButtons::OnDisable() {
    if (packages::CarInputListener* listener = listener_.get())
        listener->throttle = listener->brake = listener->steer = 0;
}

void CarTouchButtons::describe(engine::Describe<CarTouchButtons>& d) {
    d.field("accelerator", &CarTouchButtons::accelerator)
        .field("brake", &CarTouchButtons::brake)
        .field("steerLeft", &CarTouchButtons::steerLeft)
        .field("steerRight", &CarTouchButtons::steerRight)
        .field("steeringWheel", &CarTouchButtons::steeringWheel)
        .field("fullLockTilt", &CarTouchButtons::fullLockTilt)
        .field("tiltDeadZone", &CarTouchButtons::tiltDeadZone);
}

ENGINE_REGISTER_COMPONENT(CarTouchButtons);
