/*
 * Checks where the HUD puts the marker for a point in the world. The fixture's camera projects
 * onto an 800 by 600 screen, so a point straight ahead lands at (400, 300), and markers that would
 * leave the screen are held 20 inside its border. markerPosition fills in the screen point and
 * returns whether there is one; goalMarker does the same for the route's destination and also
 * tells whether it is in view.
 */
#include <gtest/gtest.h>

#include "packages/minimap/MinimapRoute.h"
#include "packages/waypoints/WaypointPlayer.h"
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
        // Starts off the screen, so a call that returned true without writing the point would fail
        // the checks on it.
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
    // Up and to the right: on the edge, along the line from the centre towards it.
    const engine::Vector3 upRight = camera.WorldToScreenPoint({40, 60, 10}, kScreen);
    const Vector2 held = marker({40, 60, 10});
    EXPECT_FLOAT_EQ(held.y, kScreen.y - kMargin);
    // Equal slopes from the centre show that the marker slid along its own line; clamping x and y
    // separately would change the slope.
    EXPECT_NEAR((held.x - 400) / (held.y - 300), (upRight.x - 400) / (upRight.y - 300), 1e-3f);
    // A plain projection mirrors a point behind the camera. Here y grows upwards, so kMargin is
    // the bottom edge, and the marker stays left of centre like the point itself.
    const Vector2 behindLeft = marker({-3, 0, -10});
    EXPECT_FLOAT_EQ(behindLeft.y, kMargin);
    EXPECT_LT(behindLeft.x, 400) << "on the side it lies towards";
}

TEST_F(WaypointSystemTest, WithoutACameraThereIsNoMarker) {
    // Clearing the reference is not enough, because the HUD falls back on another enabled camera;
    // the only one in the scene is switched off too.
    hud.playerCamera = nullptr;
    camera.setEnabled(false);
    Vector2 screen{-1, -1};
    EXPECT_FALSE(hud.markerPosition({0, 0, 10}, kScreen, kMargin, screen));
}

TEST_F(WaypointSystemTest, GoalMarkerSitsOverTheRoutesEnd) {
    auto& route = world.make<packages::MinimapRoute>("Route");
    hud.route = &route;
    packages::WaypointMarker goal;
    EXPECT_FALSE(hud.goalMarker(kScreen, kMargin, goal)) << "no goal yet";
    engine::GameObject& destination = world.object("Destination");
    destination.transform().setPosition({3, 1, 20});
    route.destinationPoint = &destination;
    ASSERT_TRUE(hud.goalMarker(kScreen, kMargin, goal));
    const engine::Vector3 seen = camera.WorldToScreenPoint({3, 1, 20}, kScreen);
    EXPECT_TRUE(goal.onScreen);
    EXPECT_NEAR(goal.screen.x, seen.x, 1e-3f);
    EXPECT_NEAR(goal.screen.y, seen.y, 1e-3f);
    // The destination is read anew on each call, so moving it is enough. Behind the camera it
    // still has a marker, but one flagged as off screen.
    destination.transform().setPosition({0, 0, -20});
    ASSERT_TRUE(hud.goalMarker(kScreen, kMargin, goal));
    EXPECT_FALSE(goal.onScreen) << "behind the camera";
    // The player itself as the goal shows nothing.
    world.add<packages::WaypointPlayer>(destination);
    EXPECT_FALSE(hud.goalMarker(kScreen, kMargin, goal));
}

TEST_F(WaypointSystemTest, SwitchedOffPlayerCameraGivesWayToTheScreensCamera) {
    engine::Camera& stale = world.make<engine::Camera>("StaleHudCamera");
    // Standing 100 to the side, this camera would put the marker well away from x = 400 if it were
    // used.
    stale.transform().setPosition({100, 0, 0});
    stale.setEnabled(false);
    hud.playerCamera = &stale;
    EXPECT_EQ(hud.projectionCamera(), &camera);
    const Vector2 ahead = marker({0, 0, 10});
    EXPECT_NEAR(ahead.x, 400, 0.5f);
}

}  // namespace
