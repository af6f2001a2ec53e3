#include "packages/character/EnemyController.h"

#include "packages/character/CharacterWeapons.h"
#include "packages/character/ThirdPersonCharacter.h"

namespace packages {

void EnemyController::FixedUpdate() {
    auto* self = GetComponent<ThirdPersonCharacter>();
    ThirdPersonCharacter* victim = player();
    if (!self || self->dead() || !victim || victim->dead() || !victim->isActiveAndEnabled()) return;
    engine::Vector3 toVictim = victim->transform().position() - transform().position();
    toVictim.y = 0;
    const float distance = toVictim.magnitude();
    if (distance > sightRange) return;
    if (distance > stopDistance) self->Move(toVictim.normalized(), false, false);
    if (distance <= shootRange) shootAt(*victim, toVictim);
}

ThirdPersonCharacter* EnemyController::player() {
    if (target) return target.get();
    if (found_) return found_.get();
    for (ThirdPersonCharacter* character : FindObjectsOfType<ThirdPersonCharacter>())
        if (!character->GetComponent<EnemyController>() && !character->dead()) found_ = character;
    return found_.get();
}

void EnemyController::shootAt(const ThirdPersonCharacter& victim, engine::Vector3 toVictim) {
    auto* self = GetComponent<ThirdPersonCharacter>();
    self->Face(toVictim);
    auto* weapons = GetComponent<CharacterWeapons>();
    if (!weapons) return;
    const engine::Vector3 chest = engine::Vector3::up() * ThirdPersonCharacter::kChestHeight;
    const engine::Vector3 from = transform().position() + chest;
    weapons->Shoot(from, victim.transform().position() + chest - from);
}

void EnemyController::describe(engine::Describe<EnemyController>& d) {
    d.field("target", &EnemyController::target)
        .field("sightRange", &EnemyController::sightRange)
        .field("shootRange", &EnemyController::shootRange)
        .field("stopDistance", &EnemyController::stopDistance);
}

ENGINE_REGISTER_COMPONENT(EnemyController);

}  // namespace packages
