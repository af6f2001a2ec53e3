#include <gtest/gtest.h>

#include "packages/waypoints/WaypointSystem.h"
#include "support/TestWorld.h"

using engine::Vector2;
using engine::Vector3;
using testing_support::TestWorld;

namespace {

class WaypointSystemTest : public ::testing::Test {
protected:
    WaypointSystemTest() { hud.playerCamera = &camera; }  // at the origin, looking along +z

    static constexpr Vector2 kScreen{800, 600};
    static constexpr float kMargin = 20;

    Vector2 marker(Vector3 world) {
        Vector2 screen{-1, -1};
        EXPECT_TRUE(hud.markerPosition(world, kScreen, kMargin, screen));
        return screen;
    }

    TestWorld world;
    engine::Camera& camera = world.make<engine::Camera>("HudCamera");
    packages::WaypointSystem& hud = world.make<packages::WaypointSystem>("HudWaypoints");
};

TEST_F(WaypointSystemTest, MarkerAheadIsDrawnWhereTheCameraSeesIt) {
    const Vector2 ahead = marker({0, 0, 10});
    EXPECT_NEAR(ahead.x, 400, 0.5f);
    EXPECT_NEAR(ahead.y, 300, 0.5f);
    EXPECT_GT(marker({2, 0, 10}).x, 400) << "right of the view";
}

TEST_F(WaypointSystemTest, MarkerOffScreenOrBehindStaysOnTheEdge) {
    const Vector2 farRight = marker({500, 0, 10});
    EXPECT_FLOAT_EQ(farRight.x, kScreen.x - kMargin);
    const Vector2 behindLeft = marker({-3, 0, -10});
    EXPECT_FLOAT_EQ(behindLeft.y, kMargin);
    EXPECT_LT(behindLeft.x, 400) << "on the side it lies towards";
}

TEST_F(WaypointSystemTest, WithoutACameraThereIsNoMarker) {
    hud.playerCamera = nullptr;
    Vector2 screen{-1, -1};
    EXPECT_FALSE(hud.markerPosition({0, 0, 10}, kScreen, kMargin, screen));
}

}  // namespace
