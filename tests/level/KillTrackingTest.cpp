/*
 * Reports enemy and character deaths to the level manager and checks what each level does at its
 * kill thresholds. Tests start a level, call kill() or khuddeath(), and step the clock to just
 * before and just after each expected change. Stored cash and progress outlive a level start, so
 * tests that loop over levels must allow for earlier wins.
 */
#include <string>
#include <vector>

#include "packages/waypoints/WaypointPlayer.h"
#include "support/gameplay/GameplayWorld.h"

namespace {

class KillTrackingTest : public GameplayWorld {
protected:
    void kill(int count) {
        for (int i = 0; i < count; ++i) {
            // Switched back on before each death, so a hidden minimap afterwards is the work of
            // the last kill alone.
            manager().minimap->SetActive(true);
            manager().enemydeath();
        }
    }
    bool footsteps(int index) { return active(manager().footsteps[index]); }
    bool completing() { return active(manager().addloadingpannel); }
};

TEST_F(KillTrackingTest, LevelsZeroAndOneEndWithTheirClosingShot) {
    struct Case {
        int level;
        float secondWait;
    };
    for (const Case& c : std::vector<Case>{{0, 8}, {1, 20}}) {
        startLevel(c.level);
        character().SetActive(true);
        manager().manCam->SetActive(true);
        manager().footsteps[c.level]->SetActive(true);
        kill(5);
        EXPECT_FALSE(active(manager().minimap)) << c.level;
        EXPECT_TRUE(footsteps(c.level)) << c.level;
        kill(1);
        EXPECT_EQ(manager().killcount, 6);
        EXPECT_FALSE(footsteps(c.level)) << c.level;
        world.advance(1.9f);
        EXPECT_TRUE(character().activeSelf()) << c.level;
        world.advance(0.2f);
        EXPECT_FALSE(character().activeSelf()) << c.level;
        EXPECT_FALSE(active(manager().manCam)) << c.level;
        EXPECT_TRUE(active(manager().finalscene[c.level])) << c.level;
        world.advance(c.secondWait - 0.2f);
        EXPECT_FALSE(completing()) << c.level;
        world.advance(0.2f);
        EXPECT_FALSE(active(manager().finalscene[c.level])) << c.level;
        EXPECT_TRUE(active(manager().vekcanvas)) << c.level;
        EXPECT_TRUE(active(manager().mainvek_cam)) << c.level;
        EXPECT_TRUE(completing()) << c.level;
        world.advance(6.1f);
        // Each win pays 500 and the store is kept between the two rounds, so the total is 500
        // after level 0 and 1000 after level 1.
        EXPECT_EQ(store->GetInt("TotalCash"), 500 * (c.level + 1));
    }
}

TEST_F(KillTrackingTest, EachThresholdFiresOnceOnTheExactCount) {
    startLevel(0);
    // The sixth kill wins and the seventh must not win again. Twenty seconds covers the whole
    // ending of about 16 s, so a second reward would show as 1000.
    kill(7);
    world.advance(20);
    EXPECT_EQ(manager().killcount, 7);
    EXPECT_EQ(store->GetInt("TotalCash"), 500);
}

TEST_F(KillTrackingTest, LevelTwoOpensItsNextObjectiveAtFourKills) {
    startLevel(2);
    kill(3);
    EXPECT_FALSE(footsteps(2));
    kill(1);
    EXPECT_TRUE(footsteps(2));
    EXPECT_FALSE(active(manager().minimap));
    world.advance(30);
    EXPECT_FALSE(completing());
}

TEST_F(KillTrackingTest, LevelThreeOnlyCounts) {
    startLevel(3);
    kill(10);
    world.advance(30);
    EXPECT_EQ(manager().killcount, 10);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(footsteps(i)) << i;
    EXPECT_FALSE(completing());
    EXPECT_TRUE(character().activeSelf());
}

TEST_F(KillTrackingTest, LevelFourPointsTheHudAtTheCharacterAtFiveKills) {
    startLevel(4);
    auto& waypoint = *character().GetComponent<packages::WaypointPlayer>();
    // Disabled first, so that finding it enabled later proves the fifth kill did it.
    waypoint.setEnabled(false);
    kill(4);
    EXPECT_FALSE(waypoint.enabled());
    EXPECT_FALSE(footsteps(3));
    kill(1);
    EXPECT_TRUE(waypoint.enabled());
    EXPECT_TRUE(footsteps(3));
}

TEST_F(KillTrackingTest, CharacterDeathFailsTheLevelTwoSecondsLater) {
    startLevel(3);
    manager().khuddeath();
    world.advance(1.9f);
    EXPECT_FALSE(active(manager().fail_p));
    world.advance(0.2f);
    EXPECT_TRUE(active(manager().fail_p));
    EXPECT_FALSE(character().activeSelf());
    EXPECT_FALSE(active(manager().manCam));
    EXPECT_TRUE(active(manager().vekcanvas));
    EXPECT_TRUE(active(manager().mainvek_cam));
    // Failing freezes game time, whereas a win leaves the scale at 1.
    EXPECT_EQ(engine().time().timeScale(), 0);
}

TEST_F(KillTrackingTest, ADeathAfterTheWinningKillLeavesTheWinStanding) {
    struct Case {
        int level;
        float deathAfterLastKill;  // during the closing shot's wait, or its shot
        float closingShot;
    };
    // The closing shot ends 2 + 8 = 10 s after the last kill on level 0 and 2 + 20 = 22 s on level
    // 1. The deaths fall in the first wait, during the shot, and at 9.5 s, where the two-second
    // failure delay would run out at 11.5 s, after the win has begun to complete.
    for (const Case& c : std::vector<Case>{{0, 1, 10}, {1, 5, 22}, {0, 9.5f, 10}}) {
        startLevel(c.level);
        // Clears the reward of the previous round, so 500 is the expected total in every case.
        store->SetInt("TotalCash", 0);
        character().SetActive(true);
        kill(6);
        world.advance(c.deathAfterLastKill);
        manager().khuddeath();
        world.advance(c.closingShot - c.deathAfterLastKill + 6.1f);
        EXPECT_FALSE(active(manager().fail_p)) << c.level;
        EXPECT_TRUE(active(manager().completepanel)) << c.level;
        EXPECT_EQ(engine().time().timeScale(), 1) << c.level;
        EXPECT_EQ(store->GetInt("TotalCash"), 500) << c.level;
        EXPECT_EQ(store->GetInt("Level" + std::to_string(c.level)), 1) << c.level;
    }
}

TEST_F(KillTrackingTest, ALevelWonElsewhereIsNotFailedByALateDeath) {
    startLevel(3);
    manager().complete();
    manager().khuddeath();
    world.advance(2.1f);
    // The delayed failure has had its two seconds by now. Calling fail() directly checks that this
    // route is closed after a win too.
    manager().fail();
    EXPECT_FALSE(active(manager().fail_p));
    EXPECT_EQ(engine().time().timeScale(), 1);
    world.advance(4);
    EXPECT_TRUE(active(manager().completepanel));
}

}  // namespace
