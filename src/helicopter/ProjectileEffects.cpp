/*
 * Starts projectiles, hit effects and falling scenery through the physics body or the HitEffects
 * system; without a body or an effect template, launch and spawnEffect do nothing.
 */
#include "helicopter/ProjectileEffects.h"

#include "helicopter/HitEffects.h"

namespace projectile_effects {

namespace {

constexpr float kKnockedLooseLifetime = 10;

}  // namespace

void launch(engine::GameObject& projectile, engine::Vector3 direction, float impulse) {
    if (auto* body = projectile.GetComponentInChildren<engine::Rigidbody>())
        body->AddForce(direction * impulse, engine::ForceMode::Impulse);
}

void spawnEffect(engine::Scene& scene, const engine::Ref<engine::GameObject>& effect,
                 engine::Vector3 position, engine::Quaternion rotation) {
    if (const engine::GameObject* original = effect.get())
        scene.system<HitEffects>().show(*original, position, rotation);
}

void knockLoose(engine::Rigidbody& body, float force, engine::Vector3 centre, float radius,
                float upwardsModifier) {
    // A kinematic body ignores forces, so this comes before the push; otherwise the explosion
    // would not move it.
    body.isKinematic = false;
    body.useGravity = true;
    body.AddExplosionForce(force, centre, radius, upwardsModifier, engine::ForceMode::Force);
    body.scene().Destroy(body.gameObject(), kKnockedLooseLifetime);
}

}  // namespace projectile_effects
