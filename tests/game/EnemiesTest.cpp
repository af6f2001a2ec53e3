#include <cmath>

#include "OnFootCity.h"
#include "platform/physics/Collider.h"

// The shoot-outs of the levels in the shipped city: the character comes up at a safe distance
// from every enemy, every enemy can be shot from there and falls, and the level's kill count
// brings what the level promises.
class EnemiesTest : public OnFootCity {};

namespace {

// Metres an enemy must stand from the character when it comes up, out of arm's reach and
// out of each other's way.
constexpr float kSafeDistance = 12;

struct ShootOut {
    int level;
    int kills;  // the level's count
};

}  // namespace

TEST_F(EnemiesTest, EveryShootOutIsWonByFireFromTheShootingPosition) {
    for (const ShootOut shootOut :
         {ShootOut{0, 6}, ShootOut{1, 6}, ShootOut{2, 4}, ShootOut{4, 5}}) {
        SCOPED_TRACE("level " + std::to_string(shootOut.level));
        reachShootingStage(shootOut.level);
        if (HasFatalFailure()) return;
        const engine::Vector3 stage = character().transform().position();
        const auto foes = enemies();
        ASSERT_EQ(static_cast<int>(foes.size()), shootOut.kills) << "enemies standing";
        for (const auto* enemy : foes)
            EXPECT_GE(engine::Vector3::Distance(enemy->transform().position(), stage),
                      kSafeDistance)
                << enemy->gameObject().path() << " stands too close to the hand-over";
        for (auto* enemy : foes) {
            const int before = manager().killcount;
            EXPECT_TRUE(shootDown(*enemy)) << enemy->gameObject().path() << " did not fall";
            EXPECT_EQ(manager().killcount, before + 1) << "each death is one kill";
        }
        auto* self = character().GetComponent<packages::ThirdPersonCharacter>();
        EXPECT_FALSE(self->dead()) << "the character fell in the shoot-out";
        EXPECT_LT(self->health, 100) << "the enemies shot back";
        switch (shootOut.level) {
            case 0:
            case 1:
                world.advance(shootOut.level == 0 ? 17 : 29);
                EXPECT_TRUE(manager().completepanel->activeInHierarchy())
                    << "the last kill completes the level";
                break;
            case 2:
                EXPECT_TRUE(manager().footsteps[2]->activeInHierarchy()) << "next objective";
                break;
            default:
                EXPECT_TRUE(manager().footsteps[3]->activeInHierarchy()) << "next objective";
                break;
        }
    }
}

TEST_F(EnemiesTest, AnEnemyFlinchesWhenHitAndFallsOutOfTheWayOfShots) {
    reachShootingStage(0);
    auto foes = enemies();
    ASSERT_FALSE(foes.empty());
    packages::ThirdPersonCharacter& enemy = *foes.front();
    engine::Transform& body = *enemy.transform().Find("Body");
    lookAt(enemy.transform().position());
    world.input().mouseButtonDown(0);
    world.frame();
    world.input().mouseButtonUp(0);
    world.frames(3);
    EXPECT_LT(enemy.health, 100);
    EXPECT_TRUE(enemy.flinching());
    EXPECT_NEAR(body.localEulerAngles().x, 345, 1) << "the body leans back";
    world.advance(0.5f);
    EXPECT_FALSE(enemy.flinching());
    EXPECT_NEAR(std::fmod(body.localEulerAngles().x + 180, 360), 180, 1) << "and stands again";
    ASSERT_TRUE(shootDown(enemy));
    world.frames(2);
    EXPECT_NEAR(body.localEulerAngles().x, 270, 1) << "the body lies on its back";
    const auto* collider = enemy.GetComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FALSE(collider->enabled()) << "the fallen take no more shots";
}
