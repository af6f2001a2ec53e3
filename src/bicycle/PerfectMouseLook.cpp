/*
 * Turns an object by pointer movement on top of a stored rest orientation. Each frame the smoothed
 * movement joins a running total, and the rotation is rebuilt from rest and total. While the
 * pointer rests with autoRotate on, the rest orientation follows the transform instead, so turning
 * resumes from wherever the view then points.
 */
#include "bicycle/PerfectMouseLook.h"

#include "platform/input/Input.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

// Below this the pointer counts as resting.
constexpr float kRestingSquared = 1e-10f;

}  // namespace

void PerfectMouseLook::Start() {
    const Vector3 angles = transform().localEulerAngles();
    targetDirection = {angles.x, angles.y};
}

void PerfectMouseLook::LateUpdate() {
    // 1. The rest orientation the look turns away from.
    const Quaternion orientation = Quaternion::Euler(targetDirection.x, targetDirection.y, 0);
    // 2. This frame's movement.
    const engine::Input& input = engine().input();
    Vector2 delta{input.GetAxisRaw("Mouse X"), input.GetAxisRaw("Mouse Y")};
    // Scaling by smoothing makes up for the 1 / smoothing share taken below. With sensitivity 2,
    // smoothing 3 and a single movement of 1, _smoothMouse runs 2, 1.33, 0.89 and so on, adding up
    // to 6 degrees.
    delta = Vector2::Scale(Vector2::Scale(delta, sensitivity), smoothing);
    // 3. and 4. Smoothed, then added up.
    _smoothMouse.x = Mathf::Lerp(_smoothMouse.x, delta.x, 1 / smoothing.x);
    _smoothMouse.y = Mathf::Lerp(_smoothMouse.y, delta.y, 1 / smoothing.y);
    _mouseAbsolute += _smoothMouse;
    // 5. A resting pointer hands the view back.
    if (_smoothMouse.sqrMagnitude() < kRestingSquared && autoRotate) {
        // Taking over the angles and clearing the total belong together; otherwise the view would
        // jump at the next movement.
        const Vector3 angles = transform().localEulerAngles();
        targetDirection = {angles.x, angles.y};
        _mouseAbsolute = Vector2::zero();
        movement = false;
        return;
    }
    // 6. The player is turning the view.
    movement = true;
    clampLook();
    // 7. Pitch about the rest orientation's right axis, then yaw about the world's up.
    transform().setLocalRotation(
        Quaternion::AngleAxis(-_mouseAbsolute.y, orientation * Vector3::right()) * orientation);
    // Read after the pitch is written, because up must be expressed in the pitched local axes.
    const Vector3 up = transform().InverseTransformDirection(Vector3::up());
    transform().setLocalRotation(transform().localRotation() *
                                 Quaternion::AngleAxis(_mouseAbsolute.x, up));
}

void PerfectMouseLook::clampLook() {
    // The limit is a full width centred on rest: 90 allows 45 degrees either way.
    if (clampInDegrees.x < 360)
        _mouseAbsolute.x =
            Mathf::Clamp(_mouseAbsolute.x, -clampInDegrees.x * 0.5f, clampInDegrees.x * 0.5f);
    if (clampInDegrees.y < 360)
        _mouseAbsolute.y =
            Mathf::Clamp(_mouseAbsolute.y, -clampInDegrees.y * 0.5f, clampInDegrees.y * 0.5f);
}

void PerfectMouseLook::describe(engine::Describe<PerfectMouseLook>& d) {
    using P = PerfectMouseLook;
    d.field("_mouseAbsolute", &P::_mouseAbsolute)
        .field("_smoothMouse", &P::_smoothMouse)
        .field("clampInDegrees", &P::clampInDegrees)
        .field("sensitivity", &P::sensitivity)
        .field("smoothing", &P::smoothing)
        .field("targetDirection", &P::targetDirection)
        .field("targetCharacterDirection", &P::targetCharacterDirection)
        .field("movement", &P::movement)
        .field("autoRotate", &P::autoRotate);
}

ENGINE_REGISTER_COMPONENT(PerfectMouseLook);
