/*
 * Drops missile copies onto flat ground, enemy units, loose scenery and a helicopter, then checks
 * damage, blast, trail and lifetime. The fixture completes one missile template with its trail and
 * explosion before any copy is made. A test places its targets, calls drop() to copy the template
 * and send the copy downwards, and advances the world far enough for the impact. Results are read
 * from health values, from scene lookups by name and from the number of missiles still present.
 */
#include <gtest/gtest.h>

#include "HelicopterRig.h"
#include "helicopter/EnemyAI.h"
#include "helicopter/MissileScript.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"

using engine::GameObject;
using engine::Vector3;
using helicopter_testing::box;
using testing_support::TestWorld;

namespace {

// A missile with a smoke trail, dropped onto what lies below it.
class MissileScriptTest : public ::testing::Test {
protected:
    MissileScriptTest() {
        GameObject& trail = world.scene().CreateTemplate("Trail", &missile.transform());
        trail.transform().setLocalPosition({0, 0, -1});
        world.add<engine::ParticleSystem>(trail);
        missile.GetComponent<MissileScript>()->particle_following = &trail.transform();
        missile.GetComponent<MissileScript>()->explosionPrefab = &explosion;
        // The box is 1 high and centred at -0.5, so its top face is y = 0 and a drop height is
        // also the height above ground.
        box(world, "Ground", "Ground", {0, -0.5f, 0}, {200, 1, 200});
    }

    // The side is chosen before the first frame, so the script never runs a frame with the wrong
    // one. The velocity is set after that frame and so replaces whatever speed the frame gave the
    // missile. At 20 units a second a drop from y = 3 lands in about 0.15 s.
    GameObject& drop(Vector3 at, bool enemy = false) {
        GameObject& fired = world.scene().Instantiate(missile, at, engine::Quaternion::identity());
        fired.GetComponent<MissileScript>()->isEnemyMissile = enemy;
        world.frame();
        fired.GetComponent<engine::Rigidbody>()->setVelocity({0, -20, 0});
        return fired;
    }
    EnemyAI& unit(const std::string& name, Vector3 at) {
        return world.add<EnemyAI>(box(world, name, "Enemy", at, {2, 2, 2}));
    }
    // The template still exists when tests expect 0 here, so the count has to leave templates out.
    int live() { return static_cast<int>(world.scene().FindObjectsOfType<MissileScript>().size()); }

    // Must stay the first member: the initialisers of missile and explosion use it, and members
    // are built in declaration order.
    TestWorld world;
    GameObject& missile =
        helicopter_testing::projectileTemplate<MissileScript>(world, "Missile").gameObject();
    GameObject& explosion = world.scene().CreateTemplate("Explosion");
};

TEST_F(MissileScriptTest, OnTheGroundItDamagesEveryEnemyColliderWithinFifteen) {
    EnemyAI& left = unit("Left", {10, 1, 0});
    EnemyAI& right = unit("Right", {-10, 1, 0});
    // Both colliders of this unit are in range, centred at z = 12 and z = 11, so it loses 25 twice
    // and ends at 50. Far's nearest face is at z = -17, outside the radius of 15.
    EnemyAI& twice = unit("Twice", {0, 1, 12});
    twice.gameObject().AddComponent<engine::BoxCollider>()->center = {0, 0, -1};
    EnemyAI& far = unit("Far", {0, 1, -18});
    drop({0, 3, 0});
    world.advance(0.5f);
    EXPECT_EQ(left.Health, 75);
    EXPECT_EQ(right.Health, 75);
    EXPECT_EQ(twice.Health, 50) << "once per collider in range";
    EXPECT_EQ(far.Health, 100);
    EXPECT_EQ(live(), 0);
    GameObject* blast = world.scene().Find("Explosion");
    ASSERT_NE(blast, nullptr);
    // The drop began at y = 3, so a blast below 1.5 shows that it appears at the impact and not at
    // the launch point.
    EXPECT_LT(blast->transform().position().y, 1.5f);
}

TEST_F(MissileScriptTest, TheTrailIsLeftBehindAndFades) {
    drop({0, 3, 0});
    world.advance(0.5f);
    GameObject* trail = world.scene().Find("Trail");
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->transform().parent(), nullptr);
    EXPECT_FALSE(trail->GetComponent<engine::ParticleSystem>()->isEmitting());
    world.advance(5.0f);
    EXPECT_EQ(world.scene().Find("Trail"), nullptr);
}

