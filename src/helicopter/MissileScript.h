#pragma once

#include "helicopter/KeptProjectile.h"
#include "platform/core/Core.h"

// A missile, the player's or an enemy unit's. The player's explode on the ground or an enemy
// (damaging every enemy collider within 15) and on loose scenery (knocking everything loose
// within 10); the enemies' explode on the ground or the helicopter, which takes the damage.
// Anything else they pass without effect. A missile that strikes nothing of the kind (the
// sky, a roof) is gone five seconds after launch, far beyond any unit's range. A missile its
// launcher keeps goes inactive instead of away, its trail left to fade where it struck, and
// flies again clean once that trail has faded.
class MissileScript : public KeptProjectile {
public:
    engine::Ref<engine::GameObject> explosionPrefab;
    int DamagePower = 25;
    engine::Ref<engine::Transform> particle_following;  // the trail, a child of the missile
    bool isEnemyMissile = false;

    // A missile that strikes nothing ends this long after launch.
    static constexpr float flightSeconds = 5;

    void Awake() override;
    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Once its trail has faded too.
    bool reusable() const override;
    // With its trail home and smoking.
    void relaunch(engine::Vector3 position, engine::Quaternion rotation) override;
    // An ended one's trail goes once faded.
    void release() override;

    static void describe(engine::Describe<MissileScript>& d);

private:
    engine::Sequence expire();
    void playerHit(const engine::Collider& struck);
    void enemyHit(const engine::Collider& struck);
    void explode();
    void detachTrail();
    void damageEnemiesAround(engine::Vector3 centre);
    void knockLooseAround(engine::Vector3 centre);
    float trailFade() const;
    bool trailAway() const;

    bool spent_ = false;
    engine::Vector3 trailHomePosition_;
    engine::Quaternion trailHomeRotation_;
};
