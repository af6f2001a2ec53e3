#include "packages/character/CharacterCamera.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace packages {

void CharacterCamera::RotateCamera(float x, float y) {
    if (std::isfinite(x)) yaw = engine::Mathf::Repeat(yaw + x, 360);
    if (std::isfinite(y)) pitch = engine::Mathf::Clamp(pitch + y, minimumPitch, maximumPitch);
}

void CharacterCamera::LateUpdate() {
    const engine::GameObject* followed = target.get();
    if (!followed) return;
    const engine::Vector3 pivot = followed->transform().position() + engine::Vector3::up() * height;
    const engine::Quaternion orbit = engine::Quaternion::Euler(pitch, yaw, 0);
    transform().setPositionAndRotation(pivot - orbit * engine::Vector3::forward() * distance,
                                       orbit);
}

void CharacterCamera::describe(engine::Describe<CharacterCamera>& d) {
    d.field("target", &CharacterCamera::target)
        .field("distance", &CharacterCamera::distance)
        .field("height", &CharacterCamera::height)
        .field("yaw", &CharacterCamera::yaw)
        .field("pitch", &CharacterCamera::pitch)
        .field("minimumPitch", &CharacterCamera::minimumPitch)
        .field("maximumPitch", &CharacterCamera::maximumPitch);
}

ENGINE_REGISTER_COMPONENT(CharacterCamera);

}  // namespace packages
