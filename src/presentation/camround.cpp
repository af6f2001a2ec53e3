/*
 * A press stops the spin, a drag turns the object and sets i_direction, and letting go resumes the
 * idle spin that way unless the last held frame left f_difX at 0.
 */
#include "presentation/camround.h"

#include <cmath>

#include "platform/input/Input.h"

namespace {

constexpr float kIdleStep = 0.1f;  // degrees per frame while nobody holds the display

}  // namespace

void camround::Start() {
    // Nonzero so that Update spins before any press; the idle branch then replaces it with
    // kIdleStep.
    f_difX = 0.05f;
}

void camround::Update() {
    if (!engine().hasInput()) return;
    const engine::Input& input = engine().input();
    if (input.GetMouseButtonDown(0)) {
        f_difX = 0;
    } else if (input.GetMouseButton(0)) {
        const float moved = input.GetAxis("Mouse X");
        f_difX = std::fabs(f_lastX - moved);
        if (f_lastX < moved) {
            i_direction = 1;
            turn(f_difX);
        } else if (f_lastX > moved) {
            i_direction = -1;
            turn(-f_difX);
        }
        // Stored negated, so the next difference sums two frames' movement: a steady 2 turns 2
        // degrees first, then 4.
        f_lastX = -moved;
    } else if (f_difX != 0) {
        f_difX = kIdleStep;
        turn(kIdleStep * static_cast<float>(i_direction));
    }
}

void camround::turn(float degrees) {
    transform().Rotate(engine::Vector3(0, degrees, 0), engine::Transform::Space::Self);
}

void camround::describe(engine::Describe<camround>& d) {
    d.field("f_lastX", &camround::f_lastX)
        .field("f_difX", &camround::f_difX)
        .field("f_steps", &camround::f_steps)
        .field("i_direction", &camround::i_direction);
}

ENGINE_REGISTER_COMPONENT(camround);
