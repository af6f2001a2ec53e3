#pragma once

#include "platform/core/Core.h"

// A missile, the player's or an enemy unit's. The player's explode on the ground or an enemy
// (damaging every enemy collider within 15) and on loose scenery (knocking everything loose
// within 10); the enemies' explode on the ground or the helicopter, which takes the damage.
// Anything else they pass without effect. A missile that strikes nothing of the kind (the
// sky, a roof) is gone five seconds after launch, far beyond any unit's range.
class MissileScript : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> explosionPrefab;
    int DamagePower = 25;
    engine::Ref<engine::Transform> particle_following;  // the trail, a child of the missile
    bool isEnemyMissile = false;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void describe(engine::Describe<MissileScript>& d);

private:
    engine::Sequence expire();
    void playerHit(const engine::Collider& struck);
    void enemyHit(const engine::Collider& struck);
    void explode();
    void detachTrail();
    void damageEnemiesAround(engine::Vector3 centre);
    void knockLooseAround(engine::Vector3 centre);

    bool spent_ = false;
};
