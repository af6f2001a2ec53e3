/*
 * Checks what a level looks like right after it starts and how its intro shot ends. Tests start a
 * level through the shared fixture, optionally with a device memory size, then move time forward
 * and read the manager's objects. The intro runs in two waits: the first ends by offering fast
 * forward, the second by switching to the character on foot, with the minimap and the sound and
 * objectives that go with it. Level 3 has no intro and begins on foot. Times are chosen just
 * before and just after a change, so altering a wait means altering several tests.
 */
#include <vector>

#include "packages/minimap/MinimapCamera.h"
#include "packages/minimap/MinimapMarker.h"
#include "packages/minimap/MinimapRenderer.h"
#include "packages/minimap/MinimapRoute.h"
#include "packages/waypoints/WaypointPlayer.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "support/gameplay/GameplayWorld.h"

using engine::BannerPosition;

namespace {

class LevelStartTest : public GameplayWorld {
protected:
    // The camera sits two levels down, on the first child of the first child of the car camera
    // object. Nothing here checks for null, so reordering that hierarchy breaks the helper before
    // any expectation is reached.
    float carFarClip() {
        return manager()
            .mainvek_cam->transform()
            .GetChild(0)
            ->GetChild(0)
            ->gameObject()
            .GetComponent<engine::Camera>()
            ->farClipPlane;
    }
    packages::MinimapRoute& route() {
        return *manager().minimaproutes->GetComponent<packages::MinimapRoute>();
    }
    // Both halves are required: the character without its camera, or the camera without the
    // character, does not count as being on foot.
    bool onFoot() { return active(manager().mancontroller) && active(manager().manCam); }
};

TEST_F(LevelStartTest, MemoryPicksTheQualityTier) {
    struct Case {
        int memoryMB;
        float farClip;
        bool light;
        bool fog;  // the scene's own setting is on
        float ambient;
    };
    constexpr float grey = 159.0f / 255.0f;
    // The rows sit on both sides of the limits: 5001 MB gets the 220 clip distance and 5000 gets
    // 130, while 2051 still gets 130 and 2050 drops to 90. Both limits therefore belong to the
    // lower tier. Light, fog and grey ambient go with the top tier alone.
    const std::vector<Case> cases = {
        {6000, 220, true, true, grey}, {5001, 220, true, true, grey}, {5000, 130, false, false, 1},
        {3000, 130, false, false, 1},  {2051, 130, false, false, 1},  {2050, 90, false, false, 1},
        {1000, 90, false, false, 1},
    };
    for (const Case& c : cases) {
        startLevel(0, c.memoryMB);
        const auto& settings = engine::RenderSettings::of(scene());
        EXPECT_EQ(carFarClip(), c.farClip) << c.memoryMB;
        EXPECT_EQ(active(manager().directionlight), c.light) << c.memoryMB;
        EXPECT_EQ(settings.fog, c.fog) << c.memoryMB;
        EXPECT_FLOAT_EQ(settings.ambientLight.r, c.ambient) << c.memoryMB;
        EXPECT_FLOAT_EQ(settings.ambientLight.b, c.ambient) << c.memoryMB;
        EXPECT_FLOAT_EQ(settings.ambientLight.a, 1.0f / 255.0f) << c.memoryMB;
    }
}

TEST_F(LevelStartTest, StartSetsTheEngineUpAndOpensOnlyTheCurrentLevel) {
    // Time is stopped beforehand so that the scale of 1 expected below has to come from the level
    // start and not from a default.
    engine().setTimeScale(0);
    startLevel(2);
    EXPECT_EQ(engine().time().timeScale(), 1);
    EXPECT_EQ(engine().targetFrameRate, 0);
    EXPECT_EQ(engine().sleepTimeout, -1);
    EXPECT_EQ(listenerVolume(), 1);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(active(manager().levels[i]), i == 2) << i;
    std::vector<std::pair<engine::AdvertOp, BannerPosition>> banners;
    // The position is read only after the kind check, because requests of other kinds need not
    // carry one. The comparison below covers order and number too: both corners are hidden before
    // the top banner is shown, and an extra banner request would fail.
    for (const auto& request : adverts->requests())
        if (request.kind == engine::AdvertKind::Banner)
            banners.emplace_back(request.op, *request.position);
    EXPECT_EQ(banners, (std::vector<std::pair<engine::AdvertOp, BannerPosition>>{
                           {engine::AdvertOp::Hide, BannerPosition::TopLeft},
                           {engine::AdvertOp::Hide, BannerPosition::TopRight},
                           {engine::AdvertOp::Show, BannerPosition::Top}}));
}

TEST_F(LevelStartTest, EachLevelIsStagedWithItsIntroShot) {
    // Level 0 differs from the other driven intros in that its listener is still off at the start;
    // the next test sees it on once the first wait is over. With -1 the camera loop expects all
    // five intro cameras to be off.
    struct Case {
        int level;
        bool dashboard;
        bool listener;
        int introCamera;  // -1: none
    };
    const std::vector<Case> cases = {
        {0, true, false, 0},   {1, true, true, 1}, {2, true, true, 2},
        {3, false, false, -1}, {4, true, true, 4},
    };
    for (const Case& c : cases) {
        startLevel(c.level);
        EXPECT_EQ(active(manager().vekcanvas), c.dashboard) << c.level;
        EXPECT_EQ(active(manager().vekeventlistener), c.listener) << c.level;
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(active(manager().Level_cams[i]), i == c.introCamera) << c.level << " " << i;
        EXPECT_EQ(onFoot(), c.level == 3) << c.level;
    }
}

TEST_F(LevelStartTest, IntroShotsOfferFastForwardThenHandOverToFoot) {
    struct Case {
        int level;
        float firstWait;
        float secondWait;
        int pose;
    };
    // The pose does not follow the level number: level 4 uses pose 3, and level 3, which has no
    // intro, uses pose 4. The waits add up to the full intro, for example 30 + 73 = 103 s for
    // level 0.
    const std::vector<Case> cases = {
        {0, 30, 73, 0}, {1, 20, 51, 1}, {2, 20, 65, 2}, {4, 20, 22, 3}};
    for (const Case& c : cases) {
        startLevel(c.level);
        world.advance(c.firstWait - 0.1f);
        EXPECT_FALSE(active(manager().forwardspeedbtn)) << c.level;
        world.advance(0.2f);
        EXPECT_TRUE(active(manager().forwardspeedbtn)) << c.level;
        EXPECT_TRUE(active(manager().vekeventlistener)) << c.level;
        // By now the clock is at the first wait plus 0.1 s, so this lands 0.1 s before the end of
        // the intro. For level 1 that is 19.9, 20.1, then 70.9 s, and the last 0.2 s crosses 71.
        world.advance(c.secondWait - 0.2f);
        EXPECT_FALSE(onFoot()) << c.level;
        EXPECT_TRUE(active(manager().Level_cams[c.level])) << c.level;
        world.advance(0.2f);
        // The checks below describe the state after the handover and mean nothing without it, so
        // the test stops here if it has not happened.
        ASSERT_TRUE(onFoot()) << c.level;
        EXPECT_EQ(character().transform().position(), manPositionAt(c.pose)) << c.level;
        EXPECT_FALSE(active(manager().Level_cams[c.level])) << c.level;
        EXPECT_FALSE(active(manager().vekcanvas)) << c.level;
        EXPECT_FALSE(active(manager().vekeventlistener)) << c.level;
        EXPECT_FALSE(active(manager().forwardspeedbtn)) << c.level;
        EXPECT_TRUE(active(manager().minimap)) << c.level;
        EXPECT_TRUE(manager().allsounds[3]->isPlaying()) << c.level;
        EXPECT_TRUE(active(manager().traffic)) << c.level;
    }
}

TEST_F(LevelStartTest, OnFootBeginPointsTheMinimapAndHudAtTheCharacter) {
    startLevel(1);
    // Level 1 hands over after 20 + 51 = 71 s.
    world.advance(71.1f);
    EXPECT_EQ(route().startPoint.get(), &character());
    EXPECT_EQ(route().destinationPoint, manager().destinationpoint[1]);
    EXPECT_EQ(manager().minimaprender->GetComponent<packages::MinimapRenderer>()->shownCamera.get(),
              character().GetComponent<packages::MinimapCamera>());
    EXPECT_TRUE(character().GetComponent<packages::MinimapCamera>()->enabled());
    EXPECT_TRUE(character().GetComponent<packages::MinimapMarker>()->enabled());
    EXPECT_TRUE(character().GetComponent<packages::WaypointPlayer>()->enabled());
}

TEST_F(LevelStartTest, LevelsTwoAndFourAddTheirObjectivesWhenTheIntroEnds) {
    startLevel(2);
    // Just past 20 + 65 s. On this level the route leads to the extra object instead of an entry
    // of the destination list.
    world.advance(85.1f);
    EXPECT_TRUE(active(manager().extraob[1]));
    EXPECT_EQ(route().destinationPoint, manager().extraob[1]);
    EXPECT_FALSE(active(manager().enemies[2]));

    startLevel(4);
    world.advance(42.1f);
    EXPECT_TRUE(active(manager().enemies[2]));
    // Destinations are indexed like the poses, so level 4 takes entry 3 and level 3 takes entry 4.
    EXPECT_EQ(route().destinationPoint, manager().destinationpoint[3]);
}

TEST_F(LevelStartTest, FastForwardDuringTheSecondWaitShortensTheRestThreefold) {
    startLevel(0);
    world.advance(40);
    manager().forwardspeed();
    EXPECT_EQ(engine().time().timeScale(), 3);
    EXPECT_FALSE(active(manager().forwardspeedbtn));
    EXPECT_TRUE(active(manager().normalspeedbtn));
    // 63 s of game time remain: 21 s of real time at three times the speed.
    world.advance(20.8f);
    EXPECT_FALSE(onFoot());
    // The first step covers 20.8 × 3 = 62.4 s of game time, just short of 63; this one brings it
    // to 63.6. The handover also has to put the time scale back to 1 and remove both speed
    // buttons.
    world.advance(0.4f);
    EXPECT_TRUE(onFoot());
    EXPECT_EQ(engine().time().timeScale(), 1);
    EXPECT_FALSE(active(manager().forwardspeedbtn));
    EXPECT_FALSE(active(manager().normalspeedbtn));
}

TEST_F(LevelStartTest, NormalSpeedGoesBackToRealTime) {
    startLevel(1);
    world.advance(20.1f);
    manager().forwardspeed();
    manager().normalspeed();
    EXPECT_EQ(engine().time().timeScale(), 1);
    EXPECT_TRUE(active(manager().forwardspeedbtn));
    EXPECT_FALSE(active(manager().normalspeedbtn));
}

TEST_F(LevelStartTest, LevelThreeStartsOnFootWithoutIntroOrTraffic) {
    startLevel(3);
    EXPECT_TRUE(onFoot());
    EXPECT_EQ(character().transform().position(), manPositionAt(4));
    EXPECT_EQ(route().destinationPoint, manager().destinationpoint[4]);
    EXPECT_EQ(route().startPoint.get(), &character());
    EXPECT_TRUE(manager().allsounds[3]->isPlaying());
    // Longer than the longest intro, 103 s, so a wait started by mistake on this level would have
    // shown its button or traffic by now.
    world.advance(120);
    EXPECT_FALSE(active(manager().traffic));
    EXPECT_FALSE(active(manager().forwardspeedbtn));
}

TEST_F(LevelStartTest, TrafficComesOnlyOnDevicesAbove2050MB) {
    startLevel(4, 2050);
    world.advance(42.1f);
    // Being on foot proves that the handover ran, which leaves the memory limit as the reason for
    // the missing traffic.
    EXPECT_TRUE(onFoot());
    EXPECT_FALSE(active(manager().traffic));
}

}  // namespace
