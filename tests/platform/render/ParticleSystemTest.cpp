/*
 * Runs particle systems in a test world and compares the number of live particles with what rate,
 * lifetime, duration and the cap allow. Particles come either from the emission rate as time
 * advances or at once from Emit, and they leave when their lifetime is over. Counts get a
 * tolerance of one where the exact frame of a birth or death matters.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Makes a playing system with the given rate and lifetime. The object is off while the values are
// set, so the system first becomes active with them in place and not with its defaults.
ParticleSystem& emitter(TestWorld& world, float rate, float lifetime) {
    GameObject& object = world.object("sparks");
    object.SetActive(false);
    auto& particles = world.add<ParticleSystem>(object);
    particles.emission.rateOverTime = rate;
    particles.main.startLifetime = lifetime;
    object.SetActive(true);
    return particles;
}

TEST(ParticleSystemTest, EmissionCountFollowsRateAndTime) {
    struct Case {
        float rate, seconds, lifetime;
        int expected;
    };
    // The live count is the rate times the shorter of the run and the lifetime: 10 x 2.5 = 25
    // while nothing has died yet, but 30 x 0.5 = 15 once deaths keep pace with births.
    for (const Case& c :
         {Case{10, 1, 5, 10}, Case{10, 2.5f, 5, 25}, Case{30, 1, 0.5f, 15}, Case{0, 2, 5, 0}}) {
        TestWorld world;
        ParticleSystem& particles = emitter(world, c.rate, c.lifetime);
        world.advance(c.seconds);
        EXPECT_NEAR(particles.particleCount(), c.expected, 1)
            << "rate " << c.rate << " for " << c.seconds << " s";
    }
}

TEST(ParticleSystemTest, SimulationUsesScaledTime) {
    TestWorld world;
    ParticleSystem& particles = emitter(world, 10, 5);
    world.engine().setTimeScale(0);
    world.advance(1);
    EXPECT_EQ(particles.particleCount(), 0);
}

TEST(ParticleSystemTest, TheBufferNeverGrowsPastMaxParticles) {
    TestWorld world;
    GameObject& object = world.object("smoke");
    object.SetActive(false);
    auto& particles = world.add<ParticleSystem>(object);
    particles.main.maxParticles = 8;
    particles.emission.rateOverTime = 100;
    object.SetActive(true);
    // A second at this rate would make about 100 particles, far more than the cap of 8.
    world.advance(1);
    EXPECT_EQ(particles.particleCount(), 8);
    // The cap holds for direct calls too, not just for the emission rate.
    particles.Emit(5);
    EXPECT_EQ(particles.particleCount(), 8);
}

TEST(ParticleSystemTest, StopEndsEmissionAndPlayingEndsWithTheLastParticle) {
    TestWorld world;
    ParticleSystem& particles = emitter(world, 20, 0.5f);
    world.advance(1);
    ASSERT_TRUE(particles.isPlaying());
    particles.Stop();
    // About 20 x 0.5 = 10 particles are alive at this point.
    const int left = particles.particleCount();
    EXPECT_GT(left, 0);
    world.advance(0.25f);
    EXPECT_LT(particles.particleCount(), left);
    // Brings the time since Stop to 0.75 s, longer than the 0.5 s lifetime, so even the youngest
    // particle is gone.
    world.advance(0.5f);
    EXPECT_EQ(particles.particleCount(), 0);
    EXPECT_FALSE(particles.isPlaying());
}

TEST(ParticleSystemTest, ParticlesLeaveWithStartValuesAlongTheCone) {
    TestWorld world;
    // A rate of zero leaves Emit as the only source. No time passes after it, so the particles
    // still have their starting values.
    ParticleSystem& particles = emitter(world, 0, 5);
    particles.main.startColor = Color::red();
    particles.main.startSpeed = 4;
    particles.shape.angle = 10;
    particles.transform().setEulerAngles({0, 90, 0});  // forward is +x
    particles.Emit(20);
    for (const Particle& particle : particles.particles()) {
        EXPECT_EQ(particle.color, Color::red());
        EXPECT_NEAR(particle.velocity.magnitude(), 4, 1e-4f);
        // The shape's angle is measured from the axis to the edge of the cone; the extra 0.01
        // allows for rounding.
        EXPECT_LE(Vector3::Angle(particle.velocity, Vector3::right()), 10.01f);
    }
}

TEST(ParticleSystemTest, ANonLoopingSystemEmitsForOneDurationOnly) {
    TestWorld world;
    ParticleSystem& particles = emitter(world, 10, 10);
    particles.main.looping = false;
    particles.main.duration = 1;
    world.advance(3);
    // The 10 s lifetime outlasts the run, so the count is of all particles ever emitted: 10 from
    // the one second of duration, where a looping system would have reached about 30.
    EXPECT_NEAR(particles.particleCount(), 10, 1);
    EXPECT_FALSE(particles.isEmitting());
}

}  // namespace
