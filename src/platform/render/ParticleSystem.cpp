/*
 * Simulates particles frame by frame: LateUpdate first ages and moves the living ones, then emits
 * those that have fallen due, then settles whether the system still counts as playing. In that
 * order, places freed by the dead can be refilled at once, and a particle emitted there first
 * moves on the next frame. Awake and Play reserve the buffer, whose capacity is the limit that
 * Emit keeps to.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentType.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
// Accumulated rate x time lands a hair under whole numbers; forgive that much.
constexpr double kEmissionSlack = 1e-6;
}  // namespace

void ParticleMainModule::describe(Describe<ParticleMainModule>& d) {
    d.field("duration", &ParticleMainModule::duration)
        .field("looping", &ParticleMainModule::looping)
        .field("startLifetime", &ParticleMainModule::startLifetime)
        .field("startSpeed", &ParticleMainModule::startSpeed)
        .field("startSize", &ParticleMainModule::startSize)
        .field("startColor", &ParticleMainModule::startColor)
        .field("gravityModifier", &ParticleMainModule::gravityModifier)
        .field("maxParticles", &ParticleMainModule::maxParticles)
        .field("playOnAwake", &ParticleMainModule::playOnAwake)
        .field("simulationSpeed", &ParticleMainModule::simulationSpeed);
}

void ParticleEmissionModule::describe(Describe<ParticleEmissionModule>& d) {
    d.field("enabled", &ParticleEmissionModule::enabled)
        .field("rateOverTime", &ParticleEmissionModule::rateOverTime);
}

void ParticleShapeModule::describe(Describe<ParticleShapeModule>& d) {
    d.field("angle", &ParticleShapeModule::angle);
}

void ParticleSystem::describe(Describe<ParticleSystem>& d) {
    d.field("main", &ParticleSystem::main)
        .field("emission", &ParticleSystem::emission)
        .field("shape", &ParticleSystem::shape)
        .field("material", &ParticleSystem::material);
}

void ParticleSystem::Awake() {
    ensureCapacity();
    if (main.playOnAwake) Play();
}

void ParticleSystem::ensureCapacity() {
    // A negative maximum would turn into a huge size in the cast below, so it is raised to 0
    // first.
    main.maxParticles = std::max(main.maxParticles, 0);
    particles_.reserve(static_cast<std::size_t>(main.maxParticles));
}

void ParticleSystem::Play() {
    ensureCapacity();
    // Only a system that is not emitting starts a new cycle; Play during emission keeps the cycle
    // time and the fraction owed.
    if (!emitting_) {
        cycleTime_ = 0;
        emissionOwed_ = 0;
        emitted_ = 0;
    }
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) Clear();
    // Living particles keep the system playing; LateUpdate ends that once the last has died.
    playing_ = !particles_.empty();
}

void ParticleSystem::Emit(int count) {
    // Staying within the capacity means push_back never reallocates. A negative count emits
    // nothing.
    const int room = static_cast<int>(particles_.capacity()) - particleCount();
    for (int i = 0; i < std::min(count, room); ++i) particles_.push_back(spawn());
}

void ParticleSystem::LateUpdate() {
    // A negative simulation speed counts as 0, so time never runs backwards.
    const float deltaTime = engine().time().deltaTime() * std::max(main.simulationSpeed, 0.0f);
    age(deltaTime);
    if (emitting_) emitOverTime(deltaTime);
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::age(float deltaTime) {
    const Vector3 fall = Vector3::down() * (kGravity * main.gravityModifier * deltaTime);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& particle = particles_[i];
        particle.remainingLifetime -= deltaTime;
        if (particle.remainingLifetime <= 0) {
            // The last particle fills the gap, so removal is cheap but order is not kept. The
            // index stays put because the particle moved here has not been aged yet.
            particle = particles_.back();
            particles_.pop_back();
            continue;
        }
        particle.velocity += fall;
        particle.position += particle.velocity * deltaTime;
        ++i;
    }
}

void ParticleSystem::emitOverTime(float deltaTime) {
    // A non-looping cycle emits only for what is left of its duration.
    double emittingTime = deltaTime;
    // With a duration of 5 and 4.95 seconds gone, a step of 0.1 emits for only 0.05.
    if (!main.looping) emittingTime = std::clamp(main.duration - cycleTime_, 0.0, emittingTime);
    cycleTime_ += deltaTime;
    if (main.looping && main.duration > 0) cycleTime_ = std::fmod(cycleTime_, main.duration);
    if (emission.enabled) emissionOwed_ += std::max(emission.rateOverTime, 0.0f) * emittingTime;
    // The whole total since Play is rounded, not each frame's share: at 10 per second and steps of
    // 0.025 the debt runs 0.25, 0.5, 0.75, 1, and the fourth step emits one.
    const auto due = static_cast<std::int64_t>(std::floor(emissionOwed_ + kEmissionSlack));
    Emit(static_cast<int>(due - emitted_));
    // Counts particles as emitted even if Emit had no room, so dropped ones are not made up later.
    emitted_ = due;
    if (!main.looping && cycleTime_ >= main.duration) emitting_ = false;
}

Particle ParticleSystem::spawn() {
    Random& random = engine().random();
    // A direction inside the cone: tilt off the axis, then turn about it.
    const Quaternion tilt =
        Quaternion::AngleAxis(random.Range(0.0f, shape.angle), Vector3::right());
    const Quaternion turn = Quaternion::AngleAxis(random.Range(0.0f, 360.0f), Vector3::forward());
    // Applied right to left: tilt, turn about the axis, then the object's rotation into world
    // space.
    const Vector3 direction = transform().rotation() * (turn * (tilt * Vector3::forward()));
    Particle particle;
    particle.position = transform().position();
    particle.velocity = direction * main.startSpeed;
    particle.color = main.startColor;
    particle.size = main.startSize;
    particle.startLifetime = main.startLifetime;
    particle.remainingLifetime = main.startLifetime;
    return particle;
}

ENGINE_REGISTER_COMPONENT(ParticleSystem);

}  // namespace engine
