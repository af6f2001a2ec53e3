/*
 * Steers an enemy in fixed steps by giving orders to the other components on its object. Each step
 * finds the player, measures the distance along the ground, and from it decides on walking and
 * shooting separately, so both can happen in one step. Move and Face only store a wish that
 * ThirdPersonCharacter carries out in its own step, which is why they are repeated here for as
 * long as they should hold.
 */
#include "packages/character/EnemyController.h"

#include "packages/character/CharacterWeapons.h"
#include "packages/character/ThirdPersonCharacter.h"

namespace packages {

void EnemyController::FixedUpdate() {
    auto* self = GetComponent<ThirdPersonCharacter>();
    ThirdPersonCharacter* victim = player();
    if (!self || self->dead() || !victim || victim->dead() || !victim->isActiveAndEnabled()) return;
    engine::Vector3 toVictim = victim->transform().position() - transform().position();
    // Height is left out, so a player on a roof straight above counts as close by.
    toVictim.y = 0;
    const float distance = toVictim.magnitude();
    if (distance > sightRange) return;
    // With the default ranges an enemy 20 m away only walks, at 10 m it walks and shoots, and at 3
    // m it stands and shoots.
    if (!holdPosition && distance > stopDistance) self->Move(toVictim.normalized(), false, false);
    if (distance <= shootRange && !self->flinching()) shootAt(*victim, toVictim);
}

// A set target comes first, then the remembered find. While neither exists, the scene is searched
// again on each call; the search runs to its end, so the last match is kept.
ThirdPersonCharacter* EnemyController::player() {
    if (target) return target.get();
    if (found_) return found_.get();
    // The player is remembered while still out of play (an intro, a ride), so that no step
    // searches the scene again.
    for (ThirdPersonCharacter* character : FindObjectsOfType<ThirdPersonCharacter>(true))
        if (!character->GetComponent<EnemyController>() && !character->dead()) found_ = character;
    return found_.get();
}

void EnemyController::shootAt(const ThirdPersonCharacter& victim, engine::Vector3 toVictim) {
    auto* self = GetComponent<ThirdPersonCharacter>();
    self->Face(toVictim);
    auto* weapons = GetComponent<CharacterWeapons>();
    // The check comes after Face, so the enemy keeps turning with its victim between shots.
    if (!weapons || !weapons->ready()) return;
    const engine::Vector3 chest = engine::Vector3::up() * ThirdPersonCharacter::kChestHeight;
    const engine::Vector3 from = transform().position() + chest;
    engine::Vector3 aim = victim.transform().position() + chest - from;
    // A wide shot passes a shoulder's width and more beside the chest.
    engine::Random& random = engine().random();
    // With accuracy 0.75 a draw of 0.8 goes wide and one of 0.3 stays true. The offset is level
    // and at right angles to the aim, 0.8 to 2 m at the victim's distance, to either side with
    // even odds.
    if (random.value() >= accuracy)
        aim += engine::Vector3::Cross(engine::Vector3::up(), aim.normalized()) *
               (random.value() < 0.5f ? -1.0f : 1.0f) * random.Range(0.8f, 2.0f);
    weapons->Shoot(from, aim);
}

void EnemyController::describe(engine::Describe<EnemyController>& d) {
    d.field("target", &EnemyController::target)
        .field("sightRange", &EnemyController::sightRange)
        .field("shootRange", &EnemyController::shootRange)
        .field("stopDistance", &EnemyController::stopDistance)
        .field("holdPosition", &EnemyController::holdPosition)
        .field("accuracy", &EnemyController::accuracy);
}

ENGINE_REGISTER_COMPONENT(EnemyController);

}  // namespace packages
