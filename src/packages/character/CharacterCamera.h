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

    static void describe(engine::Describe<CharacterCamera>& d);
};

}  // namespace packages
