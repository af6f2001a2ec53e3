#pragma once

#include "platform/core/Core.h"
#include "platform/math/Vector3.h"

namespace packages {

class ThirdPersonCharacter;

// Makes the ThirdPersonCharacter on its object an enemy on foot: once the player's character
// is within sight it walks up to it (or, holding its position, stays where it stands), and
// within range it faces it and shoots at its chest with the CharacterWeapons on the same
// object. Not every shot is aimed true, and a hit makes it flinch and hold its fire a moment.
// The player is the target, or else the live character without an enemy controller.
class EnemyController : public engine::Behaviour {
public:
    engine::Ref<ThirdPersonCharacter> target;
    float sightRange = 30;      // metres at which it starts walking up
    float shootRange = 15;      // metres within which it shoots
    float stopDistance = 4;     // metres it keeps from the player
    bool holdPosition = false;  // stands its ground instead of walking up
    float accuracy = 1;         // share of shots aimed true, 0..1; the others go wide

    void FixedUpdate() override;

    static void describe(engine::Describe<EnemyController>& d);

private:
    ThirdPersonCharacter* player();
    void shootAt(const ThirdPersonCharacter& victim, engine::Vector3 toVictim);

    engine::Ref<ThirdPersonCharacter> found_;
};

}  // namespace packages
