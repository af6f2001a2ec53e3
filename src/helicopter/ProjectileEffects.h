#pragma once

#include "platform/core/Core.h"
#include "platform/physics/Rigidbody.h"

// What the helicopter's weapons and the enemy launchers do to the scene: launch a fresh
// projectile, leave a hit effect, knock scenery loose.
namespace projectile_effects {

// Pushes the first rigid body on the projectile or its children along direction.
void launch(engine::GameObject& projectile, engine::Vector3 direction, float impulse);

// The effect template shown at the point, until any effect has played out.
void spawnEffect(engine::Scene& scene, const engine::Ref<engine::GameObject>& effect,
                 engine::Vector3 position, engine::Quaternion rotation);

// Makes a resting body fall free, pushes it with a continuous explosion force and removes its
// object ten seconds later.
void knockLoose(engine::Rigidbody& body, float force, engine::Vector3 centre, float radius,
                float upwardsModifier);

// Hits that end a projectile may come twice before its object goes at the end of the frame
// (two colliders in one step, or two fixed steps in one frame); this marks the first.
inline bool firstHit(bool& spent) {
    if (spent) return false;
    spent = true;
    return true;
}

}  // namespace projectile_effects
