#pragma once

#include <vector>

#include "helicopter/KeptProjectile.h"
#include "platform/core/Core.h"

// A launcher's projectiles: copies of its projectile template, each launched again once it has
// ended, so that firing makes no new objects once there are enough for the rate of fire. A copy
// is added only when every one is still in flight (or busy with what it left behind).
class ProjectilePool {
public:
    // How many of a projectile living lifetime seconds are out at once at one launch an
    // interval: as many as fly, and one more while the last winds down.
    static int inFlight(float lifetime, float interval);

    // Copies made ahead, inactive.
    void fill(engine::Scene& scene, const engine::GameObject& original, int count);
    // A projectile at the pose, active and as fresh.
    engine::GameObject& launch(engine::Scene& scene, const engine::GameObject& original,
                               engine::Vector3 position, engine::Quaternion rotation);
    // The launcher goes: its projectiles are no longer kept.
    void release();

private:
    // A fresh copy at the pose, active, kept from now on.
    KeptProjectile* keep(engine::Scene& scene, const engine::GameObject& original,
                         engine::Vector3 position, engine::Quaternion rotation);

    std::vector<engine::Ref<KeptProjectile>> projectiles_;
    std::size_t next_ = 0;  // where the search for a reusable one starts
};
