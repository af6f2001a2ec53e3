/*
 * Shows hit effects from a list of reusable copies. A strike takes the first hidden copy of the
 * same template, or makes a new one if none is free. Each stays up for kEffectLifetime until
 * lateUpdate hides it, and being hidden is the only mark that a copy is free.
 */
#include "helicopter/HitEffects.h"

#include "platform/render/ParticleSystem.h"

namespace {

// Long enough for the explosions and sparks to burn out.
constexpr double kEffectLifetime = 5;
// Room for the strikes of a busy fight before the list grows.
constexpr std::size_t kCopiesAhead = 32;

}  // namespace

HitEffects::HitEffects(engine::Scene& scene) : scene_(scene) {
    copies_.reserve(kCopiesAhead);
}

void HitEffects::prepare(const engine::GameObject& effect, int count) {
    const engine::Transform& pose = effect.transform();
    for (int made = 0; made < count; ++made)
        if (engine::GameObject* copy = make(effect, pose.position(), pose.rotation()).object.get())
            copy->SetActive(false);
}

void HitEffects::show(const engine::GameObject& effect, engine::Vector3 position,
                      engine::Quaternion rotation) {
    const double now = scene_.engine().time().gameTimeExact();
    for (Copy& copy : copies_) {
        engine::GameObject* object = copy.object.get();
        // Templates are told apart by address; the stored pointer is compared, not read through.
        if (copy.effect != &effect || !object || object->activeSelf()) continue;
        object->transform().setPositionAndRotation(position, rotation);
        object->SetActive(true);
        object->visitComponentsInChildren<engine::ParticleSystem>(
            false, [](engine::ParticleSystem& particles) {
                // Particles left from the last showing are dropped, and only systems set to play
                // on awake are started.
                particles.Clear();
                if (particles.main.playOnAwake) particles.Play();
            });
        copy.putAwayAt = now + kEffectLifetime;
        return;
    }
    make(effect, position, rotation).putAwayAt = now + kEffectLifetime;
}

// A copy shown at 12 s is hidden in the first late update at or after 17 s.
void HitEffects::lateUpdate(float /*deltaTime*/) {
    const double now = scene_.engine().time().gameTimeExact();
    for (Copy& copy : copies_)
        if (engine::GameObject* object = copy.object.get();
            object && object->activeSelf() && now >= copy.putAwayAt)
            object->SetActive(false);
}

HitEffects::Copy& HitEffects::make(const engine::GameObject& effect, engine::Vector3 position,
                                   engine::Quaternion rotation) {
    // Copies whose object is gone are dropped before the list grows. The returned reference holds
    // only until the list next changes.
    std::erase_if(copies_, [](const Copy& copy) { return !copy.object; });
    copies_.push_back({&effect, &scene_.Instantiate(effect, position, rotation)});
    return copies_.back();
}
