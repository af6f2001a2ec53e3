/*
 * Sets EnemyAI units against a helicopter in a simulated world and checks when they fire, where
 * they aim, how they break apart and how they patrol. The first fixture builds a turret with its
 * launcher and firing point as children; its tests mostly place the helicopter, let time pass and
 * read the missiles found in the scene. The second fixture puts a unit on a navigation mesh with a
 * single patrol point. Simulated time moves only when a test advances the world, so checks can sit
 * just before and just after a firing is due.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "HelicopterRig.h"
#include "helicopter/EnemyAI.h"
#include "helicopter/MissileScript.h"
#include "helicopter/RadarItem.h"
#include "helicopter/RadarSystem.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavMeshWalkable.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"

using engine::GameObject;
using engine::Vector3;
using helicopter_testing::HelicopterRig;
using testing_support::TestWorld;

namespace {

// A turret at the origin with a launcher and a firing point above it.
class EnemyAITest : public ::testing::Test {
protected:
    // Runs after the member initialisers, so the turret, the unit and both child points already
    // exist here. The local offsets add to the turret's height of 1: the firing point ends up at
    // (0, 4, 0) and the launcher at (0, 3, 0), and the aiming tests depend on these positions.
    EnemyAITest() {
        GameObject& missile =
            helicopter_testing::projectileTemplate<MissileScript>(world, "EnemyMissile")
                .gameObject();
        missile.GetComponent<MissileScript>()->isEnemyMissile = true;
        unit.EnemyMissile = &missile;
        unit.Firing_Point = &firingPoint.transform();
        unit.MissileLauncher = &launcher.transform();
        firingPoint.transform().setLocalPosition({0, 3, 0});
        launcher.transform().setLocalPosition({0, 2, 0});
    }

    // Finds active missiles only; tests that also want the inactive ones pass true to
    // FindObjectsOfType themselves.
    std::vector<MissileScript*> missiles() {
        return world.scene().FindObjectsOfType<MissileScript>();
    }
    // The helicopter at a distance from the turret, held still in the air.
    HelicopterRig& helicopterAt(Vector3 position) {
        // The rig comes up at (0, 50, 0) and is moved afterwards. It holds only references, so a
        // second call would leave the first helicopter's objects in the world; call this once per
        // test.
        rig = std::make_unique<HelicopterRig>(world);
        rig->body.isKinematic = true;
        rig->helicopter.transform().setPosition(position);
        return *rig;
    }

    // Declaration order is build order: the turret needs the world, and the unit and its two
    // points need the turret. The rig comes last so that it is dropped before the world its
    // references point into.
    TestWorld world;
    GameObject& turret = helicopter_testing::box(world, "Turret", "Enemy", {0, 1, 0}, {2, 2, 2});
    EnemyAI& unit = world.add<EnemyAI>(turret);
    GameObject& launcher = world.object("Launcher", &turret);
    GameObject& firingPoint = world.object("FiringPoint", &turret);
    std::unique_ptr<HelicopterRig> rig;
};

TEST_F(EnemyAITest, EngagesOnlyWithinRange) {
    struct Case {
        float distance;
        bool fires;
    };
    // The helicopter flies 1 m above the turret's origin, which barely changes the distance: 199.9
    // ahead gives about 199.9025, still under 200, while 200 ahead gives about 200.0025.
    for (const Case& c : {Case{150, true}, Case{200, false}, Case{199.9f, true}}) {
        SCOPED_TRACE(c.distance);
        // Each case gets its own world, so a missile or a firing time from one distance cannot
        // affect the next. The local turret hides the fixture's.
        TestWorld fresh;
        GameObject& turret = fresh.object("Turret");
        auto& enemy = fresh.add<EnemyAI>(turret);
        GameObject& missile =
            helicopter_testing::projectileTemplate<MissileScript>(fresh, "M").gameObject();
        enemy.EnemyMissile = &missile;
        enemy.Firing_Point = &turret.transform();
        HelicopterRig helicopter(fresh);
        helicopter.body.isKinematic = true;
        helicopter.helicopter.transform().setPosition({0, 1, c.distance});
        // Long enough for the first interval of about 5 s to pass, yet short enough that a missile
        // fired then is still there to be found.
        fresh.advance(5.5f);
        EXPECT_EQ(!fresh.scene().FindObjectsOfType<MissileScript>().empty(), c.fires);
    }
}

TEST_F(EnemyAITest, FiresOncePerIntervalAtTheHelicopter) {
    helicopterAt({0, 40, 60});
    // The checks fall at 4.9, 5.2, 9.9 and 10.3 s, on either side of the shots due near 5 and 10
    // s.
    world.advance(4.9f);
    EXPECT_TRUE(missiles().empty()) << "the first missile waits for the interval";
    world.advance(0.3f);
    ASSERT_EQ(missiles().size(), 1u);
    const float first = unit.LastFiring_Time;
    world.advance(4.7f);
    EXPECT_EQ(missiles().size(), 1u) << "nothing more within the interval";
    EXPECT_EQ(unit.LastFiring_Time, first);
    world.advance(0.4f);
    // The second shot is read from the stored firing time, not from a missile count, because the
    // first missile may have ended by now. The tolerance covers firing on the first frame past the
    // interval.
    EXPECT_NEAR(unit.LastFiring_Time - first, unit.Firing_Interval, 0.05f);
}

TEST_F(EnemyAITest, AccuracyTenAimsFiveAboveTheHelicopter) {
    unit.Accuracy = 10;
    HelicopterRig& helicopter = helicopterAt({0, 40, 60});
    world.advance(5.2f);
    ASSERT_EQ(missiles().size(), 1u);
    const engine::Transform& fired = missiles()[0]->transform();
    // Worked through: the aim point (0, 45, 60) less the firing point (0, 4, 0) gives the
    // direction (0, 41, 60). A cosine above 0.9999 keeps the missile within about 0.8 degrees of
    // it.
    const Vector3 aim = (helicopter.helicopter.transform().position() + Vector3(0, 5, 0) -
                         firingPoint.transform().position())
                            .normalized();
    EXPECT_GT(Vector3::Dot(fired.GetComponent<engine::Rigidbody>()->velocity().normalized(), aim),
              0.9999f);
}

// Accuracy is left at the unit's default here. The short interval yields many shots, so the spread
// is judged on a sample and not on one random draw.
TEST_F(EnemyAITest, AccuracyFiveSpreadsEachAxisByUpToFive) {
    HelicopterRig& helicopter = helicopterAt({0, 40, 60});
    unit.Firing_Interval = 0.1f;
    world.advance(6.0f);
    ASSERT_GT(missiles().size(), 10u);
    const Vector3 aimed = helicopter.helicopter.transform().position() + Vector3(0, 5, 0);
    float widest = 0;
    for (MissileScript* missile : missiles()) {
        // How far the missile's line passes from the aim point without spread.
        const Vector3 from = missile->transform().position();
        const Vector3 along = missile->GetComponent<engine::Rigidbody>()->velocity().normalized();
        const Vector3 offset = aimed - from;
        // Taking away the part of the offset that lies along the flight leaves the distance
        // between the line and the aim point. Any point on the line will do as its start, so
        // missiles at different stages of flight can be compared.
        const float miss = (offset - along * Vector3::Dot(offset, along)).magnitude();
        // With up to 5 of spread on each axis, the farthest possible target is a corner of the
        // cube, 5 * sqrt(3) or about 8.66 away, and the line through that target can pass no
        // farther off.
        EXPECT_LE(miss, 5 * std::sqrt(3.0f) + 0.01f);
        widest = std::max(widest, miss);
    }
    EXPECT_GT(widest, 0.5f) << "the shots do spread";
}

TEST_F(EnemyAITest, TheLauncherTurnsTowardTheHelicopter) {
    HelicopterRig& helicopter = helicopterAt({60, 2, 0});
    const Vector3 toward = Vector3(1, 0, 0);
    // The launcher starts out facing +z, so the angle to +x is about 90 degrees before any time
    // has passed.
    const float before = Vector3::Angle(launcher.transform().forward(), toward);
    world.advance(0.5f);
    const float during = Vector3::Angle(launcher.transform().forward(), toward);
    world.advance(8.0f);
    EXPECT_GT(before, 80);
    EXPECT_LT(during, before);
    EXPECT_GT(during, 5) << "turned a frame's share at a time";
    // The final check uses the true direction, (60, -1, 0) from the launcher. That lies almost 1
    // degree below +x, so comparing with +x would use up nearly the whole tolerance.
    EXPECT_LT(Vector3::Angle(
                  launcher.transform().forward(),
                  helicopter.helicopter.transform().position() - launcher.transform().position()),
              1);
}

TEST_F(EnemyAITest, TwentyBulletHitsBreakTheUnitApart) {
    GameObject& marker = world.object("Marker", &turret);
    GameObject& part = world.object("Part", &turret);
    part.transform().setLocalPosition({0, 2, 0});
    auto& partCollider = world.add<engine::BoxCollider>(part);
    // The part starts with its collider off, its body kinematic and gravity off, the reverse of
    // what the explosion must leave, so the later checks cannot pass by default.
    partCollider.setEnabled(false);
    auto& partBody = world.add<engine::Rigidbody>(part);
    partBody.isKinematic = true;
    partBody.useGravity = false;
    unit.SpritePointer = &marker;
    unit.MainCollider = turret.GetComponent<engine::Collider>();
    unit.colliders = {&partCollider};
    auto& radar = world.add<RadarSystem>(world.object("Radar"));
    world.add<RadarItem>(turret).TargetType = RadarTargetType::Enemy;
    world.frames(2);
    // The turret must be on the radar first, otherwise the empty list after the explosion would
    // prove nothing.
    ASSERT_EQ(radar.TargetList.size(), 1u);

    // Nineteen hits of 5 take 95 of the 100 health and leave the unit whole; the twentieth brings
    // it to 0 and sets off the explosion.
    for (int hit = 0; hit < 19; ++hit) unit.GetDamage(5);
    EXPECT_EQ(unit.Health, 5);
    EXPECT_FALSE(unit.isExploded);
    unit.GetDamage(5);
    EXPECT_TRUE(unit.isExploded);
    EXPECT_FALSE(marker.activeSelf());
    EXPECT_TRUE(unit.MainCollider->isTrigger);
    EXPECT_TRUE(partCollider.enabled());
    EXPECT_FALSE(partBody.isKinematic);
    EXPECT_TRUE(partBody.useGravity);
    EXPECT_TRUE(radar.TargetList.empty());
    world.frames(3);
    EXPECT_GT(partBody.velocity().magnitude(), 0.1f) << "the part flies off";

    // The marker is switched back on as a probe: a second explosion would hide it again. Health is
    // not held at zero, so 25 more damage takes it from 0 to -25.
    marker.SetActive(true);
    unit.GetDamage(25);
    EXPECT_EQ(unit.Health, -25);
    EXPECT_TRUE(marker.activeSelf()) << "later hits change nothing but the health";
    // The pieces go in stages: the part about five seconds after the explosion, the turret itself
    // within the following second.
    world.advance(4.8f);
    EXPECT_NE(world.scene().Find("Turret/Part"), nullptr);
    world.advance(0.4f);
    EXPECT_EQ(world.scene().Find("Turret/Part"), nullptr);
    EXPECT_NE(world.scene().Find("Turret"), nullptr);
    world.advance(1.0f);
    EXPECT_EQ(world.scene().Find("Turret"), nullptr);
}

// A wall across the line of fire: every missile strikes it, and each unit keeps two missiles
// at its interval, taken in turn, so the third shot is the first missile launched again.
TEST_F(EnemyAITest, AMissileLaunchedAgainStartsClean) {
    GameObject& missileTemplate = *unit.EnemyMissile.get();
    auto& script = *missileTemplate.GetComponent<MissileScript>();
    // The trail is a child of the missile template, so every missile made from it has a trail of
    // its own and particle_following refers to that copy.
    GameObject& trailTemplate = world.scene().CreateTemplate("Trail", &missileTemplate.transform());
    const Vector3 trailHome{0, 0, -1};
    trailTemplate.transform().setLocalPosition(trailHome);
    world.add<engine::ParticleSystem>(trailTemplate).main.startLifetime = 1;
    script.particle_following = &trailTemplate.transform();
    script.explosionPrefab = &world.scene().CreateTemplate("Explosion");
    // Without spread, both launches of the same missile take the same direction, which the
    // velocity comparison further down needs.
    unit.Accuracy = 10;
    helicopterAt({0, 40, 60});
    // The wall's near face is at z = 16, where a missile heading along (0, 41, 60) from height 4
    // has climbed to about 14.9, close to the wall's centre at 15.
    helicopter_testing::box(world, "Wall", "Ground", {0, 15, 16.5f}, {12, 12, 1});
    // Counts inactive missiles too, so the ones waiting for their next launch are included.
    const auto kept = [&] { return world.scene().FindObjectsOfType<MissileScript>(true).size(); };
    const auto trailOf = [](const MissileScript& missile) -> engine::Transform& {
        return *missile.particle_following.get();
    };

    world.advance(5.1f);
    ASSERT_EQ(missiles().size(), 1u);
    // This reference stays usable after the strike because the missile is switched off and kept,
    // not destroyed.
    MissileScript& first = *missiles()[0];
    const Vector3 launchVelocity = first.GetComponent<engine::Rigidbody>()->velocity();
    world.advance(0.5f);
    EXPECT_TRUE(missiles().empty()) << "it struck the wall";
    EXPECT_EQ(trailOf(first).parent(), nullptr) << "its trail left where it struck";
    EXPECT_NE(world.scene().Find("Explosion"), nullptr);

    // Time stands at 5.6 s; this reaches 10.1 s, just after the second shot, and the next step
    // reaches 15.1 s, just after the third.
    world.advance(4.5f);
    ASSERT_EQ(missiles().size(), 1u);
    EXPECT_NE(missiles()[0], &first) << "the other kept missile";
    world.advance(5.0f);
    ASSERT_EQ(missiles().size(), 1u);
    ASSERT_EQ(missiles()[0], &first) << "launched again";
    EXPECT_EQ(kept(), 2u) << "no missile made since the unit woke";
    engine::Transform& trail = trailOf(first);
    EXPECT_EQ(trail.parent(), &first.transform()) << "its trail home";
    EXPECT_LT(Vector3::Distance(trail.localPosition(), trailHome), 1e-4f);
    EXPECT_TRUE(trail.gameObject().GetComponent<engine::ParticleSystem>()->isEmitting());
    const Vector3 velocity = first.GetComponent<engine::Rigidbody>()->velocity();
    // The whole vector is compared, so a leftover sideways speed would show as well as a wrong
    // magnitude.
    EXPECT_LT(Vector3::Distance(velocity, launchVelocity), 0.01f * launchVelocity.magnitude())
        << "the speed of a fresh launch, nothing left of the last flight";
    world.advance(0.5f);
    EXPECT_TRUE(missiles().empty()) << "it strikes again: its last hit is forgotten";
    EXPECT_EQ(trail.parent(), nullptr);
}

TEST_F(EnemyAITest, AMissileInFlightOutlivesItsUnitAndNoneIsLeftBehind) {
    helicopterAt({0, 40, 60});
    // Inactive missiles count here, so spares left behind by the unit would be noticed.
    const auto all = [&] { return world.scene().FindObjectsOfType<MissileScript>(true).size(); };
    world.advance(5.2f);
    ASSERT_EQ(missiles().size(), 1u);
    world.scene().Destroy(turret);
    // Destruction takes effect with the frame. From here on the fixture's turret, unit and child
    // points refer to destroyed objects and must not be used.
    world.frame();
    EXPECT_EQ(missiles().size(), 1u) << "the missile in flight flies on";
    EXPECT_EQ(all(), 1u) << "the unit's spare missiles go with it";
    world.advance(5.0f);
    EXPECT_EQ(all(), 0u) << "the last missile goes when it ends";
}

TEST_F(EnemyAITest, AWreckNeverFires) {
    helicopterAt({0, 40, 60});
    // A single hit worth the full health wrecks the unit before its first shot is due; the 5.5 s
    // that follow would be enough for a working unit to fire from here.
    unit.GetDamage(100);
    world.advance(5.5f);
    EXPECT_TRUE(missiles().empty());
}

// A vehicle on a flat navigation mesh with one patrol point 10 m away.
class EnemyPatrolTest : public ::testing::Test {
protected:
    EnemyPatrolTest() {
        GameObject& ground = world.object("Ground");
        auto& walkable = world.add<engine::NavMeshWalkable>(ground);
        // A box 1 high centred at -0.5 has its top at y = 0, level with the vehicle and the point.
        // Its 60 m sides reach 30 m each way, so the point at x = 10 is well inside.
        walkable.center = {0, -0.5f, 0};
        walkable.size = {60, 1, 60};
        world.add<engine::NavMeshSurface>(ground);
        point.transform().setPosition({10, 0, 0});
        world.add<engine::NavMeshAgent>(vehicle).stoppingDistance = 0.5f;
        unit = &world.add<EnemyAI>(vehicle);
        unit->isPatrolling = true;
        unit->PatrollingPoints = {&point.transform()};
    }

    // Decisions come every 30 s, each a coin toss: run until one sends the unit off.
    bool runUntilSentOff() {
        // The limit of 900 s covers 30 decisions, so a unit that patrols fails to leave about once
        // in a billion runs. Call this with no target set, or it returns true at once.
        for (int second = 0; second < 30 * 30 && !unit->target; ++second) world.advance(1, 0.1f);
        return unit->target != nullptr;
    }

    TestWorld world;
    GameObject& vehicle = world.object("Vehicle");
    GameObject& point = world.object("PatrolPoint");
    EnemyAI* unit = nullptr;
};

TEST_F(EnemyPatrolTest, WalksToAPointStopsAndWaitsForTheNextDecision) {
    ASSERT_TRUE(runUntilSentOff());
    world.advance(8, 0.1f);
    EXPECT_EQ(unit->target, nullptr) << "arrived";
    EXPECT_TRUE(unit->agent->isStopped());
    // The agent stops up to 0.5 short of the point, hence a tolerance slightly above that.
    EXPECT_LT(Vector3::Distance(vehicle.transform().position(), point.transform().position()),
              0.6f);
    EXPECT_TRUE(runUntilSentOff()) << "a later decision sends it off again";
}

TEST_F(EnemyPatrolTest, StaysWithoutPointsOrWithoutPatrolling) {
    // Each pass takes away one of the two conditions: first there are no points though patrolling
    // is on, then there is a point but patrolling is off.
    for (bool patrolling : {true, false}) {
        SCOPED_TRACE(patrolling);
        unit->isPatrolling = patrolling;
        unit->PatrollingPoints =
            patrolling ? std::vector<engine::Ref<engine::Transform>>{}
                       : std::vector<engine::Ref<engine::Transform>>{&point.transform()};
        // Ten decisions fit into 300 s, so a unit that could leave would stay by chance only about
        // once in 1024 runs.
        world.advance(300, 0.1f);
        EXPECT_EQ(unit->target, nullptr);
        EXPECT_LT(vehicle.transform().position().magnitude(), 0.01f);
    }
}

}  // namespace
