#include "helicopter/ProjectilePool.h"

#include <algorithm>
#include <cmath>

namespace {

// Room made at the first launch, and the most counted as in flight at once: a launcher firing
// faster makes its further copies as it needs them.
constexpr int kRoom = 16;

}  // namespace

int ProjectilePool::inFlight(float lifetime, float interval) {
    if (!(interval > 0)) return kRoom;
    return std::min(static_cast<int>(std::ceil(lifetime / interval)) + 1, kRoom);
}

void ProjectilePool::fill(engine::Scene& scene, const engine::GameObject& original, int count) {
    const engine::Transform& pose = original.transform();
    for (int made = 0; made < count; ++made)
        if (KeptProjectile* projectile = keep(scene, original, pose.position(), pose.rotation()))
            projectile->gameObject().SetActive(false);
}

engine::GameObject& ProjectilePool::launch(engine::Scene& scene, const engine::GameObject& original,
                                           engine::Vector3 position, engine::Quaternion rotation) {
    // In turn from the one after the last launched: each rests as long as the others fly.
    const std::size_t count = projectiles_.size();
    for (std::size_t tried = 0; tried < count; ++tried) {
        const std::size_t at = (next_ + tried) % count;
        KeptProjectile* projectile = projectiles_[at].get();
        if (!projectile || !projectile->reusable()) continue;
        next_ = at + 1;
        projectile->relaunch(position, rotation);
        return projectile->gameObject();
    }
    if (KeptProjectile* projectile = keep(scene, original, position, rotation))
        return projectile->gameObject();
    // A template without a projectile's script cannot end by itself: a plain copy, as it is.
    return scene.Instantiate(original, position, rotation);
}

KeptProjectile* ProjectilePool::keep(engine::Scene& scene, const engine::GameObject& original,
                                     engine::Vector3 position, engine::Quaternion rotation) {
    if (!original.GetComponent<KeptProjectile>()) return nullptr;
    auto* projectile =
        scene.Instantiate(original, position, rotation).GetComponent<KeptProjectile>();
    projectile->keepForReuse();
    std::erase_if(projectiles_, [](const engine::Ref<KeptProjectile>& kept) { return !kept; });
    if (projectiles_.capacity() == 0) projectiles_.reserve(kRoom);
    projectiles_.emplace_back(projectile);
    return projectile;
}

void ProjectilePool::release() {
    for (const auto& kept : projectiles_)
        if (KeptProjectile* projectile = kept.get()) projectile->release();
    projectiles_.clear();
}
