/*
 * Keeps a camera in orbit around a target, held as two angles, yaw and pitch. RotateCamera changes
 * the angles, from the mouse in Update or from outside callers, and follow turns them into a
 * position and rotation in LateUpdate, after the frame's ordinary updates have moved the target.
 * Update also decides each frame whether the mouse cursor is captured for looking or left free.
 */
#include "packages/character/CharacterCamera.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/math/Mathf.h"

namespace packages {

// Each axis is checked on its own, because a single non-finite value added to an angle would stay
// there for good. Yaw wraps, so 350 plus 20 becomes 10, while pitch stops at its limits.
void CharacterCamera::RotateCamera(float x, float y) {
    if (std::isfinite(x)) yaw = engine::Mathf::Repeat(yaw + x, 360);
    if (std::isfinite(y)) pitch = engine::Mathf::Clamp(pitch + y, minimumPitch, maximumPitch);
}

void CharacterCamera::OnEnable() {
    // The view starts level and facing the way the target faces, so the camera comes on behind it.
    if (const engine::GameObject* followed = target.get()) {
        yaw = followed->transform().eulerAngles().y;
        pitch = 0;
    }
    // In place already for the frame it comes on in, before its first late update.
    follow();
    if (controls) controls->SetActive(true);
}

void CharacterCamera::OnDisable() {
    if (controls) controls->SetActive(false);
    // Releases the cursor, which would otherwise stay locked and hidden with no Update left to
    // free it.
    captureCursor(false);
}

void CharacterCamera::Update() {
    if (!engine().hasInput()) return;
    const bool captured = wantsCursorCaptured();
    // Applied before the early return below, so the cursor is also freed in frames that don't turn
    // the camera.
    captureCursor(captured);
    // A finger on the screen also moves the mouse pointer: touch looks by dragging only.
    const engine::Input& input = engine().input();
    if (!captured || input.touchCount() > 0) return;
    // Mouse up looks up, and a positive pitch looks down.
    RotateCamera(input.GetAxisRaw("Mouse X") * mouseSensitivity,
                 -input.GetAxisRaw("Mouse Y") * mouseSensitivity);
}

// An orbit around nothing leaves the mouse alone.
bool CharacterCamera::wantsCursorCaptured() const {
    // A time scale of 0 means the game is paused, when the pointer is needed for menus.
    if (!target || !(engine().time().timeScale() > 0)) return false;
    // One visible button is enough to free the pointer so that it can be clicked.
    for (const auto& button : cursorButtons)
        if (button && button->activeInHierarchy()) return false;
    return true;
}

void CharacterCamera::captureCursor(bool captured) {
    // OnDisable calls this without checking for input first, so the check is needed here too.
    if (!engine().hasInput()) return;
    engine::Input& input = engine().input();
    input.cursorLockState =
        captured ? engine::CursorLockMode::Locked : engine::CursorLockMode::None;
    input.cursorVisible = !captured;
}

void CharacterCamera::LateUpdate() {
    follow();
}

void CharacterCamera::follow() {
    const engine::GameObject* followed = target.get();
    // With no target the camera stays where it last was.
    if (!followed) return;
    const engine::Quaternion orbit = engine::Quaternion::Euler(pitch, yaw, 0);
    // Height is measured along the world's up whatever the pitch, while the shoulder offset turns
    // with the orbit and stays at the side of the view.
    const engine::Vector3 pivot = followed->transform().position() +
                                  engine::Vector3::up() * height +
                                  orbit * engine::Vector3::right() * shoulder;
    // Backing away along the view direction keeps the pivot in the centre of the picture. With the
    // target at the origin, both angles 0, height 1.5, shoulder 0.5 and distance 4, the pivot is
    // (0.5, 1.5, 0) and the camera sits at (0.5, 1.5, -4).
    transform().setPositionAndRotation(pivot - orbit * engine::Vector3::forward() * distance,
                                       orbit);
}

void CharacterCamera::describe(engine::Describe<CharacterCamera>& d) {
    d.field("target", &CharacterCamera::target)
        .field("distance", &CharacterCamera::distance)
        .field("height", &CharacterCamera::height)
        .field("shoulder", &CharacterCamera::shoulder)
        .field("yaw", &CharacterCamera::yaw)
        .field("pitch", &CharacterCamera::pitch)
        .field("minimumPitch", &CharacterCamera::minimumPitch)
        .field("maximumPitch", &CharacterCamera::maximumPitch)
        .field("mouseSensitivity", &CharacterCamera::mouseSensitivity)
        .field("controls", &CharacterCamera::controls)
        .field("cursorButtons", &CharacterCamera::cursorButtons);
}

ENGINE_REGISTER_COMPONENT(CharacterCamera);

}  // namespace packages
