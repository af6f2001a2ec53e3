#pragma once

#include "platform/core/Core.h"

namespace packages {

// How a gun shoots, on the gun's object: the character firing it uses these instead of its
// own CharacterWeapons figures.
class Firearm : public engine::Behaviour {
public:
    float damage = 25;           // health a hit takes
    float range = 100;           // metres a shot reaches
    float fireInterval = 0.25f;  // seconds of game time between shots

    static void describe(engine::Describe<Firearm>& d);
};

}  // namespace packages
