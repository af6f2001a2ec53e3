#pragma once

#include "platform/core/Core.h"

// A missile, the player's or an enemy unit's. The player's explode on the ground or an enemy
// (damaging every enemy collider within 15) and on loose scenery (knocking everything loose
// within 10); the enemies' explode on the ground or the helicopter, which takes the damage.
// Anything else they pass without effect. A missile that strikes nothing of the kind (the
// sky, a roof) is gone five seconds after launch, far beyond any unit's range. A missile kept
// for reuse (an enemy unit's) goes inactive instead of away, its trail left to fade where it
// struck, and flies again clean once that trail has faded.
class MissileScript : public engine::Behaviour {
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

    // From now on the missile is kept for reuse when it ends.
    void keepForReuse() { kept_ = true; }
    // Kept, ended, and its trail faded.
    bool reusable() const;
    // A reusable missile flies again from the pose: trail home and smoking, no hit yet.
    void relaunch(engine::Vector3 position, engine::Quaternion rotation);
    // No longer kept: an ended one goes now (its trail once faded), one in flight when it ends.
    void release();

    static void describe(engine::Describe<MissileScript>& d);

private:
    engine::Sequence expire();
    void playerHit(const engine::Collider& struck);
    void enemyHit(const engine::Collider& struck);
    void explode();
    void detachTrail();
    void damageEnemiesAround(engine::Vector3 centre);
    void knockLooseAround(engine::Vector3 centre);
    void end();
    float trailFade() const;
    bool trailAway() const;

    bool spent_ = false;
    bool kept_ = false;
    engine::Vector3 trailHomePosition_;
    engine::Quaternion trailHomeRotation_;
};
