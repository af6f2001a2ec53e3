#pragma once

#include "platform/core/Core.h"
#include "platform/ui/UiEvent.h"

namespace packages {

// A third-person character of the on-foot package: the player's armed character, and every
// enemy on foot. Walking, aiming and shooting come with the on-foot issue; what is here is
// its health and its death event, which the scene binds to the level's commands (a kill, or
// the player's own death).
class ThirdPersonCharacter : public engine::Behaviour {
public:
    float health = 100;
    engine::UiEvent<> onDeath;

    // Lowers the health; the hit that takes it to 0 or below runs the death event, once.
    void TakeDamage(float amount);
    bool dead() const { return dead_; }

    static void describe(engine::Describe<ThirdPersonCharacter>& d);

private:
    bool dead_ = false;
};

}  // namespace packages
