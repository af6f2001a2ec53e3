#include "helicopter/ProjectileEffects.h"

namespace projectile_effects {

namespace {

// Long enough for the explosions and sparks to burn out.
constexpr float kEffectLifetime = 5;
constexpr float kKnockedLooseLifetime = 10;

}  // namespace

void launch(engine::GameObject& projectile, engine::Vector3 direction, float impulse) {
    if (auto* body = projectile.GetComponentInChildren<engine::Rigidbody>())
        body->AddForce(direction * impulse, engine::ForceMode::Impulse);
}

void spawnEffect(engine::Scene& scene, const engine::Ref<engine::GameObject>& effect,
                 engine::Vector3 position, engine::Quaternion rotation) {
    const engine::GameObject* original = effect.get();
    if (!original) return;
    scene.Destroy(scene.Instantiate(*original, position, rotation), kEffectLifetime);
}

void knockLoose(engine::Rigidbody& body, float force, engine::Vector3 centre, float radius,
                float upwardsModifier) {
    body.isKinematic = false;
    body.useGravity = true;
    body.AddExplosionForce(force, centre, radius, upwardsModifier, engine::ForceMode::Force);
    body.scene().Destroy(body.gameObject(), kKnockedLooseLifetime);
}

}  // namespace projectile_effects
