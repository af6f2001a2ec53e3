#include "helicopter/BulletScript.h"

#include "helicopter/EnemyAI.h"
#include "helicopter/ProjectileEffects.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace {

constexpr float kLifetime = 3;
constexpr float kKnockForce = 10;
constexpr float kKnockRadius = 1;
constexpr float kKnockUpwards = 1;

}  // namespace

// Each flight, the first and any after a reuse, is timed from its launch.
void BulletScript::OnEnable() {
    spent_ = false;
    StartCoroutine(expire());
}

engine::Sequence BulletScript::expire() {
    co_await engine::wait(kLifetime);
    end();
}

void BulletScript::OnCollisionEnter(const engine::Collision& collision) {
    // A kept bullet that ended earlier in the same delivery of hits has no more effect.
    if (!gameObject().activeInHierarchy()) return;
    engine::Collider* struck = collision.collider;
    if (!struck) return;
    const bool enemy = struck->CompareTag("Enemy");
    const bool loose = struck->CompareTag("Collapsable");
    if (!enemy && !loose && !struck->CompareTag("Ground")) return;
    if (!projectile_effects::firstHit(spent_)) return;
    const engine::Vector3 at = transform().position();
    // 1. The hit effect, facing up.
    projectile_effects::spawnEffect(scene(), explosionPrefab, at,
                                    engine::Quaternion::Euler(-90, 0, 0));
    // 2. Loose scenery falls.
    if (loose)
        if (auto* body = struck->gameObject().GetComponent<engine::Rigidbody>())
            projectile_effects::knockLoose(*body, kKnockForce, at, kKnockRadius, kKnockUpwards);
    // 3. Enemy units take the damage.
    if (enemy)
        if (auto* unit = struck->gameObject().GetComponent<EnemyAI>()) unit->GetDamage(DamagePower);
    // 4. The bullet is spent.
    end();
}

void BulletScript::describe(engine::Describe<BulletScript>& d) {
    d.field("explosionPrefab", &BulletScript::explosionPrefab)
        .field("DamagePower", &BulletScript::DamagePower);
}

ENGINE_REGISTER_COMPONENT(BulletScript);
