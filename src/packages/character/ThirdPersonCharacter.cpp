#include "packages/character/ThirdPersonCharacter.h"

namespace packages {

void ThirdPersonCharacter::TakeDamage(float amount) {
    if (dead_ || !(amount > 0)) return;
    health -= amount;
    if (health > 0) return;
    dead_ = true;
    onDeath.Invoke(*this);
}

void ThirdPersonCharacter::describe(engine::Describe<ThirdPersonCharacter>& d) {
    d.field("health", &ThirdPersonCharacter::health)
        .field("onDeath", &ThirdPersonCharacter::onDeath)
        .command("TakeDamage", &ThirdPersonCharacter::TakeDamage);
}

ENGINE_REGISTER_COMPONENT(ThirdPersonCharacter);

}  // namespace packages
