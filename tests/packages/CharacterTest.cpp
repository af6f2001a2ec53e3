#include <gtest/gtest.h>

#include "packages/character/CharacterWeapons.h"
#include "packages/character/ThirdPersonCharacter.h"
#include "support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// Stands in for the level: counts the calls its death binding makes.
class DeathCounter : public engine::Behaviour {
public:
    int deaths = 0;
    void died() { ++deaths; }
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
    world.frame();
    EXPECT_FALSE(weapons.weapons[0]->activeSelf());
    EXPECT_TRUE(weapons.weapons[1]->activeSelf());
    weapons.select(2);
    EXPECT_TRUE(weapons.weapons[2]->activeSelf());
    EXPECT_FALSE(weapons.weapons[1]->activeSelf());
    weapons.select(7);
    EXPECT_EQ(weapons.current, 2);
    EXPECT_TRUE(weapons.weapons[2]->activeSelf());
}

}  // namespace
