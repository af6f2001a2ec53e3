/*
 * Ends a projectile's flight by hiding it while it is kept, or by destroying it otherwise.
 */
#include "helicopter/KeptProjectile.h"

bool KeptProjectile::reusable() const {
    return kept_ && !gameObject().activeSelf();
}

// The pose is set before activation, so code run on enabling finds it in place.
void KeptProjectile::relaunch(engine::Vector3 position, engine::Quaternion rotation) {
    transform().setPositionAndRotation(position, rotation);
    gameObject().SetActive(true);
}

void KeptProjectile::release() {
    kept_ = false;
    if (!gameObject().activeSelf()) scene().Destroy(gameObject());
}

void KeptProjectile::end() {
    if (kept_)
        gameObject().SetActive(false);
    else
        scene().Destroy(gameObject());
}
