#include "helicopter/MissilePool.h"

#include <algorithm>
#include <cmath>

#include "helicopter/HitEffects.h"

namespace {

// A unit firing faster than this makes its further missiles as it needs them.
constexpr int kMostMadeAhead = 16;

}  // namespace

void MissilePool::fill(engine::Scene& scene, const engine::GameObject& original, float interval) {
    // One in flight for each interval of a missile's flight, and one more while the trail of
    // the last fades.
    const int ahead = interval > 0
                          ? static_cast<int>(std::ceil(MissileScript::flightSeconds / interval)) + 1
                          : kMostMadeAhead;
    const int count = std::min(ahead, kMostMadeAhead);
    missiles_.reserve(static_cast<std::size_t>(kMostMadeAhead));
    const engine::Transform& pose = original.transform();
    for (int made = 0; made < count; ++made)
        if (MissileScript* missile = keep(scene, original, pose.position(), pose.rotation()))
            missile->gameObject().SetActive(false);
    // As many blasts, for missiles that all strike.
    if (const auto* missile = original.GetComponent<MissileScript>())
        if (const engine::GameObject* blast = missile->explosionPrefab.get())
            scene.system<HitEffects>().prepare(*blast, count);
}

engine::GameObject& MissilePool::launch(engine::Scene& scene, const engine::GameObject& original,
                                        engine::Vector3 position, engine::Quaternion rotation) {
    // In turn from the one after the last launched: each rests as long as the others fly.
    const std::size_t count = missiles_.size();
    for (std::size_t tried = 0; tried < count; ++tried) {
        const std::size_t at = (next_ + tried) % count;
        MissileScript* missile = missiles_[at].get();
        if (!missile || !missile->reusable()) continue;
        next_ = at + 1;
        missile->relaunch(position, rotation);
        return missile->gameObject();
    }
    if (MissileScript* missile = keep(scene, original, position, rotation))
        return missile->gameObject();
    // A template without a missile's script cannot end by itself: a plain copy, as it is.
    return scene.Instantiate(original, position, rotation);
}

MissileScript* MissilePool::keep(engine::Scene& scene, const engine::GameObject& original,
                                 engine::Vector3 position, engine::Quaternion rotation) {
    if (!original.GetComponent<MissileScript>()) return nullptr;
    auto* missile = scene.Instantiate(original, position, rotation).GetComponent<MissileScript>();
    missile->keepForReuse();
    std::erase_if(missiles_, [](const engine::Ref<MissileScript>& kept) { return !kept; });
    missiles_.emplace_back(missile);
    return missile;
}

void MissilePool::release() {
    for (const auto& kept : missiles_)
        if (MissileScript* missile = kept.get()) missile->release();
    missiles_.clear();
}
