#pragma once

#include "helicopter/KeptProjectile.h"
#include "platform/core/Core.h"

// A machine-gun bullet: lives at most three seconds, and ends on the first ground, enemy or
// loose scenery it strikes, leaving its hit effect.
class BulletScript : public KeptProjectile {
public:
    engine::Ref<engine::GameObject> explosionPrefab;
    int DamagePower = 5;

    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void describe(engine::Describe<BulletScript>& d);

private:
    engine::Sequence expire();

    bool spent_ = false;
};
