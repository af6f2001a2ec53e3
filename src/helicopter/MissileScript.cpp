#include "helicopter/MissileScript.h"

#include "helicopter/EnemyAI.h"
#include "helicopter/ProjectileEffects.h"
#include "packages/flight/FlightController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"

namespace {

constexpr float kDamageRadius = 15;
constexpr float kKnockRadius = 10;
constexpr float kKnockForce = 100;
constexpr float kKnockUpwards = 3;
// A trail without smoke of its own still lingers this long.
constexpr float kTrailFade = 5;

}  // namespace

void MissileScript::Awake() {
    if (const engine::Transform* trail = particle_following.get()) {
        trailHomePosition_ = trail->localPosition();
        trailHomeRotation_ = trail->localRotation();
    }
}

// Each flight, the first and any after a reuse, is timed from its launch.
void MissileScript::OnEnable() {
    spent_ = false;
    StartCoroutine(expire());
}

engine::Sequence MissileScript::expire() {
    // 450 m for the player's missiles, 600 m for the enemies': more than twice a unit's range.
    co_await engine::wait(flightSeconds);
    end();
}

bool MissileScript::trailAway() const {
    const engine::Transform* trail = particle_following.get();
    return trail && trail->parent() != &transform();
}

bool MissileScript::reusable() const {
    if (!KeptProjectile::reusable()) return false;
    if (!trailAway()) return true;
    const auto* smoke = particle_following->gameObject().GetComponent<engine::ParticleSystem>();
    return !smoke || !smoke->isPlaying();
}

void MissileScript::relaunch(engine::Vector3 position, engine::Quaternion rotation) {
    if (engine::Transform* trail = particle_following.get()) {
        trail->SetParent(&transform(), false);
        trail->setLocalPosition(trailHomePosition_);
        trail->setLocalRotation(trailHomeRotation_);
        if (auto* smoke = trail->gameObject().GetComponent<engine::ParticleSystem>()) {
            smoke->Clear();
            smoke->Play();
        }
    }
    KeptProjectile::relaunch(position, rotation);
}

void MissileScript::release() {
    if (kept() && !gameObject().activeSelf() && trailAway())
        scene().Destroy(particle_following->gameObject(), trailFade());
    KeptProjectile::release();
}

void MissileScript::OnCollisionEnter(const engine::Collision& collision) {
    // A kept missile that ended earlier in the same delivery of hits has no more effect.
    if (!gameObject().activeInHierarchy()) return;
    if (const engine::Collider* struck = collision.collider) {
        if (isEnemyMissile)
            enemyHit(*struck);
        else
            playerHit(*struck);
    }
}

void MissileScript::playerHit(const engine::Collider& struck) {
    const engine::Vector3 at = transform().position();
    if (struck.CompareTag("Ground") || struck.CompareTag("Enemy")) {
        if (!projectile_effects::firstHit(spent_)) return;
        explode();
        detachTrail();
        damageEnemiesAround(at);
        end();
    } else if (struck.CompareTag("Collapsable")) {
        if (!projectile_effects::firstHit(spent_)) return;
        explode();
        knockLooseAround(at);
        end();
    }
}

void MissileScript::enemyHit(const engine::Collider& struck) {
    const bool helicopter = struck.CompareTag("Helicopter");
    if (!helicopter && !struck.CompareTag("Ground")) return;
    if (!projectile_effects::firstHit(spent_)) return;
    explode();
    detachTrail();
    if (helicopter)
        if (packages::FlightController* flight = packages::FlightController::Instance.get())
            flight->TakeDamage(DamagePower);
    end();
}

void MissileScript::explode() {
    projectile_effects::spawnEffect(scene(), explosionPrefab, transform().position(),
                                    engine::Quaternion::identity());
}

// The trail stays where it is and fades: no more smoke, and gone once its last puff has (a
// kept missile's trail waits, empty, to come home at the next launch).
void MissileScript::detachTrail() {
    engine::Transform* trail = particle_following.get();
    if (!trail) return;
    trail->SetParent(nullptr, true);
    if (auto* smoke = trail->gameObject().GetComponent<engine::ParticleSystem>()) smoke->Stop();
    if (!kept()) scene().Destroy(trail->gameObject(), trailFade());
}

float MissileScript::trailFade() const {
    const engine::Transform* trail = particle_following.get();
    const auto* smoke =
        trail ? trail->gameObject().GetComponent<engine::ParticleSystem>() : nullptr;
    return smoke ? smoke->main.startLifetime : kTrailFade;
}

void MissileScript::damageEnemiesAround(engine::Vector3 centre) {
    for (engine::Collider* collider :
         engine::Physics::OverlapSphere(scene(), centre, kDamageRadius)) {
        if (!collider->CompareTag("Enemy")) continue;
        if (auto* unit = collider->gameObject().GetComponent<EnemyAI>())
            unit->GetDamage(DamagePower);
    }
}

// Loose scenery only: the missile itself is spent, and the player's helicopter is never
// knocked out of the sky and removed by its own missile.
void MissileScript::knockLooseAround(engine::Vector3 centre) {
    for (engine::Collider* collider :
         engine::Physics::OverlapSphere(scene(), centre, kKnockRadius)) {
        engine::GameObject& object = collider->gameObject();
        if (&object == &gameObject() || object.CompareTag("Helicopter")) continue;
        if (auto* body = object.GetComponent<engine::Rigidbody>())
            projectile_effects::knockLoose(*body, kKnockForce, centre, kKnockRadius, kKnockUpwards);
    }
}

void MissileScript::describe(engine::Describe<MissileScript>& d) {
    d.field("explosionPrefab", &MissileScript::explosionPrefab)
        .field("DamagePower", &MissileScript::DamagePower)
        .field("particle_following", &MissileScript::particle_following)
        .field("isEnemyMissile", &MissileScript::isEnemyMissile);
}

ENGINE_REGISTER_COMPONENT(MissileScript);
