/*
 * Exercises health and death, weapon selection, and shooting between a player and an enemy on
 * foot. The first three tests build a bare TestWorld and call the character or the weapons
 * directly; the rest use CombatTest, which sets out a player, a following camera and an enemy on a
 * floor and moves them on in 0.02 steps. Deaths are observed through a named binding: onDeath
 * calls "died" on a DeathCounter, whose count shows both that the event ran and that it did not
 * repeat.
 */
#include <gtest/gtest.h>

#include "OnFootFixture.h"
#include "packages/character/CharacterWeapons.h"
#include "packages/character/EnemyController.h"
#include "packages/character/ThirdPersonCharacter.h"
#include "platform/input/Input.h"
#include "support/TestWorld.h"

using engine::Vector3;
using packages::CharacterWeapons;
using packages::EnemyController;
using packages::ThirdPersonCharacter;
using testing_support::TestWorld;

namespace {

// Stands in for the level: counts the calls its death binding makes.
class DeathCounter : public engine::Behaviour {
public:
    int deaths = 0;
    void died() { ++deaths; }
    // The onDeath entries name their command by string, so "died" has to be registered here for
    // them to reach the counter.
    static void describe(engine::Describe<DeathCounter>& d) {
        d.field("deaths", &DeathCounter::deaths).command("died", &DeathCounter::died);
    }
};
ENGINE_REGISTER_COMPONENT(DeathCounter);

TEST(CharacterTest, DeathEventRunsItsBindingsOnceWhenHealthRunsOut) {
    TestWorld world;
    auto& counter = world.make<DeathCounter>("Level");
    auto& enemy = world.make<packages::ThirdPersonCharacter>("Enemy");
    enemy.health = 30;
    enemy.onDeath.calls.push_back({&counter, "died", ""});
    // 30 - 20 leaves 10, so the character lives; the next 10 brings health to exactly 0, which
    // already counts as dead.
    enemy.TakeDamage(20);
    EXPECT_EQ(counter.deaths, 0);
    EXPECT_FALSE(enemy.dead());
    enemy.TakeDamage(10);
    EXPECT_EQ(counter.deaths, 1);
    EXPECT_TRUE(enemy.dead());
    enemy.TakeDamage(50);
    EXPECT_EQ(counter.deaths, 1);
}

TEST(CharacterTest, NonPositiveOrNanDamageIsIgnored) {
    TestWorld world;
    auto& character = world.make<packages::ThirdPersonCharacter>("Man");
    // NaN compares false with everything, so a guard written as amount <= 0 would let it through
    // and turn health into NaN.
    for (float amount : {0.0f, -10.0f, std::numeric_limits<float>::quiet_NaN()})
        character.TakeDamage(amount);
    EXPECT_EQ(character.health, 100);
    EXPECT_FALSE(character.dead());
}

TEST(CharacterTest, OnlyTheWeaponInHandIsActive) {
    TestWorld world;
    auto& weapons = world.make<packages::CharacterWeapons>("Man");
    for (const char* name : {"Pistol", "Rifle", "Shotgun"})
        weapons.weapons.emplace_back(&world.object(name, &weapons.gameObject()));
    weapons.current = 1;
    // The frame brings the objects in line with current, which was set directly and not through
    // select().
    world.frame();
    EXPECT_FALSE(weapons.weapons[0]->activeSelf());
    EXPECT_TRUE(weapons.weapons[1]->activeSelf());
    weapons.select(2);
    EXPECT_TRUE(weapons.weapons[2]->activeSelf());
    EXPECT_FALSE(weapons.weapons[1]->activeSelf());
    // Index 7 is past the three weapons, so the selection stays at 2 and the hand is not left
    // empty.
    weapons.select(7);
    EXPECT_EQ(weapons.current, 2);
    EXPECT_TRUE(weapons.weapons[2]->activeSelf());
}

// The player at the origin with the camera behind it looking along +z, an enemy ahead.
class CombatTest : public OnFootFixture {
protected:
    // The members below are built before this body runs, so the binding and the first step can
    // already use them.
    CombatTest() {
        enemy.onDeath.calls.push_back({&counter, "died", ""});
        steps(1);  // the camera takes its place
    }

