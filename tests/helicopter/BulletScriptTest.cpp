/*
 * Fires the rig's machine gun at a box whose tag varies from test to test, and checks what the
 * round does to it and what it leaves behind. The constructor gives the bullet its spark and lets
 * the world run for a second; a test then puts up its target, fires, steps the world and looks for
 * the round and the spark in the scene. A round that has struck is no longer found there, yet the
 * same object comes back with the next shot.
 */
#include <gtest/gtest.h>

#include "HelicopterRig.h"
#include "helicopter/BulletScript.h"
#include "helicopter/EnemyAI.h"
#include "platform/render/ParticleSystem.h"

using engine::GameObject;
using engine::Vector3;
using helicopter_testing::HelicopterRig;
using testing_support::TestWorld;

namespace {

// The helicopter fires one bullet straight ahead at whatever stands 16 m in front of it.
class BulletScriptTest : public ::testing::Test {
protected:
    BulletScriptTest() {
        // Kept away from the line of fire, at z 0, so that a copy found near the target must have
        // been placed there by the strike.
        spark.transform().setPosition({0, -100, 0});
        rig.gun.Bullet_Machinegun->GetComponent<BulletScript>()->explosionPrefab = &spark;
        world.advance(1.0f);
    }

    GameObject& target(const std::string& tag) {
        return helicopter_testing::box(world, "Target", tag, {0, 49, 20}, {4, 4, 1});
    }
    BulletScript* bullet() { return world.scene().FindObjectOfType<BulletScript>(); }
    GameObject* sparkCopy() { return world.scene().Find("Spark"); }

    // Members are built in this order, and both the rig and the spark are made inside the world,
    // so it has to stay first.
    TestWorld world;
    HelicopterRig rig{world};
    GameObject& spark = world.scene().CreateTemplate("Spark");
};

TEST_F(BulletScriptTest, AnEnemyTakesTheBulletsDamage) {
    auto& unit = world.add<EnemyAI>(target("Enemy"));
    rig.gun.Fire_MachineGun();
    world.advance(0.5f);
    // A unit starts with 100, so one round takes 5.
    EXPECT_EQ(unit.Health, 95);
    EXPECT_EQ(bullet(), nullptr);
    GameObject* hit = sparkCopy();
    ASSERT_NE(hit, nullptr);
    EXPECT_NEAR(hit->transform().position().z, 19, 1.5f) << "where the bullet struck";
    // Compared by angle because a quaternion and its negation are the same rotation, which a
    // comparison member by member would call different.
    EXPECT_LT(engine::Quaternion::Angle(hit->transform().rotation(),
                                        engine::Quaternion::Euler(-90, 0, 0)),
              0.01f);
}

TEST_F(BulletScriptTest, TheGroundStopsIt) {
    target("Ground");
    rig.gun.Fire_MachineGun();
    world.advance(0.5f);
    EXPECT_EQ(bullet(), nullptr);
    EXPECT_NE(sparkCopy(), nullptr);
}

TEST_F(BulletScriptTest, LooseSceneryFallsAndGoesTenSecondsLater) {
    GameObject& crate = target("Collapsable");
    auto* body = crate.AddComponent<engine::Rigidbody>();
    // Held in place and weightless to begin with, so that the two flags checked below can only
    // have been turned over by the hit.
    body->isKinematic = true;
    body->useGravity = false;
    rig.gun.Fire_MachineGun();
    world.advance(0.5f);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(body->useGravity);
    EXPECT_EQ(bullet(), nullptr);
    // The two looks fall 9.8 s and 10.2 s after the shot, on either side of the ten seconds, which
    // run from the strike.
    world.advance(9.3f);
    EXPECT_NE(world.scene().Find("Target"), nullptr);
    world.advance(0.4f);
    EXPECT_EQ(world.scene().Find("Target"), nullptr);
}

TEST_F(BulletScriptTest, AnythingElseIsPassedWithoutEffectAndTheBulletLivesThreeSeconds) {
    GameObject& wall = target("Untagged");
    // The wall carries an EnemyAI but lacks the tag, so its untouched health shows that the tag
    // decides and not the component.
    auto& bystander = world.add<EnemyAI>(wall);
    rig.gun.Fire_MachineGun();
    world.advance(0.5f);
    EXPECT_NE(bullet(), nullptr);
    EXPECT_EQ(sparkCopy(), nullptr);
    EXPECT_EQ(bystander.Health, 100) << "only colliders tagged \"Enemy\" take damage";
    // This brings the shot to 2.9 s and the next step to 3.1 s, on either side of the round's
    // three seconds.
    world.advance(2.4f);
    EXPECT_NE(bullet(), nullptr);
    world.advance(0.2f);
    EXPECT_EQ(bullet(), nullptr);
}

// The gun keeps its rounds and the scene its sparks: a later shot flies and strikes as the
// first did, from the same objects.
TEST_F(BulletScriptTest, ALaterShotFliesAndStrikesAsTheFirst) {
    // Set up on the template before the first shot so that the copy has it too. A burst of half a
    // second with particles living as long is over after about one second, well within the 5 s
    // waited below.
    engine::ParticleMainModule& burst = world.add<engine::ParticleSystem>(spark).main;
    burst.looping = false;
    burst.duration = 0.5f;
    burst.startLifetime = 0.5f;
    GameObject& wall = target("Ground");
    rig.gun.Fire_MachineGun();
    BulletScript* first = bullet();
    ASSERT_NE(first, nullptr);
    world.frames(3);
    const Vector3 launchVelocity = first->GetComponent<engine::Rigidbody>()->velocity();
    world.advance(0.5f);
    GameObject* firstSpark = sparkCopy();
    ASSERT_NE(firstSpark, nullptr);
    const Vector3 firstStrike = firstSpark->transform().position();
    world.advance(5.0f);
    EXPECT_EQ(sparkCopy(), nullptr) << "the spark put away once played out";

    // Moving the wall 10 m makes a spark still at the first strike miss the 1.5 m tolerance by
    // far.
    wall.transform().setPosition(wall.transform().position() + Vector3(0, 0, 10));
    rig.gun.Fire_MachineGun();
    ASSERT_EQ(bullet(), first) << "the same round, launched again";
    EXPECT_LT(Vector3::Distance(first->transform().position(), rig.muzzle.position()), 1e-4f);
    // Three frames again, so that both velocities are read at the same age of the shot. The
    // tolerance is one percent of the launch speed: 1 m/s for a round doing 100.
    world.frames(3);
    const Vector3 velocity = first->GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_LT(Vector3::Distance(velocity, launchVelocity), 0.01f * launchVelocity.magnitude());
    world.advance(0.5f);
    EXPECT_EQ(bullet(), nullptr) << "it struck the wall where it stands now";
    GameObject* secondSpark = sparkCopy();
    ASSERT_EQ(secondSpark, firstSpark) << "the same spark, shown again";
    EXPECT_NEAR(secondSpark->transform().position().z, firstStrike.z + 10, 1.5f);
    EXPECT_TRUE(secondSpark->GetComponent<engine::ParticleSystem>()->isPlaying())
        << "its particles start again";
}

}  // namespace
