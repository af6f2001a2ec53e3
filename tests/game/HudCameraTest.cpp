#include "ShippedCity.h"
#include "packages/waypoints/WaypointSystem.h"

namespace {

// The goal marker is projected with the camera the player sees, on foot and in each vehicle,
// so that it sits over the goal on the screen.
TEST_F(ShippedCity, TheGoalMarkerIsProjectedWithTheCameraThePlayerSees) {
    const struct {
        int level;
        const char* vehicle;  // null: on foot
    } cases[] = {
        {0, nullptr}, {0, "Players/Car2"}, {3, "Players/Motorbike0"}, {3, "Players/Bicycle0"}};
    for (const auto& role : cases) {
        SCOPED_TRACE(role.vehicle ? role.vehicle : "on foot");
        startLevel(role.level);
        playIntro();
        if (role.vehicle) board(find(role.vehicle));
        world.advance(0.5f);
        const auto* hud = world.scene().FindObjectOfType<packages::WaypointSystem>();
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(screenCamera(), nullptr);
        EXPECT_EQ(hud->playerCamera.get(), screenCamera())
            << "projected with "
            << (hud->playerCamera ? hud->playerCamera->gameObject().path() : "nothing")
            << ", seen through " << screenCamera()->gameObject().path();
    }
}

}  // namespace
