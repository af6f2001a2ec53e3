#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/MaterialAsset.h"

namespace engine {

struct ParticleMainModule {
    float duration = 5;  // seconds of one emission cycle
    bool looping = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::white();
    float gravityModifier = 0;  // share of the world's gravity (9.81 down)
    int maxParticles = 1000;
    bool playOnAwake = true;
    float simulationSpeed = 1;
    static void describe(Describe<ParticleMainModule>& d);
};

struct ParticleEmissionModule {
    bool enabled = true;
    float rateOverTime = 10;  // particles per second
    static void describe(Describe<ParticleEmissionModule>& d);
};

// Particles leave in a cone about the object's forward axis.
struct ParticleShapeModule {
    float angle = 25;  // degrees from the axis
    static void describe(Describe<ParticleShapeModule>& d);
};

struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color color;
    float size = 1;
    float remainingLifetime = 0;
    float startLifetime = 0;
};

// A simple emitter simulated after the frame's updates in scaled time, in world space. The
// particles live in a buffer of maxParticles made when the object wakes; emission beyond it is
// dropped.
class ParticleSystem final : public Component {
public:
    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;
    Ref<MaterialAsset> material;

    void Awake() override;
    void LateUpdate() override;

    void Play();
    // Stops emitting; the living particles run out unless clear is set.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Emits count particles now, playing or not.
    void Emit(int count);

    // From Play until stopped (or a non-looping cycle ends) and its last particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current emission cycle.
    float time() const { return static_cast<float>(cycleTime_); }

    static void describe(Describe<ParticleSystem>& d);

private:
    void ensureCapacity();
    void age(float deltaTime);
    void emitOverTime(float deltaTime);
    Particle spawn();

    std::vector<Particle> particles_;
    double cycleTime_ = 0;
    double emissionOwed_ = 0;  // particles due since Play, fractional
    std::int64_t emitted_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
};

}  // namespace engine