    // Order matters: the camera and the weapons are initialised from player, so it has to be
    // declared before them.
    ThirdPersonCharacter& player = character("Character", Vector3::zero());
    packages::CharacterCamera& camera = cameraFollowing(player);
    CharacterWeapons& weapons = world.add<CharacterWeapons>(player.gameObject());
    ThirdPersonCharacter& enemy = character("Enemy", {0, 0, 10});
    DeathCounter& counter = world.make<DeathCounter>("Level");
};

TEST_F(CombatTest, ShotAlongTheCameraDamagesTheCharacterItHits) {
    weapons.fire();
    EXPECT_FLOAT_EQ(enemy.health, 100 - weapons.damage) << "through the player's own capsule";
    weapons.fire();
    EXPECT_FLOAT_EQ(enemy.health, 100 - weapons.damage) << "too soon after the last shot";
    // A full fireInterval makes the next shot due; the total is then two shots' damage, because
    // the blocked one did not count.
    world.advance(weapons.fireInterval, kStep);
    weapons.fire();
    EXPECT_FLOAT_EQ(enemy.health, 100 - 2 * weapons.damage);
}

TEST_F(CombatTest, HeldMouseButtonKillsTheEnemyAndItsDeathEventRunsOnce) {
    world.input().mouseButtonDown(0);
    world.advance(3, kStep);
    EXPECT_TRUE(enemy.dead());
    EXPECT_EQ(counter.deaths, 1);
    world.input().mouseButtonUp(0);
    // One step lets the release be read before health is sampled for the comparison.
    steps(1);
    const float left = enemy.health;
    world.advance(1, kStep);
    EXPECT_EQ(enemy.health, left) << "released, the weapon is quiet";
}

TEST_F(CombatTest, AShotStopsAtAWallAndMissesWhatItDoesNotPointAt) {
    engine::GameObject& wall = world.object("Wall");
    // With a height of 3 centred at y = 1 the wall spans y from -0.5 to 2.5, halfway between
    // player and enemy.
    wall.transform().setPosition({0, 1, 5});
    world.add<engine::BoxCollider>(wall).size = {4, 3, 0.2f};
    weapons.fire();
    EXPECT_EQ(enemy.health, 100);
    // With the wall gone, only the aim can explain a miss. The step lets the camera take its new
    // angle and the wait makes the shot due.
    wall.SetActive(false);
    camera.RotateCamera(90, 0);
    steps(1);
    world.advance(weapons.fireInterval, kStep);
    weapons.fire();
    EXPECT_EQ(enemy.health, 100);
}

TEST_F(CombatTest, EnemyWithinSightWalksUpAndShootsThePlayer) {
    // At 25 the enemy notices the player but is too far off to shoot, so the first second shows
    // walking alone.
    enemy.transform().setPosition({0, 0, 25});
    world.add<EnemyController>(enemy.gameObject());
    auto& gun = world.add<CharacterWeapons>(enemy.gameObject());
    gun.damage = 10;
    gun.fireInterval = 1;
    world.advance(1, kStep);
    EXPECT_LT(enemy.transform().position().z, 25) << "walking up";
    EXPECT_EQ(player.health, 100) << "still out of range";
    world.advance(12, kStep);
    // The player stands at the origin, so the enemy's z is also its distance and can be compared
    // with stopDistance.
    const auto& brain = *enemy.GetComponent<EnemyController>();
    EXPECT_NEAR(enemy.transform().position().z, brain.stopDistance, 0.2f) << "keeps its distance";
    EXPECT_LT(player.health, 100);
    // Five hits of 10 would leave exactly 50, so this demands at least a sixth.
    EXPECT_LT(player.health, 100 - 5 * gun.damage) << "shooting steadily";
}

TEST_F(CombatTest, EnemyWaitsOutThePlayersIntroAndShootsOnceThePlayerIsOut) {
    player.gameObject().SetActive(false);
    world.add<EnemyController>(enemy.gameObject());
    world.add<CharacterWeapons>(enemy.gameObject());
    world.advance(2, kStep);
    EXPECT_LT(Vector3::Distance(enemy.transform().position(), {0, 0, 10}), 1e-3f);
    player.gameObject().SetActive(true);
    world.advance(3, kStep);
    EXPECT_LT(player.health, 100);
}

TEST_F(CombatTest, EnemyOutOfSightOrDeadStaysPut) {
    // Alive at 40 the enemy is out of sight; at 10 it is well within sight but dead. The living
    // case has to come first, since the same enemy is used for both.
    for (Vector3 start : {Vector3{0, 0, 40}, Vector3{0, 0, 10}}) {
        enemy.transform().setPosition(start);
        if (start.z < 20) enemy.TakeDamage(enemy.health);
        // Added on the first pass only, so the second does not put duplicates on the enemy.
        if (!enemy.GetComponent<EnemyController>()) {
            world.add<EnemyController>(enemy.gameObject());
            world.add<CharacterWeapons>(enemy.gameObject());
        }
        world.advance(2, kStep);
        EXPECT_LT(Vector3::Distance(enemy.transform().position(), start), 1e-3f);
        EXPECT_EQ(player.health, 100);
    }
}

}  // namespace