// The missile lands on Struck, whose top is at y = 2. Near's closest face is 5 units to the side
// and is affected although untagged, while Outside's is 12 away and escapes despite its
// Collapsable tag. Distance therefore decides, with the Helicopter tag as the exception.
TEST_F(MissileScriptTest, LooseSceneryWithinTenIsKnockedOverButNotTheHelicopter) {
    auto kinematic = [&](const std::string& name, const std::string& tag,
                         Vector3 at) -> engine::Rigidbody& {
        auto& body = world.add<engine::Rigidbody>(box(world, name, tag, at, {2, 2, 2}));
        body.isKinematic = true;
        body.useGravity = false;
        return body;
    };
    engine::Rigidbody& struck = kinematic("Struck", "Collapsable", {0, 1, 0});
    engine::Rigidbody& near = kinematic("Near", "Untagged", {6, 1, 0});
    engine::Rigidbody& outside = kinematic("Outside", "Collapsable", {13, 1, 0});
    engine::Rigidbody& helicopter = kinematic("Helicopter", "Helicopter", {-6, 1, 0});
    drop({0, 4, 0});
    world.advance(0.5f);
    EXPECT_EQ(live(), 0);
    EXPECT_EQ(world.scene().Find("Trail"), nullptr) << "the trail goes with the missile here";
    EXPECT_FALSE(struck.isKinematic);
    EXPECT_FALSE(near.isKinematic);
    EXPECT_TRUE(outside.isKinematic);
    EXPECT_TRUE(helicopter.isKinematic);
    world.advance(10.0f);
    EXPECT_EQ(world.scene().Find("Struck"), nullptr);
    EXPECT_EQ(world.scene().Find("Near"), nullptr);
    EXPECT_NE(world.scene().Find("Outside"), nullptr);
    EXPECT_NE(world.scene().Find("Helicopter"), nullptr);
}

TEST_F(MissileScriptTest, EnemyMissilesDamageTheHelicopter) {
    helicopter_testing::HelicopterRig rig{world};
    drop(rig.helicopter.transform().position() + Vector3(0, 3, 0), true);
    world.advance(0.5f);
    EXPECT_EQ(rig.flight.health, 75);
    EXPECT_EQ(live(), 0);
    EXPECT_NE(world.scene().Find("Explosion"), nullptr);
    EXPECT_NE(world.scene().Find("Trail"), nullptr);
}

TEST_F(MissileScriptTest, EnemyMissilesBurstOnTheGroundAndPassEnemies) {
    EnemyAI& friendly = unit("Friendly", {0, 1, 0});
    drop({0, 4, 0}, true);
    // The unit's top is 2 units below the drop, about 0.1 s of flight, so 0.2 s is enough for the
    // two to meet.
    world.advance(0.2f);
    EXPECT_EQ(friendly.Health, 100);
    EXPECT_EQ(live(), 1) << "an enemy missile has no effect on enemies";
    EXPECT_EQ(world.scene().Find("Explosion"), nullptr);
    drop({20, 4, 0}, true);
    world.advance(0.5f);
    EXPECT_EQ(world.scene().Find("Explosion") != nullptr, true);
}

TEST_F(MissileScriptTest, PlayerMissilesPassTheHelicopter) {
    helicopter_testing::HelicopterRig rig{world};
    drop(rig.helicopter.transform().position() + Vector3(0, 3, 0));
    world.advance(0.2f);
    EXPECT_EQ(rig.flight.health, 100);
    EXPECT_EQ(live(), 1);
}

TEST_F(MissileScriptTest, OneThatStrikesNothingIsGoneFiveSecondsAfterLaunch) {
    for (bool enemy : {false, true}) {
        SCOPED_TRACE(enemy);
        GameObject& fired = drop({0, 50, 0}, enemy);
        // Replaces the downward speed from drop(), which would reach the ground within 2.5 s.
        // Flying up, the missile meets nothing, and the checks at 4.8 s and 5.2 s bracket the
        // five-second limit.
        fired.GetComponent<engine::Rigidbody>()->setVelocity({0, 90, 0});
        world.advance(4.8f);
        EXPECT_EQ(live(), 1) << "still on its way";
        world.advance(0.4f);
        EXPECT_EQ(live(), 0);
        EXPECT_EQ(world.scene().Find("Explosion"), nullptr) << "it ends without a blast";
    }
}

}  // namespace
