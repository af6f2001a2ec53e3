#pragma once

#include "platform/core/Core.h"

namespace packages {

// The on-foot character's third-person camera: follows the character from behind at a
// distance. Following and orbiting come with the on-foot issue; the rig keeps what it follows.
class CharacterCamera : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target;
    float distance = 4;
    float height = 1.8f;
    // The orbit around the character, in degrees: yaw turns right, pitch looks down.
    float yaw = 0;
    float pitch = 0;
    float minimumPitch = -40;
    float maximumPitch = 80;

    // Turns the orbit by look input (drag or mouse): x adds to the yaw, y to the pitch, which
    // stays within its limits. Non-numbers are ignored.
    void RotateCamera(float x, float y);

    static void describe(engine::Describe<CharacterCamera>& d);
};

}  // namespace packages
