#pragma once

#include "platform/core/Core.h"

namespace packages {

// The on-foot character's third-person camera: orbits the character it follows at a distance,
// looking at a point at the given height above the character's feet. The character walks
// relative to the orbit's yaw.
class CharacterCamera : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target;
    float distance = 4;
    float height = 1.5f;  // the point looked at, above the feet: shots leave at chest height
    // The orbit around the character, in degrees: yaw turns right, pitch looks down.
    float yaw = 0;
    float pitch = 0;
    float minimumPitch = -40;
    float maximumPitch = 80;

    // Turns the orbit by look input (drag or mouse): x adds to the yaw, y to the pitch, which
    // stays within its limits. Non-numbers are ignored.
    void RotateCamera(float x, float y);
    // Places the camera on its orbit after the character has moved this frame.
    void LateUpdate() override;

    static void describe(engine::Describe<CharacterCamera>& d);
};

}  // namespace packages
